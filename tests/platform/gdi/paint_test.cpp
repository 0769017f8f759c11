/*
 * Checks painting pixel by pixel: fills, copies, lines, outlines, drawing through a QPainter, and
 * what a recorder is told. A test draws through the DC of a Canvas, which starts out white, then
 * reads single pixels or the box of the ink. Pens, brushes and bitmaps that were selected are
 * swapped out again before they are deleted. The last tests need no canvas and check the
 * arithmetic of MulDiv, the RECT helpers and the screen's dpi.
 */
#include "canvas.h"
#include "win32/gdi_painter.h"
#include "win32/recorder.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FillRectTest, FillsExactlyTheRectangle)
{
    Canvas c(10, 8);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Right and bottom are exclusive: columns 2 to 4 and rows 1 to 3 are filled, so (4, 3) is the
    // last red pixel.
    RECT r{2, 1, 5, 4};
    EXPECT_NE(FillRect(c.dc(), &r, red), 0);
    RECT ink = c.inked();
    EXPECT_TRUE(EqualRect(&ink, &r));
    EXPECT_EQ(c.pixel(2, 1), RGB(255, 0, 0));
    EXPECT_EQ(c.pixel(4, 3), RGB(255, 0, 0));
    DeleteObject(red);
}

TEST(FillRectTest, AcceptsSystemColourBrushesAndRefusesNull)
{
    Canvas c(4, 4);
    RECT r{0, 0, 4, 4};
    // A brush argument may be a system colour index plus one instead of a handle; the one added
    // keeps index 0 apart from null.
    EXPECT_NE(FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_HIGHLIGHT + 1))), 0);
    EXPECT_EQ(c.pixel(1, 1), GetSysColor(COLOR_HIGHLIGHT));
    // The refusal must also leave the pixels alone, so the highlight colour from before is still
    // expected.
    EXPECT_EQ(FillRect(c.dc(), &r, nullptr), 0);
    EXPECT_EQ(c.pixel(1, 1), GetSysColor(COLOR_HIGHLIGHT));
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(c.pixel(1, 1), GetSysColor(COLOR_HIGHLIGHT)) << "the hollow brush paints nothing";
}

TEST(FillRectTest, OutOfRangeRectanglesAreClipped)
{
    Canvas c(4, 4);
    // The width would be 2^32 - 1, which overflows an int, so the edges have to be clipped before
    // a 32-bit size is taken from them.
    RECT r{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.pixel(3, 3), RGB(0, 0, 0));
}

TEST(BitBltTest, CopiesAndClipsToBothBitmaps)
{
    Canvas src(6, 6), dst(8, 8);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{0, 0, 6, 6};
    FillRect(src.dc(), &r, blue);
    // One green pixel in the last corner of the source shows which source pixel lands where.
    SetPixel(src.dc(), 5, 5, RGB(0, 255, 0));
    // Destination (4, 4) .. (12, 12) is cut by the destination, the source is read from (1, 1).
    EXPECT_TRUE(BitBlt(dst.dc(), 4, 4, 8, 8, src.dc(), 1, 1, SRCCOPY));
    // Four columns and rows remain of the eight. They read the source from 1 to 4, so the green
    // pixel at (5, 5) is not reached.
    RECT ink = dst.inked(), expected{4, 4, 8, 8};
    EXPECT_TRUE(EqualRect(&ink, &expected));
    EXPECT_EQ(dst.pixel(4, 4), RGB(0, 0, 255));
    // Source pixels beyond its bounds are not copied.
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 4, 4, SRCCOPY));
    // Source (4, 4) lands on (0, 0) and the green (5, 5) on (1, 1); (2, 2) would need source (6,
    // 6), which does not exist, so it stays white.
    EXPECT_EQ(dst.pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dst.pixel(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(dst.pixel(2, 2), RGB(255, 255, 255));
    EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 0x00EE0086)); // SRCPAINT is not offered
    DeleteObject(blue);
}

