// Child windows with WS_BORDER or WS_EX_CLIENTEDGE have a non-client border: the client rectangle
// is the window less the border, client coordinates start inside it (also for the mouse), and the
// border is drawn outside what the window paints.

#include "win32/gdi.h"
#include "win32/user.h"

#include "support/ui_testing.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace t = orvane::testing;

namespace {

// Creates a bordered child inside a popup parent and compares its client area, painted pixels and
// mouse coordinates with the border width expected for its styles. ChildProc fills the whole
// client rectangle red, so any pixel that is not red belongs to the border. It also stores the
// last button press here, for the mouse test to read.
POINT g_lastDown{-1, -1};

LRESULT ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT rc;
        // The client rectangle starts at 0, 0 and leaves out the border, so this fill must not
        // reach the frame.
        GetClientRect(hwnd, &rc);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &rc, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        g_lastDown = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

struct BorderCase
{
    const char* name;
    DWORD style;
    DWORD exStyle;
    // Border thickness on each side, in pixels.
    int inset;
};

class NonClient : public ::testing::TestWithParam<BorderCase>
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ChildProc;
        wc.lpszClassName = "OrvaneBorderedChild";
        RegisterClassA(&wc);
        WNDCLASSA pc{};
        pc.lpfnWndProc = DefWindowProcA;
        pc.lpszClassName = "OrvaneBorderParent";
        RegisterClassA(&pc);
        m_parent = CreateWindowExA(0, "OrvaneBorderParent", "", WS_POPUP | WS_VISIBLE, 60, 60, 200, 150, nullptr,
                                   nullptr, nullptr, nullptr);
        m_child = CreateWindowExA(GetParam().exStyle, "OrvaneBorderedChild", "",
                                  WS_CHILD | WS_VISIBLE | GetParam().style, 20, 10, 80, 50, m_parent, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_child, nullptr);
        // Has WM_PAINT handled now, before the test body looks at the window.
        UpdateWindow(m_child);
    }
    void TearDown() override
    {
        // Takes the child down too, so neither class has a window left when it is unregistered.
        DestroyWindow(m_parent);
        t::FlushDeferredDeletes();
        UnregisterClassA("OrvaneBorderedChild", nullptr);
        UnregisterClassA("OrvaneBorderParent", nullptr);
    }
    HWND m_parent = nullptr, m_child = nullptr;
};

TEST_P(NonClient, TheClientAreaIsTheWindowLessTheBorder)
{
    const int inset = GetParam().inset;
    RECT client, window;
    GetClientRect(m_child, &client);
    GetWindowRect(m_child, &window);
    // The border counts on both sides: with an inset of 3 the client area is 74 by 44.
    EXPECT_EQ(client.right, 80 - 2 * inset);
    EXPECT_EQ(client.bottom, 50 - 2 * inset);
    POINT origin{0, 0};
    ClientToScreen(m_child, &origin);
    // Client point 0, 0 sits one border width inside the window's own corner.
    EXPECT_EQ(origin.x - window.left, inset);
    EXPECT_EQ(origin.y - window.top, inset);
    // The way back must undo the way there exactly, or the two conversions disagree about the
    // border.
    POINT back = origin;
    ScreenToClient(m_child, &back);
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 0);
}

TEST_P(NonClient, TheBorderIsDrawnOutsideThePaintedClientArea)
{
    const int inset = GetParam().inset;
    // Grabs the whole widget, border included, so pixel 0, 0 is the window's corner and not the
    // client's.
    const QImage shown = t::Widget(m_child)->grab().toImage();
    const QRgb red = qRgb(255, 0, 0);
    // Forces alpha to opaque so that only the colour is compared, whatever the grabbed image holds
    // there.
    EXPECT_EQ(shown.pixel(inset, inset) | 0xFF000000u, red);
    // The last client pixel: with an inset of 3 that is 76, 46 in an 80 by 50 window.
    EXPECT_EQ(shown.pixel(79 - inset, 49 - inset) | 0xFF000000u, red);
    if (inset > 0) {
        EXPECT_NE(shown.pixel(0, 0) | 0xFF000000u, red);
        EXPECT_NE(shown.pixel(79, 49) | 0xFF000000u, red);
        // The innermost border column, halfway down; red here would mean the paint ran over the
        // border by a pixel.
        EXPECT_NE(shown.pixel(inset - 1, 25) | 0xFF000000u, red);
    }
    if (GetParam().style & WS_BORDER) {
        COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        // A COLORREF keeps red in its low byte and QRgb keeps blue there, so the colour is rebuilt
        // channel by channel.
        EXPECT_EQ(shown.pixel(0, 10) | 0xFF000000u, qRgb(GetRValue(frame), GetGValue(frame), GetBValue(frame)));
    }
}

TEST_P(NonClient, MouseMessagesCarryClientCoordinates)
{
    // Set to a point the click cannot produce, so a message that never arrives fails the test.
    g_lastDown = POINT{-1, -1};
    t::Click(m_child, QPoint(5, 7));
    // Were the border counted in, the result would be off by the inset, for example 8 instead of 5
    // with an inset of 3.
    EXPECT_EQ(g_lastDown.x, 5);
    EXPECT_EQ(g_lastDown.y, 7);
}

// The two borders add up: 1 for WS_BORDER and 2 for WS_EX_CLIENTEDGE give 3 when both are set.
INSTANTIATE_TEST_SUITE_P(Borders, NonClient,
                         ::testing::Values(BorderCase{"None", 0, 0, 0}, BorderCase{"Border", WS_BORDER, 0, 1},
                                           BorderCase{"ClientEdge", 0, WS_EX_CLIENTEDGE, 2},
                                           BorderCase{"Both", WS_BORDER, WS_EX_CLIENTEDGE, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
