/*
 * Supplies the dialog that the afx tests drive and records what reaches it. RegisterTestResources
 * must run before the dialog is created, because the template, the accelerators and the menu text
 * are looked up by id. The handlers note each event in public members for the tests to read, and
 * the overrides for closing, system commands and timers pass on what they do not settle
 * themselves, so the standard dialog behaviour stays under test.
 */
#include "test_dialog.h"

namespace test {

namespace {

// The order is the tab order. WS_GROUP opens a group that lasts until the next item with it, so
// One, Two and Three exclude each other and the edit control ends their group. Positions and sizes
// are in dialog units.
const DialogItem kItems[] = {
    {DialogItemKind::GroupBox, "Options", IDC_STATIC, 5, 5, 150, 60},
    {DialogItemKind::CheckBox, "Bold", IDC_BOLD, 10, 15, 50, 10, WS_GROUP | WS_TABSTOP},
    {DialogItemKind::RadioButton, "One", IDC_ONE, 10, 30, 40, 10, WS_GROUP | WS_TABSTOP},
    {DialogItemKind::RadioButton, "Two", IDC_TWO, 55, 30, 40, 10, WS_TABSTOP},
    {DialogItemKind::RadioButton, "Three", IDC_THREE, 100, 30, 45, 10, WS_TABSTOP},
    {DialogItemKind::Edit, nullptr, IDC_TEXT, 10, 45, 100, 12,
     WS_GROUP | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {DialogItemKind::PushButton, "Apply", IDC_APPLY, 160, 5, 50, 14, WS_TABSTOP},
    {DialogItemKind::PushButton, "Count", IDC_COUNT, 160, 25, 50, 14, WS_TABSTOP},
    {DialogItemKind::Static, "Label:", IDC_LABEL, 160, 45, 40, 8, WS_GROUP},
    {DialogItemKind::OwnerDrawButton, "Drawn", IDC_DRAWN, 160, 60, 50, 14, WS_TABSTOP},
};

const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME |
                                      DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  220,
                                  90,
                                  "Test Dialog",
                                  8,
                                  "MS Sans Serif",
                                  kItems,
                                  int(std::size(kItems))};

// FVIRTKEY makes these virtual key codes, and without a modifier flag they match the bare key.
const ACCEL kAccel[] = {{FVIRTKEY | FNOINVERT, VK_F6, ID_ACCEL_F6},
                        {FVIRTKEY | FNOINVERT, VK_ESCAPE, ID_ACCEL_ESC}};

} // namespace

void RegisterTestResources()
{
    // The template is passed by address and points to kItems in turn; both are constants that last
    // as long as the program.
    RegisterDialogResource(IDD_TEST, &kTemplate);
    RegisterAcceleratorResource(IDA_TEST, kAccel, int(std::size(kAccel)));
    RegisterStringResource(IDM_EXTRA, "&Extra Item...");
}

BEGIN_MESSAGE_MAP(CReflectButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDrawnButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedEx)
END_MESSAGE_MAP()

void CDrawnButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    // Recorded before the painting, so a test can see the state of each call in order.
    m_states.push_back(dis->itemState);
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rc(dis->rcItem);
    dc->DrawFrameControl(rc, DFC_BUTTON,
                         DFCS_BUTTONPUSH | ((dis->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    // The inset leaves the frame visible around the fill, whose colour tells a pressed button from
    // a raised one.
    rc.DeflateRect(4, 4);
    dc->FillSolidRect(rc, (dis->itemState & ODS_SELECTED) ? RGB(200, 0, 0) : RGB(0, 0, 200));
    if (dis->itemState & ODS_FOCUS)
        dc->DrawFocusRect(rc);
}

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_EN_CHANGE(IDC_TEXT, OnChangeText)
ON_BN_CLICKED(IDC_APPLY, OnParentApply)
ON_BN_CLICKED(IDC_COUNT, OnCount)
ON_BN_CLICKED(IDC_DRAWN, OnDrawn)
ON_COMMAND(ID_ACCEL_F6, OnF6)
ON_COMMAND(ID_ACCEL_ESC, OnEscAccel)
ON_WM_SYSCOMMAND()
ON_WM_TIMER()
END_MESSAGE_MAP()

void CTestDlg::DoDataExchange(CDataExchange* dx)
{
    // The first exchange attaches the two button objects to their controls; from then on their
    // reflected handlers and DrawItem take part.
    DDX_Control(dx, IDC_APPLY, m_btnApply);
    DDX_Control(dx, IDC_DRAWN, m_btnDrawn);
    DDX_Check(dx, IDC_BOLD, m_bBold);
    DDX_Radio(dx, IDC_ONE, m_nRadio);
    DDX_Text(dx, IDC_TEXT, m_strText);
}

BOOL CTestDlg::OnInitDialog()
{
    // The base class runs the first exchange, so the controls are attached and filled when it
    // returns.
    CDialog::OnInitDialog();
    m_hAccel = LoadAccelerators(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDA_TEST));
    // With FALSE the window gets its own copy of the system menu, so the added items show up in
    // this dialog alone.
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        CString text;
        text.LoadString(IDM_EXTRA);
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_EXTRA, text);
    }
    // Zero means no timer, and the dialog then stays open until something else ends it.
    if (m_nEndTimer)
        SetTimer(m_nEndTimer, 30);
    return TRUE;
}

BOOL CTestDlg::PreTranslateMessage(MSG* msg)
{
    // The accelerator's answer does not stop the key: dialog keys still apply.
    TranslateAccelerator(m_hWnd, m_hAccel, msg);
    return CDialog::PreTranslateMessage(msg);
}

void CTestDlg::OnOK()
{
    m_ends.push_back("ok");
    CDialog::OnOK();
}

void CTestDlg::OnCancel()
{
    m_ends.push_back("cancel");
    CDialog::OnCancel();
}

void CTestDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    m_sysCommands.push_back(id);
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing; 0xF063 would count as 0xF060. This works only for an IDM_EXTRA with those bits
    // clear.
    if ((id & 0xFFF0) != IDM_EXTRA)
        CDialog::OnSysCommand(id, lParam);
}

void CTestDlg::OnTimer(UINT_PTR id)
{
    if (id == m_nEndTimer) {
        // The timer is stopped first, so that it cannot fire again while the dialog is ending.
        KillTimer(id);
        EndDialog(42);
        return;
    }
    CDialog::OnTimer(id);
}

} // namespace test
