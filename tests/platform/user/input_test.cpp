// Input on windows: WM_SETCURSOR before every move and the cursor it leaves, capture delivering
// moves from outside the window, timers (also one killed from its own callback), and key and focus
// messages that are the same, with Win32's parameters, for a native control and a window of our own.

#include "win32/cursor.h"
#include "win32/user.h"

#include "support/ui_testing.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

namespace t = orvane::testing;

namespace {

// One recorded message. x and y are the two signed halves of lParam; for the mouse messages that
// is a client position, while WM_SETCURSOR packs a hit-test code and a message number there, so
// tests look only at its msg.
struct Seen
{
    UINT msg;
    int x, y;
};
// Points at the running test's vector and is null otherwise; InputProc records nothing while it is
// null.
std::vector<Seen>* g_seen = nullptr;
HCURSOR g_setOnMove = nullptr; // set by WM_MOUSEMOVE when not null
int g_timerCalls = 0;
bool g_killInCallback = false;

// Recorded messages still go on to DefWindowProcA, because its WM_SETCURSOR processing is what
// puts the class cursor back. WM_TIMER is counted and ends here.
LRESULT InputProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        // GET_X_LPARAM keeps the sign, so a captured move left of the window is stored as -30 and
        // not as 65506.
        if (g_seen)
            g_seen->push_back({msg, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (msg == WM_MOUSEMOVE && g_setOnMove)
            SetCursor(g_setOnMove);
        break;
    case WM_TIMER:
        ++g_timerCalls;
        // wParam of WM_TIMER is the timer's id, so the timer killed is the one now being
        // delivered.
        if (g_killInCallback)
            KillTimer(hwnd, wParam);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Reads the shape from the QWindow that shows `hwnd`. With no such window it answers BitmapCursor,
// a shape these tests do not expect, so a comparison fails instead of a null pointer being read.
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
        // The globals outlive a test, so they are reset here, before the windows exist and can
        // send anything.
        g_seen = &seen;
        g_timerCalls = 0;
        g_killInCallback = false;
        g_setOnMove = nullptr;
        // Counted before a and b are created, so that TearDown can demand exactly these numbers
        // once both are gone.
        before = win32::LiveUserCounts();
        // a spans screen x 100 to 299 and b 400 to 599, with a gap between them. Neither has a
        // caption or border, so client (0, 0) is the window's corner; the coordinates expected
        // below rely on that.
        a = CreateWindowExA(0, "OrvaneInputTest", "a", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
        b = CreateWindowExA(0, "OrvaneInputTest", "b", WS_POPUP | WS_VISIBLE, 400, 100, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
        QTest::qWait(10);
    }
    void TearDown() override
    {
        // A test that destroys b itself must set it to null, or this would destroy the same handle
        // twice.
        DestroyWindow(a);
        DestroyWindow(b);
        g_seen = nullptr;
        // Pending deletions have to run before the counts are compared, or objects still waiting
        // for theirs could be counted as leaks.
        t::FlushDeferredDeletes();
        EXPECT_EQ(win32::LiveUserCounts().windows, before.windows);
        EXPECT_EQ(win32::LiveUserCounts().timers, before.timers);
        // A class can be unregistered only after its windows are destroyed; the next SetUp
        // registers it again.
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
    // Two moves give SETCURSOR, MOVE, SETCURSOR, MOVE: odd indices are the moves, and index 3 is
    // the second one, at (20, 12).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seen[size_t(i)].msg, i % 2 ? WM_MOUSEMOVE : WM_SETCURSOR) << i;
    EXPECT_EQ(seen[3].x, 20);
    EXPECT_EQ(seen[3].y, 12);
    EXPECT_EQ(Shown(a), Qt::PointingHandCursor)
        << "SetCursor in WM_MOUSEMOVE shows until the next WM_SETCURSOR";
    // The message position is in screen coordinates: a's left edge at 100 plus the client x of 20.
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
    // The edit covers client x 10 to 129 and y 40 to 59 of a, so (50, 50) lies on it and (150, 10)
    // on bare parent. Both checks read the cursor from a's window.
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
    // The second pair is b's (10, 10) seen from a: screen x 400 + 10, less a's left edge at 100,
    // is 310; both tops are at 100, so y stays 10.
    std::vector<std::pair<int, int>> want{{-30, 50}, {310, 10}};
    EXPECT_EQ(moves, want);
    for (const Seen& s : seen)
        EXPECT_NE(s.msg, UINT(WM_SETCURSOR)) << "the capturing window sets its cursor itself";
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // Both windows share InputProc and one vector. After the release an x of 11 shows that b
    // received the move in its own coordinates; a would have reported 311.
    seen.clear();
    t::MoveInWindow(b, QPoint(11, 10));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().x, 11);
}

TEST_F(Input, DestroyingTheCapturingWindowReleasesTheCapture)
{
    SetCapture(b);
    DestroyWindow(b);
    // Keeps TearDown from destroying the window again.
    b = nullptr;
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, TimersTickUntilKilledAlsoFromTheirOwnCallback)
{
    EXPECT_EQ(SetTimer(a, 7, 10, nullptr), 7u);
    EXPECT_TRUE(t::WaitFor([&] { return bool(g_timerCalls >= 2); }));
    EXPECT_TRUE(KillTimer(a, 7));
    // The second kill fails because the first already removed the timer.
    EXPECT_FALSE(KillTimer(a, 7));
    int after = g_timerCalls;
    // Four periods of the 10 ms timer: one still alive would have ticked in this time.
    QTest::qWait(40);
    EXPECT_EQ(g_timerCalls, after);

    g_timerCalls = 0;
    g_killInCallback = true;
    SetTimer(a, 8, 10, nullptr);
    // The first tick kills the timer from inside its own delivery; the wait after it shows that no
    // second tick follows.
    EXPECT_TRUE(t::WaitFor([&] { return (g_timerCalls) == (1); })) << "g_timerCalls";
    QTest::qWait(40);
    EXPECT_EQ(g_timerCalls, 1);
    t::FlushDeferredDeletes();
    // Checked while both windows still live, so it is KillTimer that gave the timer back and not
    // the window's destruction.
    EXPECT_EQ(win32::LiveUserCounts().timers, before.timers);
}

TEST_F(Input, DestroyingAWindowKillsItsTimers)
{
    SetTimer(b, 1, 10, nullptr);
    EXPECT_EQ(win32::LiveUserCounts().timers, before.timers + 1);
    DestroyWindow(b);
    b = nullptr;
    // No deferred deletes are run first: the timer has to be gone by the time DestroyWindow
    // returns.
    EXPECT_EQ(win32::LiveUserCounts().timers, before.timers);
}

// The defaulted comparison lets whole message sequences be compared as vectors, parameters and
// order included.
struct KeyOrFocus
{
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const KeyOrFocus&) const = default;
};
std::vector<KeyOrFocus>* g_keys = nullptr;
// The edit's procedure from before it was subclassed, to which RecordingEditProc passes on what it
// does not stop.
WNDPROC g_editProc = nullptr;

// The key messages have consecutive numbers from WM_KEYDOWN to WM_SYSCHAR, so one range takes in
// the plain and system downs, ups and characters.
bool IsKeyOrFocus(UINT msg)
{
    return (msg >= WM_KEYDOWN && msg <= WM_SYSCHAR) || msg == WM_SETFOCUS || msg == WM_KILLFOCUS;
}

LRESULT KeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_keys && IsKeyOrFocus(msg))
        g_keys->push_back({msg, wParam, lParam});
    // Keys stop here, so no default processing opens a menu.
    if (msg >= WM_KEYDOWN && msg <= WM_SYSCHAR)
        return 0;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Focus messages reach the real edit procedure, so the control still gains and loses focus as
// usual. Keys stop here as they do in KeyProc, so the edit's text stays empty from one row to the
// next.
LRESULT RecordingEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_keys && IsKeyOrFocus(msg))
        g_keys->push_back({msg, wParam, lParam});
    if (msg >= WM_KEYDOWN && msg <= WM_SYSCHAR)
        return 0;
    return CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
}

