#include "canvas.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

#include <cstring>

namespace {

LOGFONTA Font(const char* face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Metrics of a font selected into a fresh DC.
TEXTMETRICA MetricsOf(const LOGFONTA& lf)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    EXPECT_TRUE(GetTextMetricsA(dc, &tm));
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return tm;
}

int WidthOf(const LOGFONTA& lf, const char* text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size));
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return size.cx;
}

TEST(FontTest, NegativeHeightIsTheEmSizePositiveTheCell)
{
    // Faces whose cells are taller than their em by different parts, the dialog face drawn smaller;
    // every height from the smallest to large ones, since the em is found from a guess.
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Comic Sans MS", "MS Sans Serif"})
        for (LONG h = 1; h <= 300; ++h) {
            TEXTMETRICA em = MetricsOf(Font(face, -h));
            EXPECT_EQ(em.tmHeight - em.tmInternalLeading, h) << face << ", em height " << h;
            EXPECT_GE(em.tmHeight, h);

            TEXTMETRICA cell = MetricsOf(Font(face, h));
            EXPECT_LE(cell.tmHeight, h) << face << ", cell height " << h;
            // The largest size whose cell fits: one pixel more no longer fits.
            TEXTMETRICA next = MetricsOf(Font(face, -(cell.tmHeight - cell.tmInternalLeading + 1)));
            EXPECT_GT(next.tmHeight, h) << face << ", cell height " << h;
            EXPECT_EQ(cell.tmAscent + cell.tmDescent, cell.tmHeight);
        }
}

TEST(FontTest, TinyAndHugeHeightsResolve)
{
    for (LONG h : {0, 1, -1, 2, -2, 100000, -100000, INT32_MIN, INT32_MAX}) {
        TEXTMETRICA tm = MetricsOf(Font("Arial", h));
        EXPECT_GT(tm.tmHeight, 0) << h;
    }
    // Height 0 is the stock system font's cell.
    EXPECT_EQ(MetricsOf(Font("Arial", 0)).tmHeight, MetricsOf(Font("Arial", 16)).tmHeight);
}

TEST(FontTest, FacesResolveToTheInstalledStandIns)
{
    struct Case
    {
        const char* face;
        const char* family;
        LONG familyHeight; // the height of the family's font that draws the face at -12
    } cases[] = {{"MS Sans Serif", "Liberation Sans", -11},
                 {"MS Shell Dlg", "Liberation Sans", -11},
                 {"Arial", "Liberation Sans", -12},
                 {"Times New Roman", "Liberation Serif", -12},
                 {"Courier New", "Liberation Mono", -12},
                 {"Comic Sans MS", "Comic Neue", -12},
                 {"", "Liberation Sans", -12}};
    const char* text = "Sphinx of black quartz, judge my vow";
    for (const Case& c : cases) {
        // The face the text is drawn with, told by its measure against the family's own.
        EXPECT_EQ(WidthOf(Font(c.face, -12), text), WidthOf(Font(c.family, c.familyHeight), text)) << c.face;
    }
    ASSERT_TRUE(QFontDatabase::families().contains("Liberation Sans"));
    ASSERT_TRUE(QFontDatabase::families().contains("Comic Neue"));
}

// The bitmap dialog face's stand-in gives the base units dialogs were laid out with: a 13-pixel
// cell with an 11-pixel em at 8 points, and an average letter that rounds to 6 pixels.
TEST(FontTest, TheDialogFaceKeepsItsCellAndWidth)
{
    for (const char* face : {"MS Sans Serif", "MS Shell Dlg"}) {
        TEXTMETRICA tm = MetricsOf(Font(face, -11));
        EXPECT_EQ(tm.tmHeight, 13) << face;
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11) << face;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << face;
        int letters = WidthOf(Font(face, -11), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        EXPECT_EQ((letters / 26 + 1) / 2, 6) << face;
        // A cell height asks for the same font.
        EXPECT_EQ(WidthOf(Font(face, 13), "Font size:"), WidthOf(Font(face, -11), "Font size:")) << face;
    }
}

TEST(FontTest, MetricBitsFollowWin32)
{
    TEXTMETRICA sans = MetricsOf(Font("Arial", -12, FW_BOLD));
    EXPECT_TRUE(sans.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_TRUE(sans.tmPitchAndFamily & TMPF_FIXED_PITCH) << "the bit is set for variable pitch";
    EXPECT_EQ(sans.tmWeight, FW_BOLD);
    TEXTMETRICA mono = MetricsOf(Font("Courier New", -12));
    EXPECT_FALSE(mono.tmPitchAndFamily & TMPF_FIXED_PITCH);
    EXPECT_EQ(mono.tmAveCharWidth, mono.tmMaxCharWidth);
    LOGFONTA italic = Font("Arial", -12);
    italic.lfItalic = 1;
    italic.lfUnderline = 1;
    TEXTMETRICA it = MetricsOf(italic);
    EXPECT_NE(it.tmItalic, 0);
    EXPECT_NE(it.tmUnderlined, 0);
    EXPECT_EQ(it.tmStruckOut, 0);
}

TEST(FontTest, WeightAndSizeChangeTheMeasure)
{
    const char* text = "Hello World";
    EXPECT_GT(WidthOf(Font("Arial", -12, FW_BOLD), text), WidthOf(Font("Arial", -12), text));
    EXPECT_GT(WidthOf(Font("Arial", -16), text), WidthOf(Font("Arial", -12), text));
    // Trailing spaces count, since runs are laid end to end.
    EXPECT_GT(WidthOf(Font("Arial", -12), "ab "), WidthOf(Font("Arial", -12), "ab"));
    // The measure is the sum of its parts: no kerning between them ("AV" kerns in Liberation Sans).
    EXPECT_EQ(WidthOf(Font("Arial", -40), "AV"),
              WidthOf(Font("Arial", -40), "A") + WidthOf(Font("Arial", -40), "V"));
}

TEST(FontTest, ExtentOfNothingAndBadArguments)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "abc", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "abc", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "abc", 3, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "abc", 3, &size));
    DeleteDC(dc);
}

} // namespace
