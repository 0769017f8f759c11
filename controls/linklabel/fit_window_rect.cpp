#include "controls/linklabel/fit_window_rect.h"

#include "afx/afxwin.h"

namespace orvane::linklabel {

namespace {

// Half of a centred difference, rounded down. Rounding toward zero instead would leave a growing
// window one pixel smaller than its text when the difference is odd, clipping the text; rounded
// down, an odd difference always leaves the window one pixel larger.
int HalfDifference(int nDifference)
{
    return nDifference >= 0 ? nDifference / 2 : (nDifference - 1) / 2;
}

} // namespace

RECT FitWindowRect(const RECT& rcWindow, SIZE fitted, DWORD dwStyle)
{
    CRect rc(rcWindow);
    if (dwStyle & SS_CENTERIMAGE) {
        int d = HalfDifference(rc.Height() - fitted.cy);
        rc.top += d;
        rc.bottom -= d;
    } else {
        rc.bottom = rc.top + fitted.cy;
    }

    if (dwStyle & SS_CENTER) {
        int e = HalfDifference(rc.Width() - fitted.cx);
        rc.left += e;
        rc.right -= e;
    } else if (dwStyle & SS_RIGHT) {
        rc.left = rc.right - fitted.cx;
    } else {
        rc.right = rc.left + fitted.cx;
    }
    return rc;
}

} // namespace orvane::linklabel
