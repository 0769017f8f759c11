#pragma once

// Drawing on a DC with Qt, for the few things the window layer draws that GDI has no primitive for
// here (edges, frame controls, icons, focus rectangles).

#include "win32/types.h"

#include <functional>

class QPainter;

namespace win32 {

// Runs `paint` with a painter on the DC's target, in the DC's logical coordinates, clipped to the
// DC's clip. The painter's state is restored afterwards. A window DC reports `changed` (logical
// coordinates; the whole clip when NULL) to its window. False, without calling `paint`, when the DC
// is stale or has nothing to draw into.
bool PaintOnDC(HDC hdc, const std::function<void(QPainter&)>& paint, const RECT* changed);

} // namespace win32
