#include "draw_fixture.h"

#include <climits>
#include <string>

namespace {

struct FontCase
{
    std::string markup;
    BOOL bIgnoreColorTag;
    std::string run;    // the run to look at
    COLORREF textColor; // of that run
    LONG height;        // of its font
    std::string face;   // of its font
    COLORREF fill;      // the colour of the one fill behind runs; CLR_INVALID: none
};

void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.markup.substr(0, 60);
}

class FontTagTest : public DrawTest, public ::testing::WithParamInterface<FontCase>
{
};

// Not black, so that a value read as black (any text CColorNames cannot read) shows.
constexpr COLORREF kText = RGB(0, 0, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNone = CLR_INVALID;
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST_P(FontTagTest, AttributesChangeTheRun)
{
    const FontCase& c = GetParam();
    params.m_crText = kText;
    params.m_bIgnoreColorTag = c.bIgnoreColorTag;
    Draw(c.markup.c_str(), 0, 5000);
    const RecordedRun& r = Run(c.run);
    EXPECT_EQ(r.textColor, c.textColor);
    EXPECT_EQ(r.font.lfHeight, c.height);
    EXPECT_EQ(std::string(r.font.lfFaceName), c.face);
    const std::vector<RecordedFill> fills = RunFills();
    if (c.fill == kNone) {
        EXPECT_TRUE(fills.empty());
    } else {
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].color, c.fill);
    }
}

const char* const kBase = "Liberation Sans";
const std::string k40 = "Liberation Serif and then some more words";

INSTANTIATE_TEST_SUITE_P(
    Attributes, FontTagTest,
    ::testing::Values(
        FontCase{"<FONT COLOR=\"red\"><B>x</FONT>y", 0, "x", kRed, -12, kBase, kNone},
        FontCase{"<FONT COLOR=\"red\"><B>x</FONT>y", 0, "y", kText, -12, kBase, kNone},
        FontCase{"<font color=\"#00FF00\" size=\"2\">x", 0, "x", RGB(0, 255, 0), -14, kBase, kNone},
        FontCase{"<FONT COLOR=\"0,0,255\">x", 0, "x", RGB(0, 0, 255), -12, kBase, kNone},
        FontCase{"<FONT SIZE=\"+6\">x</FONT>y", 0, "x", kText, -18, kBase, kNone},
        FontCase{"<FONT SIZE=\"+6\">x</FONT>y", 0, "y", kText, -12, kBase, kNone},
        FontCase{"<FONT SIZE=\" -3junk\">x", 0, "x", kText, -9, kBase, kNone},
        // An unquoted value: its name takes the next quoted value ("+2", read as black), so SIZE
        // changes nothing.
        FontCase{"<FONT COLOR=red SIZE=\"+2\">x", 0, "x", kBlack, -12, kBase, kNone},
        FontCase{"<FONT COLOR=red>x", 0, "x", kText, -12, kBase, kNone},
        FontCase{"<FONT COLOR='red' SIZE=2>x", 0, "x", kText, -12, kBase, kNone},
        FontCase{"<FONT FACE=\"Courier New\">x", 0, "x", kText, -12, "Courier New", kNone},
        FontCase{"<FONT FACE=\"" + k40 + "\">x", 0, "x", kText, -12, "Liberation Serif and then some ",
                 kNone},
        FontCase{"<FONT COLOR=\"red\" BGCOLOR=\"yellow\">x", 1, "x", kText, -12, kBase, RGB(255, 255, 0)},
        FontCase{"<FONT COLOR=\"red\" BGCOLOR=\"yellow\">x", 0, "x", kRed, -12, kBase, RGB(255, 255, 0)},
        // Names are prefixes; unknown attributes are skipped up to the next space.
        FontCase{"<FONT COLORS=\"red\" SIZEX=\"4\">x", 0, "x", kRed, -16, kBase, kNone},
        FontCase{"<FONT WEIGHT=\"9\" COLOR=\"red\">x", 0, "x", kRed, -12, kBase, kNone},
        // Only the space byte separates attributes.
        FontCase{"<FONT\tCOLOR=\"red\">x", 0, "x", kText, -12, kBase, kNone},
        // A value runs from its quote to the next one, whatever stands between.
        FontCase{"<FONT COLOR=\"SIZE=\"4\">x", 0, "x", kBlack, -12, kBase, kNone},
        FontCase{"<FONT FACE=\"a SIZE=\"+4\">x", 0, "x", kText, -12, "a SIZE=", kNone},
        // An opening quote without a closing one reads no value.
        FontCase{"<FONT SIZE=\"4 COLOR=red>x", 0, "x", kText, -12, kBase, kNone},
        // No '>' after "<FONT": only those five bytes go.
        FontCase{"<FONT COLOR=\"red\" x", 0, " COLOR=\"red\" x", kText, -12, kBase, kNone},
        FontCase{"<FONT>x", 0, "x", kText, -12, kBase, kNone}));

// Values far out of range saturate the height instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Overflow, FontTagTest,
    ::testing::Values(FontCase{"<FONT SIZE=\"99999999999\">x", 0, "x", kText, INT_MIN, kBase, kNone},
                      FontCase{"<FONT SIZE=\"-99999999999\">x", 0, "x", kText, INT_MAX - 11, kBase, kNone},
                      FontCase{"<FONT SIZE=\"-2147483647\"><FONT SIZE=\"-99\">x", 0, "x", kText, INT_MAX,
                               kBase, kNone},
                      FontCase{"<FONT SIZE=\"2147483647\"><FONT SIZE=\"2147483647\"><BIG>x", 0, "x", kText,
                               INT_MIN, kBase, kNone}));

// The attribute text is read up to 999 bytes; longer values are cut with it, never overflowing.
INSTANTIATE_TEST_SUITE_P(LongAttributes, FontTagTest,
                         ::testing::Values(FontCase{"<FONT" + std::string(995, ' ') + "COLOR=\"red\">x", 0,
                                                    "x", kText, -12, kBase, kNone},
                                           FontCase{"<FONT" + std::string(980, ' ') + "COLOR=\"red\">x", 0,
                                                    "x", kRed, -12, kBase, kNone},
                                           FontCase{"<FONT COLOR=\"" + std::string(2000, 'r') + "\">x", 0,
                                                    "x", kText, -12, kBase, kNone},
                                           FontCase{"<FONT FACE=\"" + std::string(990, 'f') + "\">x", 0, "x",
                                                    kText, -12, std::string(31, 'f'), kNone}));

TEST_F(DrawTest, FaceIsCutOnACharacterBoundary)
{
    // 15 two-byte letters and one more: 31 bytes would split the 16th.
    std::string face;
    for (int i = 0; i < 16; ++i)
        face += "\xC3\xA9";
    Draw(("<FONT FACE=\"" + face + "\">x").c_str());
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_EQ(std::string(recorder.runs[0].font.lfFaceName), face.substr(0, 30));
}

} // namespace
