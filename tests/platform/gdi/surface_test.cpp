/*
 * Checks DCs that draw into a window's image instead of a bitmap. The test surface hands out its
 * QImage and collects the rectangles reported as changed, so a test can compare the pixels with
 * the reports. A DC is created for a window handle, a surface and a clip, may be detached from its
 * window, and is released before the surface goes out of scope. The last test checks that system
 * colours follow the application's palette.
 */
#include "canvas.h"
#include "win32/surface.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A window's client-area image, as the window layer keeps one.
class TestSurface : public win32::WindowSurface
{
public:
    // The white fill goes straight to the image, so it does not show up among the changes.
    TestSurface(int w, int h) : image(w, h, QImage::Format_ARGB32_Premultiplied) { image.fill(Qt::white); }
    QImage* surfaceImage() override { return image.isNull() ? nullptr : &image; }
    void surfaceChanged(const QRect& rect) override { changes.push_back(rect); }
    // The box around all reported rectangles. It starts from a null QRect, which adds nothing to a
    // union, so no reports give an empty result.
    QRect changed() const
    {
        QRect all;
        for (const QRect& r : changes)
            all |= r;
        return all;
    }

    QImage image;
    std::vector<QRect> changes;
};

// No window stands behind the handle; the tests need only distinct values that can be compared
// again.
HWND FakeWindow(std::uintptr_t n)
{
    return reinterpret_cast<HWND>(n);
}

TEST(SurfaceDcTest, DrawsIntoTheWindowImageWithinTheClip)
{
    TestSurface surface(40, 30);
    // The clip is in image coordinates with right and bottom exclusive, so (19, 19) is the last
    // pixel that can change.
    HDC dc = win32::CreateSurfaceDC(FakeWindow(0x10), &surface, RECT{5, 5, 20, 20});
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), FakeWindow(0x10));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    RECT clip{5, 5, 20, 20};
    EXPECT_TRUE(EqualRect(&box, &clip));

    RECT all{0, 0, 40, 30};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(surface.image.pixel(19, 19), qRgb(0, 0, 0));
    EXPECT_EQ(surface.image.pixel(4, 5), qRgb(255, 255, 255));
    EXPECT_EQ(surface.image.pixel(20, 19), qRgb(255, 255, 255));
    // QRect takes a size, not a far corner: 20 - 5 = 15 each way. The fill asked for 40 x 30, so
    // reporting the rectangle unclipped would fail.
    EXPECT_EQ(surface.changed(), QRect(5, 5, 15, 15)) << "the changed area is reported, clipped";
    EXPECT_TRUE(win32::ReleaseSurfaceDC(dc));
    // The first release ended the handle; a second one is refused.
    EXPECT_FALSE(win32::ReleaseSurfaceDC(dc));
}

TEST(SurfaceDcTest, EmptyClipIsNullRegion)
{
    TestSurface surface(40, 30);
    struct Case
    {
        RECT clip;
        // The second clip is inverted, with its right edge 5 left of its left edge 10, and counts
        // as empty. The last one reaches beyond the image on all sides and is trimmed to it.
        int expected;
    } cases[] = {{{0, 0, 0, 0}, NULLREGION},
                 {{10, 10, 5, 20}, NULLREGION},
                 {{50, 50, 60, 60}, NULLREGION}, // outside the image
                 {{-5, -5, 100, 100}, SIMPLEREGION}};
    for (const Case& c : cases) {
        HDC dc = win32::CreateSurfaceDC(FakeWindow(0x11), &surface, c.clip);
        RECT box{};
        EXPECT_EQ(GetClipBox(dc, &box), c.expected);
        if (c.expected == SIMPLEREGION) {
            RECT whole{0, 0, 40, 30};
            EXPECT_TRUE(EqualRect(&box, &whole)) << "clipped to the image";
        }
        win32::ReleaseSurfaceDC(dc);
    }
    // Memory DCs: their bitmap's bounds.
    Canvas c(7, 3);
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
    RECT bounds{0, 0, 7, 3};
    EXPECT_TRUE(EqualRect(&box, &bounds));
}

