#pragma once

// The class layer's process state: the permanent and temporary window maps, the object being
// created, the message being handled, and the hooks it plugs into the window layer.

#include "afx/wnd.h"

namespace afx {

struct CurrentMessage
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

CurrentMessage& Current();
int& DispatchDepth();
CWnd*& WindowBeingCreated();
HWND& LockoutWindow();

// Installs the creation, destruction and message-filter hooks once.
void InstallHooks();

} // namespace afx
