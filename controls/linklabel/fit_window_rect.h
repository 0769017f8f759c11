#pragma once

// The hyperlink label's fitting geometry, apart from any window so that it can be checked alone.

#include "win32/types.h"

namespace orvane::linklabel {

// The window rectangle that FitToText moves to: `rcWindow` (in the parent's coordinates) resized
// to the outer size `fitted`, keeping the left edge, the right edge (SS_RIGHT) or the horizontal
// centre (SS_CENTER), and the top edge or, with SS_CENTERIMAGE, the vertical centre.
RECT FitWindowRect(const RECT& rcWindow, SIZE fitted, DWORD dwStyle);

} // namespace orvane::linklabel