TEST(BitBltTest, OverlappingCopyWithinOneBitmap)
{
    Canvas c(1, 6);
    // Every row gets its own red, from 0 to 200, so a row copied from the wrong place is seen.
    for (int y = 0; y < 6; ++y)
        SetPixel(c.dc(), 0, y, RGB(y * 40, 0, 0));
    // Rows 2 and 3 are both source and destination. Row 4 must get the old row 2, red 80; a plain
    // copy from the top down would have overwritten that with row 0 and give 0.
    BitBlt(c.dc(), 0, 2, 1, 4, c.dc(), 0, 0, SRCCOPY);
    for (int y = 2; y < 6; ++y)
        EXPECT_EQ(c.pixel(0, y), RGB((y - 2) * 40, 0, 0)) << y;
}

TEST(BitBltTest, SeesWhatWasDrawnJustBefore)
{
    // The memory DC keeps its painter open between calls; a copy must still see every pixel.
    Canvas src(4, 4), dst(4, 4);
    RECT r{1, 1, 3, 3};
    FillRect(src.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    BitBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dst.pixel(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(dst.pixel(0, 0), RGB(255, 255, 255));
}

TEST(BitBltTest, DrawingFollowsTheSelectedBitmap)
{
    // The DC keeps a painter open on its bitmap; swapping bitmaps must move the drawing along.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateCompatibleBitmap(dc, 4, 4), b = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ old = SelectObject(dc, a);
    RECT all{0, 0, 4, 4};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, b);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetBkColor(dc, RGB(0, 0, 255));
    // The background mode is still OPAQUE, so the text fills its cell in blue from (0, 0).
    // DT_NOCLIP lets a cell larger than the bitmap be drawn.
    DrawTextA(dc, "x", -1, &all, DT_SINGLELINE | DT_NOCLIP);
    SelectObject(dc, a);
    // The first bitmap must still be all white: neither the gray fill nor the text may have
    // reached it.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 255, 255));
    SelectObject(dc, b);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255)) << "the opaque text cell";
    SelectObject(dc, old);
    DeleteObject(a);
    DeleteObject(b);
    DeleteDC(dc);
}

TEST(LineTest, LinesExcludeTheirEndPoint)
{
    Canvas c(10, 10);
    MoveToEx(c.dc(), 1, 2, nullptr);
    LineTo(c.dc(), 6, 2);
    // Columns 1 to 5 of row 2 are inked; the end point (6, 2) is not.
    RECT ink = c.inked(), expected{1, 2, 6, 3};
    EXPECT_TRUE(EqualRect(&ink, &expected));
    POINT at{};
    // The position has moved to the end point although it was not drawn, so a next LineTo would
    // join without a gap.
    MoveToEx(c.dc(), 0, 0, &at);
    EXPECT_EQ(at.x, 6);
    EXPECT_EQ(at.y, 2);
}

