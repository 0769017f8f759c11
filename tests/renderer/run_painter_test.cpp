/*
 * Draws small pieces of markup into a test window and checks the outcome twice: in the recorded
 * runs and fills, and in pixels grabbed from the window. A test sets `params`, calls `Draw`, then
 * reads `recorder`; each `Draw` starts the record afresh, while `params` keeps its values until
 * the test changes them. Recorded rectangles count from the top left corner of `params.m_rect`, so
 * a comparison with window positions adds that corner. The checks cover clipping and ellipsis,
 * background fills, sub- and superscript shifts, and entities.
 */
#include "draw_fixture.h"

#include "renderer/run_painter.h"
#include "win32/gdi.h"
#include "win32/text.h"

#include <QImage>

#include <string>

namespace {

using RunPainterTest = DrawTest;

// The rightmost column of `image` that holds a pixel other than `background`; -1 when none.
int LastInkedColumn(const QImage& image, QRgb background)
{
    // Columns go from right to left, so the first differing pixel already gives the answer.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

// The topmost row that holds ink; -1 when none.
int FirstInkedRow(const QImage& image, QRgb background)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                return y;
    return -1;
}

TEST_F(RunPainterTest, EllipsisEndsTheCrossingRunAndThePenGoesOn)
{
    // Sixty bold W's are far wider than the 100-pixel rectangle, so the first run crosses its
    // right edge and "tail" starts beyond it.
    const std::string text = "<B>" + std::string(60, 'W') + "</B>tail";
    params.m_rect = RECT{10, 20, 110, 40};
    Draw(text.c_str());
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(recorder.runs[0].format & DT_END_ELLIPSIS, 0u);
    // Grabbed now, because the next `Draw` paints over the same area.
    const QImage cut = TestWindow::Grab(m_hWnd, params.m_rect);

    params.m_bEllipsis = 1;
    Draw(text.c_str());
    ASSERT_EQ(recorder.runs.size(), 2u);
    // The ellipsis flag is added to the caller's format and replaces none of its bits.
    EXPECT_EQ(recorder.runs[0].format, params.m_uFormat | DT_END_ELLIPSIS);
    // The pen moves by full widths: the text ends far beyond the rectangle.
    EXPECT_EQ(params.m_nRightX, params.m_rect.left + recorder.runs[1].rect.left + recorder.runs[1].width);
    EXPECT_GT(params.m_nRightX, params.m_rect.right);
    // Left at or past right means an empty rectangle: the run is still recorded, but has no room
    // to show.
    EXPECT_GE(recorder.runs[1].rect.left, recorder.runs[1].rect.right);
    const QImage elided = TestWindow::Grab(m_hWnd, params.m_rect);

    // Cut mid-character, the W's ink reaches the last columns; the ellipsis ends short of them
    // and looks different.
    EXPECT_GE(LastInkedColumn(cut, qRgb(255, 255, 255)), cut.width() - 3);
    EXPECT_NE(cut, elided);
}

TEST_F(RunPainterTest, RunAfterOneEndingAtTheEdgeLeavesNoTrace)
{
    const LOGFONTA lf = params.m_lf;
    // Measured in the base font, so that the rectangle below is exactly as wide as "abc" and the
    // first run ends on the edge.
    const int w = Measure(lf, "abc");
    params.m_rect = RECT{10, 20, 10 + w, 40};
    params.m_bEllipsis = 1;
    Draw("abc");
    const QImage alone = TestWindow::Grab(m_hWnd, params.m_rect);
    Draw("abc<B>def</B>ghi");
    EXPECT_EQ(TestWindow::Grab(m_hWnd, params.m_rect), alone);
    ASSERT_EQ(recorder.runs.size(), 3u);
    // The second run starts at the edge itself, the first column outside the rectangle.
    EXPECT_EQ(recorder.runs[1].rect.left, w);
}

struct FillCase
{
    const char* markup;
    const char* face;
    int extra; // the fill's width beyond the measured width
};

// GoogleTest finds this by argument-dependent lookup to name the case in a failure, so it must
// stay in the namespace of its type.
void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.markup << " in " << c.face;
}

