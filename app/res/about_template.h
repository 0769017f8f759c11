#pragma once

// Dialog template 100, the About dialog, and its mail link.

#include "win32/dialog_template.h"
#include "win32/user.h"

constexpr int IDC_MAIL_LINK = 1000; // becomes the mail link (CLinkLabel)

extern const DialogTemplate g_aboutDialogTemplate;
