// A window moved to a screen of another device-pixel ratio draws at the new ratio from then on,
// through a DC it held before the move as through a new one.

#include "win32/gdi.h"
#include "win32/user.h"

#include "tools/offscreen/draw_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 40, kHeight = 20;

void MoveToScreen(HWND hwnd, int screen)
{
    auto* widget = static_cast<QWidget*>(win32::WidgetOfWindow(hwnd));
    ASSERT_NE(widget, nullptr);
    RECT r{};
    GetWindowRect(hwnd, &r);
    MoveWindow(hwnd, screen * 1024 + 10, 10, r.right - r.left, r.bottom - r.top, TRUE);
    QCoreApplication::processEvents();
    ASSERT_EQ(widget->screen(), QGuiApplication::screens().at(screen));
}

// Fills a logical rectangle and reads the surface: the fill covers exactly its device pixels.
void ExpectFillAtRatio(HDC hdc, int ratio)
{
    RECT clip{};
    ASSERT_EQ(GetClipBox(hdc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right - clip.left, kWidth);
    RECT all{0, 0, kWidth, kHeight}, box{3, 2, 9, 7};
    FillRect(hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    FillRect(hdc, &box, HBRUSH(GetStockObject(BLACK_BRUSH)));
    const QImage* image = win32::DcImage(hdc);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->devicePixelRatio(), ratio);
    ASSERT_EQ(image->size(), QSize(kWidth, kHeight) * ratio);
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const bool inside = x >= 3 * ratio && x < 9 * ratio && y >= 2 * ratio && y < 7 * ratio;
            ASSERT_EQ(qGray(image->pixel(x, y)), inside ? 0 : 255) << x << "," << y << " at ratio " << ratio;
        }
}

TEST(ScreenChangeTest, DrawingFollowsTheWindowsScreen)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    ASSERT_EQ(QGuiApplication::screens().at(1)->devicePixelRatio(), 2);
    offscreen::DrawWindow window(RECT{10, 10, 10 + kWidth, 10 + kHeight});
    ASSERT_NE(window.hdc(), nullptr);
    ExpectFillAtRatio(window.hdc(), 1);

    MoveToScreen(window.hwnd(), 1);
    ExpectFillAtRatio(window.hdc(), 2);
    HDC fresh = GetDC(window.hwnd());
    ExpectFillAtRatio(fresh, 2);
    ReleaseDC(window.hwnd(), fresh);

    MoveToScreen(window.hwnd(), 0);
    ExpectFillAtRatio(window.hdc(), 1);
}

// A child window has no screen of its own: it hears of its top-level window's move.
TEST(ScreenChangeTest, ChildWindowsFollowTheirTopLevelWindow)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ScreenChangeChild";
    ASSERT_TRUE(RegisterClassA(&wc));
    offscreen::DrawWindow window(RECT{10, 10, 10 + kWidth + 20, 10 + kHeight + 20});
    HWND child = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 5, 5, kWidth, kHeight,
                                 window.hwnd(), nullptr, wc.hInstance, nullptr);
    ASSERT_NE(child, nullptr);
    HDC hdc = GetDC(child);
    ExpectFillAtRatio(hdc, 1);

    MoveToScreen(window.hwnd(), 1);
    ExpectFillAtRatio(hdc, 2);
    ReleaseDC(child, hdc);
    DestroyWindow(child);
}

} // namespace
