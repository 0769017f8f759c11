/*
 * Checks cursor and icon handles: which ones are shared, which are counted as live, and what
 * happens to a handle after it is destroyed. The fixture installs a sink that records what
 * SetCursor reports, and compares the live count before and after each test, so a test must
 * destroy every copy or unshared icon it makes. The current cursor, the sink and the availability
 * of system cursors outlast a single test and have to be put back.
 */
#include "win32/cursor.h"

#include <QCursor>
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct SinkCall
{
    HCURSOR cursor;
    Qt::CursorShape shape; // Qt::BlankCursor stands for "no shape"
};
// Global because the sink is a plain function pointer and carries no context; SetUp empties it for
// each test.
std::vector<SinkCall> g_sinkCalls;

void RecordSink(HCURSOR cursor, const QCursor* shape)
{
    g_sinkCalls.push_back({cursor, shape ? shape->shape() : Qt::BlankCursor});
}

class CursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_sinkCalls.clear();
        win32::SetCursorSink(&RecordSink);
        // A baseline rather than an assumed zero, so handles that were alive before the test do
        // not count against it.
        m_liveBefore = win32::LiveCursorCount();
    }
    void TearDown() override
    {
        // Runs while the sink is still installed, so this call is recorded too; the next SetUp
        // clears it. Without it the current cursor would carry over into the next test.
        SetCursor(nullptr);
        win32::SetCursorSink(nullptr);
        EXPECT_EQ(win32::LiveCursorCount(), m_liveBefore) << "a cursor was leaked";
    }
    int m_liveBefore = 0;
};

TEST_F(CursorTest, SystemCursorsHaveTheirShapesAndAreShared)
{
    const struct
    {
        LPCSTR id;
        Qt::CursorShape shape;
    } cases[] = {
        {IDC_ARROW, Qt::ArrowCursor},      {IDC_IBEAM, Qt::IBeamCursor},
        {IDC_WAIT, Qt::WaitCursor},        {IDC_CROSS, Qt::CrossCursor},
        {IDC_SIZEWE, Qt::SizeHorCursor},   {IDC_SIZENS, Qt::SizeVerCursor},
        {IDC_NO, Qt::ForbiddenCursor},     {IDC_HAND, Qt::PointingHandCursor},
        {IDC_APPSTARTING, Qt::BusyCursor}, {IDC_HELP, Qt::WhatsThisCursor},
    };
    for (const auto& c : cases) {
        HCURSOR cursor = LoadCursor(nullptr, c.id);
        ASSERT_NE(cursor, nullptr);
        ASSERT_NE(win32::CursorShape(cursor), nullptr);
        EXPECT_EQ(win32::CursorShape(cursor)->shape(), c.shape);
        EXPECT_EQ(LoadCursor(nullptr, c.id), cursor) << "a system cursor is loaded once and shared";
        // Destroying a shared cursor must not take it from its other users.
        EXPECT_TRUE(DestroyCursor(cursor));
        EXPECT_NE(win32::CursorShape(cursor), nullptr);
    }
    EXPECT_EQ(win32::LiveCursorCount(), m_liveBefore) << "shared cursors are not counted";
}

TEST_F(CursorTest, UnknownOrNamedSystemCursorIsNull)
{
    EXPECT_EQ(LoadCursorA(nullptr, ORVANE_SYSTEM_CURSOR(12345)), nullptr);
    // The spelling of an identifier is not the identifier: a string name finds no system cursor.
    EXPECT_EQ(LoadCursorA(nullptr, "IDC_HAND"), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, nullptr), nullptr);
}

TEST_F(CursorTest, UnavailableHandCursorLoadsAsNullUntilRestored)
{
    // This setting lasts beyond the test, so it must be switched back on below or later tests
    // would get null for the hand cursor.
    win32::SetSystemCursorAvailable(IDC_HAND, false);
    EXPECT_EQ(LoadCursor(nullptr, IDC_HAND), nullptr);
    EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), nullptr);
    win32::SetSystemCursorAvailable(IDC_HAND, true);
    EXPECT_NE(LoadCursor(nullptr, IDC_HAND), nullptr);
}