// `DrawTest` is already a GoogleTest fixture, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class BackgroundFillTest : public DrawTest, public ::testing::WithParamInterface<FillCase>
{
};

TEST_P(BackgroundFillTest, CoversTheRunPlusItsSlant)
{
    params.m_lf = MakeFont(GetParam().face, -12);
    Draw(GetParam().markup);
    const RecordedRun& x = Run("x");
    const std::vector<RecordedFill> fills = RunFills();
    // An assertion rather than an expectation, since `fills[0]` is read next.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, RGB(255, 255, 0));
    EXPECT_EQ(fills[0].rect.left, x.rect.left);
    // With x starting at 7, a width of 6 and an extra of 2, the fill would end at 15.
    EXPECT_EQ(fills[0].rect.right, x.rect.left + x.width + GetParam().extra);
    // The fill takes the full height of the rectangle even in the `<SUB>` case, where the run
    // itself is shifted down.
    EXPECT_EQ(fills[0].rect.top, 0);
    EXPECT_EQ(fills[0].rect.bottom, params.m_rect.bottom - params.m_rect.top);
    // The fill shows in the target behind the run.
    EXPECT_EQ(TestWindow::Pixel(m_hWnd, params.m_rect.left + fills[0].rect.right - 1, params.m_rect.top),
              RGB(255, 255, 0));
}

// The upright cases extend the fill by one pixel, the italic one by two. The last case leaves its
// tags open, which must not cost it the fill.
INSTANTIATE_TEST_SUITE_P(
    Fills, BackgroundFillTest,
    ::testing::Values(FillCase{"a<FONT BGCOLOR=\"yellow\">x</FONT>b", "Liberation Sans", 1},
                      FillCase{"a<I><FONT BGCOLOR=\"yellow\">x</FONT></I>b", "Liberation Sans", 2},
                      FillCase{"<SUB><FONT BGCOLOR=\"yellow\">x", "Liberation Serif", 1}));

TEST_F(RunPainterTest, ItalicFillOfAFontWithoutOutlinesIsWiderStill)
{
    // Any installed face that the drawing layer does not count as TrueType will do.
    const char* face = nullptr;
    for (const char* candidate : {"Nimbus Sans", "URW Gothic", "C059", "P052", "Z003", "URW Bookman"}) {
        // Starts as TRUE, so a candidate is taken only when the callback has really answered
        // otherwise.
        BOOL bTrueType = TRUE;
        WithFont(MakeFont(candidate, -12), [&](HDC hdc) { bTrueType = IsTrueTypeFont(hdc); });
        if (!bTrueType) {
            face = candidate;
            break;
        }
    }
    // fonts-urw-base35 (in the setup's packages) brings Type 1 faces.
    ASSERT_NE(face, nullptr) << "every installed face counts as TrueType here";
    params.m_lf = MakeFont(face, -12);
    Draw("<I><FONT BGCOLOR=\"yellow\">x");
    const std::vector<RecordedFill> fills = RunFills();
    ASSERT_EQ(fills.size(), 1u);
    // Four pixels beyond the measured width, against two for the italic case in Liberation Sans.
    EXPECT_EQ(fills[0].rect.right, Run("x").rect.left + Run("x").width + 4);
}

TEST(IsTrueTypeFont, NullDcIsNot)
{
    EXPECT_EQ(IsTrueTypeFont(nullptr), 0);
}

TEST_F(RunPainterTest, FillStopsAtTheRightEdge)
{
    // "ab" fills the rectangle exactly, so the extra pixel behind "b" would fall outside it.
    const int w = Measure(params.m_lf, "ab");
    params.m_rect = RECT{10, 20, 10 + w, 40};
    Draw("a<FONT BGCOLOR=\"yellow\">b");
    const std::vector<RecordedFill> fills = RunFills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.right, w);
    // The right edge of a RECT is exclusive, so this is the first column outside, which must keep
    // its white.
    EXPECT_EQ(TestWindow::Pixel(m_hWnd, params.m_rect.right, params.m_rect.top), RGB(255, 255, 255));
}

