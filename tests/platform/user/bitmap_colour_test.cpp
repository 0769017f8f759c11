// A memory bitmap filled whole keeps its colour unwritten until something draws there, and a copy
// from it writes the colour straight into the target. Each scene here runs twice: once as it is,
// and once with every pixel of the bitmap written after each step (DcImage writes them). Both runs
// must leave the same pixels in the window, in the bitmap and in GetPixel's answers. ctest runs
// this again at 1.25, 1.5 and 2.

#include "win32/gdi.h"
#include "win32/user.h"

#include "support/ui_testing.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace t = orvane::testing;

namespace {

// Logical size of both the window and the bitmap, so a copy at offset 0, 0 covers the window
// exactly.
constexpr int kWidth = 64, kHeight = 40;

// Between two steps of a scene: nothing, or every pixel of the bitmap written.
using Settle = std::function<void()>;

// A drawing sequence and its name. `draw` gets a memory DC with the bitmap and a font already
// selected, and calls `settle` after each step on it; a step without that call would not be
// compared on its own.
struct Scene
{
    const char* name;
    std::function<void(HDC window, HDC mem, const Settle& settle)> draw;
};

// Lets GoogleTest show the scene's name in its messages instead of the raw bytes of the struct.
void PrintTo(const Scene& scene, std::ostream* os)
{
    *os << scene.name;
}

// The right and bottom edges are excluded, as in FillRect, so {0, 0, 64, 40} covers the whole
// bitmap. The brush is not selected into the DC and can be deleted at once.
void Fill(HDC dc, RECT r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// The text is clipped to the rectangle, since DT_NOCLIP is not given. Whether the cells behind it
// are painted depends on the DC's background mode.
void Text(HDC dc, RECT r, const char* text, COLORREF color)
{
    SetTextColor(dc, color);
    DrawTextA(dc, text, -1, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

void CopyAll(HDC window, HDC mem)
{
    BitBlt(window, 0, 0, kWidth, kHeight, mem, 0, 0, SRCCOPY);
}

const Scene kScenes[] = {
    {"TextOnAFill",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(255, 255, 240));
         settle();
         Text(mem, {2, 8, kWidth, kHeight}, "Wavy", RGB(20, 20, 160));
         settle();
         // Shifted by 3 and 4, so the last 3 columns and 4 rows of the bitmap fall outside the
         // window, where the striped edge at the left and top stays.
         BitBlt(window, 3, 4, kWidth, kHeight, mem, 0, 0, SRCCOPY);
     }},
    {"RunBackgroundUnderText",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(255, 255, 255));
         settle();
         // Covers columns 18 to 39 over the full height, so the text drawn next crosses from one
         // background colour to another and back.
         Fill(mem, {18, 0, 40, kHeight}, RGB(152, 251, 152));
         settle();
         Text(mem, {4, 10, kWidth, kHeight}, "ab cd ef", RGB(34, 139, 34));
         settle();
         Fill(mem, {50, 30, 60, 36}, RGB(200, 0, 0)); // apart from everything drawn on its rows
         settle();
         CopyAll(window, mem);
     }},
    {"TextPartlyOutside",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(230, 230, 255));
         settle();
         // The rectangle starts 6 pixels left of the bitmap and 5 above it, so the first glyph is
         // cut at both edges.
         Text(mem, {-6, -5, kWidth, kHeight}, "Top", RGB(0, 0, 0));
         settle();
         // This rectangle runs to 104 and 60, past the right and bottom edges of the bitmap.
         Text(mem, {40, 30, kWidth + 40, kHeight + 20}, "Wide", RGB(128, 0, 128));
         settle();
         CopyAll(window, mem);
     }},
    {"CopiedPartlyOutsideTheTarget",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(250, 240, 200));
         settle();
         Text(mem, {1, 2, kWidth, kHeight}, "Qxy", RGB(0, 90, 0));
         settle();
         // With negative offsets the source pixel 7, 3 lands at 0, 0, and what lies left of or
         // above it is dropped.
         BitBlt(window, -7, -3, kWidth, kHeight, mem, 0, 0, SRCCOPY);
         // The copy would reach x 80 and y 50 but the window ends at 64 and 40, so just 24 columns
         // and 20 rows arrive, taken from 5, 6 onwards.
         BitBlt(window, 40, 20, 40, 30, mem, 5, 6, SRCCOPY);
     }},
    {"FilledAgain",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(255, 255, 255));
         settle();
         Text(mem, {2, 2, kWidth, kHeight}, "One", RGB(0, 0, 0));
         settle();
         // A second whole fill after text: nothing of "One" may show through, although its pixels
         // were written earlier.
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(255, 228, 225));
         settle();
         Text(mem, {20, 20, kWidth, kHeight}, "Two", RGB(220, 20, 60));
         settle();
         CopyAll(window, mem);
     }},
    {"OpaqueTextCells",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(240, 255, 255));
         settle();
         // The mode stays set on this DC. That does not reach other scenes because each run
         // creates its own.
         SetBkMode(mem, OPAQUE);
         SetBkColor(mem, RGB(255, 255, 0));
         Text(mem, {30, 12, kWidth, kHeight}, "cell", RGB(0, 0, 128));
         settle();
         CopyAll(window, mem);
     }},
    {"CopiedWithinItself",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(255, 255, 255));
         settle();
         Text(mem, {0, 0, kWidth, kHeight}, "Ab", RGB(0, 0, 0));
         settle();
         // Source and target overlap in columns 25 to 29 and rows 15 to 19, so the copy must read
         // those pixels before overwriting them.
         BitBlt(mem, 25, 15, 30, 20, mem, 0, 0, SRCCOPY);
         settle();
         CopyAll(window, mem);
     }},
    {"BackdropFromTheWindow",
     [](HDC window, HDC mem, const Settle& settle) {
         // As transparent drawing does: the target's pixels as the backdrop, text over them.
         BitBlt(mem, 0, 0, kWidth, kHeight, window, 0, 0, SRCCOPY);
         settle();
         // The bitmap now holds the window's own stripes, so the text is the one thing that makes
         // the window differ at the end.
         Text(mem, {3, 5, kWidth, kHeight}, "Glass", RGB(0, 0, 0));
         settle();
         CopyAll(window, mem);
     }},
    {"CopiedIntoAPart",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(245, 222, 179));
         settle();
         // Puts pixels into columns 30 to 49 and rows 6 to 19 of a bitmap that is otherwise a
         // single colour. The text that follows is drawn across that border.
         BitBlt(mem, 30, 6, 20, 14, window, 2, 2, SRCCOPY);
         settle();
         Text(mem, {10, 12, kWidth, kHeight}, "over", RGB(139, 69, 19));
         settle();
         CopyAll(window, mem);
     }},
    {"QtDrawsTextClippedToItsRectangle",
     [](HDC window, HDC mem, const Settle& settle) {
         // Underlined and very large text is drawn by Qt, here clipped to a rectangle smaller
         // than its ink.
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(255, 250, 240));
         settle();
         LOGFONTA lf{};
         // A negative height asks for the character height without internal leading; a positive
         // one would mean the whole cell.
         lf.lfHeight = -17;
         lf.lfUnderline = 1;
         std::strcpy(lf.lfFaceName, "Arial");
         HFONT underlined = CreateFontIndirectA(&lf);
         lf.lfHeight = -80;
         lf.lfUnderline = 0;
         HFONT huge = CreateFontIndirectA(&lf);
         HGDIOBJ old = SelectObject(mem, underlined);
         // The rectangle is 34 by 12 pixels, less than a 17-pixel font needs. The next one is 30
         // by 20 for an 80-pixel font.
         Text(mem, {6, 4, 40, 16}, "gyp line", RGB(0, 0, 160));
         settle();
         SelectObject(mem, huge);
         Text(mem, {30, 18, 60, 38}, "Mg", RGB(160, 0, 0));
         settle();
         // A font must not be deleted while it is selected into a DC, so the earlier one goes back
         // first.
         SelectObject(mem, old);
         DeleteObject(underlined);
         DeleteObject(huge);
         CopyAll(window, mem);
     }},
    {"PaintedByQtAfterText",
     [](HDC window, HDC mem, const Settle& settle) {
         Fill(mem, {0, 0, kWidth, kHeight}, RGB(255, 255, 255));
         settle();
         Text(mem, {2, 2, kWidth, kHeight}, "Pen", RGB(0, 0, 0));
         settle();
         MoveToEx(mem, 0, 30, nullptr);
         // LineTo leaves out its end point, so the line stops just before 59, 36.
         LineTo(mem, kWidth - 5, 36);
         settle();
         SetPixel(mem, 60, 2, RGB(255, 0, 0));
         settle();
         CopyAll(window, mem);
     }},
};

