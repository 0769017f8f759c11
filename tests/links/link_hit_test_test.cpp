/*
 * Checks IsCursorOverLink, which compares the cursor's screen position with a draw record's link
 * rectangle in the client coordinates of a window. The fixture fills the record by hand, with no
 * drawing, and the tests place the virtual cursor through client points converted to screen
 * points.
 */
#include "links/link_hit_test.h"

#include "link_test_support.h"
#include "win32/cursor.h"

#include <QCursor>
#include <gtest/gtest.h>

namespace {

class LinkHitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hWnd = links_test::CreateRecordingWindow();
        ASSERT_NE(m_hWnd, nullptr);
        m_params.m_bHasLink = TRUE;
        m_params.m_rectLink = RECT{40, 10, 90, 25};
    }
    void TearDown() override
    {
        // One test destroys the window itself.
        if (IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
    }
    // Puts the virtual cursor at a point of the window's client area.
    void MoveCursorTo(LONG x, LONG y)
    {
        POINT pt{x, y};
        ASSERT_TRUE(ClientToScreen(m_hWnd, &pt));
        QCursor::setPos(pt.x, pt.y);
    }
    HWND m_hWnd = nullptr;
    MARKUP_DRAW_PARAMS m_params;
};

TEST_F(LinkHitTest, LeftAndTopEdgesAreInRightAndBottomEdgesOut)
{
    // The rectangle is 40 to 90 by 10 to 25, so (89, 24) is its last point inside, while x = 90 or
    // y = 25 is already out.
    const struct
    {
        LONG x, y;
        BOOL over;
    } cases[] = {
        {40, 10, TRUE},  {60, 17, TRUE},  {89, 24, TRUE}, {40, 24, TRUE},  {89, 10, TRUE}, {90, 17, FALSE},
        {60, 25, FALSE}, {39, 17, FALSE}, {60, 9, FALSE}, {90, 25, FALSE}, {0, 0, FALSE},
    };
    for (const auto& c : cases) {
        MoveCursorTo(c.x, c.y);
        EXPECT_EQ(IsCursorOverLink(m_hWnd, &m_params), c.over) << c.x << "," << c.y;
    }
}

TEST_F(LinkHitTest, UsesTheWindowsClientCoordinates)
{
    // The same screen point is over the link of one window and not of another placed elsewhere.
    HWND other = links_test::CreateRecordingWindow(500, 400, 200, 60);
    // The first window's client area starts at (100, 120), so this is screen point (150, 135);
    // seen from the other window at (500, 400) it is (-350, -265).
    MoveCursorTo(50, 15);
    EXPECT_TRUE(IsCursorOverLink(m_hWnd, &m_params));
    EXPECT_FALSE(IsCursorOverLink(other, &m_params));
    DestroyWindow(other);
}

TEST_F(LinkHitTest, NoCompletedLinkIsNeverOver)
{
    MoveCursorTo(50, 15);
    // The rectangle stays filled and the cursor stays in it, so the flag alone decides.
    m_params.m_bHasLink = FALSE;
    EXPECT_FALSE(IsCursorOverLink(m_hWnd, &m_params));
}

TEST_F(LinkHitTest, NullOrDestroyedWindowOrNullRecordIsNotOver)
{
    MoveCursorTo(50, 15);
    POINT before{};
    GetCursorPos(&before);
    EXPECT_FALSE(IsCursorOverLink(m_hWnd, nullptr));
    EXPECT_FALSE(IsCursorOverLink(nullptr, &m_params));
    // The handle keeps its non-null value, so a null check alone would not catch this case.
    DestroyWindow(m_hWnd);
    EXPECT_FALSE(IsCursorOverLink(m_hWnd, &m_params));
    POINT after{};
    GetCursorPos(&after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

} // namespace
