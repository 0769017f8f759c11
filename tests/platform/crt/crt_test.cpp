#include "win32/crt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

struct CompareCase
{
    const char* a;
    const char* b;
    std::size_t n;
    int expected; // sign
};

void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.a)) << " / " << ::testing::PrintToString(std::string(c.b))
        << " n=" << c.n;
}

class MbsnbicmpTest : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(MbsnbicmpTest, ComparesWithoutCaseWithinCount)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(Sign(_mbsnbicmp(c.a, c.b, c.n)), c.expected) << c.a << " / " << c.b << " n=" << c.n;
    EXPECT_EQ(Sign(_mbsnbicmp(c.b, c.a, c.n)), -c.expected) << "reversed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MbsnbicmpTest,
    ::testing::Values(CompareCase{"&AMP;", "&amp;", 5, 0}, CompareCase{"&Lt;x", "&lt;y", 4, 0},
                      CompareCase{"&lt;x", "&lt;y", 5, -1}, CompareCase{"abc", "abd", 2, 0},
                      CompareCase{"abc", "ABD", 3, -1}, CompareCase{"ab", "abc", 3, -1},
                      CompareCase{"ab", "ab", 10, 0}, // stops at the NUL
                      CompareCase{"x", "y", 0, 0},
                      // Only ASCII letters fold: "É" (C3 89) and "é" (C3 A9) differ.
                      CompareCase{"caf\xC3\x89", "CAF\xC3\xA9", 5, -1},
                      CompareCase{"caf\xC3\x89", "caf\xC3\xA9", 4, 0},
                      CompareCase{"\xC3\x89x", "\xC3\xA9y", 3, -1},
                      // Long s (C5 BF) is no "s", and every byte of the count is compared: the
                      // three bytes "<ſ" are not the tag "<S>".
                      CompareCase{"<\xC5\xBF", "<S>", 3, 1}, CompareCase{"\xC5\xBF", "s", 2, 1},
                      // The Kelvin sign (E2 84 AA) is no "K".
                      CompareCase{"\xE2\x84\xAA", "k", 3, 1}, CompareCase{"\xE2\x84\xAA", "K", 1, 1},
                      // Bytes outside valid sequences compare as unsigned bytes.
                      CompareCase{"\xE9", "\xC9", 1, 1}, CompareCase{"\x80", "a", 1, 1},
                      CompareCase{"[", "a", 1, -1})); // folding goes to lower case, as _stricmp

TEST(MbsicmpTest, WholeStrings)
{
    EXPECT_EQ(_mbsicmp("ColorRed", "colorred"), 0);
    EXPECT_NE(_mbsicmp("Color", "ColorRed"), 0);
    EXPECT_NE(_mbsicmp("\xC3\x96L", "\xC3\xB6l"), 0); // Ö / ö: only ASCII folds
    EXPECT_EQ(_mbsicmp("\xC3\x96L", "\xC3\x96l"), 0);
    EXPECT_NE(_mbsicmp("\xE2\x84\xAAhaki", "khaki"), 0); // the Kelvin sign
    EXPECT_LT(_mbsicmp("", "a"), 0);
}

struct CopyCase
{
    const char* src;
    std::size_t n;
    std::string expected; // all n bytes of the destination
};

class MbsnbcpyTest : public ::testing::TestWithParam<CopyCase>
{
};

TEST_P(MbsnbcpyTest, CopiesWholeCharactersAndPads)
{
    const CopyCase& c = GetParam();
    char dest[16];
    std::memset(dest, 'Z', sizeof dest);
    EXPECT_EQ(_mbsnbcpy(dest, c.src, c.n), dest);
    EXPECT_EQ(std::string(dest, c.n), c.expected);
    EXPECT_EQ(dest[c.n], 'Z') << "wrote past the count";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MbsnbcpyTest,
    ::testing::Values(CopyCase{"abc", 6, std::string("abc\0\0\0", 6)}, CopyCase{"abcdef", 3, "abc"},
                      CopyCase{"ab\xC3\xA9", 3, std::string("ab\0", 3)}, // é would be cut
                      CopyCase{"ab\xC3\xA9", 4, "ab\xC3\xA9"},
                      CopyCase{"a\xE2\x82\xAC", 3, std::string("a\0\0", 3)}, // € would be cut
                      CopyCase{"a\xE9z", 2, "a\xE9"},                        // a lone byte is one character
                      CopyCase{"", 2, std::string("\0\0", 2)},
                      // past whole words of ASCII
                      CopyCase{"abcdefghij\xC3\xA9", 11, std::string("abcdefghij\0", 11)},
                      CopyCase{"abcdefgh\xE2\x82\xACz", 12, "abcdefgh\xE2\x82\xACz"},
                      CopyCase{"abcdefghijklmnop", 9, "abcdefghi"}));

TEST(MbschrTest, FindsCharactersNotBytesInsideSequences)
{
    const char* s = "a=b\xC3\xA9=c";
    EXPECT_EQ(_mbschr(s, '='), s + 1);
    EXPECT_EQ(_mbschr(s, 'c'), s + 6);
    EXPECT_EQ(_mbschr(s, 'x'), nullptr);
    EXPECT_EQ(_mbschr(s, 0), s + 7);
    EXPECT_EQ(_mbschr(s, 0xE9), s + 3); // é as a code point
    const char* copyright = "x\xA9";
    EXPECT_EQ(_mbschr(copyright, 0xA9), copyright + 1); // a lone A9 reads as the copyright sign
    const char* lone = "x\x80y";
    EXPECT_EQ(_mbschr(lone, 0x20AC), lone + 1); // a lone 0x80 reads as the euro sign
}

TEST(MbsstrTest, MatchesOnCharacterBoundaries)
{
    const char* s = "\xC3\xA9\xA9 and \xA9";
    EXPECT_EQ(_mbsstr(s, "and"), s + 4);
    // The byte A9 inside "é" (C3 A9) is not a match; the lone A9 after it is.
    EXPECT_EQ(_mbsstr(s, "\xA9"), s + 2);
    EXPECT_EQ(_mbsstr(s, ""), s);
    EXPECT_EQ(_mbsstr(s, "xyz"), nullptr);
}

TEST(MbstokTest, SplitsOnCharactersAndKeepsState)
{
    char text[] = ",,one,two\xC3\x97three,,";
    const char* delim = ",\xC3\x97"; // comma and the multiplication sign
    std::string tokens;
    for (char* t = _mbstok(text, delim); t; t = _mbstok(nullptr, delim))
        tokens += std::string(t) + "|";
    EXPECT_EQ(tokens, "one|two|three|");
    EXPECT_EQ(_mbstok(nullptr, delim), nullptr);

    // A byte of a sequence is not a delimiter on its own.
    char other[] = "a\xC3\xA9"
                   "b";
    EXPECT_STREQ(_mbstok(other, "\xA9"), "a\xC3\xA9"
                                         "b");
}

} // namespace
