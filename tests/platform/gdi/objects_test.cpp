/*
 * Checks how GDI handles live and die: creating, selecting, querying and deleting brushes, pens,
 * fonts, bitmaps and DCs. The tests run in one fixture that notes the live counts before the body
 * and compares them afterwards, so a test has to delete whatever it makes. A selected object
 * refuses deletion, which sets the order of the cleanup: put the old object back or delete the DC
 * first, then delete the object.
 */
#include "canvas.h"
#include "win32/gdi_font.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

class GdiObjectsTest : public ::testing::Test
{
protected:
    // The baseline is taken anew for each test, so whatever was alive before the body does not
    // count as its leak.
    void SetUp() override { m_start = win32::LiveGdiCounts(); }
    void TearDown() override
    {
        // Compared for equality, so a count that ends too low fails just as a leak does.
        win32::GdiCounts end = win32::LiveGdiCounts();
        EXPECT_EQ(end.objects, m_start.objects) << "GDI objects leaked";
        EXPECT_EQ(end.dcs, m_start.dcs) << "DCs leaked";
    }
    win32::GdiCounts m_start;
};

TEST_F(GdiObjectsTest, CountsFollowCreateAndDelete)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    LOGFONTA lf{};
    // A negative height asks for the character height, here 11 pixels; a positive one would mean
    // the cell height.
    lf.lfHeight = -11;
    HFONT font = CreateFontIndirectA(&lf);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    // Four for the brush, pen, font and bitmap. The DC has a count of its own, and its default
    // selections add nothing to the objects.
    EXPECT_EQ(win32::LiveGdiCounts().objects, m_start.objects + 4);
    EXPECT_EQ(win32::LiveGdiCounts().dcs, m_start.dcs + 1);
    // None of the four was selected into the DC, so they can be deleted while it is still alive.
    for (HGDIOBJ h : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font), HGDIOBJ(bitmap)})
        EXPECT_TRUE(DeleteObject(h));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(GdiObjectsTest, StaleHandlesAreRefused)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    // With a null buffer the call returns the size the object needs, so 0 means the handle was
    // refused.
    EXPECT_EQ(GetObjectA(brush, 0, nullptr), 0);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &r, brush), 0);
    ASSERT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    // The stock brush is a valid object, so the null result can only come from the deleted DC.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_EQ(WindowFromDC(dc), nullptr);
}

// Objects made right after others were deleted (a Draw makes and deletes a font per run) are
// wholly new ones: with their own handles, and nothing of the deleted objects left in them.
TEST_F(GdiObjectsTest, ObjectsMadeAfterDeletesAreNewOnes)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    HFONT first = CreateFontIndirectA(&lf);
    // Deleted right before the next creation, when a freed slot or handle value would be the
    // likeliest to come back.
    ASSERT_TRUE(DeleteObject(first));

    HFONT again = CreateFontIndirectA(&lf);
    ASSERT_NE(again, nullptr);
    // If the value came back, a stale copy of the first handle would name the new font, and the
    // three checks below would hit a living object.
    EXPECT_NE(again, first);
    EXPECT_EQ(SelectObject(dc, first), nullptr);
    EXPECT_EQ(GetObjectA(first, 0, nullptr), 0);
    EXPECT_FALSE(DeleteObject(first));
    LOGFONTA read{};
    ASSERT_EQ(GetObjectA(again, int(sizeof read), &read), int(sizeof read));
    EXPECT_EQ(read.lfWeight, FW_BOLD);
    ASSERT_TRUE(DeleteObject(again));

    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectA(brush, int(sizeof lb), &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(10, 20, 30));
    // The size tells the types apart: a LOGBRUSH is smaller than a LOGFONTA.
    EXPECT_EQ(GetObjectA(brush, 0, nullptr), int(sizeof lb)) << "a brush, not the deleted font";
    EXPECT_EQ(GetObjectA(again, 0, nullptr), 0);
    ASSERT_TRUE(DeleteObject(brush));

    // Only the weight and the italic flag change; the height stays at -11, so a leftover of the
    // bold font would show in these two fields.
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = TRUE;
    HFONT other = CreateFontIndirectA(&lf);
    ASSERT_EQ(GetObjectA(other, int(sizeof read), &read), int(sizeof read));
    EXPECT_EQ(read.lfWeight, FW_NORMAL);
    EXPECT_TRUE(read.lfItalic);
    // The QFont is checked besides the LOGFONTA, since a stale one would draw bold upright text
    // although the LOGFONTA reads back right.
    EXPECT_TRUE(win32::QtFontOf(other).italic());
    EXPECT_NE(win32::QtFontOf(other).weight(), QFont::Bold);
    ASSERT_TRUE(DeleteObject(other));
    ASSERT_TRUE(DeleteDC(dc));
}

