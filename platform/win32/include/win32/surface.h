#pragma once

// The seam between windows and the drawing layer. A window that is drawn into keeps a persistent
// image of its client area; the window layer hands the drawing layer that image through this
// interface, and the drawing layer never includes a window header.

#include "win32/types.h"

class QImage;
class QRect;

namespace win32 {

class WindowSurface
{
public:
    virtual ~WindowSurface() = default;

    // The client-area image, in logical coordinates (its device-pixel ratio is the screen's);
    // nullptr while the window has no client area.
    virtual QImage* surfaceImage() = 0;

    // Drawing changed this rectangle (logical client coordinates): show it on screen.
    virtual void surfaceChanged(const QRect& rect) = 0;
};

// A DC that draws into a window's surface, clipped to `clip` (client coordinates), with the
// window's class defaults (system font, white brush, black pen, black text on white, opaque).
// GetDC, BeginPaint and friends build on it. WindowFromDC answers `hwnd`.
HDC CreateSurfaceDC(HWND hwnd, WindowSurface* surface, const RECT& clip);

// The window is going away: its DCs stay valid handles (so ReleaseDC still balances) but draw nothing.
void DetachSurfaceDCs(HWND hwnd);

} // namespace win32

namespace win32 {

// Ends a DC made by CreateSurfaceDC (ReleaseDC and EndPaint come here). FALSE for any other handle.
BOOL ReleaseSurfaceDC(HDC hdc);

} // namespace win32
