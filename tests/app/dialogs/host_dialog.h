#pragma once

// A small dialog of the tests' own that stands in for the main dialog: text box 1001, the
// "View Text" button 1023 and a system menu with the About item, and the main dialog's three
// handlers for them, written as the main dialog has them. Also a sample-text window that counts
// the change notifications that reach it from its text control (none should).

#include "app/sample_text_dlg.h"

#include "afx/afxwin.h"

namespace dialogs_test {

enum : int
{
    IDD_HOST = 950,
    IDC_HOST_TEXT = 1001,
    IDC_HOST_VIEW_TEXT = 1023,
};

// Registers the host's template and the program's resources (the two dialogs' templates, strings,
// the icon).
void RegisterTestResources();

class CHostDlg : public CDialog
{
public:
    CHostDlg() : CDialog(IDD_HOST) {}

    CString m_strText = "<b>start</b>";
    HWND m_hWndSampleText = nullptr;

    void OnViewText();
    void OnChangeText();
    void OnSysCommand(UINT nID, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()
};

class CProbeSampleTextDlg : public CSampleTextDlg
{
public:
    explicit CProbeSampleTextDlg(LPCTSTR pszText, int* pnNotifications)
        : CSampleTextDlg(pszText), m_pnNotifications(pnNotifications)
    {
    }

protected:
    void OnTextNotification() { ++*m_pnNotifications; }
    int* m_pnNotifications;
    DECLARE_MESSAGE_MAP()
};

} // namespace dialogs_test
