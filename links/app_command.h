#pragma once

// One entry of an app-command table: the window message that an "app:" link with this command name
// sends. A link handler keeps its own copies of the entries and their names.

#include "win32/types.h"

struct APP_COMMAND
{
    HWND hWnd;      // receives the message
    UINT uMsg;      // message number
    WPARAM wParam;  // first message parameter, fixed per command
    LPCSTR pszName; // the command's name, compared without regard to case; NULL never matches
};