TEST_F(RunPainterTest, NoFillForTheDefaultBackgroundOrWithATextBackground)
{
    // The default background is the very colour BGCOLOR asks for, so a fill would change nothing
    // and none is expected.
    params.m_crBackground = RGB(255, 255, 0);
    Draw("a<FONT BGCOLOR=\"yellow\">x");
    EXPECT_TRUE(RunFills().empty());

    // With a text background every run is opaque in it, and BGCOLOR fills nothing.
    params.m_crBackground = RGB(255, 255, 255);
    params.m_crTextBackground = RGB(0, 128, 255);
    Draw("a<FONT BGCOLOR=\"red\">x");
    EXPECT_TRUE(RunFills().empty());
    ASSERT_EQ(recorder.runs.size(), 2u);
    for (const RecordedRun& r : recorder.runs) {
        EXPECT_EQ(r.bkMode, OPAQUE);
        EXPECT_EQ(r.bkColor, RGB(0, 128, 255));
    }
    // The character cells are painted, the rest of the area is not.
    const QImage image = TestWindow::Grab(m_hWnd, params.m_rect);
    const int right = recorder.runs[1].rect.left + recorder.runs[1].width;
    // Counts the pixels in the text background colour; ink covers some of them, so only a lower
    // bound can be checked.
    int nCell = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool painted = image.pixel(x, y) == qRgb(0, 128, 255);
            nCell += painted;
            // The image begins at the rectangle's left edge, so `x` and `right` share one origin
            // and compare directly.
            if (x >= right) {
                EXPECT_FALSE(painted) << x << "," << y;
            }
        }
    // Asks for more than eight full rows of cells: with `right` at 14, over 112 pixels.
    EXPECT_GT(nCell, right * 8);

    // This value stands for no text background, and the run is transparent again.
    params.m_crTextBackground = 0xFFFFFFFF;
    Draw("a");
    EXPECT_EQ(recorder.runs[0].bkMode, TRANSPARENT);
}

struct ShiftCase
{
    const char* markup;
    int halves; // the shift in half ascents, down positive
};

void PrintTo(const ShiftCase& c, std::ostream* os)
{
    *os << c.markup;
}

class ShiftTest : public DrawTest, public ::testing::WithParamInterface<ShiftCase>
{
};

TEST_P(ShiftTest, MovesByHalfTheAscent)
{
    // The rectangle is 40 high, which is the unshifted bottom edge expected below.
    params.m_rect = RECT{10, 20, 310, 60};
    Draw(GetParam().markup);
    const RecordedRun& x = Run("x");
    const int half = AscentHalf(x.font);
    // With a half of zero the shifted and unshifted cases would look the same and prove nothing.
    ASSERT_GT(half, 0);
    // Top and bottom move together, so the height stays 40. With a half of 5, `<SUB>` gives 5 to
    // 45 and `<SUP>` gives -5 to 35.
    EXPECT_EQ(x.rect.top, GetParam().halves * half);
    EXPECT_EQ(x.rect.bottom, 40 + GetParam().halves * half);
    EXPECT_EQ(x.font.lfHeight, -12); // the size does not change
    // The next run is back on the line.
    EXPECT_EQ(Run("y").rect.top, 0);
}

// Shifts do not add up with depth: two nested `<SUB>` still move by one half, while `<SUB>` and
// `<SUP>` together cancel out.
INSTANTIATE_TEST_SUITE_P(Shifts, ShiftTest,
                         ::testing::Values(ShiftCase{"<SUB>x</SUB>y", 1}, ShiftCase{"<SUP>x</SUP>y", -1},
                                           ShiftCase{"<SUB><SUP>x</SUP></SUB>y", 0},
                                           ShiftCase{"<SUB><SUB>x</SUB></SUB>y", 1},
                                           ShiftCase{"<B>x</B>y", 0}));