TEST(SurfaceDcTest, BitBltToAndFromTheSurface)
{
    TestSurface surface(40, 30);
    HDC dc = win32::CreateSurfaceDC(FakeWindow(0x12), &surface, RECT{0, 0, 40, 30});
    Canvas c(10, 5);
    RECT r{0, 0, 10, 5};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(c.dc(), &r, red);
    surface.changes.clear();
    // Ten columns from 35 would end at 45, but the image ends at 40: five columns and all five
    // rows arrive, and just those are reported.
    EXPECT_TRUE(BitBlt(dc, 35, 3, 10, 5, c.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(surface.image.pixel(35, 3), qRgb(255, 0, 0));
    EXPECT_EQ(surface.image.pixel(39, 7), qRgb(255, 0, 0));
    EXPECT_EQ(surface.changed(), QRect(35, 3, 5, 5));

    // Reading back from the window.
    Canvas back(10, 5);
    // Reads columns 33 to 42. The first two are white, 35 to 39 are the red ones and land on 2 to
    // 6, and from 7 on there is nothing to read, so the canvas keeps its white.
    EXPECT_TRUE(BitBlt(back.dc(), 0, 0, 10, 5, dc, 33, 3, SRCCOPY));
    EXPECT_EQ(back.pixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(back.pixel(2, 0), RGB(255, 0, 0));
    EXPECT_EQ(back.pixel(6, 4), RGB(255, 0, 0));
    EXPECT_EQ(back.pixel(7, 4), RGB(255, 255, 255)) << "nothing from beyond the window's image";
    DeleteObject(red);
    win32::ReleaseSurfaceDC(dc);
}

TEST(SurfaceDcTest, HighDensitySurfacesCopyInLogicalCoordinates)
{
    TestSurface surface(80, 60);
    // 80 x 60 image pixels now stand for 40 x 30 logical units, which is what the clip and all GDI
    // calls below use.
    surface.image.setDevicePixelRatio(2);
    HDC dc = win32::CreateSurfaceDC(FakeWindow(0x16), &surface, RECT{0, 0, 40, 30});
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 10, 5);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT r{0, 0, 10, 5};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(mem, &r, red);
    // The logical area (35, 3) to (40, 8) remains after clipping. Doubled, it covers image pixels
    // 70 to 79 across and 6 to 15 down, which the pixels just outside it confirm.
    EXPECT_TRUE(BitBlt(dc, 35, 3, 10, 5, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(surface.image.pixel(70, 6), qRgb(255, 0, 0));
    EXPECT_EQ(surface.image.pixel(79, 15), qRgb(255, 0, 0));
    EXPECT_EQ(surface.image.pixel(69, 6), qRgb(255, 255, 255));
    EXPECT_EQ(surface.image.pixel(70, 16), qRgb(255, 255, 255));
    // Reading is logical as well: (36, 4) looks at the image around (72, 8).
    EXPECT_EQ(GetPixel(dc, 36, 4), RGB(255, 0, 0));
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteObject(red);
    DeleteDC(mem);
    win32::ReleaseSurfaceDC(dc);
}

TEST(SurfaceDcTest, DetachedDcsDrawNothingButStayReleasable)
{
    TestSurface surface(20, 20);
    HDC mine = win32::CreateSurfaceDC(FakeWindow(0x13), &surface, RECT{0, 0, 20, 20});
    // Both DCs share one surface, so detaching has to go by the window handle and not by the
    // surface.
    HDC other = win32::CreateSurfaceDC(FakeWindow(0x14), &surface, RECT{0, 0, 20, 20});
    win32::DetachSurfaceDCs(FakeWindow(0x13));
    RECT all{0, 0, 20, 20};
    FillRect(mine, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.image.pixel(3, 3), qRgb(255, 255, 255));
    RECT box{};
    // A detached DC has nothing left to draw on, yet it still knows its window.
    EXPECT_EQ(GetClipBox(mine, &box), NULLREGION);
    EXPECT_EQ(WindowFromDC(mine), FakeWindow(0x13));
    FillRect(other, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.image.pixel(3, 3), qRgb(0, 0, 0)) << "another window's DC still draws";
    // Taken after the detach: the detached DC still counts as alive, so releasing both lowers the
    // count by two.
    const int dcs = win32::LiveGdiCounts().dcs;
    EXPECT_TRUE(win32::ReleaseSurfaceDC(mine));
    EXPECT_TRUE(win32::ReleaseSurfaceDC(other));
    EXPECT_EQ(win32::LiveGdiCounts().dcs, dcs - 2);
}

TEST(SurfaceDcTest, TextOnTheSurfaceReportsItsRectangle)
{
    TestSurface surface(100, 20);
    HDC dc = win32::CreateSurfaceDC(FakeWindow(0x15), &surface, RECT{0, 0, 100, 20});
    SetBkMode(dc, TRANSPARENT);
    RECT r{10, 0, 60, 20};
    DrawTextA(dc, "Text", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The report may be tighter than the text rectangle but must stay inside it; how wide the
    // glyphs are depends on the font.
    EXPECT_TRUE(QRect(10, 0, 50, 20).contains(surface.changed()));
    EXPECT_FALSE(surface.changed().isEmpty());
    win32::ReleaseSurfaceDC(dc);
}

TEST(SysColorTest, FollowsThePalette)
{
    // The palette belongs to the whole application, so it must be put back for the tests that
    // follow. Only EXPECT is used in between, so a failure does not skip that.
    QPalette saved = QGuiApplication::palette();
    QPalette pal = saved;
    pal.setColor(QPalette::Base, QColor(1, 2, 3));
    pal.setColor(QPalette::Highlight, QColor(200, 100, 50));
    QGuiApplication::setPalette(pal);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(200, 100, 50));
    pal.setColor(QPalette::Base, QColor(4, 5, 6));
    QGuiApplication::setPalette(pal);
    // Set a second time, so a colour remembered from the first call would be noticed.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(4, 5, 6)) << "a scheme change shows at the next call";
    QGuiApplication::setPalette(saved);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW),
              RGB(saved.color(QPalette::Base).red(), saved.color(QPalette::Base).green(),
                  saved.color(QPalette::Base).blue()));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWFRAME), RGB(0, 0, 0)) << "from the classic scheme";
    // An unknown index gives 0, which is also black, so the value alone does not tell the two
    // apart.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(1000), 0u);
}

} // namespace
