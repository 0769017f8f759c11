/*
 * Checks which font each run of marked-up text is drawn with. Style tags raise and lower levels
 * that start from `params`, and the font fields of every recorded run show the levels in force at
 * that point. Size tags change the font height step by step instead. Tables cover nesting,
 * unmatched tags and text that only resembles a tag, and the tests after them cover unusual base
 * fonts and the limits of the integer range.
 */
#include "draw_fixture.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// What one run is drawn with: its text and the style fields of its font.
struct StyledRun
{
    std::string text;
    LONG weight;
    int italic, underline, strikeOut;
    LONG height;
};

struct StyleCase
{
    const char* markup;
    // The italic level in force before the first tag.
    BOOL bItalicStart;
    std::vector<StyledRun> runs;
};

void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.markup;
}

class StyleTest : public DrawTest, public ::testing::WithParamInterface<StyleCase>
{
};

constexpr LONG N = FW_NORMAL, B = FW_BOLD;

TEST_P(StyleTest, RunsCarryTheLevels)
{
    params.m_bItalic = GetParam().bItalicStart;
    Draw(GetParam().markup);
    const std::vector<StyledRun>& expected = GetParam().runs;
    // The loop indexes the recorded runs by the expected count, so a mismatch must stop the test
    // here; the message lists the runs that were drawn.
    ASSERT_EQ(RunTexts().size(), expected.size()) << ::testing::PrintToString(RunTexts());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RecordedRun& r = recorder.runs[i];
        EXPECT_EQ(r.text, expected[i].text);
        EXPECT_EQ(r.font.lfWeight, expected[i].weight) << r.text;
        // The italic field carries the level itself, not just on or off: starting at 1, `<I>`
        // gives 2, and two closing tags then give 1 and 0.
        EXPECT_EQ(r.font.lfItalic, expected[i].italic) << r.text;
        EXPECT_EQ(r.font.lfUnderline, expected[i].underline) << r.text;
        EXPECT_EQ(r.font.lfStrikeOut, expected[i].strikeOut) << r.text;
        EXPECT_EQ(r.font.lfHeight, expected[i].height) << r.text;
    }
}

// Bold is counted too, but shows as one weight: after `<B><B>` a single `</B>` still leaves bold
// on. A `</B>` without an opening tag leaves the weight normal.
INSTANTIATE_TEST_SUITE_P(
    Levels, StyleTest,
    ::testing::Values(
        StyleCase{"<b>x</b>y", 0, {{"x", B, 0, 0, 0, -12}, {"y", N, 0, 0, 0, -12}}},
        StyleCase{
            "<B><B>x</B>y</B>z", 0, {{"x", B, 0, 0, 0, -12}, {"y", B, 0, 0, 0, -12}, {"z", N, 0, 0, 0, -12}}},
        StyleCase{"</B>x", 0, {{"x", N, 0, 0, 0, -12}}},
        StyleCase{
            "<I>x</I>y</I>z", 1, {{"x", N, 2, 0, 0, -12}, {"y", N, 1, 0, 0, -12}, {"z", N, 0, 0, 0, -12}}},
        StyleCase{
            "<U>u</U><S>s</s>t", 0, {{"u", N, 0, 1, 0, -12}, {"s", N, 0, 0, 1, -12}, {"t", N, 0, 0, 0, -12}}},
        StyleCase{"<Sub>a</SUB><sup>b</Sup>c",
                  0,
                  {{"a", N, 0, 0, 0, -12}, {"b", N, 0, 0, 0, -12}, {"c", N, 0, 0, 0, -12}}},
        // A '<' that begins no tag makes the rest one plain run.
        StyleCase{"1 < 2 <B>x</B>", 0, {{"1 ", N, 0, 0, 0, -12}, {"< 2 <B>x</B>", N, 0, 0, 0, -12}}},
        StyleCase{"<B>a<BR>b</B>", 0, {{"a", B, 0, 0, 0, -12}, {"<BR>b</B>", B, 0, 0, 0, -12}}},
        StyleCase{"<B >x", 0, {{"<B >x", N, 0, 0, 0, -12}}},
        StyleCase{"x<", 0, {{"x", N, 0, 0, 0, -12}, {"<", N, 0, 0, 0, -12}}},
        // Tag names fold in ASCII only: "<ſ>" (long s) is text, not "<S>".
        StyleCase{"<\xC5\xBF>x", 0, {{"<\xC5\xBF>x", N, 0, 0, 0, -12}}},
        // "</FONT>" resets the font, not the levels.
        StyleCase{"<B><BIG>x</FONT>y", 0, {{"x", B, 0, 0, 0, -14}, {"y", B, 0, 0, 0, -12}}}));

