#pragma once

// A visible top-level window for Draw to draw into: Draw draws nothing into a memory DC or a
// hidden window. The window layer gives it a persistent surface, which GetDC draws on and which
// can be read back (win32::SurfaceImageOf). One window class is registered per kind.

#include "win32/user.h"

namespace offscreen {

struct DrawWindowKind
{
    WNDPROC proc = DefWindowProcA;
    HBRUSH background = nullptr; // what WM_ERASEBKGND fills with; none leaves the surface alone
    HCURSOR cursor = nullptr;
};

// Created at `rect` (screen coordinates) and shown with `show`; the caller destroys it. NULL when
// the class or the window cannot be made.
HWND CreateDrawWindow(const RECT& rect, const DrawWindowKind& kind = {}, DWORD style = WS_POPUP,
                      int show = SW_SHOWNA);

// A draw window with a DC on it for its lifetime.
class DrawWindow
{
public:
    explicit DrawWindow(const RECT& rect, const DrawWindowKind& kind = {});
    ~DrawWindow();
    DrawWindow(const DrawWindow&) = delete;
    DrawWindow& operator=(const DrawWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    HDC hdc() const { return m_hdc; } // NULL when the window could not be made

private:
    HWND m_hwnd = nullptr;
    HDC m_hdc = nullptr;
};

} // namespace offscreen
