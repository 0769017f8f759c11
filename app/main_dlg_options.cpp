// The option commands, the two app-command receivers and the colour check. Every handler brings
// the members and controls into the state it wants and asks for a repaint; the paint reads the
// controls and rebuilds the draw records.

#include "app/main_dlg.h"

void CMainDlg::OnResetColors()
{
    UpdateData(TRUE);
    m_crText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crBackground = ::GetSysColor(COLOR_WINDOW);
    UpdateData(FALSE);
    InvalidateOutputs();
}

void CMainDlg::OnFontSizeUp()
{
    ++m_nFontSizeDelta;
    InvalidateOutputs();
}

void CMainDlg::OnFontSizeDown()
{
    --m_nFontSizeDelta;
    InvalidateOutputs();
}

void CMainDlg::OnResetAll()
{
    // Deliberately no read first: the members as last read are written back, with the reset ones.
    if (m_nLinkKind >= 0 && m_nLinkKind < 3)
        m_strText = s_aSampleTexts[m_nLinkKind];
    m_bTransparent = FALSE;
    m_bBold = FALSE;
    m_bItalic = FALSE;
    m_bUnderline = FALSE;
    m_bStrikeOut = FALSE;
    m_bEllipsis = FALSE;
    m_crText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crBackground = ::GetSysColor(COLOR_WINDOW);
    m_nFontSizeDelta = 0;
    UpdateData(FALSE);
    InvalidateOutputs();
}

void CMainDlg::OnRedrawNow()
{
    InvalidateOutputs();
}

void CMainDlg::OnLinkKind()
{
    UpdateData(TRUE);
    // No radio button checked reads -1: keep the kind, but never index outside the table.
    if (m_nLinkKind >= 0 && m_nLinkKind < 3)
        m_strText = s_aSampleTexts[m_nLinkKind];
    UpdateData(FALSE);
    InvalidateOutputs();
}

void CMainDlg::OnToggleItalic()
{
    UpdateData(TRUE);
    m_bItalic = !m_bItalic;
    UpdateData(FALSE);
    InvalidateOutputs();
}

void CMainDlg::OnToggleTransparent()
{
    UpdateData(TRUE);
    m_bTransparent = !m_bTransparent;
    UpdateData(FALSE);
    InvalidateOutputs();
}

LRESULT CMainDlg::OnAppCommand1(WPARAM wParam, LPARAM lParam)
{
    CString strMessage;
    strMessage.Format("Got WM_APP_COMMAND_1        \n\nwParam=%d    lParam=%d", int(wParam), int(lParam));
    AfxMessageBox(strMessage, MB_ICONINFORMATION);
    return 0;
}

LRESULT CMainDlg::OnAppCommand2(WPARAM wParam, LPARAM lParam)
{
    CString strMessage;
    strMessage.Format("Got WM_APP_COMMAND_2        \n\nwParam=%d    lParam=%d", int(wParam), int(lParam));
    AfxMessageBox(strMessage, MB_ICONINFORMATION);
    return 0;
}

LRESULT CMainDlg::OnPickerColorChange(WPARAM, LPARAM)
{
    COLORREF crText = m_btnTextColor.GetColor();
    COLORREF crBackground = m_btnBackColor.GetColor();
    if (crText == crBackground) {
        AfxMessageBox("The text and background colors are identical.\r\nThe text will not be readable.",
                      MB_ICONEXCLAMATION);
    } else {
        m_crText = crText;
        m_crBackground = crBackground;
    }
    InvalidateOutputs();
    return 0;
}
