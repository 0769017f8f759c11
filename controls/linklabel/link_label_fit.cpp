// CLinkLabel's fitting: the window takes the size of its text in the underlined font (the widest
// look it has) plus its frame, keeping the edge or centre that its alignment keeps.

#include "controls/linklabel/link_label.h"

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

void CLinkLabel::FitToText()
{
    if (!m_bFitToText || !::IsWindow(m_hWnd))
        return;

    CWnd* pParent = GetParent();
    CRect rcWindow, rcClient;
    GetWindowRect(rcWindow);
    GetClientRect(rcClient);
    ClientToScreen(rcClient);
    if (pParent) {
        pParent->ScreenToClient(rcWindow);
        pParent->ScreenToClient(rcClient);
    }

    CString strText;
    GetWindowText(strText);
    CSize szText;
    if (CDC* pDC = GetDC()) {
        // Before the fonts exist (a text set while attaching) the DC's own font measures.
        CFont* pOldFont = m_fontUnderlined.m_hObject ? pDC->SelectObject(&m_fontUnderlined) : nullptr;
        szText = pDC->GetTextExtent(strText);
        if (pOldFont)
            pDC->SelectObject(pOldFont);
        ReleaseDC(pDC);
    }

    CSize szFrame(rcWindow.Width() - rcClient.Width(), rcWindow.Height() - rcClient.Height());
    CSize szFitted(szText.cx + szFrame.cx, szText.cy + szFrame.cy);
    CRect rcNew = orvane::linklabel::FitWindowRect(rcWindow, szFitted, GetStyle());
    SetWindowPos(nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(), SWP_NOZORDER);
}
