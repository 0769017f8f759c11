// Windows of registered classes: creation and destruction order, visibility, the client surface,
// and the queued paint with its erase.

#include "win32/gdi.h"
#include "win32/user.h"

#include "support/ui_testing.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace t = orvane::testing;

namespace {

// What LoggingProc has seen during one test. The fixture owns it, and g_log points to it while the
// test runs.
struct Log
{
    // Kept in order of arrival with the receiving window, so the order between a parent and its
    // child can be compared.
    std::vector<std::pair<HWND, UINT>> messages;
    // sawErase as it stood at the latest WM_PAINT.
    bool eraseBeforePaint = false;
    // Raised by WM_ERASEBKGND and lowered by the next WM_PAINT, so an erase counts for one paint
    // only.
    bool sawErase = false;
    int paints = 0;
};
// Null outside a test. The window procedure is a plain function and reaches the fixture through
// this pointer alone.
Log* g_log = nullptr;

// Logs each message before handling it, so messages sent from inside BeginPaint or DefWindowProcA
// come after the one that caused them.
LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_log)
        g_log->messages.push_back({hwnd, msg});
    switch (msg) {
    case WM_ERASEBKGND:
        if (g_log)
            g_log->sawErase = true;
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint sends a pending WM_ERASEBKGND, which re-enters this procedure. sawErase is
        // therefore read after this call; read before, it would miss that erase.
        HDC hdc = BeginPaint(hwnd, &ps);
        if (g_log) {
            ++g_log->paints;
            g_log->eraseBeforePaint = g_log->sawErase;
            g_log->sawErase = false;
        }
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // Only this corner turns red. The rest keeps what the erase left, so a pixel at (5, 5)
        // shows the paint and one at (50, 50) the class brush.
        RECT r{0, 0, 10, 10};
        FillRect(hdc, &r, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_USER + 7:
        return LRESULT(wParam + lParam);
    default:
        break;
    }
    // WM_ERASEBKGND also ends here, since its case only notes the message; the default handling
    // fills with the class brush. WM_NCCREATE needs the nonzero default answer, or creation fails.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Registers the class around each test and checks that the test destroyed all its windows.
class Windows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log = &log;
        WNDCLASSA wc{};
        wc.lpfnWndProc = LoggingProc;
        // A class may name a system colour instead of a brush, as its index plus one; the one
        // keeps index 0 apart from a null brush.
        wc.hbrBackground = HBRUSH(std::uintptr_t(COLOR_WINDOW + 1));
        wc.lpszClassName = "OrvaneTestWindow";
        RegisterClassA(&wc);
        before = win32::LiveUserCounts().windows;
    }
    void TearDown() override
    {
        // Cleared first, because log dies with the fixture while the procedure could still be
        // called.
        g_log = nullptr;
        EXPECT_EQ(win32::LiveUserCounts().windows, before);
        UnregisterClassA("OrvaneTestWindow", nullptr);
    }
    // Asks for 120 x 80 at (10, 20), in the parent's client coordinates for a WS_CHILD window. The
    // menu argument carries the id of a child.
    HWND Create(DWORD style, HWND parent = nullptr, int id = 0)
    {
        return CreateWindowExA(0, "OrvaneTestWindow", "title", style, 10, 20, 120, 80, parent,
                               reinterpret_cast<HMENU>(std::intptr_t(id)), nullptr, nullptr);
    }
    static QRgb Pixel(HWND hwnd, int x, int y)
    {
        const QImage* image = win32::SurfaceImageOf(hwnd);
        // x and y are logical, while the image holds device pixels: at ratio 2, (5, 5) reads (10,
        // 10). Without a surface the result is 0, whose zero alpha matches no qRgb() colour.
        return image ? image->pixel(QPoint(x, y) * image->devicePixelRatio()) : 0;
    }
    Log log;
    int before = 0;
};