TEST_F(RunPainterTest, SubscriptInkSitsLower)
{
    params.m_rect = RECT{10, 20, 110, 60};
    params.m_lf.lfHeight = -20;
    Draw("x");
    const int plain = FirstInkedRow(TestWindow::Grab(m_hWnd, params.m_rect), qRgb(255, 255, 255));
    Draw("<SUB>x");
    const int sub = FirstInkedRow(TestWindow::Grab(m_hWnd, params.m_rect), qRgb(255, 255, 255));
    Draw("<SUP>x");
    const int sup = FirstInkedRow(TestWindow::Grab(m_hWnd, params.m_rect), qRgb(255, 255, 255));
    // Taken from the last drawing, but valid for all three, since a shift leaves the font size
    // alone.
    const int half = AscentHalf(Run("x").font);
    // Rows count downwards, so the subscript has the larger row number and the superscript the
    // smaller one.
    EXPECT_EQ(sub - plain, half);
    EXPECT_EQ(plain - sup, half);
}

struct EntityRunCase
{
    const char* markup;
    std::string drawn; // UTF-8
    // Counted after decoding, not in bytes: the two signs of "&copy;&reg;" take four bytes but
    // count as 2.
    int characters;
};

// `PrintToString` escapes unprintable bytes, which matters for the case that holds a \x01.
void PrintTo(const EntityRunCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.markup));
}

class EntityRunTest : public DrawTest, public ::testing::WithParamInterface<EntityRunCase>
{
};

TEST_P(EntityRunTest, DrawsEachEntityAsItsCharacter)
{
    Draw(GetParam().markup);
    ASSERT_EQ(recorder.runs.size(), 1u);
    const RecordedRun& r = recorder.runs[0];
    EXPECT_EQ(r.text, GetParam().drawn);
    EXPECT_EQ(win32::DecodeAnsi(r.text).size(), GetParam().characters);
    // The run is as wide as the decoded text, so the entity's spelling must not enter the
    // measurement.
    EXPECT_EQ(r.width, Measure(r.font, GetParam().drawn.c_str()));
    EXPECT_EQ(params.m_nRightX, params.m_rect.left + r.width);
    EXPECT_EQ(r.font.lfWeight, FW_NORMAL); // "&lt;B&gt;" switches nothing on
}

// Entities are decoded once: "&amp;lt;" becomes "&lt;" and is not read again as "<". Unlisted
// names, numeric references and an entity without its semicolon stay literal, which is how that
// case keeps all 20 characters.
INSTANTIATE_TEST_SUITE_P(
    Entities, EntityRunTest,
    ::testing::Values(EntityRunCase{"a&amp;b", "a&b", 3}, EntityRunCase{"a &AMP; b", "a & b", 5},
                      EntityRunCase{"&lt;B&gt;", "<B>", 3}, EntityRunCase{"&amp;lt;", "&lt;", 4},
                      EntityRunCase{"&amp;amp;", "&amp;", 5}, EntityRunCase{"&nbsp;&nbsp;", "  ", 2},
                      EntityRunCase{"&copy;&reg;", "\xC2\xA9\xC2\xAE", 2},
                      EntityRunCase{"&times;&copy;", "\xC3\x97\xC2\xA9", 2},
                      EntityRunCase{"&euro;&trade;&bull;", "\xE2\x82\xAC\xE2\x84\xA2\xE2\x80\xA2", 3},
                      EntityRunCase{"x&sup2;&frac12;&deg;", "x\xC2\xB2\xC2\xBD\xC2\xB0", 4},
                      EntityRunCase{"&hellip; &#169; &amp", "&hellip; &#169; &amp", 20},
                      // A marker byte already in the text, before a byte that is no code.
                      EntityRunCase{"a\x01zb", "a b", 3}));

} // namespace
