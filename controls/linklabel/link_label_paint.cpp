// CLinkLabel's look: the text colour of its state, and the background it erases to.

#include "controls/linklabel/link_label.h"

HBRUSH CLinkLabel::CtlColor(CDC* pDC, UINT nCtlColor)
{
    if (m_bHot)
        pDC->SetTextColor(m_crHover);
    else if (m_bVisited)
        pDC->SetTextColor(m_crVisited);
    else
        pDC->SetTextColor(m_crLink);
    pDC->SetBkMode(TRANSPARENT);
    // The hollow brush keeps the static's own paint off the background: OnEraseBkgnd owns it.
    return HBRUSH(::GetStockObject(NULL_BRUSH));
}

BOOL CLinkLabel::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(rcClient);
    pDC->FillSolidRect(rcClient, m_crBack == CLR_SYSTEM_DEFAULT ? ::GetSysColor(COLOR_BTNFACE) : m_crBack);
    return TRUE;
}
