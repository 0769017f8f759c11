// Which texts the drawing layer shapes without Qt's text layout, and that those come out exactly
// as the layout shapes them: the same glyphs of the same face at the same pen positions.

#include "simple_shaping.h"
#include "text_engine.h"
#include "text_layout.h"
#include "win32/gdi.h"

#include <QTextLayout>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using win32::gdi::SimpleLine;
using win32::gdi::TextEngine;
using win32::gdi::TextLayout;

std::shared_ptr<const win32::gdi::ResolvedFont> FontOf(const char* face, LONG height, bool bold = false)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return win32::gdi::ResolveFont(lf);
}

// The glyphs and pen positions of Qt's layout of `text`, in 64ths of a pixel (runs of several
// scripts in a row); empty when it uses more than one face.
std::vector<TextLayout::Placed> LayoutGlyphs(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    const QTextLine line = win32::gdi::LayOutOneLine(layout);
    std::vector<TextLayout::Placed> out;
    const QList<QGlyphRun> runs = line.glyphRuns();
    for (const QGlyphRun& run : runs) {
        if (!(run.rawFont() == runs[0].rawFont()))
            return {};
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            out.push_back({glyphs[i], 0, std::int64_t(positions[i].x() * 64), std::int64_t(positions[i].y() * 64)});
    }
    return out;
}

struct Case
{
    const char* name;
    const char* face;
    const char* text; // UTF-8
    bool simple;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const Case kCases[] = {
    {"Ascii", "Arial", "Plain text, 42% off!", true},
    {"Russian", "Arial", "Сегодня в Москве тепло, завтра — дождь.", true},
    {"Ukrainian", "Times New Roman", "Їжак і Євген біля вікна", true},
    {"Greek", "Arial", "Καλημέρα, κόσμε· Θεσσαλονίκη;", true},
    {"Polish", "Times New Roman", "Zażółć gęślą jaźń, Łódź", true},
    {"Czech", "Arial", "Příliš žluťoučký kůň úpěl ďábelské ódy", true},
    {"Hungarian", "Courier New", "Árvíztűrő tükörfúrógép", true},
    {"VietnamesePrecomposed", "Arial", "Tiếng Việt có dấu: Hà Nội, Đà Nẵng, phở", true},
    {"Punctuation", "Arial", "„Quoted“ ‹single› ‰ †‡ • … ‒ ―", true},
    {"ScriptsMixed", "Times New Roman", "Москва, Athens, Αθήνα, Kraków", true},
    {"LatinInAFaceWithoutCyrillic", "Comic Sans MS", "Příliš žluťoučký", true},
    // A character the face lacks is drawn from another face: the layout finds it.
    {"CyrillicInAFaceWithoutIt", "Comic Sans MS", "Привет", false},
    {"VietnameseInAFaceWithoutIt", "Comic Sans MS", "Tiếng Việt", false},
    {"NonBreakingHyphenTheFaceLacks", "Arial", "co\u2011operate", false},
    // Right to left, and scripts that need shaping.
    {"Hebrew", "Arial", "שלום", false},
    {"Arabic", "MS Sans Serif", "مرحبا", false},
    {"CyrillicWithHebrew", "Arial", "Привет שלום мир", false},
    {"Thai", "MS Sans Serif", "สวัสดี", false},
    {"Devanagari", "MS Sans Serif", "नमस्ते", false},
    {"Cjk", "Arial", "日本語", false},
    {"Emoji", "Arial", "ok \U0001F600", false},
    // Combining marks, which the layout composes with their base or places over it.
    {"CombiningAcute", "Arial", "cafe\u0301", false},
    {"CombiningCyrillicTitlo", "Arial", "а\u0483", false},
    {"VietnameseDecomposed", "Arial", "Tie\u0302\u0301ng", false},
    // Spaces, format characters and the fraction slash, which the layout treats on its own.
    {"EmSpace", "Arial", "a\u2003b", false},
    {"ZeroWidthJoiner", "Arial", "a\u200Db", false},
    {"LeftToRightMark", "Arial", "a\u200Eb", false},
    {"LineSeparator", "Arial", "a\u2028b", false},
    {"FractionSlash", "Comic Sans MS", "1\u20442", false},
};

class SimpleShapingTest : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override { TextEngine::get().reset(); }
    void TearDown() override { TextEngine::get().reset(); }
};