// A top-level window with a native edit and a child of our own, each recording its key and focus
// messages.
class KeysAndFocus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = KeyProc;
        wc.lpszClassName = "OrvaneKeyTest";
        RegisterClassA(&wc);
        g_keys = &keys;
        top = CreateWindowExA(0, "OrvaneKeyTest", "top", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300,
                              100, nullptr, nullptr, nullptr, nullptr);
        edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20, top,
                               HMENU(1), nullptr, nullptr);
        own = CreateWindowExA(0, "OrvaneKeyTest", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 150, 10, 100, 20,
                              top, HMENU(2), nullptr, nullptr);
        // SetWindowLongPtrA returns the procedure it replaces, which the recorder needs for
        // forwarding.
        g_editProc = WNDPROC(SetWindowLongPtrA(edit, GWLP_WNDPROC, LONG_PTR(RecordingEditProc)));
        t::Widget(own)->setFocusPolicy(Qt::StrongFocus);
        t::Widget(top)->activateWindow();
        // Qt gives keyboard focus within the active window, so the tests wait for activation. If
        // this fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(t::WindowOf(top)));
    }
    void TearDown() override
    {
        // Cleared before the windows go, so focus messages sent during destruction are not
        // recorded. Destroying top takes edit and own with it.
        g_keys = nullptr;
        DestroyWindow(top);
        t::FlushDeferredDeletes();
        UnregisterClassA("OrvaneKeyTest", nullptr);
    }
    // The key and focus messages `hwnd` gets from a press and a release of `key`, after a repeated
    // press when `repeat` is set.
    std::vector<KeyOrFocus> KeysOf(HWND hwnd, int key, Qt::KeyboardModifiers mods, const QString& text,
                                   bool repeat = false)
    {
        // Focus moves first and the record is cleared after it, so the result holds key messages
        // alone.
        SetFocus(hwnd);
        keys.clear();
        QWidget* target = t::Widget(hwnd);
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        // sendEvent delivers before it returns, so `keys` is complete by the end without running
        // the event loop.
        QCoreApplication::sendEvent(target, &press);
        if (repeat) {
            // The last argument marks the press as an auto-repeat, which must show up as bit 30 of
            // lParam.
            QKeyEvent again(QEvent::KeyPress, key, mods, text, true);
            QCoreApplication::sendEvent(target, &again);
        }
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QCoreApplication::sendEvent(target, &release);
        return keys;
    }
    std::vector<KeyOrFocus> keys;
    HWND top = nullptr, edit = nullptr, own = nullptr;
};

