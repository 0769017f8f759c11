#pragma once

// Dialog template 102, the main dialog (registered by RegisterAppResources).

#include "win32/dialog_template.h"
#include "win32/user.h"

extern const DialogTemplate g_mainDialogTemplate;
