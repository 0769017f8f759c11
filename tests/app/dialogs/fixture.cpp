/*
 * Surrounds each test with a live main dialog and a leak check. SetUp registers the resources,
 * starts the class layer and counts windows and timers before it creates the dialog; TearDown
 * destroys the dialog and compares the counts. The helpers in between read and drive that same
 * dialog, so they need a SetUp that succeeded.
 */
#include "fixture.h"

#include "app/res/app_resources.h"

#include <QLineEdit>
#include <QTest>

namespace t = orvane::testing;

namespace dialogs_test {

namespace {

class TestApp : public CWinApp
{
};
TestApp theApp;

} // namespace

void DialogsTest::SetUp()
{
    RegisterAppResources();
    AfxWinInit();
    m_desktop.shell.result = 42; // opened
    t::FlushDeferredDeletes();
    // Counted after the flush, so that widgets still awaiting deletion from an earlier test do not
    // raise the baseline.
    m_before = win32::LiveUserCounts();
    ASSERT_TRUE(m_main.Create(IDD_ORVANETEST_DIALOG));
    // Away from the screen's centre, so "centred over the owner" is told from "centred on the screen".
    m_main.SetWindowPos(nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_main.ShowWindow(SW_SHOW);
    AfxGetApp()->m_pMainWnd = &m_main;
    m_main.m_strText = "<b>start</b>";
    m_main.UpdateData(FALSE);
    QTest::qWait(10);
}

void DialogsTest::TearDown()
{
    if (m_main.m_hWnd)
        m_main.DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    t::FlushDeferredDeletes();
    win32::UserCounts after = win32::LiveUserCounts();
    EXPECT_EQ(after.windows, m_before.windows) << "the owner's end took its sample-text window along";
    EXPECT_EQ(after.timers, m_before.timers);
}

CString DialogsTest::WindowText(HWND hwnd) const
{
    CString text;
    // The length leaves out the terminating null, hence n + 1 as the size in the call below.
    int n = ::GetWindowTextLengthA(hwnd);
    ::GetWindowTextA(hwnd, text.GetBuffer(n), n + 1);
    text.ReleaseBuffer();
    return text;
}

void DialogsTest::ClickViewText()
{
    t::ClickControl(m_main.m_hWnd, IDC_VIEW_TEXT);
}

void DialogsTest::MoveMainAside()
{
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    m_main.SetWindowPos(nullptr, cxScreen, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogsTest::TypeIntoMain(const char* text)
{
    HWND edit = MainItem(IDC_TEXT);
    ::SetFocus(edit);
    // false moves the caret without selecting, so the typed text is appended and replaces nothing.
    static_cast<QLineEdit*>(t::Widget(edit))->end(false);
    t::TypeText(m_main.m_hWnd, text);
}

} // namespace dialogs_test
