/*
 * Stages a dialog with two colour buttons for the colour picker tests, logs the picker messages
 * that reach it, and checks that a test gives back what it took. SetUp registers the template,
 * takes the window, timer and GDI counts and only then creates the dialog; TearDown destroys it
 * and compares the counts. In between, the message map sends picker messages through Record into
 * m_received, which ReceivedOf filters by kind. A popup is found through the mouse capture, so
 * opening one and asking for the capture belong together.
 */
#include "host_dialog.h"

#include "controls/colorpicker/color_messages.h"

namespace {

class TestApp : public CWinApp
{
};
TestApp theApp;

} // namespace

namespace test {

namespace t = orvane::testing;

namespace {

const DialogItem kItems[] = {
    {DialogItemKind::PushButton, nullptr, IDC_TEXT_COLOR, 10, 10, 40, 14, WS_TABSTOP},
    {DialogItemKind::PushButton, nullptr, IDC_BACK_COLOR, 60, 10, 40, 14, WS_TABSTOP},
    {DialogItemKind::DefPushButton, "OK", IDOK, 110, 10, 40, 14, WS_TABSTOP},
};

const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  160,
                                  40,
                                  "Picker Host",
                                  8,
                                  "MS Sans Serif",
                                  kItems,
                                  int(std::size(kItems))};

} // namespace

void RegisterHostResources()
{
    // The template is registered by address, so it and the item table it points to have static
    // storage.
    RegisterDialogResource(IDD_PICKER_HOST, &kTemplate);
}

// clang-format off
BEGIN_MESSAGE_MAP(CHostDlg, CDialog)
    ON_MESSAGE(UWM_COLOR_CHANGE, OnChange)
    ON_MESSAGE(UWM_COLOR_DROPDOWN, OnDropDown)
    ON_MESSAGE(UWM_COLOR_CLOSEUP, OnCloseUp)
    ON_MESSAGE(UWM_COLOR_ACCEPT, OnColorAccept)
    ON_MESSAGE(UWM_COLOR_CANCEL, OnColorCancel)
    ON_BN_CLICKED(IDC_TEXT_COLOR, OnButtonClicked)
    ON_BN_CLICKED(IDC_BACK_COLOR, OnButtonClicked)
END_MESSAGE_MAP()
// clang-format on

void CHostDlg::DoDataExchange(CDataExchange* pDX)
{
    // Both members are attached to their controls before the colour exchanges for the same ids
    // run.
    DDX_Control(pDX, IDC_TEXT_COLOR, m_btnText);
    DDX_Control(pDX, IDC_BACK_COLOR, m_btnBack);
    DDX_ColorButton(pDX, IDC_TEXT_COLOR, m_crText);
    DDX_ColorButton(pDX, IDC_BACK_COLOR, m_crBack);
    DDX_CustomColors(pDX, IDC_TEXT_COLOR, m_strTextCustom);
    DDX_CustomColors(pDX, IDC_BACK_COLOR, m_strBackCustom);
}

LRESULT CHostDlg::Record(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The low word of lParam is taken as the button's id; any value other than IDC_BACK_COLOR, 0
    // included, counts as the text button.
    CTintabel& button = LOWORD(lParam) == IDC_BACK_COLOR ? m_btnBack : m_btnText;
    m_received.push_back({nMessage, wParam, lParam, button.GetColor()});
    return 0;
}

LRESULT CHostDlg::OnChange(WPARAM w, LPARAM l)
{
    return Record(UWM_COLOR_CHANGE, w, l);
}
LRESULT CHostDlg::OnDropDown(WPARAM w, LPARAM l)
{
    return Record(UWM_COLOR_DROPDOWN, w, l);
}
LRESULT CHostDlg::OnCloseUp(WPARAM w, LPARAM l)
{
    return Record(UWM_COLOR_CLOSEUP, w, l);
}
LRESULT CHostDlg::OnColorAccept(WPARAM w, LPARAM l)
{
    // Recording comes first because it reads the button's colour while the window still exists.
    // The entry outlives DestroyWindow, since m_received belongs to the C++ object.
    Record(UWM_COLOR_ACCEPT, w, l);
    if (m_bDestroyOnAccept)
        DestroyWindow();
    return 0;
}
LRESULT CHostDlg::OnColorCancel(WPARAM w, LPARAM l)
{
    return Record(UWM_COLOR_CANCEL, w, l);
}

void PickerTest::SetUp()
{
    RegisterHostResources();
    AfxWinInit();
    // Warm the shared objects (system brushes, fonts, the popup's class) so the counts see only
    // what this test leaves.
    static bool warmed = false;
    if (!warmed) {
        warmed = true;
        CHostDlg warm;
        warm.Create(IDD_PICKER_HOST);
        warm.ShowWindow(SW_SHOW);
        QTest::qWait(10);
        t::ClickControl(warm.m_hWnd, IDC_TEXT_COLOR);
        QTest::qWait(10);
        if (HWND hPopup = GetCapture())
            ::SendMessageA(hPopup, WM_KEYDOWN, VK_ESCAPE, 0);
        warm.DestroyWindow();
        t::FlushDeferredDeletes();
    }
    // Deletes still pending from an earlier test must run before the counts are taken, or the
    // baseline would be too high.
    t::FlushDeferredDeletes();
    m_userBefore = win32::LiveUserCounts();
    m_gdiBefore = win32::LiveGdiCounts();
    ASSERT_TRUE(dlg.Create(IDD_PICKER_HOST));
    dlg.ShowWindow(SW_SHOW);
    QTest::qWait(10);
}

void PickerTest::TearDown()
{
    // A test that stops at a failed assertion can leave its popup open, so whatever holds the
    // capture goes before the dialog does.
    if (HWND hPopup = GetCapture())
        ::DestroyWindow(hPopup);
    if (dlg.m_hWnd)
        dlg.DestroyWindow();
    t::FlushDeferredDeletes();
    EXPECT_EQ(GetCapture(), nullptr);
    win32::UserCounts user = win32::LiveUserCounts();
    win32::GdiCounts gdi = win32::LiveGdiCounts();
    EXPECT_EQ(user.windows, m_userBefore.windows);
    EXPECT_EQ(user.timers, m_userBefore.timers);
    EXPECT_EQ(gdi.objects, m_gdiBefore.objects);
    EXPECT_EQ(gdi.dcs, m_gdiBefore.dcs);
}

CColorPopup* PickerTest::OpenPopup(int nID)
{
    t::ClickControl(dlg.m_hWnd, nID);
    HWND hPopup = GetCapture();
    // A capture window that is not a CColorPopup gives null, which is why callers assert on the
    // result.
    auto* pPopup = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(hPopup));
    return pPopup;
}

const QImage& PickerTest::PopupImage(CColorPopup* pPopup)
{
    ::UpdateWindow(pPopup->m_hWnd);
    // Static, because the function returns a reference and needs something to refer to when the
    // window has no surface.
    static const QImage none;
    const QImage* image = win32::SurfaceImageOf(pPopup->m_hWnd);
    return image ? *image : none;
}

std::vector<Received> PickerTest::ReceivedOf(UINT nMessage) const
{
    std::vector<Received> out;
    for (const Received& r : dlg.m_received)
        if (r.nMessage == nMessage)
            out.push_back(r);
    return out;
}

} // namespace test