LRESULT SceneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// What one run leaves behind. GetPixel's answers are kept apart from the images because they are
// read by logical position: 64 times 40 gives 2560 entries, with x, y at index y * 64 + x.
struct Outcome
{
    QImage before; // the window's stripes
    QImage window;
    QImage bitmap;
    std::vector<COLORREF> pixels; // GetPixel on the bitmap, logical pixels row by row
};

class BitmapColourRatio : public ::testing::TestWithParam<Scene>
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = SceneProc;
        wc.lpszClassName = "OrvaneBitmapColour";
        RegisterClassA(&wc);
        m_hwnd = CreateWindowExA(0, "OrvaneBitmapColour", "", WS_POPUP | WS_VISIBLE, 40, 40, kWidth, kHeight,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        LOGFONTA lf{};
        lf.lfHeight = -17;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Arial");
        m_font = CreateFontIndirectA(&lf);
    }
    void TearDown() override
    {
        // Run has put the DC's earlier font back by now, so the font is free to be deleted.
        DeleteObject(m_font);
        DestroyWindow(m_hwnd);
        // Deletions still pending are carried out before the window class is taken away.
        t::FlushDeferredDeletes();
        UnregisterClassA("OrvaneBitmapColour", nullptr);
    }

    // The window gets stripes that a wrong copy could not reproduce by chance.
    void Stripes(HDC window)
    {
        // Bands of four rows in two alternating colours: y 0 and 8 take the second colour, y 4 and
        // 12 the first.
        for (int y = 0; y < kHeight; y += 4)
            Fill(window, {0, y, kWidth, y + 4}, y % 8 ? RGB(90, 160, 200) : RGB(200, 90, 60));
    }

    // Repaints the stripes and makes a new DC and bitmap, so two runs on the same window start
    // alike and differ just in whether `settle` writes pixels.
    Outcome Run(const Scene& scene, bool writeEveryPixel)
    {
        HDC window = GetDC(m_hwnd);
        Stripes(window);
        Outcome out;
        // A deep copy is needed here, as the scene goes on drawing to the same surface.
        out.before = win32::SurfaceImageOf(m_hwnd)->copy();
        HDC mem = CreateCompatibleDC(window);
        // Made from the window's DC: a new memory DC holds a one-pixel monochrome bitmap, and a
        // bitmap compatible with that would have no colours.
        HBITMAP bitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
        HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
        HGDIOBJ oldFont = SelectObject(mem, m_font);
        SetBkMode(mem, TRANSPARENT);
        // DcImage is called for its side effect of writing the pixels; the image it returns is
        // ignored.
        const Settle settle = [&] {
            if (writeEveryPixel)
                win32::DcImage(mem);
        };
        settle();
        scene.draw(window, mem, settle);
        // GetPixel is asked before DcImage is called below. In the other order the lazy run's
        // colour would already be written and these answers would prove nothing about the
        // unwritten state.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                out.pixels.push_back(GetPixel(mem, x, y));
        out.bitmap = win32::DcImage(mem)->copy();
        out.window = win32::SurfaceImageOf(m_hwnd)->copy();
        // The earlier objects are selected back before the bitmap and the DC are deleted, since a
        // selected bitmap cannot be deleted.
        SelectObject(mem, oldFont);
        SelectObject(mem, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(mem);
        ReleaseDC(m_hwnd, window);
        return out;
    }

    HWND m_hwnd = nullptr;
    HFONT m_font = nullptr;
};

TEST_P(BitmapColourRatio, UnwrittenColourReadsAsWritten)
{
    const Scene& scene = GetParam();
    const Outcome lazy = Run(scene, false);
    const Outcome eager = Run(scene, true);
    // Two null images compare equal, so a missing surface would otherwise pass the comparisons.
    ASSERT_FALSE(eager.window.isNull());
    EXPECT_EQ(lazy.window, eager.window) << "the window after " << scene.name;
    EXPECT_EQ(lazy.bitmap, eager.bitmap) << "the bitmap after " << scene.name;
    EXPECT_EQ(lazy.pixels, eager.pixels) << "GetPixel after " << scene.name;
    // Guards against a scene that draws nothing in either run, which would make the equalities
    // above hold without testing anything.
    EXPECT_NE(eager.window, eager.before) << scene.name << " drew nothing";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BitmapColourRatio, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return info.param.name; });

} // namespace
