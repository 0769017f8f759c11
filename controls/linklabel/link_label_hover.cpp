// CLinkLabel's hot state: entered on the first mouse move, left when the 100 ms poll finds the
// cursor outside (the control gets no notice when the mouse leaves).

#include "controls/linklabel/link_label.h"

void CLinkLabel::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHot) {
        m_bHot = TRUE;
        if (m_nUnderlineMode == UNDERLINE_HOVER)
            SetFont(&m_fontUnderlined, TRUE);
        Invalidate(TRUE);
        SetTimer(m_nHoverTimer, 100);
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CLinkLabel::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nHoverTimer) {
        CPoint pt(::GetMessagePos());
        ScreenToClient(&pt);
        CRect rcClient;
        GetClientRect(rcClient);
        if (!rcClient.PtInRect(pt)) {
            m_bHot = FALSE;
            KillTimer(m_nHoverTimer);
            if (m_nUnderlineMode != UNDERLINE_ALWAYS)
                SetFont(&m_fontPlain, TRUE);
            Invalidate(TRUE);
        }
    }
    CStatic::OnTimer(nIDEvent);
}
