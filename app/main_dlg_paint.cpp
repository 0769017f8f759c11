// The output frames: filling their draw records, painting them, asking for a repaint, and the
// mouse over their links.

#include "app/main_dlg.h"

#include "app/frame_accessible.h"

#include "links/link_hit_test.h"

#include <cstring>

namespace {

// Per frame index: the frame control and the face drawn in it (nullptr: the text box's own face).
struct OUTPUT_FRAME
{
    int nCtrlID;
    const char* pszFaceName;
};

constexpr OUTPUT_FRAME g_aOutputFrames[3] = {
    {IDC_OUTPUT1, nullptr},
    {IDC_OUTPUT2, "Comic Sans MS"},
    {IDC_OUTPUT3, "Times New Roman"},
};

// The most bytes of text one Draw uses.
constexpr int kMaxText = 1000;

} // namespace

void CMainDlg::BuildDrawParams(int nIndex, MARKUP_DRAW_PARAMS* pParams)
{
    if (nIndex < 0 || nIndex > 2 || !pParams)
        return;

    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    HGDIOBJ hFont = HGDIOBJ(SendDlgItemMessage(IDC_TEXT, WM_GETFONT));
    if (hFont)
        ::GetObjectA(hFont, sizeof lf, &lf);

    if (nIndex > 0) {
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        std::strncpy(lf.lfFaceName, g_aOutputFrames[nIndex].pszFaceName, LF_FACESIZE - 1);
    }

    // A negative height is a character height, a positive one a cell height: either way a positive
    // delta enlarges the font.
    if (lf.lfHeight < 0)
        lf.lfHeight -= m_nFontSizeDelta;
    else
        lf.lfHeight += m_nFontSizeDelta;

    CRect rect;
    if (CWnd* pFrame = GetDlgItem(g_aOutputFrames[nIndex].nCtrlID)) {
        pFrame->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    rect.InflateRect(-5, -5);

    pParams->m_crText = m_crText;
    pParams->m_nID = nIndex;
    pParams->m_crBackground = m_crBackground;
    pParams->m_rect = CRect(rect.left, rect.top + 10, rect.right, rect.bottom);
    pParams->m_bTransparent = m_bTransparent;
    pParams->m_bBold = m_bBold;
    pParams->m_bItalic = m_bItalic;
    pParams->m_bUnderline = m_bUnderline;
    pParams->m_bStrikeOut = m_bStrikeOut;
    pParams->m_bEllipsis = m_bEllipsis;
    pParams->m_lf = lf;
    pParams->m_bUseLogFont = 1;
}

void CMainDlg::PaintOutput(CDC* pDC, int nIndex)
{
    if (nIndex < 0 || nIndex > 2 || !pDC)
        return;
    UpdateData(TRUE);
    MARKUP_DRAW_PARAMS* pParams = &m_aDrawParams[nIndex];
    BuildDrawParams(nIndex, pParams);
    SetDlgItemText(g_aOutputFrames[nIndex].nCtrlID, pParams->m_lf.lfFaceName);
    CMarkupRenderer renderer(kMaxText);
    {
        CFrameRunRecorder recorder(&m_aFrameRuns[nIndex], !pParams->m_bTransparent);
        renderer.Draw(pDC->GetSafeHdc(), m_strText, pParams, FALSE);
    }
    AnnounceFrameText(this, nIndex);
}

void CMainDlg::OnPaint()
{
    CPaintDC dc(this);
    if (IsIconic()) {
        SendMessage(WM_ICONERASEBKGND, WPARAM(dc.GetSafeHdc()), 0);
        int cxIcon = ::GetSystemMetrics(SM_CXICON);
        int cyIcon = ::GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        int x = (rect.Width() - cxIcon + 1) / 2;
        int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
        return;
    }
    Default();
    for (int i = 0; i < 3; ++i)
        PaintOutput(&dc, i);
}

void CMainDlg::InvalidateOutputs()
{
    CRect rect;
    GetClientRect(&rect);
    CRect rectFrame;
    if (CWnd* pFrame = GetDlgItem(IDC_OUTPUT1)) {
        pFrame->GetWindowRect(&rectFrame);
        ScreenToClient(&rectFrame);
        rect.top = rectFrame.top;
    }
    InvalidateRect(&rect, FALSE);
}

void CMainDlg::OnMouseMove(UINT, CPoint)
{
    for (int i = 0; i < 3; ++i) {
        BOOL bOver = IsCursorOverLink(m_hWnd, &m_aDrawParams[i]);
        if (bOver)
            m_linkHandler.SetLinkCursor();
        if (bOver != (m_aDrawParams[i].m_bLinkHot ? TRUE : FALSE)) {
            // Only the frame whose hover state flipped is redrawn, with its record as the last
            // paint left it.
            CDC* pDC = GetDC();
            CMarkupRenderer renderer(kMaxText);
            renderer.Draw(pDC ? pDC->GetSafeHdc() : nullptr, m_strText, &m_aDrawParams[i], bOver);
            if (pDC)
                ReleaseDC(pDC);
        }
    }
    Default();
}

void CMainDlg::OnLButtonUp(UINT, CPoint)
{
    for (int i = 0; i < 3; ++i) {
        if (!IsCursorOverLink(m_hWnd, &m_aDrawParams[i]))
            continue;
        if (m_aDrawParams[i].m_pszUrl)
            m_linkHandler.ActivateLink(m_aDrawParams[i].m_pszUrl, SW_SHOW, m_aDrawParams[i].m_nID);
        break;
    }
    Default();
}
