// The drawing layer and the control drawing on a window surface at the screen's device-pixel ratio
// (ctest runs this again at 1.25, 1.5 and 2): every device pixel shows the colour of the logical
// pixel it belongs to, as the same drawing on a ratio-1 bitmap has it. So lines, frames, edges,
// focus rectangles, pixels and copies land on the right device pixels with the right thickness,
// sharp, with nothing blurred or scaled up. A copy from a bitmap of the window's ratio keeps the
// bitmap's device pixels instead.

#include "win32/gdi.h"
#include "win32/user.h"

#include "support/ratio_pixels.h"
#include "support/ui_testing.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace t = orvane::testing;

namespace {

// Draws each scene twice, once on a window's surface and once on a memory bitmap, and compares the
// two pixel by pixel. Scenes are plain functions of a device context, so the same calls run in
// both places with the same logical coordinates. Both targets are painted white first, because a
// scene covers only part of its area. The bitmap has ratio 1 and serves as the reference, while
// the window's surface takes the ratio of the screen.
constexpr int kWidth = 48, kHeight = 36;

struct Scene
{
    const char* name;
    std::function<void(HDC)> draw;
};

void Fill(HDC dc, RECT r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    // FillRect leaves out the right and bottom edges, so a fill from 20 to 21 is one pixel wide.
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void WithPen(HDC dc, int style, int width, COLORREF c, const std::function<void()>& draw)
{
    HPEN pen = CreatePen(style, width, c);
    HGDIOBJ old = SelectObject(dc, pen);
    draw();
    // The pen must be out of the context before it is deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(pen);
}

const Scene kScenes[] = {
    {"FillsAndFrames",
     [](HDC dc) {
         Fill(dc, {3, 3, 20, 14}, RGB(200, 30, 30));
         Fill(dc, {20, 3, 21, 30}, RGB(30, 30, 200)); // a one-pixel column touching the fill
         HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
         RECT frame{24, 4, 45, 31};
         FrameRect(dc, &frame, black);
         RECT inner{27, 7, 42, 28};
         FrameRect(dc, &inner, black);
     }},
    {"RectanglesWithPens",
     [](HDC dc) {
         WithPen(dc, PS_SOLID, 1, RGB(0, 0, 0), [dc] { Rectangle(dc, 2, 2, 20, 16); });
         // A wide pen lies on both sides of the outline, so its thickness has to scale around the
         // edge and not from it.
         WithPen(dc, PS_SOLID, 3, RGB(0, 120, 0), [dc] { Rectangle(dc, 22, 4, 44, 32); });
     }},
    {"Lines",
     [](HDC dc) {
         WithPen(dc, PS_SOLID, 1, RGB(0, 0, 0), [dc] {
             MoveToEx(dc, 2, 3, nullptr);
             // LineTo does not draw its end point: this line covers x 2 to 39.
             LineTo(dc, 40, 3);
             MoveToEx(dc, 4, 5, nullptr);
             LineTo(dc, 4, 33);
             MoveToEx(dc, 8, 8, nullptr);
             LineTo(dc, 30, 30);
             // The colour picker's arrow: shrinking rows.
             for (int i = 0; i < 4; ++i) {
                 MoveToEx(dc, 32 + i, 10 + i, nullptr);
                 // The rows are 7, 5, 3 and 1 pixels long, so an end point that is off by one
                 // shows at once.
                 LineTo(dc, 32 + 7 - i, 10 + i);
             }
         });
         // A dotted line also checks that the pattern's dots and gaps grow with the ratio.
         WithPen(dc, PS_DOT, 1, RGB(200, 0, 0), [dc] {
             MoveToEx(dc, 10, 32, nullptr);
             LineTo(dc, 46, 32);
         });
     }},
    {"FocusRectangles",
     [](HDC dc) {
         RECT a{2, 2, 30, 20};
         DrawFocusRect(dc, &a);
         RECT b{10, 14, 45, 33};
         // Overlaps the first rectangle. DrawFocusRect inverts what is there, so pixels hit twice
         // return to what they were.
         DrawFocusRect(dc, &b);
     }},
    {"Edges",
     [](HDC dc) {
         RECT raised{2, 2, 22, 16};
         DrawEdge(dc, &raised, EDGE_RAISED, BF_RECT);
         RECT sunken{24, 2, 46, 16};
         // BF_MIDDLE fills the interior as well, unlike the raised edge before it.
         DrawEdge(dc, &sunken, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
         RECT etched{2, 18, 30, 34};
         // Only two sides are drawn, so how the lines end at the open corners is compared too.
         DrawEdge(dc, &etched, EDGE_ETCHED, BF_RIGHT | BF_TOP);
     }},
    {"Pixels",
     [](HDC dc) {
         // Isolated pixels from 3, 5 to 36, 27, each in its own colour, so a swapped or smeared
         // one cannot match.
         for (int i = 0; i < 12; ++i)
             SetPixel(dc, 3 + 3 * i, 5 + 2 * i, RGB(10 * i, 255 - 10 * i, 128));
     }},
};

LRESULT SceneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class SceneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = SceneProc;
        wc.lpszClassName = "OrvaneRatioScene";
        RegisterClassA(&wc);
        m_hwnd = CreateWindowExA(0, "OrvaneRatioScene", "", WS_POPUP | WS_VISIBLE, 40, 40, kWidth, kHeight,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hwnd);
        t::FlushDeferredDeletes();
        UnregisterClassA("OrvaneRatioScene", nullptr);
    }
    HWND m_hwnd = nullptr;
};

class RatioDrawing : public SceneWindow, public ::testing::WithParamInterface<Scene>
{
};

void Background(HDC dc)
{
    Fill(dc, {0, 0, kWidth, kHeight}, RGB(255, 255, 255));
}

// The scene on a ratio-1 bitmap.
QImage Reference(const Scene& scene)
{
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mem, kWidth, kHeight);
    HGDIOBJ old = SelectObject(mem, bitmap);
    Background(mem);
    scene.draw(mem);
    // Taken while the bitmap is still selected, since the context's image goes with it. The fixed
    // format gives the comparison one known pixel layout.
    QImage image = win32::DcImage(mem)->convertToFormat(QImage::Format_RGB32);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return image;
}

