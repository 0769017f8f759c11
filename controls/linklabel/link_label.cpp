// CLinkLabel: attaching, the setters, fitting to the text, the hot state with its hover poll, the
// hand cursor, the look, and the click.

#include "controls/linklabel/link_label.h"

#include "controls/linklabel/fit_window_rect.h"
#include "controls/linklabel/open_url.h"
#include "win32/accessibility.h"
#include "win32/shell.h"

namespace {

constexpr char kHelpProgram[] = "\\winhlp32.exe";
constexpr WORD kHelpHandCursor = 106;

} // namespace

const UINT g_uMsgLinkClicked = RegisterWindowMessageA("WM_WAYVEL_CLICKED");

// clang-format off
BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()
// clang-format on

CLinkLabel::CLinkLabel()
    : m_crLink(RGB(0, 0, 238)), m_crVisited(RGB(85, 26, 139)), m_crHover(RGB(255, 0, 0)),
      m_crBack(CLR_SYSTEM_DEFAULT), m_bHot(FALSE), m_bVisited(FALSE), m_nUnderlineMode(UNDERLINE_HOVER),
      m_bFitToText(TRUE), m_hHandCursor(nullptr), m_nHoverTimer(100), m_bOpenOnClick(TRUE),
      m_bSendClicked(FALSE), m_bShowTip(TRUE), m_bNewVerb(FALSE), m_pLifetime(std::make_shared<char>())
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
    if (::IsWindow(m_hWnd)) {
        Invalidate(TRUE);
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    }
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

// Fitting: the window takes the size of its text in the underlined font (the widest look it has)
// plus its frame.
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

// The hot state: entered on the first mouse move, left when the 100 ms poll finds the cursor
// outside (the control gets no notice when the mouse leaves).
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

// The hand cursor: the system's, or a copy of the help program's when the system has none.
BOOL CLinkLabel::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_hHandCursor)
        return FALSE;
    ::SetCursor(m_hHandCursor);
    return TRUE;
}

void CLinkLabel::LoadHandCursor()
{
    if (m_hHandCursor)
        return;
    m_hHandCursor = ::LoadCursorA(nullptr, IDC_HAND);
    if (m_hHandCursor)
        return;

    CString strPath;
    UINT nLength = ::GetWindowsDirectoryA(strPath.GetBuffer(MAX_PATH), MAX_PATH);
    // A directory that does not fit MAX_PATH leaves nothing written: the path stays empty.
    strPath.ReleaseBuffer(nLength > 0 && nLength < UINT(MAX_PATH) ? int(nLength) : 0);
    strPath += kHelpProgram;

    HMODULE hModule = ::LoadLibraryA(strPath);
    if (!hModule)
        return;
    if (HCURSOR hCursor = ::LoadCursorA(hModule, MAKEINTRESOURCE(kHelpHandCursor)))
        m_hHandCursor = ::CopyIcon(hCursor); // the copy outlives the module
    ::FreeLibrary(hModule);
}

// The look: the text colour of the state, and the background it erases to.
HBRUSH CLinkLabel::CtlColor(CDC* pDC, UINT)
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

// The click: open the target, take the visited state from the result, tell the parent.
void CLinkLabel::OnClicked()
{
    m_bHot = FALSE;

    if (!m_bOpenOnClick) {
        OnOpened(33);
        return;
    }
    // The result may come from the event loop, once the desktop's opener has shown whether it could
    // open the target; by then the control may be gone.
    std::weak_ptr<void> pLifetime = m_pLifetime;
    OpenUrl(m_strUrl, SW_SHOW, m_bNewVerb, [this, pLifetime](UINT nResult) {
        if (!pLifetime.expired() && m_hWnd && ::IsWindow(m_hWnd))
            OnOpened(nResult);
    });
}

void CLinkLabel::OnOpened(UINT nResult)
{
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
