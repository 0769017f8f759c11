#include "app/sample_text_dlg.h"

#include "app/res/sample_text_template.h"
#include "app/res/resource.h"
#include "win32/accessibility.h"

IMPLEMENT_DYNAMIC(CSampleTextDlg, CDialog)

BEGIN_MESSAGE_MAP(CSampleTextDlg, CDialog)
END_MESSAGE_MAP()

CSampleTextDlg::CSampleTextDlg(LPCTSTR pszText, CWnd* pParent) : CDialog(IDD_SAMPLE_TEXT, pParent)
{
    m_strText = pszText;
    Create(IDD_SAMPLE_TEXT, pParent);
}

CSampleTextDlg::~CSampleTextDlg() = default;

CSampleTextDlg* CSampleTextDlg::FromOpenWindow(HWND hWnd)
{
    // A stale handle is told from a live one, so this never reaches a deleted object.
    if (!::IsWindow(hWnd))
        return nullptr;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CSampleTextDlg)) ? static_cast<CSampleTextDlg*>(pWnd)
                                                                 : nullptr;
}

void CSampleTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SAMPLE_FOCUS, m_edtFocus);
    DDX_Control(pDX, IDC_SAMPLE_TEXT, m_edtText);
}

BOOL CSampleTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_edtText.SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(5, 5));
    m_edtText.SetWindowText(m_strText);
    // Out of sight but still a live, enabled tab stop.
    m_edtFocus.MoveWindow(10000, 10000, 10, 10, FALSE);
    // Screen readers tell the two fields apart by what they are for, not by the window's caption.
    win32::SetAccessibleName(m_edtText.GetSafeHwnd(), QStringLiteral("Markup"));
    win32::SetAccessibleName(m_edtFocus.GetSafeHwnd(), QStringLiteral("Empty field out of sight"));
    // The focus opens in the text, its caret at the start and nothing selected: in the field out of
    // sight the keys would move nothing anyone sees, and a screen reader would read an empty field.
    m_edtText.SetFocus();
    m_edtText.SetSel(0, 0);
    return FALSE;
}

void CSampleTextDlg::SetText(LPCTSTR pszText)
{
    m_strText = pszText;
    m_edtText.SetWindowText(m_strText);
}

// Enter closes the window as Esc does: a modeless window that were only hidden would still count
// as open, and "View Text" would then show nothing.
void CSampleTextDlg::OnOK()
{
    OnCancel();
}

void CSampleTextDlg::OnCancel()
{
    DestroyWindow();
}

void CSampleTextDlg::PostNcDestroy()
{
    delete this;
}
