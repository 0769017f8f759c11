// CLinkLabel's click: open the target, take the visited state from the result, tell the parent.

#include "controls/linklabel/link_label.h"

#include "controls/linklabel/open_url.h"

void CLinkLabel::OnClicked()
{
    m_bHot = FALSE;

    UINT nResult = 33;
    if (m_bOpenOnClick)
        nResult = OpenUrl(m_strUrl, SW_SHOW, m_bNewVerb);

    // A shell result is a signed code: only values above 32 mean the target was opened.
    m_bVisited = int(nResult) > 32;
    if (int(nResult) > 32)
        SetVisited(TRUE);
    else
        ::MessageBeep(MB_ICONEXCLAMATION);

    NotifyClicked();
}

LRESULT CLinkLabel::NotifyClicked()
{
    if (!m_bSendClicked)
        return 0;
    HWND hParent = ::GetParent(m_hWnd);
    if (!hParent || !::IsWindow(hParent))
        return 0;
    return ::SendMessageA(hParent, g_uMsgLinkClicked, WPARAM(GetDlgCtrlID()), 0);
}
