// Input on windows: WM_SETCURSOR before every move and the cursor it leaves, capture delivering
// moves from outside the window, timers (also one killed from its own callback).

#include "win32/cursor.h"
#include "win32/user.h"

#include "support/ui_testing.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

namespace t = orvane::testing;

namespace {

struct Seen
{
    UINT msg;
    int x, y;
};
std::vector<Seen>* g_seen = nullptr;
HCURSOR g_setOnMove = nullptr; // set by WM_MOUSEMOVE when not null
int g_timerCalls = 0;
bool g_killInCallback = false;

LRESULT InputProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (g_seen)
            g_seen->push_back({msg, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (msg == WM_MOUSEMOVE && g_setOnMove)
            SetCursor(g_setOnMove);
        break;
    case WM_TIMER:
        ++g_timerCalls;
        if (g_killInCallback)
            KillTimer(hwnd, wParam);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

Qt::CursorShape Shown(HWND hwnd)
{
    QWindow* w = t::WindowOf(hwnd);
    return w ? w->cursor().shape() : Qt::BitmapCursor;
}

class Input : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = InputProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "OrvaneInputTest";
        RegisterClassA(&wc);
        g_seen = &seen;
        g_timerCalls = 0;
        g_killInCallback = false;
        g_setOnMove = nullptr;
        before = win32::LiveUserCounts();
        a = CreateWindowExA(0, "OrvaneInputTest", "a", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
        b = CreateWindowExA(0, "OrvaneInputTest", "b", WS_POPUP | WS_VISIBLE, 400, 100, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
        QTest::qWait(10);
    }
    void TearDown() override
    {
        DestroyWindow(a);
        DestroyWindow(b);
        g_seen = nullptr;
        t::FlushDeferredDeletes();
        EXPECT_EQ(win32::LiveUserCounts().windows, before.windows);
        EXPECT_EQ(win32::LiveUserCounts().timers, before.timers);
        UnregisterClassA("OrvaneInputTest", nullptr);
    }
    std::vector<Seen> seen;
    win32::UserCounts before;
    HWND a = nullptr, b = nullptr;
};

TEST_F(Input, SetCursorComesBeforeEveryMoveAndTheClassCursorComesBack)
{
    HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    g_setOnMove = hand;
    t::MoveInWindow(a, QPoint(10, 10));
    t::MoveInWindow(a, QPoint(20, 12));
    ASSERT_EQ(seen.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seen[size_t(i)].msg, i % 2 ? WM_MOUSEMOVE : WM_SETCURSOR) << i;
    EXPECT_EQ(seen[3].x, 20);
    EXPECT_EQ(seen[3].y, 12);
    EXPECT_EQ(Shown(a), Qt::PointingHandCursor)
        << "SetCursor in WM_MOUSEMOVE shows until the next WM_SETCURSOR";
    EXPECT_EQ(GET_X_MSGPOS(GetMessagePos()), 120);
    // Without a SetCursor of its own, default WM_SETCURSOR processing shows the class cursor again.
    g_setOnMove = nullptr;
    t::MoveInWindow(a, QPoint(30, 12));
    EXPECT_EQ(Shown(a), Qt::ArrowCursor);
}

// Regression: the parent's default processing showed its own class cursor for the child it was
// asked about, so a text box showed the arrow instead of the EDIT class's I-beam.
TEST_F(Input, AChildShowsItsOwnClassCursorUnlessItsParentSetsOne)
{
    HWND edit =
        CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 40, 120, 20, a, nullptr, nullptr, nullptr);
    QTest::qWait(10);
    t::MoveInWindow(a, QPoint(50, 50));
    EXPECT_EQ(Shown(a), Qt::IBeamCursor);
    t::MoveInWindow(a, QPoint(150, 10));
    EXPECT_EQ(Shown(a), Qt::ArrowCursor);
    DestroyWindow(edit);
}

TEST_F(Input, CaptureDeliversMovesFromOutsideTheWindow)
{
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    // Outside every window (to the left of a): the platform hands it to a's window as it stands.
    t::MoveInWindow(a, QPoint(-30, 50));
    // Over window b: still a's, in a's client coordinates.
    t::MoveInWindow(b, QPoint(10, 10));
    std::vector<std::pair<int, int>> moves;
    for (const Seen& s : seen)
        if (s.msg == WM_MOUSEMOVE)
            moves.push_back({s.x, s.y});
    std::vector<std::pair<int, int>> want{{-30, 50}, {310, 10}};
    EXPECT_EQ(moves, want);
    for (const Seen& s : seen)
        EXPECT_NE(s.msg, UINT(WM_SETCURSOR)) << "the capturing window sets its cursor itself";
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    seen.clear();
    t::MoveInWindow(b, QPoint(11, 10));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().x, 11);
}

TEST_F(Input, DestroyingTheCapturingWindowReleasesTheCapture)
{
    SetCapture(b);
    DestroyWindow(b);
    b = nullptr;
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, TimersTickUntilKilledAlsoFromTheirOwnCallback)
{
    EXPECT_EQ(SetTimer(a, 7, 10, nullptr), 7u);
    EXPECT_TRUE(t::WaitFor([&] { return bool(g_timerCalls >= 2); }));
    EXPECT_TRUE(KillTimer(a, 7));
    EXPECT_FALSE(KillTimer(a, 7));
    int after = g_timerCalls;
    QTest::qWait(40);
    EXPECT_EQ(g_timerCalls, after);

    g_timerCalls = 0;
    g_killInCallback = true;
    SetTimer(a, 8, 10, nullptr);
    EXPECT_TRUE(t::WaitFor([&] { return (g_timerCalls) == (1); })) << "g_timerCalls";
    QTest::qWait(40);
    EXPECT_EQ(g_timerCalls, 1);
    t::FlushDeferredDeletes();
    EXPECT_EQ(win32::LiveUserCounts().timers, before.timers);
}

TEST_F(Input, DestroyingAWindowKillsItsTimers)
{
    SetTimer(b, 1, 10, nullptr);
    EXPECT_EQ(win32::LiveUserCounts().timers, before.timers + 1);
    DestroyWindow(b);
    b = nullptr;
    EXPECT_EQ(win32::LiveUserCounts().timers, before.timers);
}

} // namespace
