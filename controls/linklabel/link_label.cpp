// CLinkLabel: construction, attaching, the setters and the end of its life.

#include "controls/linklabel/link_label.h"

const UINT g_uMsgLinkClicked = RegisterWindowMessageA("WM_WAYVEL_CLICKED");

// clang-format off
BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
// clang-format on

CLinkLabel::CLinkLabel()
    : m_crLink(RGB(0, 0, 238)), m_crVisited(RGB(85, 26, 139)), m_crHover(RGB(255, 0, 0)),
      m_crBack(CLR_SYSTEM_DEFAULT), m_bHot(FALSE), m_bVisited(FALSE), m_nUnderlineMode(UNDERLINE_HOVER),
      m_bFitToText(TRUE), m_hHandCursor(nullptr), m_nHoverTimer(100), m_bOpenOnClick(TRUE),
      m_bSendClicked(FALSE), m_bShowTip(TRUE), m_bNewVerb(FALSE)
{
}

CLinkLabel::~CLinkLabel()
{
    // The window goes first, so that it never paints with a font deleted below.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    if (m_hHandCursor)
        ::DestroyCursor(m_hHandCursor);
    m_hHandCursor = nullptr;
}

void CLinkLabel::PreSubclassWindow()
{
    ::SetWindowLongA(m_hWnd, GWL_STYLE, ::GetWindowLongA(m_hWnd, GWL_STYLE) | LONG(SS_NOTIFY));

    if (m_strUrl.IsEmpty())
        GetWindowText(m_strUrl);

    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        SetLinkText(m_strUrl);

    CreateFonts();
    FitToText();
    LoadHandCursor();

    // A mode asked for before attaching is kept: the control gets the font that mode calls for.
    // The default mode changes nothing, and the window keeps the font the dialog gave it.
    if (m_nUnderlineMode != UNDERLINE_HOVER) {
        int nMode = m_nUnderlineMode;
        m_nUnderlineMode = UNDERLINE_HOVER;
        SetUnderlineMode(nMode);
    }

    if (m_bShowTip && m_wndTip.Create(this, 0)) {
        CRect rcClient;
        GetClientRect(rcClient);
        m_wndTip.AddTool(this, m_strUrl, rcClient, 1);
    }

    CStatic::PreSubclassWindow();
}

void CLinkLabel::CreateFonts()
{
    HFONT hFont = HFONT(SendMessage(WM_GETFONT));
    if (!hFont)
        hFont = HFONT(::GetStockObject(DEFAULT_GUI_FONT));
    if (!hFont)
        hFont = HFONT(::GetStockObject(ANSI_VAR_FONT));

    LOGFONTA lf{};
    ::GetObjectA(hFont, int(sizeof lf), &lf);
    // Attaching again (after a detach) makes fresh copies of the font the window has now.
    m_fontPlain.DeleteObject();
    m_fontUnderlined.DeleteObject();
    m_fontPlain.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontUnderlined.CreateFontIndirect(&lf);
}

BOOL CLinkLabel::DestroyWindow()
{
    KillTimer(m_nHoverTimer);
    return CStatic::DestroyWindow();
}

BOOL CLinkLabel::PreTranslateMessage(MSG* pMsg)
{
    if (m_wndTip.m_hWnd)
        m_wndTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void CLinkLabel::SetUrl(LPCTSTR pszUrl)
{
    m_strUrl = pszUrl;
    if (!::IsWindow(m_hWnd))
        return;
    FitToText();
    if (m_wndTip.m_hWnd)
        m_wndTip.UpdateTipText(m_strUrl, this, 1);
}

void CLinkLabel::SetVisited(BOOL bVisited)
{
    m_bVisited = bVisited;
    if (::IsWindow(m_hWnd))
        Invalidate(TRUE);
}

void CLinkLabel::SetUnderlineMode(int nMode)
{
    if (nMode == m_nUnderlineMode)
        return;
    if (::IsWindow(m_hWnd)) {
        SetFont(nMode == UNDERLINE_ALWAYS ? &m_fontUnderlined : &m_fontPlain, TRUE);
        Invalidate(TRUE);
    }
    m_nUnderlineMode = nMode;
}

void CLinkLabel::SetLinkText(LPCTSTR pszText)
{
    if (!pszText || !::IsWindow(m_hWnd))
        return;
    SetWindowText("");
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    SetWindowText(pszText);
    FitToText();
}
