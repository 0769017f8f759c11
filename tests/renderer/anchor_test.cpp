#include "draw_fixture.h"

#include "support/ratio_pixels.h"
#include "tools/qt_drawing/device_pixels.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

struct AnchorCase
{
    const char* markup;
    BOOL bHover;
    std::optional<std::string> url;
    BOOL bHasLink;
    std::vector<std::string> runs;
    const char* leftRun;  // the link starts where this run starts (nullptr: the pen was at 0)
    const char* rightRun; // and ends where this one ends (nullptr: not checked)
};

void PrintTo(const AnchorCase& c, std::ostream* os)
{
    *os << c.markup << (c.bHover ? " (hover)" : "");
}

class AnchorTest : public DrawTest, public ::testing::WithParamInterface<AnchorCase>
{
};

TEST_P(AnchorTest, RecordsTheLink)
{
    const AnchorCase& c = GetParam();
    Draw(c.markup, c.bHover);
    EXPECT_EQ(RunTexts(), c.runs);
    if (c.url) {
        ASSERT_NE(params.m_pszUrl, nullptr);
        EXPECT_EQ(std::string(params.m_pszUrl), *c.url);
    } else {
        EXPECT_EQ(params.m_pszUrl, nullptr);
    }
    EXPECT_EQ(params.m_bHasLink, c.bHasLink);
    EXPECT_EQ(params.m_bLinkHot, c.bHover && c.url ? 1 : 0);
    const int xOrg = params.m_rect.left;
    if (c.url) {
        EXPECT_EQ(params.m_rectLink.left, xOrg + (c.leftRun ? Run(c.leftRun).rect.left : 0));
    }
    if (c.rightRun) {
        EXPECT_EQ(params.m_rectLink.right, xOrg + Run(c.rightRun).rect.left + Run(c.rightRun).width);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        AnchorCase{"<A HREF=\"app:CMD\">x</A>", 0, "app:CMD", 1, {"x"}, "x", "x"},
        AnchorCase{"a <a href=\"u\">x</a> b", 0, "u", 1, {"a ", "x", " b"}, "x", "x"},
        AnchorCase{"<A HREF=x>y</A>", 0, "x", 1, {"y"}, "y", "y"},
        AnchorCase{"<A HREF=\"x\" NAME=\"y\">t</A>", 0, "x\" NAME=\"y", 1, {"t"}, "t", "t"},
        AnchorCase{"<A HREF=\">t</A>", 0, "", 1, {"t"}, "t", "t"},
        // The target search runs past the tag: everything up to the second tag's '>' goes.
        AnchorCase{"<A>x</A> <A HREF=\"y\">z</A>", 0, "y", 1, {"z"}, nullptr, "z"},
        AnchorCase{"<ABBR>x</A> <A HREF=\"y\">z</A>", 0, "y", 1, {"z"}, nullptr, "z"},
        AnchorCase{"<A NAME=\"n\">x", 0, std::nullopt, 0, {" NAME=\"n\">x"}, nullptr, nullptr},
        AnchorCase{"<A HREF=\"y\">z", 0, "y", 0, {"z"}, "z", nullptr},
        AnchorCase{"<A HREF=\"y\"", 0, std::nullopt, 0, {" HREF=\"y\""}, nullptr, nullptr},
        AnchorCase{"x</A>y", 0, std::nullopt, 0, {"x", "y"}, nullptr, nullptr},
        // One link per text: the record describes the last.
        AnchorCase{"<A HREF=\"p\">a</A> <A HREF=\"q\">b</A> c", 0, "q", 1, {"a", " ", "b", " c"}, "b", "b"},
        AnchorCase{"<A HREF=\"p\">x<A HREF=\"q\">y</A>z", 1, "q", 1, {"x", "y", "z"}, "y", "y"},
        AnchorCase{"<A HREF=\"y\">z</A>", 1, "y", 1, {"z"}, "z", "z"},
        // Entities stay marker pairs in a target.
        AnchorCase{"<A HREF=\"a&amp;b&lt;\">t</A>",
                   0,
                   "a\x01\x02"
                   "b\x01\x0C",
                   1,
                   {"t"},
                   "t",
                   "t"}));

TEST_F(DrawTest, LinkTextTakesTheLinkColourAndTheDefaultsAfter)
{
    params.m_crText = RGB(1, 2, 3);
    params.m_crLink = RGB(0, 0, 200);
    Draw("<FONT COLOR=\"red\" SIZE=\"4\">a<A HREF=\"p\">b</A>c <A HREF=\"q\"><FONT "
         "COLOR=\"lime\">d</FONT>e</A>");
    EXPECT_EQ(Run("a").textColor, RGB(255, 0, 0));
    EXPECT_EQ(Run("b").textColor, RGB(0, 0, 200));
    EXPECT_EQ(Run("b").font.lfHeight, -12); // the anchor resets the font
    EXPECT_EQ(Run("c ").textColor, RGB(1, 2, 3));
    EXPECT_EQ(Run("d").textColor, RGB(0, 255, 0));
    EXPECT_EQ(Run("e").textColor, RGB(1, 2, 3)); // "</FONT>" goes back to the call's defaults
}

