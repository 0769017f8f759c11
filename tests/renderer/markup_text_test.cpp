// The text alone of a drawing: tags gone, entities as Draw shows them, and the recorded link's
// words and target, from the same scan Draw runs.

#include "renderer/markup_text.h"
#include "win32/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    const char* markup;
    // Counts markup bytes, tags included: with 6, "<b>abcdef</b>" spends three on the tag and
    // gives "abc".
    int maxText;
    const char* text; // as the platform reads the bytes
    const char* link; // nullptr: no link recorded
    const char* url;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkupText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(MarkupText, TakesTheRunsDrawWouldPaint)
{
    const TextCase& c = GetParam();
    MARKUP_TEXT mt;
    ASSERT_TRUE(GetMarkupText(c.markup, c.maxText, &mt));
    EXPECT_EQ(win32::DecodeAnsi(mt.strText).toStdString(), c.text);
    EXPECT_EQ(bool(mt.bHasLink), c.link != nullptr);
    if (c.link) {
        // Guards the substr below: with the ends reversed, their difference would turn into a huge
        // count.
        ASSERT_LE(mt.nLinkStart, mt.nLinkEnd);
        // The offsets count bytes of strText, so the slice is taken before decoding; a character
        // such as the superscript two ahead of "nymphs" can take more than one byte.
        const std::string link = mt.strText.substr(mt.nLinkStart, mt.nLinkEnd - mt.nLinkStart);
        EXPECT_EQ(win32::DecodeAnsi(link).toStdString(), c.link);
    }
    // Checked even without a link: an anchor that is never closed records no link but still leaves
    // its target, "x", in strUrl.
    EXPECT_EQ(mt.strUrl, c.url);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupText,
    ::testing::Values(
        TextCase{"SampleText",
                 "<font size=\"+6\"><b>Deep</b></font> in the <u>ancient</u>&sup2; <font "
                 "color=\"ForestGreen\">forest</font> the <font bgcolor=\"PaleGreen\">wood</font> <a "
                 "href=\"app:WM_APP_COMMAND1\">nymphs</a> sleep in a lake of <font color=\"dodgerblue\">blue</font> "
                 "diamonds.",
                 1000, "Deep in the ancient² forest the wood nymphs sleep in a lake of blue diamonds.", "nymphs",
                 "app:WM_APP_COMMAND1"},
        TextCase{"EntitiesSideBySide", "a&times;&copy;b &lt;i&gt;", 1000, "a×©b <i>", nullptr, ""},
        TextCase{"UnclosedAnchorIsNoLink", "see <a href=\"x\">there", 1000, "see there", nullptr, "x"},
        TextCase{"LastAnchorIsTheRecordedOne", "<a href=\"one\">1</a> and <a href=\"two\">2</a>.", 1000,
                 "1 and 2.", "2", "two"},
        TextCase{"StrayLessThanEndsInOneRun", "x < y <b>z</b>", 1000, "x < y <b>z</b>", nullptr, ""},
        TextCase{"LimitCutsTheText", "<b>abcdef</b>", 6, "abc", nullptr, ""},
        TextCase{"UnknownTagIsText", "<q>hi</q>", 1000, "<q>hi</q>", nullptr, ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(MarkupTextGuards, NullTextOrRecord)
{
    MARKUP_TEXT mt;
    // A mark that shows whether the call with null markup fails without touching the record.
    mt.strText = "kept";
    EXPECT_FALSE(GetMarkupText(nullptr, 10, &mt));
    EXPECT_EQ(mt.strText, "kept");
    EXPECT_FALSE(GetMarkupText("x", 10, nullptr));
}

} // namespace