TEST_F(GdiObjectsTest, StockObjectsAreFixedAndUntouchable)
{
    for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                  BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT}) {
        HGDIOBJ h = GetStockObject(i);
        ASSERT_NE(h, nullptr) << i;
        EXPECT_EQ(GetStockObject(i), h);
        // Deleting a stock object reports success but does nothing; the size query after it proves
        // that the object is still there.
        EXPECT_TRUE(DeleteObject(h)) << i;
        EXPECT_GT(GetObjectA(h, 0, nullptr), 0) << "stock object " << i << " was deleted";
    }
    EXPECT_EQ(GetStockObject(-1), nullptr);
    // Index 9 lies between NULL_PEN (8) and OEM_FIXED_FONT (10) but names no stock object, so a
    // range check alone would not do.
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST_F(GdiObjectsTest, NewMemoryDcHasTheDefaultSelections)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    BITMAP bm{};
    // Without a bitmap of the caller's the DC holds one of a single pixel, so a canvas must be
    // selected before drawing of any size.
    ASSERT_EQ(GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(WindowFromDC(dc), nullptr);

    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), int(sizeof lf));
    EXPECT_STREQ(lf.lfFaceName, "System");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    DeleteDC(dc);
}

TEST_F(GdiObjectsTest, ColourAndModeSettersReturnThePreviousValue)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // The top byte is not part of a colour.
    EXPECT_EQ(SetTextColor(dc, 0xFF123456), RGB(0, 0, 0));
    // The return value shows what was stored: 0xFF123456 went in and 0x00123456 comes out.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), COLORREF(0x00123456));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, 0xFF654321), RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), COLORREF(0x00654321));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // An unknown mode returns 0, which is neither TRANSPARENT (1) nor OPAQUE (2), and leaves the
    // mode as it was.
    EXPECT_EQ(SetBkMode(dc, 99), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    DeleteDC(dc);
}

TEST_F(GdiObjectsTest, SelectionReturnsThePreviousObject)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_FALSE(DeleteObject(brush)) << "a selected object must not be deleted";
    // The refused deletion has left the brush selected, so it comes back here and can then be
    // deleted.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_TRUE(DeleteObject(brush));
    DeleteDC(dc);
}

TEST_F(GdiObjectsTest, ABitmapLivesInOneDcAtATime)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(a, 8, 8);
    HGDIOBJ oldA = SelectObject(a, bitmap);
    ASSERT_NE(oldA, nullptr);
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    // Putting the DC's own bitmap back is what frees the other one for a second DC.
    EXPECT_EQ(SelectObject(a, oldA), bitmap);
    HGDIOBJ oldB = SelectObject(b, bitmap);
    EXPECT_NE(oldB, nullptr) << "free again once deselected";
    SelectObject(b, oldB);
    // Deleting a DC releases its selections.
    SelectObject(a, bitmap);
    // The bitmap is still selected here; without the release the DeleteObject below would fail and
    // the fixture would report a leak.
    DeleteDC(a);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(b);
}

TEST_F(GdiObjectsTest, BitmapSizesAreCheckedBeforeAllocating)
{
    struct Case
    {
        int cx, cy;
        bool ok;
    };
    // INT32_MAX squared is about 2^62 pixels; at 4 bytes each that overflows a signed 64-bit size,
    // so the sides have to be checked before they are multiplied.
    for (Case c :
         {Case{1, 1, true}, Case{255, 15, true}, Case{0, 5, false}, Case{5, 0, false}, Case{-3, 5, false},
          Case{16385, 1, false}, Case{1, 1 << 30, false}, Case{INT32_MAX, INT32_MAX, false}}) {
        HBITMAP h = CreateCompatibleBitmap(nullptr, c.cx, c.cy);
        EXPECT_EQ(h != nullptr, c.ok) << c.cx << "x" << c.cy;
        if (!h)
            continue;
        BITMAP bm{};
        EXPECT_EQ(GetObjectA(h, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmWidth, c.cx);
        EXPECT_EQ(bm.bmHeight, c.cy);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        DeleteObject(h);
    }
}

TEST_F(GdiObjectsTest, NewBitmapsAreBlack)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));
    // Column 3 is one past the last. CLR_INVALID keeps "outside" apart from black, which is 0.
    EXPECT_EQ(GetPixel(dc, 3, 0), CLR_INVALID);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(GdiObjectsTest, GetObjectCopiesAtMostTheCount)
{
    LOGFONTA lf{};
    lf.lfHeight = -13;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    EXPECT_EQ(GetObjectA(font, 0, nullptr), int(sizeof(LOGFONTA)));
    LOGFONTA out{};
    // A marker that shows whether the short copy below writes beyond its count.
    out.lfWeight = 12345;
    // Four bytes cover just lfHeight, the first LONG; lfWeight starts at byte 16 and must keep its
    // marker.
    EXPECT_EQ(GetObjectA(font, 4, &out), 4);
    EXPECT_EQ(out.lfHeight, -13);
    EXPECT_EQ(out.lfWeight, 12345) << "copied past the count";
    EXPECT_EQ(GetObjectA(font, sizeof out, &out), int(sizeof out));
    EXPECT_STREQ(out.lfFaceName, "Arial");
    EXPECT_EQ(out.lfWeight, 700);

    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObjectA(brush, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(10, 20, 30));
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
    DeleteObject(brush);
    DeleteObject(font);
}

} // namespace
