#pragma once

// The system menu a dialog keeps for itself (the window manager owns the real one on Linux).

#include "win32/user.h"

#include <string>
#include <vector>

namespace win32::user {

struct MenuItem
{
    UINT flags = 0;
    UINT_PTR id = 0;
    std::string text;
};

struct Menu
{
    std::vector<MenuItem> items;
    HWND owner = nullptr;
};

// The menu table.
Menu* FindMenu(HMENU menu);
HMENU CreateSystemMenuFor(HWND hwnd);
void DestroyMenuOf(HMENU menu);

} // namespace win32::user
