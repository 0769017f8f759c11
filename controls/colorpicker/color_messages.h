#pragma once

// The colour picker's private window messages. The popup sends them to its button, the button to
// its parent; all are sent, never posted, and nobody looks at what the receiver returns.
//
// UWM_COLOR_CHANGE   popup -> button: a preview (colour, 0); button -> parent: the colour changed (colour,
// id) UWM_COLOR_DROPDOWN button -> parent: the popup was opened (current colour, id) UWM_COLOR_CLOSEUP button
// -> parent: the popup ended, sent before accept or cancel (colour, id) UWM_COLOR_ACCEPT   popup -> button
// (colour, MAKELPARAM(row, col)); button -> parent (colour, id) UWM_COLOR_CANCEL   popup -> button (starting
// colour, MAKELPARAM(row, col)); button -> parent (colour, id)
//
// A row or column of -1 in the chosen-cell lParam reads 0xFFFF in its half.

#include "win32/user.h"

constexpr UINT UWM_COLOR_CHANGE = WM_USER + 1001;
constexpr UINT UWM_COLOR_DROPDOWN = WM_USER + 1002;
constexpr UINT UWM_COLOR_CLOSEUP = WM_USER + 1003;
constexpr UINT UWM_COLOR_ACCEPT = WM_USER + 1004;
constexpr UINT UWM_COLOR_CANCEL = WM_USER + 1005;
