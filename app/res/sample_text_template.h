#pragma once

// Dialog template 130, the sample-text window, and its two controls.

#include "win32/dialog_template.h"
#include "win32/user.h"

constexpr int IDC_SAMPLE_TEXT = 1022;  // the text, over the whole client area
constexpr int IDC_SAMPLE_FOCUS = 1024; // moved out of sight

extern const DialogTemplate g_sampleTextDialogTemplate;
