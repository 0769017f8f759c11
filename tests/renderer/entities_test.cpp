/*
 * Checks the entity path in three steps: the table's rows get one-byte codes, names in the text
 * become pairs of a \x01 marker and a code, and those pairs are expanded to UTF-8. The table is
 * global and its codes are assigned at run time, so tests that depend on them call InitEntityCodes
 * first instead of counting on test order. Both conversions rewrite the caller's buffer in place,
 * and expanding can lengthen the text, so the caller must leave room.
 */
#include "renderer/entities.h"
#include "renderer/markup_renderer.h"
#include "win32/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(EntityTable, CodesArePositionPlusTwo)
{
    InitEntityCodes();
    // A row with a null name ends the table, so n is left as the number of rows. The 24 rows take
    // codes 2 to 25, clear of 0, which ends a string, and of 1, the marker.
    int n = 0;
    for (; g_aEntities[n].pszName; ++n)
        EXPECT_EQ(g_aEntities[n].cCode, n + 2) << g_aEntities[n].pszName;
    EXPECT_EQ(n, 24);
    CMarkupRenderer again(10); // assigns them again
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(g_aEntities[i].cCode, i + 2);
}

TEST(EntityTable, GetEntityChar)
{
    InitEntityCodes();
    // Codes 2 to 25 give their row's code page 1252 byte, such as 0x99, the trademark sign, for
    // 25. Codes on either side of that range fall back to a space; 15 gives a space from its own
    // row.
    const std::pair<BYTE, BYTE> cases[] = {{2, 0x26}, {5, 0xA9}, {15, 0x20}, {24, 0xD7},  {25, 0x99},
                                           {0, 0x20}, {1, 0x20}, {26, 0x20}, {0x7F, 0x20}};
    for (auto [code, ch] : cases)
        EXPECT_EQ(GetEntityChar(code), ch) << int(code);
}

struct ReplaceCase
{
    const char* text;
    const char* replaced;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.text));
}

class ReplaceEntitiesTest : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceEntitiesTest, TurnsEntitiesIntoMarkerPairs)
{
    InitEntityCodes();
    std::string text = GetParam().text;
    ReplaceEntities(text.data());
    // The text shrinks but the string's size() does not: "a &amp; b" goes from 9 bytes to 6, so
    // c_str() is used to stop at the new terminator.
    EXPECT_EQ(std::string(text.c_str()), std::string(GetParam().replaced));
}

// Literals are split where a hex digit follows an escape, because \x0CB would be read as one
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceEntitiesTest,
    ::testing::Values(ReplaceCase{"a &amp; b", "a \x01\x02 b"},
                      ReplaceCase{"&amp;lt;", "\x01\x02lt;"}, // the escaped ampersand goes first
                      ReplaceCase{"&amp;amp;", "\x01\x02"
                                               "amp;"},
                      ReplaceCase{"&AMP;&Lt;&COPY;", "\x01\x02\x01\x0C\x01\x05"},
                      ReplaceCase{"&lt;B&gt;", "\x01\x0C"
                                               "B\x01\x0A"},
                      ReplaceCase{"&euro;&trade;&bull;&times;", "\x01\x07\x01\x19\x01\x03\x01\x18"},
                      ReplaceCase{"&amp &#169; &hellip;", "&amp &#169; &hellip;"}, // not entities
                      ReplaceCase{"&&amp;&gt&co", "&\x01\x02&gt&co"}, // a name cut short, a lone '&'
                      ReplaceCase{"\x01&reg;\x01", "\x01\x01\x14\x01"}, // the caller's markers stay
                      ReplaceCase{"no entity", "no entity"}, ReplaceCase{"", ""}));

struct ExpandCase
{
    std::string run;
    int nLen; // -1: the run's length
    std::string expanded;
};

void PrintTo(const ExpandCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.run) << " / " << c.nLen;
}