TEST_F(KeysAndFocus, KeyMessagesCarryWin32sParametersForNativeAndOwnWindowsAlike)
{
    struct Row
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        bool repeat;
        std::vector<KeyOrFocus> want;
    };
    // The low word of lParam is the repeat count, 1 throughout. Bit 24 marks an extended key
    // (0x01000001), bit 29 Alt held (0x20000001), bit 30 a key that was already down (0x40000001),
    // bit 31 a release. A release has bits 30 and 31, giving 0xC0000001, and with Alt 0xE0000001.
    // Rows with empty text expect no character message.
    const Row rows[] = {
        {"Letter",
         Qt::Key_A,
         Qt::NoModifier,
         "a",
         false,
         {{WM_KEYDOWN, 'A', 0x00000001}, {WM_CHAR, 'a', 0x00000001}, {WM_KEYUP, 'A', LPARAM(0xC0000001)}}},
        {"Repeated",
         Qt::Key_A,
         Qt::NoModifier,
         "a",
         true,
         {{WM_KEYDOWN, 'A', 0x00000001},
          {WM_CHAR, 'a', 0x00000001},
          {WM_KEYDOWN, 'A', 0x40000001},
          {WM_CHAR, 'a', 0x40000001},
          {WM_KEYUP, 'A', LPARAM(0xC0000001)}}},
        {"AltLetterIsASystemKey",
         Qt::Key_B,
         Qt::AltModifier,
         "b",
         false,
         {{WM_SYSKEYDOWN, 'B', 0x20000001},
          {WM_SYSCHAR, 'b', 0x20000001},
          {WM_SYSKEYUP, 'B', LPARAM(0xE0000001)}}},
        {"F10IsASystemKeyWithoutAlt",
         Qt::Key_F10,
         Qt::NoModifier,
         "",
         false,
         {{WM_SYSKEYDOWN, VK_F10, 0x00000001}, {WM_SYSKEYUP, VK_F10, LPARAM(0xC0000001)}}},
        {"CtrlAltIsNoSystemKey",
         Qt::Key_Q,
         Qt::ControlModifier | Qt::AltModifier,
         "",
         false,
         {{WM_KEYDOWN, 'Q', 0x00000001}, {WM_KEYUP, 'Q', LPARAM(0xC0000001)}}},
        {"ArrowsAreExtended",
         Qt::Key_Left,
         Qt::NoModifier,
         "",
         false,
         {{WM_KEYDOWN, VK_LEFT, 0x01000001}, {WM_KEYUP, VK_LEFT, LPARAM(0xC1000001)}}},
    };
    for (const Row& row : rows) {
        std::vector<KeyOrFocus> got = KeysOf(own, row.key, row.mods, row.text, row.repeat);
        EXPECT_EQ(got, row.want) << row.name << " on a window of our own";
        got = KeysOf(edit, row.key, row.mods, row.text, row.repeat);
        EXPECT_EQ(got, row.want) << row.name << " on a native edit";
    }
}

TEST_F(KeysAndFocus, FocusMessagesNameTheWindowOnTheOtherSide)
{
    SetFocus(edit);
    // Drops the messages from getting to the starting state, leaving just the change under test.
    keys.clear();
    SetFocus(own);
    // Both procedures append to the same vector, so it also proves the order across windows: the
    // loser hears first, then the winner.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], (KeyOrFocus{WM_KILLFOCUS, WPARAM(own), 0})) << "the edit hears who gets the keyboard";
    EXPECT_EQ(keys[1], (KeyOrFocus{WM_SETFOCUS, WPARAM(edit), 0})) << "ours hears who lost it";
    keys.clear();
    SetFocus(edit);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], (KeyOrFocus{WM_KILLFOCUS, WPARAM(edit), 0}));
    EXPECT_EQ(keys[1], (KeyOrFocus{WM_SETFOCUS, WPARAM(own), 0}));
}

} // namespace