TEST_F(Windows, UnknownClassAndMissingParentGiveNoWindow)
{
    EXPECT_EQ(
        CreateWindowExA(0, "NoSuchClass", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // A child style without a parent is refused, even though the class exists.
    EXPECT_EQ(Create(WS_CHILD), nullptr);
    EXPECT_EQ(RegisterClassA(nullptr), 0);
}

TEST_F(Windows, CreationSendsNcCreateThenCreateAndDestructionEndsWithNcDestroy)
{
    HWND top = Create(WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(IsWindow(top));
    HWND child = Create(WS_CHILD | WS_VISIBLE, top, 5);
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetDlgItem(top, 5), child);
    EXPECT_EQ(GetDlgCtrlID(child), 5);
    // Stops the test here if the log is too short for the two lookups below.
    ASSERT_GE(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], std::make_pair(top, WM_NCCREATE));
    EXPECT_EQ(log.messages[1], std::make_pair(top, WM_CREATE));

    log.messages.clear();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> ends;
    for (auto& m : log.messages)
        if (m.second == WM_DESTROY || m.second == WM_NCDESTROY)
            ends.push_back(m);
    // The parent hears WM_DESTROY before its child, but its WM_NCDESTROY comes last, when the
    // child is already gone. Other messages in between are filtered out above.
    std::vector<std::pair<HWND, UINT>> want{
        {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(ends, want);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(Windows, ShowWindowCommands)
{
    HWND w = Create(WS_POPUP);
    EXPECT_FALSE(IsWindowVisible(w));
    // The rows run in order on one window, so wasVisible of a row is visible of the row before.
    // ShowWindow returns that earlier state, not success: the second SW_HIDE gives FALSE and is no
    // failure.
    struct Case
    {
        int cmd;
        BOOL wasVisible;
        BOOL visible;
    } cases[] = {{SW_SHOW, FALSE, TRUE},  {SW_SHOWNA, TRUE, TRUE},      {SW_HIDE, TRUE, FALSE},
                 {SW_HIDE, FALSE, FALSE}, {SW_SHOWNORMAL, FALSE, TRUE}, {SW_HIDE, TRUE, FALSE}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShowWindow(w, c.cmd), c.wasVisible) << c.cmd;
        EXPECT_EQ(IsWindowVisible(w), c.visible) << c.cmd;
    }
    DestroyWindow(w);
}

TEST_F(Windows, TopLevelPopupShownTakesTheKeyboardUnlessAskedNotTo)
{
    // The offscreen platform activates every window it shows, so what the layer asks of Qt is
    // checked as well as the result.
    struct Case
    {
        DWORD style, exStyle;
        int cmd; // -1: shown by creation
        bool activates;
    } cases[] = {{WS_VISIBLE, 0, -1, true},
                 {WS_VISIBLE, WS_EX_NOACTIVATE, -1, false},
                 {0, 0, SW_SHOW, true},
                 {0, 0, SW_SHOWNA, false},
                 {0, 0, SW_SHOWNOACTIVATE, false},
                 {WS_CAPTION, 0, SW_SHOWNORMAL, true}};
    for (const Case& c : cases) {
        HWND h = CreateWindowExA(c.exStyle, "OrvaneTestWindow", "", WS_POPUP | c.style, 10, 20, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(IsWindow(h));
        if (c.cmd >= 0)
            ShowWindow(h, c.cmd);
        // The widget is looked up after the window was shown, by its style or by the command, when
        // the attribute has been decided.
        QWidget* widget = t::Widget(h);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(!widget->testAttribute(Qt::WA_ShowWithoutActivating), c.activates) << c.cmd;
        if (c.activates) {
            // Activation may need events to be processed, so it is waited for.
            EXPECT_TRUE(t::WaitFor([&] { return GetActiveWindow() == h; })) << c.cmd;
        }
        DestroyWindow(h);
    }
}

TEST_F(Windows, ChildVisibilityFollowsItsParent)
{
    HWND top = Create(WS_POPUP);
    HWND child = Create(WS_CHILD | WS_VISIBLE, top);
    // WS_VISIBLE on the child is not enough: IsWindowVisible also asks its ancestors. Showing the
    // parent below makes the child visible without a call of its own.
    EXPECT_FALSE(IsWindowVisible(child));
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    DestroyWindow(top);
}

TEST_F(Windows, ClientRectAndScreenMapping)
{
    HWND top = Create(WS_POPUP | WS_VISIBLE);
    HWND child = Create(WS_CHILD | WS_VISIBLE, top);
    RECT rc;
    ASSERT_TRUE(GetClientRect(child, &rc));
    EXPECT_EQ(rc.right, 120);
    EXPECT_EQ(rc.bottom, 80);
    POINT pt{0, 0};
    ClientToScreen(child, &pt);
    POINT back = pt;
    // Going up from the child and down into the parent leaves the child's offset, (10, 20),
    // wherever the parent is on the screen.
    ScreenToClient(top, &back);
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.y, 20);
    MoveWindow(child, 3, 4, 50, 60, FALSE);
    RECT wr;
    GetWindowRect(child, &wr);
    // GetWindowRect answers in screen coordinates, so only the differences can be compared with
    // the size given to MoveWindow.
    EXPECT_EQ(wr.right - wr.left, 50);
    EXPECT_EQ(wr.bottom - wr.top, 60);
    DestroyWindow(top);
}

TEST_F(Windows, FirstShowPaintsOnceWithEraseAndExposeDoesNotRepaint)
{
    HWND w = Create(WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(log.paints, 0) << "WM_PAINT is queued, not sent from ShowWindow";
    EXPECT_TRUE(t::WaitFor([&] { return (log.paints) == (1); })) << "log.paints";
    EXPECT_TRUE(log.eraseBeforePaint);
    EXPECT_EQ(Pixel(w, 5, 5), qRgb(255, 0, 0));
    // The class brush (COLOR_WINDOW) erased the rest.
    COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(Pixel(w, 50, 50), qRgb(GetRValue(window), GetGValue(window), GetBValue(window)));
    // A Qt repaint is served from the kept surface. The short wait lets events run, so that an
    // unwanted WM_PAINT would have arrived before the count is read.
    static_cast<QWidget*>(win32::WidgetOfWindow(w))->update();
    QTest::qWait(20);
    EXPECT_EQ(log.paints, 1);
    DestroyWindow(w);
}

TEST_F(Windows, InvalidateWithoutEraseThenUpdateWindowPaintsAtOnce)
{
    HWND w = Create(WS_POPUP | WS_VISIBLE);
    EXPECT_TRUE(t::WaitFor([&] { return (log.paints) == (1); })) << "log.paints";
    // Starts with the flag down, so only an erase caused by the invalidation below could raise it.
    log.sawErase = false;
    RECT r{0, 0, 20, 20};
    InvalidateRect(w, &r, FALSE);
    // UpdateWindow calls the procedure directly, so the count is read without running the event
    // loop.
    UpdateWindow(w);
    EXPECT_EQ(log.paints, 2);
    EXPECT_FALSE(log.eraseBeforePaint);
    UpdateWindow(w); // nothing left to paint
    EXPECT_EQ(log.paints, 2);
    DestroyWindow(w);
}

TEST_F(Windows, GetDcDrawsIntoThePersistentSurface)
{
    HWND w = Create(WS_POPUP | WS_VISIBLE);
    // The first paint must be over, or it would come after the blue fill and erase it. The GDI
    // counts are also taken once it has finished.
    EXPECT_TRUE(t::WaitFor([&] { return (log.paints) == (1); })) << "log.paints";
    win32::GdiCounts gdi = win32::LiveGdiCounts();
    HDC hdc = GetDC(w);
    ASSERT_NE(hdc, nullptr);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{30, 30, 40, 40};
    FillRect(hdc, &r, blue);
    DeleteObject(blue);
    EXPECT_EQ(ReleaseDC(w, hdc), 1);
    EXPECT_EQ(Pixel(w, 35, 35), qRgb(0, 0, 255));
    EXPECT_EQ(Pixel(w, 5, 5), qRgb(255, 0, 0)) << "drawing outside a paint cycle keeps what was there";
    // The released DC and the deleted brush must both be gone from the live counts.
    EXPECT_EQ(win32::LiveGdiCounts().dcs, gdi.dcs);
    EXPECT_EQ(win32::LiveGdiCounts().objects, gdi.objects);
    DestroyWindow(w);
}

TEST_F(Windows, SendMessageCallsTheProcedureAtOnce)
{
    HWND w = Create(WS_POPUP);
    EXPECT_EQ(SendMessageA(w, WM_USER + 7, 40, 2), 42);
    SetWindowTextA(w, "caption");
    char buf[32];
    EXPECT_EQ(GetWindowTextA(w, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "caption");
    // Four bytes hold three characters and the terminator, and the returned length leaves the
    // terminator out.
    EXPECT_EQ(GetWindowTextA(w, buf, 4), 3);
    EXPECT_STREQ(buf, "cap");
    DestroyWindow(w);
    // A destroyed window answers 0 instead of 42, so the procedure was not reached.
    EXPECT_EQ(SendMessageA(w, WM_USER + 7, 40, 2), 0);
}

TEST(DisplayDc, AnswersForTheScreenAndIsDeletedLikeAnyDc)
{
    int before = win32::LiveGdiCounts().dcs;
    for (const char* driver : {"DISPLAY", "display"}) {
        HDC dc = CreateDCA(driver, nullptr, nullptr, nullptr);
        ASSERT_NE(dc, nullptr) << driver;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
        // A DC from CreateDCA is owned by its caller and ends with DeleteDC, unlike one from
        // GetDC.
        EXPECT_TRUE(DeleteDC(dc));
    }
    EXPECT_EQ(CreateDCA("WINSPOOL", "Printer", nullptr, nullptr), nullptr) << "no printers";
    EXPECT_EQ(CreateDCA(nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(win32::LiveGdiCounts().dcs, before);
}

TEST(RegisteredMessages, OneNumberPerNameWithoutRegardToCase)
{
    UINT a = RegisterWindowMessageA("OrvaneTest_Message_A");
    // Registered messages are numbered from 0xC000 up, clear of the WM_USER and WM_APP ranges. 0
    // is the failure value, given for an empty or null name.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageA("orvanetest_message_a"), a);
    EXPECT_NE(RegisterWindowMessageA("OrvaneTest_Message_B"), a);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

} // namespace
