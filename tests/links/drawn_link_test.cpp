// A link drawn by the renderer on a real window, found under the virtual cursor and activated.

#include "links/link_handler.h"
#include "links/link_hit_test.h"

#include "link_test_support.h"
#include "win32/gdi.h"

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr UINT WM_APP_COMMAND1 = WM_APP + 100;

// Joins the drawing, the hit test and the activation through m_params. Draw stores the link's
// rectangle, URL and flag there, IsCursorOverLink reads them, and the test hands the URL and id to
// the handler. A test therefore has to draw before it moves the cursor to the link.
class DrawnLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        links_test::Received().clear();
        m_hWnd = links_test::CreateRecordingWindow(60, 90, 400, 60);
        ASSERT_NE(m_hWnd, nullptr);
        auto* widget = static_cast<QWidget*>(win32::WidgetOfWindow(m_hWnd));
        ASSERT_NE(widget, nullptr);
        // The hit test works with a real cursor position, so the window has to be on the screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        const APP_COMMAND commands[] = {{m_hWnd, WM_APP_COMMAND1, 0, "WM_APP_COMMAND1"}};
        m_handler.SetAppCommands(commands, 1);
        // The id 2 given here is the one that comes back as lParam when the link is activated.
        links_test::PrepareParams(m_params, RECT{10, 15, 390, 40}, 2);
    }
    void TearDown() override { DestroyWindow(m_hWnd); }

    void Draw(const char* pszText, BOOL bHover = FALSE)
    {
        links_test::DrawInto(m_hWnd, pszText, m_params, bHover);
    }
    void MoveCursorTo(LONG x, LONG y)
    {
        POINT pt{x, y};
        // The link's rectangle is in client coordinates, but QCursor expects a screen position.
        ClientToScreen(m_hWnd, &pt);
        QCursor::setPos(pt.x, pt.y);
    }
    void MoveCursorToLink()
    {
        // Uses whatever the last Draw left in the rectangle, without asking whether a link was
        // found.
        const RECT& r = m_params.m_rectLink;
        MoveCursorTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    links_test::RecordedDesktop m_desktop;
    CLinkHandler m_handler;
    MARKUP_DRAW_PARAMS m_params;
    HWND m_hWnd = nullptr;
};

TEST_F(DrawnLinkTest, AppLinkUnderTheCursorSendsItsCommandWithTheRecordsId)
{
    Draw("Press <a href=\"app:WM_APP_COMMAND1\">here</a> to go on");
    ASSERT_TRUE(m_params.m_bHasLink);
    ASSERT_STREQ(m_params.m_pszUrl, "app:WM_APP_COMMAND1");
    ASSERT_LT(m_params.m_rectLink.left, m_params.m_rectLink.right);

    MoveCursorToLink();
    ASSERT_TRUE(IsCursorOverLink(m_hWnd, &m_params));
    EXPECT_TRUE(m_handler.SetLinkCursor());
    EXPECT_TRUE(m_handler.ActivateLink(m_params.m_pszUrl, SW_SHOW, m_params.m_nID));
    ASSERT_EQ(links_test::Received().size(), 1u);
    EXPECT_EQ(links_test::Received()[0].uMsg, WM_APP_COMMAND1);
    EXPECT_EQ(links_test::Received()[0].lParam, 2);
    EXPECT_TRUE(m_desktop.shell.requests.empty());

    // The text before the link is not the link.
    MoveCursorTo(m_params.m_rectLink.left - 1, (m_params.m_rectLink.top + m_params.m_rectLink.bottom) / 2);
    EXPECT_FALSE(IsCursorOverLink(m_hWnd, &m_params));
    // The right edge is exclusive: for a link from 50 to 80, the columns 50 to 79 hit while 49 and
    // 80 miss.
    MoveCursorTo(m_params.m_rectLink.right, m_params.m_rectLink.top);
    EXPECT_FALSE(IsCursorOverLink(m_hWnd, &m_params));
}

TEST_F(DrawnLinkTest, WebLinkUnderTheCursorGoesToTheShell)
{
    // Above 32, so the shell counts as having opened the target and no fallback is tried.
    m_desktop.shell.result = 42;
    Draw("<b>See</b> <a href=\"http://example.org/docs\">the docs</a>");
    MoveCursorToLink();
    ASSERT_TRUE(IsCursorOverLink(m_hWnd, &m_params));

    // The hover redraw keeps the link where it was.
    RECT before = m_params.m_rectLink;
    // If the hot look shifted the text, the link could slide from under a resting cursor and flip
    // between hot and normal.
    Draw("<b>See</b> <a href=\"http://example.org/docs\">the docs</a>", TRUE);
    EXPECT_TRUE(m_params.m_bLinkHot);
    EXPECT_EQ(m_params.m_rectLink.left, before.left);
    EXPECT_TRUE(IsCursorOverLink(m_hWnd, &m_params));

    EXPECT_TRUE(m_handler.ActivateLink(m_params.m_pszUrl, SW_SHOW, m_params.m_nID));
    ASSERT_EQ(m_desktop.shell.requests.size(), 1u);
    EXPECT_EQ(m_desktop.shell.requests[0].verb, "open");
    EXPECT_EQ(m_desktop.shell.requests[0].file, "http://example.org/docs");
    EXPECT_TRUE(links_test::Received().empty());
}

TEST_F(DrawnLinkTest, UnclosedAnchorIsNoLinkEvenUnderTheCursor)
{
    Draw("<a href=\"app:WM_APP_COMMAND1\">never closed");
    EXPECT_FALSE(m_params.m_bHasLink);
    // The cursor goes to the recorded rectangle all the same, so the hit test has to refuse
    // although the position fits whatever was stored there.
    MoveCursorToLink();
    EXPECT_FALSE(IsCursorOverLink(m_hWnd, &m_params));
}

} // namespace
