// A host window that follows the calling pattern of a window showing a drawing: on every mouse
// move it shows the hand while the cursor is over the link, and a left-button release over the
// link activates it. Driven with real input events and the virtual cursor.

#include "links/link_handler.h"
#include "links/link_hit_test.h"

#include "link_test_support.h"
#include "tools/offscreen/draw_window.h"
#include "win32/cursor.h"
#include "win32/gdi.h"

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

constexpr UINT WM_APP_COMMAND2 = WM_APP + 101;

// What a host keeps for its link: the handler, the record that drawing fills and hit testing
// reads, and a count of releases over the link.
struct Host
{
    CLinkHandler handler;
    MARKUP_DRAW_PARAMS params;
    int activations = 0;
};
// HostProc is a plain function and reaches the fixture's state through this pointer. It is null
// while the window is created and destroyed, and the link code is then skipped.
Host* g_host = nullptr;

LRESULT HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Nothing here puts the arrow back; off the link the message just goes on to the default
    // procedure, and the class cursor shows.
    if (g_host && uMsg == WM_MOUSEMOVE && IsCursorOverLink(hWnd, &g_host->params))
        g_host->handler.SetLinkCursor();
    // The hit test asks for the current cursor position and is not given lParam, so the cursor
    // itself must be moved before a click is sent.
    if (g_host && uMsg == WM_LBUTTONUP && IsCursorOverLink(hWnd, &g_host->params)) {
        ++g_host->activations;
        g_host->handler.ActivateLink(g_host->params.m_pszUrl, SW_SHOW, g_host->params.m_nID);
    }
    if (uMsg >= WM_APP)
        links_test::Received().push_back({hWnd, uMsg, wParam, lParam});
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class LinkHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        links_test::Received().clear();
        offscreen::DrawWindowKind kind;
        kind.proc = HostProc;
        kind.cursor = LoadCursor(nullptr, IDC_ARROW);
        // Window classes take a system colour as its index plus one in place of a brush handle.
        kind.background = HBRUSH(std::uintptr_t(COLOR_WINDOW + 1));
        m_hWnd = offscreen::CreateDrawWindow(RECT{200, 300, 560, 350}, kind, WS_POPUP | WS_VISIBLE);
        ASSERT_NE(m_hWnd, nullptr);
        m_widget = static_cast<QWidget*>(win32::WidgetOfWindow(m_hWnd));
        ASSERT_NE(m_widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget));

        g_host = &m_host;
        // Ties the name after "app:" in a link to a message for this window.
        const APP_COMMAND commands[] = {{m_hWnd, WM_APP_COMMAND2, 0, "WM_APP_COMMAND2"}};
        m_host.handler.SetAppCommands(commands, 1);
        // The value 1 comes back as the lParam of the command message.
        links_test::PrepareParams(m_host.params, RECT{5, 10, 355, 35}, 1);
    }
    void TearDown() override
    {
        // Cleared first, because DestroyWindow still sends messages to HostProc.
        g_host = nullptr;
        DestroyWindow(m_hWnd);
    }
    void Draw(const char* pszText) { links_test::DrawInto(m_hWnd, pszText, m_host.params); }
    // Moves the virtual cursor to a client point and delivers the move to the window.
    void MoveTo(QPoint client)
    {
        // Both steps below are needed: setPos changes the position that IsCursorOverLink reads,
        // and mouseMove delivers the event that makes HostProc read it. The event goes to the
        // top-level window, so its point is mapped to that widget.
        QWindow* window = m_widget->window()->windowHandle();
        QCursor::setPos(m_widget->mapToGlobal(client));
        QTest::mouseMove(window, m_widget->mapTo(m_widget->window(), client));
    }
    Qt::CursorShape ShownCursor() const { return m_widget->window()->windowHandle()->cursor().shape(); }
    // Meaningful only after Draw has filled in the link's rectangle.
    QPoint LinkCentre() const
    {
        const RECT& r = m_host.params.m_rectLink;
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    Host m_host;
    links_test::RecordedDesktop m_desktop;
    HWND m_hWnd = nullptr;
    QWidget* m_widget = nullptr;
};

TEST_F(LinkHostTest, HandShowsOverTheLinkAndTheClassCursorElsewhere)
{
    Draw("Go <a href=\"app:WM_APP_COMMAND2\">there</a> now");
    ASSERT_TRUE(m_host.params.m_bHasLink);
    MoveTo(QPoint(2, 2));
    EXPECT_EQ(ShownCursor(), Qt::ArrowCursor);
    MoveTo(LinkCentre());
    EXPECT_EQ(ShownCursor(), Qt::PointingHandCursor);
    // Three pixels past the right edge at the same height, so only x takes the cursor off the
    // link.
    MoveTo(QPoint(m_host.params.m_rectLink.right + 3, LinkCentre().y()));
    EXPECT_EQ(ShownCursor(), Qt::ArrowCursor);
}

TEST_F(LinkHostTest, ReleaseOverTheLinkActivatesItOnce)
{
    Draw("Go <a href=\"app:WM_APP_COMMAND2\">there</a> now");
    QWindow* window = m_widget->window()->windowHandle();
    MoveTo(LinkCentre());
    QTest::mouseClick(window, Qt::LeftButton, {}, m_widget->mapTo(m_widget->window(), LinkCentre()));
    EXPECT_EQ(m_host.activations, 1);
    ASSERT_EQ(links_test::Received().size(), 1u);
    EXPECT_EQ(links_test::Received()[0].uMsg, WM_APP_COMMAND2);
    EXPECT_EQ(links_test::Received()[0].lParam, 1);

    QPoint away(2, 2);
    MoveTo(away);
    QTest::mouseClick(window, Qt::LeftButton, {}, m_widget->mapTo(m_widget->window(), away));
    EXPECT_EQ(m_host.activations, 1) << "a release away from the link activates nothing";
}

TEST_F(LinkHostTest, WebLinkReleaseGoesToTheShellAndNothingIsStarted)
{
    // The shell's refusal sends the handler on to the registered opener, so both recordings get an
    // entry.
    m_desktop.shell.result = SE_ERR_NOASSOC;
    m_desktop.registry.SetHtmOpener("/usr/bin/web \"%1\"");
    Draw("<a href=\"http://example.org/\">site</a>");
    MoveTo(LinkCentre());
    QTest::mouseClick(m_widget->window()->windowHandle(), Qt::LeftButton, {},
                      m_widget->mapTo(m_widget->window(), LinkCentre()));
    ASSERT_EQ(m_desktop.shell.requests.size(), 1u);
    EXPECT_EQ(m_desktop.shell.requests[0].file, "http://example.org/");
    ASSERT_EQ(m_desktop.process.starts.size(), 1u) << "the recorded opener, not a real one";
    EXPECT_EQ(m_desktop.process.starts[0].argv.back(), "http://example.org/");
}

} // namespace