TEST_P(RatioDrawing, EveryDevicePixelShowsItsLogicalPixel)
{
    const Scene& scene = GetParam();
    HDC dc = GetDC(m_hwnd);
    Background(dc);
    scene.draw(dc);
    ReleaseDC(m_hwnd, dc);

    const QImage reference = Reference(scene);
    // The reference is only valid at ratio 1, where logical and device pixels are the same.
    ASSERT_EQ(reference.devicePixelRatio(), 1.0);
    const QImage* surface = win32::SurfaceImageOf(m_hwnd);
    ASSERT_NE(surface, nullptr);
    const qreal ratio = surface->devicePixelRatio();
    // Fractional ratios round to the nearest pixel: 48 wide is 60 at 1.25 and 72 at 1.5.
    ASSERT_EQ(surface->width(), std::lround(kWidth * ratio));
    // The result is a text describing the first difference or an empty one for a match, so a
    // failure prints its own explanation.
    EXPECT_EQ(t::RatioDifference(*surface, reference, QRect(0, 0, kWidth, kHeight)), "")
        << scene.name << " at ratio " << ratio;
}

INSTANTIATE_TEST_SUITE_P(Scenes, RatioDrawing, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return info.param.name; });

int DeviceEdge(int logical, qreal ratio)
{
    return int(std::lround(logical * ratio));
}

using RatioPixels = SceneWindow;

TEST_F(RatioPixels, GetPixelAnswersWhatSetPixelSetBesideOtherPixels)
{
    HDC dc = GetDC(m_hwnd);
    Background(dc);
    for (int x = 0; x < 12; ++x)
        SetPixel(dc, 3 + x, 5 + x % 3, RGB(20 * x, 255 - 20 * x, 7 * x));
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(GetPixel(dc, 3 + x, 5 + x % 3), RGB(20 * x, 255 - 20 * x, 7 * x)) << "pixel " << x;
    ReleaseDC(m_hwnd, dc);
}

using RatioCopies = SceneWindow;

