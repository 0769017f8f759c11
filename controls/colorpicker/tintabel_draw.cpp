// The colour button's face: push-button frame, drop-down arrow, etched divider and the swatch.

#include "controls/colorpicker/tintabel.h"

namespace {

// The face from the content rectangle's right side inwards, with ex = SM_CXEDGE: the arrow, the
// etched divider, then the swatch. The numbers give the arrow (7 pixels at the usual 16-pixel
// thumbs) and the divider their room, with a few pixels between them.
constexpr int kArrowInset = 6;   // the arrow's left end at 2·ex + 6: 3 pixels stay free on its right
constexpr int kArrowRaise = 2;   // the arrow's top above the middle: its 4 lines centre on it
constexpr int kDividerInset = 7; // the divider's side at 2·ex + 7 + ex / 2: 2 pixels clear of the arrow
constexpr int kSwatchGap = 1;    // the swatch ends 2·ex + 1 before that side: 3 pixels clear of the line

} // namespace

CSize CTintabel::ArrowSizeForThumbs(int cxHThumb, int cyVThumb)
{
    int a = cxHThumb / 3 + 2;
    int b = cyVThumb / 3 + 2;
    int w = a > b ? a : b;
    // Odd, so the triangle has a middle column and ends in one pixel.
    if (w % 2 == 0)
        ++w;
    return CSize(w, w);
}

CSize CTintabel::GetArrowSize() const
{
    return ArrowSizeForThumbs(GetSystemMetrics(SM_CXHTHUMB), GetSystemMetrics(SM_CYVTHUMB));
}

void CTintabel::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const UINT nState = lpDrawItemStruct->itemState;
    const int ex = GetSystemMetrics(SM_CXEDGE);
    const int ey = GetSystemMetrics(SM_CYEDGE);

    CRect rc(lpDrawItemStruct->rcItem);

    UINT nFrame = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (nState & ODS_SELECTED)
        nFrame |= DFCS_PUSHED;
    if (nState & ODS_DISABLED)
        nFrame |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&rc, DFC_BUTTON, nFrame);

    if (nState & ODS_SELECTED)
        rc.OffsetRect(1, 1);

    if (nState & ODS_FOCUS) {
        CRect rcFocus(rc.left, rc.top, rc.right - 1, rc.bottom);
        pDC->DrawFocusRect(&rcFocus);
    }

    rc.DeflateRect(ex, ey);
    const CRect rcContent(rc);

    const int w = GetArrowSize().cx;
    const int x0 = rcContent.right - 2 * ex - kArrowInset;
    const int y0 = (rcContent.top + rcContent.bottom) / 2 - kArrowRaise;
    for (int i = 0; w - 2 * i > 0; ++i) {
        pDC->MoveTo(x0 + i, y0 + i);
        pDC->LineTo(x0 + w - i, y0 + i);
    }

    rc.right = rcContent.right - 2 * ex - kDividerInset - ex / 2;
    pDC->DrawEdge(&rc, EDGE_ETCHED, BF_RIGHT);

    if (nState & ODS_DISABLED)
        return;

    rc.right -= 2 * ex + kSwatchGap;
    const COLORREF crSwatch = m_crColor == 0xFF000000 ? m_crDefault : m_crColor;
    pDC->FillSolidRect(&rc, crSwatch);
    pDC->FrameRect(&rc, CBrush::FromHandle(HBRUSH(GetStockObject(BLACK_BRUSH))));
}
