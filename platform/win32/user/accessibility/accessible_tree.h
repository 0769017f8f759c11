#pragma once

// The tree of windows a screen reader sees. Win32 makes a group box a sibling of the controls
// inside it; a reader expects it to hold them (and to say its caption when the focus enters it).
// A child window's accessible parent is the nearest group box before it among its siblings whose
// rectangle contains its own, else its parent window.

#include "win32/types.h"

#include <vector>

namespace win32::user {

// Whether the window is a group box child window (one that can hold controls).
bool IsAccessibleGroup(HWND hwnd);

// The group box that holds a child window, or null.
HWND AccessibleGroupOf(HWND hwnd);

// The window whose accessible object is the window's parent: its group box or its parent window;
// null for a top-level window.
HWND AccessibleParentOf(HWND hwnd);

// The windows whose accessible parent is `hwnd`, in template (tab) order.
std::vector<HWND> AccessibleChildrenOf(HWND hwnd);

} // namespace win32::user