TEST_F(DrawTest, HoverUnderlinesTheLinkOnly)
{
    const char* text = "a<A HREF=\"p\">b</A>c";
    Draw(text, 1);
    EXPECT_EQ(Run("a").font.lfUnderline, 0);
    EXPECT_EQ(Run("b").font.lfUnderline, 1);
    EXPECT_EQ(Run("c").font.lfUnderline, 0);
    EXPECT_EQ(params.m_bLinkHot, 1);

    Draw(text, 0);
    EXPECT_EQ(Run("b").font.lfUnderline, 0);
    EXPECT_EQ(params.m_bLinkHot, 0);

    // Nested anchors raise the underline twice and the one "</A>" lowers it once.
    Draw("<A HREF=\"p\">x<A HREF=\"q\">y</A>z", 1);
    EXPECT_EQ(Run("y").font.lfUnderline, 2);
    EXPECT_EQ(Run("z").font.lfUnderline, 1);

    // The closing anchor takes its underline back without the floor that "</U>" has.
    Draw("<A HREF=\"p\">x</U></A><U>y", 1);
    EXPECT_EQ(Run("x").font.lfUnderline, 1);
    EXPECT_EQ(Run("y").font.lfUnderline, 0);
}

// Regression: the link rectangle ran from the area's top to the top plus the line height of the run
// after the link, while every run is drawn centred in the area: rows above the text were hot and the
// lower half of the link was not.
struct LinkRowsCase
{
    const char* name;
    const char* markup;
    LONG cyArea;
};

void PrintTo(const LinkRowsCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkRowsRatio : public DrawTest, public ::testing::WithParamInterface<LinkRowsCase>
{
};

// The link's rows are those of the lines its runs were drawn on: every row its ink reaches is
// inside, and nothing above or below the lines.
TEST_P(LinkRowsRatio, TheLinkRectangleSpansTheLinesItsRunsAreDrawnOn)
{
    const LinkRowsCase& c = GetParam();
    params.m_rect = RECT{10, 20, 310, 20 + c.cyArea};
    params.m_crLink = RGB(0, 0, 255);
    TestWindow::Fill(m_hWnd, RGB(255, 255, 255));
    Draw(c.markup);
    ASSERT_TRUE(params.m_bHasLink);
    const RECT link = params.m_rectLink;

    // The lines of the link's runs, as DrawTextA centres them, shifted with sub- and superscript.
    LONG top = INT_MAX, bottom = INT_MIN;
    for (const RecordedRun& run : recorder.runs) {
        if (run.textColor != params.m_crLink)
            continue;
        const int height = Metrics(run.font).tmHeight;
        const LONG lineTop = params.m_rect.top + run.rect.top + (run.rect.bottom - run.rect.top - height) / 2;
        top = std::min(top, std::max(lineTop, params.m_rect.top));
        bottom = std::max(bottom, std::min(lineTop + height, params.m_rect.bottom));
    }
    EXPECT_EQ(link.top, top);
    EXPECT_EQ(link.bottom, bottom);

    // Every device row with the link's ink lies in the rectangle, at the screen's ratio.
    const QImage drawn = qt_drawing::DevicePixels(m_hWnd, QSize(320, 20 + c.cyArea));
    const qreal ratio = drawn.devicePixelRatio() > 1 ? drawn.devicePixelRatio() : drawn.width() / 320.0;
    int inkRows = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint logical(orvane::testing::LogicalOf(x, ratio), orvane::testing::LogicalOf(y, ratio));
            const QRgb px = drawn.pixel(x, y);
            // Bluish: the link's colour or its edges on white; the text around it is black.
            if (logical.x() < link.left || logical.x() >= link.right || qBlue(px) < 200 || qRed(px) > 180)
                continue;
            ++inkRows;
            // Above ratio 1 glyphs are hinted at their device size while lines are laid out in logical
            // pixels: a descender may reach one device row below its line.
            const int slack = ratio > 1 ? 1 : 0;
            ASSERT_TRUE(y >= std::lround(link.top * ratio) - slack &&
                        y < std::lround(link.bottom * ratio) + slack)
                << "ink at device row " << y << " (logical " << logical.y() << ") outside " << link.top
                << ".." << link.bottom;
            break;
        }
    EXPECT_GT(inkRows, 0) << "no ink of the link found";
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkRowsRatio,
    ::testing::Values(
        LinkRowsCase{"SmallerTextAfterTheLink", "wood <A HREF=\"p\">nymphs</A> <SMALL>sleep</SMALL>", 30},
        LinkRowsCase{"BiggerTextAfterTheLink", "<A HREF=\"p\">nymphs</A> <BIG><BIG>sleep</BIG></BIG>", 30},
        LinkRowsCase{"LinkInABiggerFont", "x <A HREF=\"p\"><BIG><BIG>nymphs</BIG></BIG></A> y", 40},
        LinkRowsCase{"SubscriptInTheLink", "<A HREF=\"p\">H<SUB>2</SUB>O</A> x", 24},
        LinkRowsCase{"SuperscriptInTheLink", "<A HREF=\"p\">mc<SUP>2</SUP></A> x", 24},
        LinkRowsCase{"LineTallerThanTheArea", "<A HREF=\"p\"><BIG><BIG><BIG>nymphs</BIG></BIG></BIG></A>",
                     12}),
    [](const ::testing::TestParamInfo<LinkRowsCase>& info) { return std::string(info.param.name); });

TEST_F(DrawTest, ALinkThatDrewNothingKeepsTheAreasRows)
{
    Draw("x <A HREF=\"p\"></A> y");
    ASSERT_TRUE(params.m_bHasLink);
    EXPECT_EQ(params.m_rectLink.top, params.m_rect.top);
    EXPECT_EQ(params.m_rectLink.bottom, params.m_rect.bottom);
}

} // namespace