// What is drawn off-screen at the window's ratio reaches the window with every device pixel it has:
// at a fractional ratio the bitmap's logical pixels and the window's can fall on the device grid
// unlike each other, and a copy that kept whole logical pixels would drop and double device rows
// and columns of antialiased text. The copy fills exactly the destination's device pixels.
TEST_F(RatioCopies, ACopyKeepsTheDevicePixelsOfItsSource)
{
    HDC dc = GetDC(m_hwnd);
    Background(dc);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 16);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    Fill(mem, {0, 0, 20, 16}, RGB(250, 250, 0));
    Fill(mem, {3, 3, 5, 13}, RGB(0, 0, 0));
    LOGFONTA lf{};
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(mem, font);
    SetBkMode(mem, TRANSPARENT);
    RECT text{6, 0, 20, 16};
    DrawTextA(mem, "Wg&", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(mem, oldFont);
    DeleteObject(font);
    const QImage source = win32::DcImage(mem)->convertToFormat(QImage::Format_RGB32);

    struct Copy
    {
        int x, y, cx, cy, x1, y1;
    };
    const Copy copies[] = {{1, 1, 20, 16, 0, 0}, {25, 18, 12, 10, 3, 1}, {24, 1, 20, 16, 0, 0}};
    for (const Copy& c : copies)
        BitBlt(dc, c.x, c.y, c.cx, c.cy, mem, c.x1, c.y1, SRCCOPY);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(m_hwnd, dc);

    const QImage surface = win32::SurfaceImageOf(m_hwnd)->convertToFormat(QImage::Format_RGB32);
    const qreal ratio = surface.devicePixelRatio();
    ASSERT_EQ(source.devicePixelRatio(), ratio);
    QImage expected(surface.size(), QImage::Format_RGB32);
    expected.fill(QColor(255, 255, 255));
    for (const Copy& c : copies) {
        const int dx0 = DeviceEdge(c.x, ratio), dx1 = DeviceEdge(c.x + c.cx, ratio);
        const int dy0 = DeviceEdge(c.y, ratio), dy1 = DeviceEdge(c.y + c.cy, ratio);
        const int sx0 = DeviceEdge(c.x1, ratio), sx1 = DeviceEdge(c.x1 + c.cx, ratio);
        const int sy0 = DeviceEdge(c.y1, ratio), sy1 = DeviceEdge(c.y1 + c.cy, ratio);
        for (int y = dy0; y < dy1; ++y)
            for (int x = dx0; x < dx1; ++x)
                expected.setPixel(
                    x, y, source.pixel(std::min(sx0 + x - dx0, sx1 - 1), std::min(sy0 + y - dy0, sy1 - 1)));
    }
    int wrong = 0;
    QPoint first;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (surface.pixel(x, y) != expected.pixel(x, y) && wrong++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(wrong, 0) << "at ratio " << ratio << ", the first at device (" << first.x() << ", " << first.y()
                        << ")";
}

// A row of one letter stands evenly on the device pixels at every ratio: from one letter to the next
// the centre of its ink moves by the same distance, to well within a device pixel. Whole logical
// advances put on whole device pixels between whole ratios made the gaps differ by one.
TEST(RatioText, LettersOfOneKindStandEvenlyApart)
{
    constexpr int kTextWidth = 240, kTextHeight = 24, kLeft = 4, kCount = 12;
    WNDCLASSA wc{};
    wc.lpfnWndProc = SceneProc;
    wc.lpszClassName = "OrvaneRatioText";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "OrvaneRatioText", "", WS_POPUP | WS_VISIBLE, 40, 40, kTextWidth,
                                kTextHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    struct Face
    {
        const char* name;
        LONG height;
    };
    for (const Face face : {Face{"MS Sans Serif", -11}, Face{"Arial", -13}})
        for (const char letter : {'O', 'S', 'T', 'm'}) {
            const std::string text(kCount, letter);
            HDC dc = GetDC(hwnd);
            Fill(dc, {0, 0, kTextWidth, kTextHeight}, RGB(255, 255, 255));
            LOGFONTA lf{};
            lf.lfHeight = face.height;
            std::strcpy(lf.lfFaceName, face.name);
            HFONT font = CreateFontIndirectA(&lf);
            HGDIOBJ old = SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SIZE extent{};
            GetTextExtentPoint32A(dc, text.c_str(), kCount, &extent);
            RECT rect{kLeft, 0, kTextWidth, kTextHeight};
            DrawTextA(dc, text.c_str(), kCount, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            SelectObject(dc, old);
            DeleteObject(font);
            ReleaseDC(hwnd, dc);

            const QImage surface = win32::SurfaceImageOf(hwnd)->convertToFormat(QImage::Format_RGB32);
            const qreal ratio = surface.devicePixelRatio();
            // Each letter's share of the line, in device pixels: its ink lies inside.
            const qreal pitch = qreal(extent.cx) / kCount * ratio;
            qreal previous = 0, shortest = 1e9, longest = -1e9;
            for (int i = 0; i < kCount; ++i) {
                const int from = int(std::floor(kLeft * ratio + i * pitch));
                const int to = int(std::floor(kLeft * ratio + (i + 1) * pitch));
                qreal sum = 0, weight = 0;
                for (int x = from; x < to; ++x)
                    for (int y = 0; y < surface.height(); ++y) {
                        const qreal ink = 255 - qGray(surface.pixel(x, y));
                        sum += ink * x;
                        weight += ink;
                    }
                ASSERT_GT(weight, 0) << face.name << " '" << letter << "' " << i << " at ratio " << ratio;
                const qreal centre = sum / weight;
                if (i > 0) {
                    shortest = std::min(shortest, centre - previous);
                    longest = std::max(longest, centre - previous);
                }
                previous = centre;
            }
            EXPECT_LT(longest - shortest, 0.6)
                << face.name << " '" << letter << "' at ratio " << ratio << ": letters " << shortest << " to "
                << longest << " device pixels apart";
        }
    DestroyWindow(hwnd);
    t::FlushDeferredDeletes();
    UnregisterClassA("OrvaneRatioText", nullptr);
}

} // namespace