class ExpandEntityCodesTest : public ::testing::TestWithParam<ExpandCase>
{
};

// The documented room, and not a byte more, with guard bytes behind it.
TEST_P(ExpandEntityCodesTest, ExpandsWithinTheDocumentedRoom)
{
    InitEntityCodes();
    const ExpandCase& c = GetParam();
    const std::size_t n = c.run.size();
    // A two-byte pair becomes at most three bytes of UTF-8, so n bytes grow by at most n / 2, plus
    // the terminator. The case of x and six euro pairs fills this exactly: 13 + 6 + 1 = 20, for 19
    // bytes of text and the zero.
    const std::size_t room = n + n / 2 + 1;
    std::vector<char> buffer(room + 8, '\x5A');
    std::memcpy(buffer.data(), c.run.c_str(), n + 1);
    ExpandEntityCodes(buffer.data(), c.nLen < 0 ? int(n) : c.nLen);
    EXPECT_EQ(std::string(buffer.data()), c.expanded);
    for (std::size_t i = room; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], '\x5A') << "written past the room at " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandEntityCodesTest,
    ::testing::Values(ExpandCase{"a\x01\x02"
                                 "b",
                                 -1, "a&b"},
                      ExpandCase{"\x01\x18\x01\x05", -1, "\xC3\x97\xC2\xA9"},
                      ExpandCase{"\x01\x07\x01\x19\x01\x03", -1, "\xE2\x82\xAC\xE2\x84\xA2\xE2\x80\xA2"},
                      // Growth first, then shrinking: the writer must not overtake the reader.
                      ExpandCase{"\x01\x07\x01\x02\x01\x02\x01\x02xy", -1, "\xE2\x82\xAC&&&xy"},
                      ExpandCase{"x\x01\x07\x01\x07\x01\x07\x01\x07\x01\x07\x01\x07", -1,
                                 "x\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
                      ExpandCase{"a\x01", -1, "a"},             // a lone marker is dropped
                      ExpandCase{"\x01\x7F", -1, " "},          // a code without a row
                      ExpandCase{"\x01\x01\x02", -1, " \x02"},  // pairs are read from the left
                      ExpandCase{"\x01\x02xyz", 2, "&"},        // only nLen bytes are kept
                      ExpandCase{"\x01\x02xyz", 1, "&"},        // a pair begun within nLen is whole
                      ExpandCase{"\x01\x02xyz", 0, ""},         //
                      ExpandCase{"\x01\x0F\x01\x0F", -1, "  "}, // &nbsp; is a plain space
                      ExpandCase{"plain", -1, "plain"}));

TEST(ExpandEntityCodes, LeavesTextWithoutMarkersAlone)
{
    char text[] = "abc";
    // Without a marker nothing is cut at nLen: all three letters stay, whereas \x01\x02xyz with
    // length 2 loses its xyz.
    ExpandEntityCodes(text, 1);
    EXPECT_STREQ(text, "abc");
    ExpandEntityCodes(nullptr, 4);
}

// Each entity reads as its own character, also right after another one.
TEST(ExpandEntityCodes, EveryEntityReadsAsItsCharacter)
{
    InitEntityCodes();
    for (int i = 0; g_aEntities[i].pszName; ++i)
        for (int j = 0; g_aEntities[j].pszName; ++j) {
            char buffer[16] = {1, char(g_aEntities[i].cCode), 1, char(g_aEntities[j].cCode), 0};
            ExpandEntityCodes(buffer, 4);
            const QString shown = win32::DecodeAnsi(buffer, -1);
            const char32_t pair[2] = {win32::Cp1252ToUnicode(g_aEntities[i].cChar),
                                      win32::Cp1252ToUnicode(g_aEntities[j].cChar)};
            const QString expected = QString::fromUcs4(pair, 2);
            EXPECT_EQ(shown, expected) << g_aEntities[i].pszName << g_aEntities[j].pszName;
        }
}

} // namespace
