/*
 * Runs a small host dialog that opens a modeless sample-text window and keeps it in step with its
 * text box. The link between the two is the window handle stored by OnViewText, which OnChangeText
 * looks up at each edit. RegisterTestResources has to run before a host is created, since the
 * dialog is built from the template registered there.
 */
#include "host_dialog.h"

#include "app/about_dlg.h"
#include "app/res/about_template.h"
#include "app/res/app_resources.h"
#include "app/res/sample_text_template.h"
#include "app/res/resource.h"

#include <iterator>
#include <new>

namespace dialogs_test {

namespace {

const DialogItem kItems[] = {
    {DialogItemKind::Edit, nullptr, IDC_HOST_TEXT, 10, 10, 150, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {DialogItemKind::PushButton, "View Text", IDC_HOST_VIEW_TEXT, 165, 9, 50, 14, WS_TABSTOP},
};

const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  220,
                                  60,
                                  "Host",
                                  8,
                                  "MS Sans Serif",
                                  kItems,
                                  int(std::size(kItems))};

} // namespace

void RegisterTestResources()
{
    RegisterAppResources();
    RegisterDialogResource(IDD_HOST, &kTemplate);
}

BEGIN_MESSAGE_MAP(CHostDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_COMMAND(IDC_HOST_VIEW_TEXT, OnViewText)
ON_EN_CHANGE(IDC_HOST_TEXT, OnChangeText)
END_MESSAGE_MAP()

void CHostDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // UpdateData(TRUE) copies the box into m_strText and UpdateData(FALSE) copies it back, both
    // through this line.
    DDX_Text(pDX, IDC_HOST_TEXT, m_strText);
}

BOOL CHostDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        pSysMenu->AppendMenu(MF_SEPARATOR);
        pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, "&About OrvaneTest...");
    }
    return TRUE;
}

// The three handlers as the main dialog has them.

void CHostDlg::OnViewText()
{
    // One sample-text window at a time: while the stored handle is still a window, another press
    // does nothing.
    if (::IsWindow(m_hWndSampleText))
        return;
    // The text must be fetched first, because the window takes it in its constructor.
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

void CHostDlg::OnChangeText()
{
    // The handle can outlive its window, so it is looked up anew at each change; null means there
    // is nothing to update.
    CSampleTextDlg* pDlg = CSampleTextDlg::FromOpenWindow(m_hWndSampleText);
    if (!pDlg)
        return;
    UpdateData(TRUE);
    pDlg->SetText(m_strText);
}

void CHostDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The mask drops the low four bits, so IDM_ABOUTBOX | 0x3 still matches.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        // Other commands, such as closing or moving, must reach the base class or they would lose
        // their effect.
        CDialog::OnSysCommand(nID, lParam);
    }
}

// Both notifications feed one counter, so an edit that reached the parent as EN_UPDATE and
// EN_CHANGE would add 2.
BEGIN_MESSAGE_MAP(CProbeSampleTextDlg, CSampleTextDlg)
ON_EN_CHANGE(IDC_SAMPLE_TEXT, OnTextNotification)
ON_EN_UPDATE(IDC_SAMPLE_TEXT, OnTextNotification)
END_MESSAGE_MAP()

} // namespace dialogs_test