// Each tag moves the height by 2, and a closing tag does so even without its opening one: after
// two `<big>` at -16, `</small>` grows the text to -18. Six `<SMALL>` bring -12 to 0, the seventh
// gives 2 and the eighth 0 again, because a positive height shrinks downwards.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StyleTest,
    ::testing::Values(StyleCase{"<BIG>x</BIG>y", 0, {{"x", N, 0, 0, 0, -14}, {"y", N, 0, 0, 0, -12}}},
                      StyleCase{"<SMALL><SMALL>x", 0, {{"x", N, 0, 0, 0, -8}}},
                      StyleCase{"<big><big>x</small>y", 0, {{"x", N, 0, 0, 0, -16}, {"y", N, 0, 0, 0, -18}}},
                      // Shrinking past zero alternates around it.
                      StyleCase{"<SMALL><SMALL><SMALL><SMALL><SMALL><SMALL>a<SMALL>b<SMALL>c",
                                0,
                                {{"a", N, 0, 0, 0, 0}, {"b", N, 0, 0, 0, 2}, {"c", N, 0, 0, 0, 0}}}));

TEST_F(DrawTest, PositiveBaseHeightStepsByItsMagnitude)
{
    // A positive height grows upwards: 12 becomes 14, `</BIG>` returns it to 12, and `<SMALL>`
    // makes it 10.
    params.m_lf.lfHeight = 12;
    Draw("<BIG>a</BIG><SMALL>b");
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(recorder.runs[0].font.lfHeight, 14);
    EXPECT_EQ(recorder.runs[1].font.lfHeight, 10);
}

TEST_F(DrawTest, BaseWeightIsReplacedByTheBoldLevel)
{
    // The base weight of 900 appears in neither run: level 1 gives FW_BOLD and level 0 gives
    // FW_NORMAL.
    params.m_lf.lfWeight = 900;
    params.m_bBold = 1;
    Draw("a</B>b");
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(recorder.runs[0].font.lfWeight, FW_BOLD);
    EXPECT_EQ(recorder.runs[1].font.lfWeight, FW_NORMAL);
}

// Counters and heights at the ends of their range must neither wrap nor be undefined.
TEST_F(DrawTest, LevelsAndHeightsSaturate)
{
    // The bold level is already at its maximum, so `<B>` must leave it there; wrapping to a
    // negative level would turn bold off.
    params.m_bBold = INT_MAX;
    params.m_bUnderline = INT_MIN;
    // The most negative height is already the largest size on that side, so `<BIG>` has no room to
    // grow it.
    params.m_lf.lfHeight = INT_MIN;
    Draw("<B><U><A HREF=\"x\">a</A><BIG>b", 1);
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(recorder.runs[0].font.lfWeight, FW_BOLD);
    EXPECT_EQ(recorder.runs[1].font.lfHeight, INT_MIN);

    // `params` outlives a `Draw`, so the extreme levels are cleared before the heights are tested
    // from the other end.
    params.m_bBold = 0;
    params.m_bUnderline = 0;
    params.m_lf.lfHeight = INT_MAX;
    // Both tags enlarge, `</SMALL>` as the reverse of `<SMALL>`, so each of them would push the
    // height past INT_MAX if it did not stop there.
    Draw("<BIG>a</SMALL>b");
    ASSERT_EQ(recorder.runs.size(), 2u);
    EXPECT_EQ(recorder.runs[0].font.lfHeight, INT_MAX);
    EXPECT_EQ(recorder.runs[1].font.lfHeight, INT_MAX);
}

} // namespace
