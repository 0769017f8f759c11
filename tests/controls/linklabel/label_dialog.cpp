/*
 * Builds the dialog that the label tests run against: a table of static controls becomes an
 * in-memory template, registered under IDD_LABELS, and the dialog's handlers record what it is
 * told. RegisterLabelDialog has to run before a CLabelDlg is created, since Create asks for the
 * template by that id.
 */
#include "label_dialog.h"

namespace label_test {

namespace {

const DialogItem kItems[] = {
    {DialogItemKind::Static, kMailText, IDC_MAIL, 10, 10, 180, 8, WS_GROUP | SS_CENTERIMAGE},
    {DialogItemKind::Static, "Left link", IDC_LEFT, 10, 25, 120, 8, WS_GROUP},
    {DialogItemKind::Static, "Centred link", IDC_CENTER, 10, 40, 120, 8, WS_GROUP | SS_CENTER},
    {DialogItemKind::Static, "Right link", IDC_RIGHT, 10, 55, 120, 8, WS_GROUP | SS_RIGHT},
    {DialogItemKind::Static, "", IDC_EMPTY, 10, 70, 120, 8, WS_GROUP},
    {DialogItemKind::Static, "Framed link", IDC_BORDER, 10, 85, 120, 12, WS_GROUP | WS_BORDER},
    {DialogItemKind::Static, "Plain text", IDC_PLAIN, 140, 85, 50, 8, WS_GROUP},
};

const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  200,
                                  105,
                                  "Link Labels",
                                  8,
                                  "MS Sans Serif",
                                  kItems,
                                  int(std::size(kItems))};

} // namespace

void RegisterLabelDialog()
{
    RegisterDialogResource(IDD_LABELS, &kTemplate);
}

// clang-format off
BEGIN_MESSAGE_MAP(CLabelDlg, CDialog)
    ON_REGISTERED_MESSAGE(g_uMsgLinkClicked, OnLinkClicked)
    ON_STN_CLICKED(IDC_MAIL, OnMailStnClicked)
END_MESSAGE_MAP()
// clang-format on

void CLabelDlg::DoDataExchange(CDataExchange* pDX)
{
    // The setting is read while the dialog is being created, so a test has to clear m_bAttach
    // before Create; m_lnkMail then stays without a window.
    if (m_bAttach)
        DDX_Control(pDX, IDC_MAIL, m_lnkMail);
}

LRESULT CLabelDlg::OnLinkClicked(WPARAM wParam, LPARAM lParam)
{
    // Both parameters are kept raw and in order of arrival.
    m_clicked.push_back({wParam, lParam});
    return 0;
}

} // namespace label_test