TEST_P(SimpleShapingTest, ShapesSimplyOnlyWhatTheLayoutShapesOneForOne)
{
    const Case& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    for (LONG height : {-11, -17, -28}) {
        for (bool bold : {false, true}) {
            const auto font = FontOf(c.face, height, bold);
            // Twice: checked against the layout, then from what was found.
            for (int pass = 0; pass < 2; ++pass) {
                SimpleLine line;
                std::vector<TextLayout::Placed> glyphs;
                const bool simple = TextEngine::get().shaping.shape(font->serial, font->font, text, &line, &glyphs);
                ASSERT_EQ(simple, c.simple) << "height " << height << " bold " << bold << " pass " << pass;
                if (!simple)
                    continue;
                const std::vector<TextLayout::Placed> expected = LayoutGlyphs(font->font, text);
                ASSERT_EQ(glyphs.size(), expected.size());
                for (std::size_t i = 0; i < glyphs.size(); ++i) {
                    EXPECT_EQ(glyphs[i].glyph, expected[i].glyph) << i;
                    EXPECT_EQ(glyphs[i].x64, expected[i].x64) << i;
                    EXPECT_EQ(glyphs[i].y64, expected[i].y64) << i;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SimpleShapingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// DejaVu Sans joins "fi" into one glyph: a text with it goes to the layout, and the characters
// and pairs that first came with it are still shaped simply afterwards.
TEST(SimpleShapingPairsTest, APairThatDiffersLeavesTheOthersOfItsTextSimple)
{
    TextEngine& engine = TextEngine::get();
    engine.reset();
    const auto font = FontOf("DejaVu Sans", -13);
    const auto shape = [&](const char* utf8) {
        SimpleLine line;
        std::vector<TextLayout::Placed> glyphs;
        return engine.shaping.shape(font->serial, font->font, QString::fromUtf8(utf8), &line, &glyphs);
    };
    ASSERT_TRUE(shape("Москва")) << "alone";
    ASSERT_TRUE(shape("ne Αθήνα")) << "alone";
    engine.reset();
    EXPECT_FALSE(shape("fine Москва, Αθήνα"));
    EXPECT_TRUE(shape("Москва"));
    EXPECT_TRUE(shape("ne Αθήνα"));
    EXPECT_FALSE(shape("fi"));
    engine.reset();
}

// The pair tables of all faces hold no more than their room, however many scripts and faces the
// texts bring; a text that finds no room goes to the layout, and the tables start over for the
// next one, which is shaped simply again.
TEST(SimpleShapingRoomTest, PairTablesStayWithinTheirRoom)
{
    TextEngine& engine = TextEngine::get();
    engine.reset();
    TextEngine::Bounds bounds = TextEngine::Bounds::Defaults();
    bounds.shapingPairTiles = 12;
    engine.setBounds(bounds);
    const char* const texts[] = {"Сегодня тепло", "Καλημέρα κόσμε", "Příliš žluťoučký", "Tiếng Việt",
                                 "Zażółć gęślą", "Їжак і Євген"};
    const char* const faces[] = {"Arial", "Times New Roman", "Courier New"};
    std::size_t simple = 0, shaped = 0;
    for (int round = 0; round < 3; ++round) {
        for (const char* face : faces) {
            for (const char* utf8 : texts) {
                const auto font = FontOf(face, -13);
                const QString text = QString::fromUtf8(utf8);
                SimpleLine line;
                std::vector<TextLayout::Placed> glyphs;
                ++shaped;
                if (engine.shaping.shape(font->serial, font->font, text, &line, &glyphs)) {
                    ++simple;
                    const std::vector<TextLayout::Placed> expected = LayoutGlyphs(font->font, text);
                    ASSERT_EQ(glyphs.size(), expected.size()) << face << " " << utf8;
                    for (std::size_t i = 0; i < glyphs.size(); ++i)
                        EXPECT_EQ(glyphs[i].x64, expected[i].x64) << face << " " << utf8 << " " << i;
                }
                EXPECT_LE(engine.shaping.pairTiles(), bounds.shapingPairTiles) << face << " " << utf8;
            }
        }
    }
    // Room for one text's tiles at a time: most texts find it.
    EXPECT_GT(simple, shaped / 2);
    engine.setBounds(TextEngine::Bounds::Defaults());
    engine.reset();
}

} // namespace
