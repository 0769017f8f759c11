// The windows the main dialog opens: the sample-text window and the About box.

#include "app/about_dlg.h"
#include "app/main_dlg.h"
#include "app/sample_text_dlg.h"

#include <new>

// The dialog keeps the sample-text window's handle, not its object: the object deletes itself
// when its window goes, and a stale handle is simply no window any more.
void CMainDlg::OnViewText()
{
    if (::IsWindow(m_hWndSampleText))
        return;
    UpdateData(TRUE);
    m_hWndSampleText = nullptr;
    CSampleTextDlg* pDlg = new (std::nothrow) CSampleTextDlg(m_strText);
    if (!pDlg)
        return;
    // Without a window nothing would ever delete the object.
    if (!pDlg->GetSafeHwnd()) {
        delete pDlg;
        return;
    }
    m_hWndSampleText = pDlg->GetSafeHwnd();
}

void CMainDlg::OnChangeText()
{
    CSampleTextDlg* pDlg = CSampleTextDlg::FromOpenWindow(m_hWndSampleText);
    if (!pDlg)
        return;
    UpdateData(TRUE);
    pDlg->SetText(m_strText);
}

void CMainDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}