TEST_F(CursorTest, CopyIsCountedIndependentAndDestroyedOnce)
{
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    HCURSOR copy = CopyIcon(hand);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, hand);
    EXPECT_EQ(win32::LiveCursorCount(), m_liveBefore + 1);
    EXPECT_EQ(win32::CursorShape(copy)->shape(), Qt::PointingHandCursor);
    // Made from a copy that is destroyed next, to show that a copy keeps its shape without its
    // source.
    HCURSOR copyOfCopy = CopyIcon(copy);
    EXPECT_TRUE(DestroyCursor(copy));
    EXPECT_FALSE(DestroyCursor(copy)) << "a stale handle is refused";
    EXPECT_EQ(win32::CursorShape(copy), nullptr);
    EXPECT_EQ(win32::CursorShape(copyOfCopy)->shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(DestroyIcon(copyOfCopy));
    EXPECT_EQ(CopyIcon(nullptr), nullptr);
    // By now this handle is stale, and copying it gives null just as copying null does.
    EXPECT_EQ(CopyIcon(copy), nullptr);
}

TEST_F(CursorTest, SetCursorReturnsThePreviousAndTellsTheSink)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(hand), arrow);
    EXPECT_EQ(SetCursor(hand), hand);
    EXPECT_EQ(GetCursor(), hand);
    ASSERT_EQ(g_sinkCalls.size(), 3u) << "the sink hears every call, also an unchanged cursor";
    EXPECT_EQ(g_sinkCalls[0].shape, Qt::ArrowCursor);
    EXPECT_EQ(g_sinkCalls[1].cursor, hand);
    EXPECT_EQ(g_sinkCalls[1].shape, Qt::PointingHandCursor);
    // Setting null is a change like others: it returns the previous cursor and reaches the sink,
    // with no shape.
    EXPECT_EQ(SetCursor(nullptr), hand);
    EXPECT_EQ(g_sinkCalls.back().cursor, nullptr);
    EXPECT_EQ(g_sinkCalls.back().shape, Qt::BlankCursor);
}

TEST_F(CursorTest, StaleCursorIsRefusedAndADestroyedCurrentCursorIsGone)
{
    HCURSOR copy = CopyIcon(LoadCursor(nullptr, IDC_WAIT));
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(copy);
    // Destroying the cursor while it is current is allowed, and the current cursor then reads as
    // null.
    DestroyCursor(copy);
    EXPECT_EQ(GetCursor(), nullptr);
    SetCursor(arrow);
    std::size_t calls = g_sinkCalls.size();
    // Null here means refusal, not that there was no previous cursor: the arrow stays current and
    // the sink is not called, which the count taken before confirms.
    EXPECT_EQ(SetCursor(copy), nullptr);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(g_sinkCalls.size(), calls);
}

TEST_F(CursorTest, IconKeepsItsImage)
{
    QImage image(8, 6, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(10, 200, 30));
    // The last pixel of the 8 by 6 image gets its own color, so a wrong size, offset or flip would
    // show up in the checks below.
    image.setPixelColor(7, 5, QColor(250, 0, 0));
    HICON icon = win32::CreateIconFromImage(image);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(win32::LiveCursorCount(), m_liveBefore + 1);
    ASSERT_NE(win32::IconImage(icon), nullptr);
    EXPECT_EQ(win32::IconImage(icon)->size(), QSize(8, 6));
    EXPECT_EQ(win32::IconImage(icon)->pixelColor(7, 5).rgb(), QColor(250, 0, 0).rgb());
    HICON copy = CopyIcon(icon);
    DestroyIcon(icon);
    ASSERT_NE(win32::IconImage(copy), nullptr) << "a copy outlives its original";
    EXPECT_EQ(win32::IconImage(copy)->pixelColor(0, 0).rgb(), QColor(10, 200, 30).rgb());
    DestroyIcon(copy);

    // The second argument makes the icon shared: it is left out of the live count, and DestroyIcon
    // reports success but leaves its image in place. That is why it needs no cleanup for the leak
    // check.
    HICON shared = win32::CreateIconFromImage(image, true);
    EXPECT_EQ(win32::LiveCursorCount(), m_liveBefore);
    EXPECT_TRUE(DestroyIcon(shared));
    EXPECT_NE(win32::IconImage(shared), nullptr);

    EXPECT_EQ(win32::CreateIconFromImage(QImage()), nullptr);
    // A system cursor has a shape but no image.
    EXPECT_EQ(win32::IconImage(LoadCursor(nullptr, IDC_ARROW)), nullptr);
}

TEST_F(CursorTest, CursorPositionIsTheVirtualCursor)
{
    ASSERT_TRUE(SetCursorPos(123, 45));
    POINT pt{};
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(pt.x, 123);
    EXPECT_EQ(pt.y, 45);
    // Qt must see the same position, not just the Win32 calls.
    EXPECT_EQ(QCursor::pos(), QPoint(123, 45));
    EXPECT_FALSE(GetCursorPos(nullptr));
}

} // namespace
