#include "fixture.h"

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
    RegisterTestResources();
    AfxWinInit();
    win32::SetShellBackend(&m_shell);
    win32::SetProcessBackend(&m_process);
    t::FlushDeferredDeletes();
    m_before = win32::LiveUserCounts();
    ASSERT_TRUE(m_host.Create(IDD_HOST));
    // Away from the screen's centre, so "centred over the owner" is told from "centred on the screen".
    m_host.SetWindowPos(nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_host.ShowWindow(SW_SHOW);
    AfxGetApp()->m_pMainWnd = &m_host;
    QTest::qWait(10);
}

void DialogsTest::TearDown()
{
    if (m_host.m_hWnd)
        m_host.DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    t::FlushDeferredDeletes();
    win32::UserCounts after = win32::LiveUserCounts();
    EXPECT_EQ(after.windows, m_before.windows) << "the owner's end took its sample-text window along";
    EXPECT_EQ(after.timers, m_before.timers);
    win32::SetShellBackend(nullptr);
    win32::SetProcessBackend(nullptr);
}

CString DialogsTest::WindowText(HWND hwnd) const
{
    CString text;
    int n = ::GetWindowTextLengthA(hwnd);
    ::GetWindowTextA(hwnd, text.GetBuffer(n), n + 1);
    text.ReleaseBuffer();
    return text;
}

void DialogsTest::ClickViewText()
{
    t::ClickControl(m_host.m_hWnd, IDC_HOST_VIEW_TEXT);
}

void DialogsTest::TypeIntoHost(const char* text)
{
    HWND edit = HostItem(IDC_HOST_TEXT);
    ::SetFocus(edit);
    static_cast<QLineEdit*>(t::Widget(edit))->end(false);
    t::TypeText(m_host.m_hWnd, text);
}

} // namespace dialogs_test