TEST(LineTest, DottedPenLeavesGapsAndRectangleOutlines)
{
    Canvas c(12, 12);
    HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), dot);
    // In OPAQUE mode the gaps would be painted in the background colour; this way they leave the
    // canvas as it is.
    SetBkMode(c.dc(), TRANSPARENT);
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 6, 0);
    EXPECT_EQ(c.pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.pixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(c.pixel(2, 0), RGB(0, 0, 0));
    // Brings back the default black pen, which draws the outline of the rectangle below.
    SelectObject(c.dc(), old);
    DeleteObject(dot);

    HBRUSH gray = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ oldBrush = SelectObject(c.dc(), gray);
    // Right and bottom are exclusive here too: the outline's last column is 7 and its last row 6,
    // with the brush filling the inside.
    Rectangle(c.dc(), 2, 2, 8, 7);
    EXPECT_EQ(c.pixel(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(c.pixel(7, 6), RGB(0, 0, 0));
    EXPECT_EQ(c.pixel(8, 6), RGB(255, 255, 255));
    EXPECT_EQ(c.pixel(4, 4), RGB(128, 128, 128));
    SelectObject(c.dc(), oldBrush);
    DeleteObject(gray);
}

TEST(PaintOnDcTest, DrawsWithTheDcOriginAndClip)
{
    Canvas c(10, 10);
    SetViewportOrgEx(c.dc(), 3, 3, nullptr);
    // The painter's (0, 0) falls on (3, 3), so the fill would cover columns 3 to 102; the bitmap's
    // edge cuts it at 10.
    EXPECT_TRUE(win32::PaintOnDC(
        c.dc(), [](QPainter& p) { p.fillRect(QRect(0, 0, 100, 2), Qt::black); }, nullptr));
    // The origin goes back to zero so that reading through this DC is not shifted.
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);
    RECT ink = c.inked(), expected{3, 3, 10, 5};
    EXPECT_TRUE(EqualRect(&ink, &expected));
    HDC stale = CreateCompatibleDC(nullptr);
    DeleteDC(stale);
    // For a deleted DC the callback must not run at all, so being called is itself the failure.
    EXPECT_FALSE(win32::PaintOnDC(
        stale, [](QPainter&) { FAIL(); }, nullptr));
}

// Keeps a copy of each reported fill, as the rectangle arrives only by reference.
class FillRecorder : public win32::DrawRecorder
{
public:
    void onFillRect(HDC, const RECT& rect, COLORREF color) override { fills.push_back({rect, color}); }
    struct Fill
    {
        RECT rect;
        COLORREF color;
    };
    std::vector<Fill> fills;
};

TEST(RecorderTest, SeesPaintingFillsOnly)
{
    Canvas c(4, 4);
    FillRecorder recorder;
    win32::DrawRecorder* previous = win32::SetDrawRecorder(&recorder);
    RECT r{0, 0, 2, 2};
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    FillRect(c.dc(), &r, nullptr);
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    // Restored before the first ASSERT, which leaves the test on failure; the local recorder must
    // not stay installed once it is gone.
    win32::SetDrawRecorder(previous);
    // The null brush fails and the hollow one paints nothing, so only the gray fill counts.
    ASSERT_EQ(recorder.fills.size(), 1u);
    EXPECT_EQ(recorder.fills[0].color, RGB(128, 128, 128));
    EXPECT_TRUE(EqualRect(&recorder.fills[0].rect, &r));
}

// The product needs 64 bits: INT32_MAX * 2 / 2 fits again and must be exact. A result that does
// not fit, or a zero divisor, gives -1. Halves move away from zero: 10 * 3 / 4 is 7.5 and gives 8,
// -3 / 2 gives -2, while 4 / 3 gives 1.
TEST(MulDivTest, RoundsHalfAwayFromZero)
{
    struct Case
    {
        int a, b, c, expected;
    } cases[] = {{10, 3, 4, 8},         {3, 1, 2, 2},    {-3, 1, 2, -2}, {5, 1, 3, 2},
                 {4, 1, 3, 1},          {8, 96, 72, 11}, {1, 1, 0, -1},  {INT32_MAX, 2, 2, INT32_MAX},
                 {INT32_MAX, 2, 1, -1}, {-7, -1, 2, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(RectTest, Win32Semantics)
{
    RECT r{1, 1, 4, 4};
    EXPECT_TRUE(PtInRect(&r, POINT{1, 1}));
    EXPECT_FALSE(PtInRect(&r, POINT{4, 2}));
    EXPECT_FALSE(PtInRect(&r, POINT{2, 4}));
    RECT other{3, 0, 9, 2}, out{};
    EXPECT_TRUE(IntersectRect(&out, &r, &other));
    // The larger of the left and top edges and the smaller of the right and bottom ones: max(1,
    // 3), max(1, 0), min(4, 9), min(4, 2).
    RECT expected{3, 1, 4, 2};
    EXPECT_TRUE(EqualRect(&out, &expected));
    RECT apart{5, 5, 6, 6};
    // The output still holds the last intersection, so the check below proves that a miss empties
    // it.
    EXPECT_FALSE(IntersectRect(&out, &r, &apart));
    EXPECT_TRUE(IsRectEmpty(&out));
    // Each side moves outwards: {1, 1, 4, 4} becomes {0, -1, 5, 6}, and the offset then adds 10 to
    // left and right.
    InflateRect(&r, 1, 2);
    OffsetRect(&r, 10, 0);
    RECT moved{10, -1, 15, 6};
    EXPECT_TRUE(EqualRect(&r, &moved));
}

TEST(DeviceCapsTest, LogicalDpiOfTheScreen)
{
    // A null DC is answered for the screen.
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 96);
}

} // namespace
