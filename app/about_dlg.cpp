#include "app/about_dlg.h"

#include "app/res/about_template.h"
#include "app/res/resource.h"
#include "win32/accessibility.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAIL_LINK, m_lnkMail);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A string that cannot be loaded leaves the target empty, which the link treats as its own.
    CString strUrl;
    strUrl.LoadString(IDS_MAILTO);
    m_lnkMail.SetUrl(strUrl);
    // The template's first control is the program's icon: a screen reader names it after the program.
    if (HWND hIcon = ::GetWindow(m_hWnd, GW_CHILD))
        win32::SetAccessibleName(hIcon, QStringLiteral("OrvaneTest"));
    CenterWindow();
    return TRUE;
}
