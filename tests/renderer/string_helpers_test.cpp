/*
 * Checks the case-insensitive search and replace and the padded string copy, mostly from tables of
 * inputs with their expected results. A search answers a pointer into the searched string, which
 * the tables give as an offset. A replacement answers the length of its result and writes the text
 * to a buffer if it is given one. The tables also fix what null, empty, overlapping and non-letter
 * input gives.
 */
#include "renderer/string_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct FindCase
{
    const char* string;
    const char* find;
    int offset; // -1: not found
};

// Null pointers are swapped for a word first, because building a `std::string` from null is
// undefined.
void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.string ? c.string : "(null)")) << " / "
        << ::testing::PrintToString(std::string(c.find ? c.find : "(null)"));
}

class FindNoCaseTest : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(FindNoCaseTest, FindsTheFirstPlaceIgnoringCase)
{
    const FindCase& c = GetParam();
    const char* p = FindNoCase(c.string, c.find);
    if (c.offset < 0)
        EXPECT_EQ(p, nullptr);
    else
        EXPECT_EQ(p, c.string + c.offset);
}

// An empty or null search text matches at offset 0. In the marker case the second bytes, 0x02 and
// 0x22, differ only in the 0x20 bit that separates upper from lower case in ASCII letters, so
// folding by that bit alone would match them wrongly.
INSTANTIATE_TEST_SUITE_P(Cases, FindNoCaseTest,
                         ::testing::Values(FindCase{"Hello", "LL", 2}, FindCase{"a&AMP;b", "&amp;", 1},
                                           FindCase{"<a hReF=x>", "HREF=", 3}, FindCase{"abc", "", 0},
                                           FindCase{"abc", nullptr, 0}, FindCase{"abc", "abcd", -1},
                                           FindCase{"", "a", -1}, FindCase{"aaa", "aa", 0},
                                           FindCase{"xyz", "Z", 2}, FindCase{"ab", "b\x01", -1},
                                           // The byte after a marker is not a letter to fold.
                                           FindCase{"\x01\x02", "\x01\x22", -1}));

TEST(FindNoCase, NullStringGivesNull)
{
    EXPECT_EQ(FindNoCase(static_cast<const char*>(nullptr), "a"), nullptr);
}

struct ReplaceCase
{
    const char* string;
    const char* find;
    const char* replace;
    // The length of the result without its terminator; 0 also when nothing was replaced.
    int result;
    const char* out; // nullptr: the output buffer is left untouched
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << (c.string ? c.string : "(null)") << " / " << (c.find ? c.find : "(null)");
}

class ReplaceAllNoCaseTest : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceAllNoCaseTest, ReplacesEveryOccurrence)
{
    const ReplaceCase& c = GetParam();
    char out[64];
    // The buffer is filled with a mark, so that a single stray write shows in the cases that must
    // leave it alone.
    std::memset(out, '#', sizeof out);
    // Ends the marks as a string of 63 characters, the length compared below.
    out[63] = 0;
    EXPECT_EQ(ReplaceAllNoCase(c.string, c.find, c.replace, out), c.result);
    if (c.out)
        EXPECT_STREQ(out, c.out);
    else
        EXPECT_EQ(std::string(out), std::string(63, '#'));
}

// A return of 0 has two meanings that only the buffer tells apart: "abc" with all of it removed
// writes an empty string, while "abc" without a match writes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllNoCaseTest,
                         ::testing::Values(ReplaceCase{"a&amp;b&AMP;c", "&amp;", "&", 5, "a&b&c"},
                                           ReplaceCase{"aaaa", "aa", "b", 2,
                                                       "bb"}, // occurrences never overlap
                                           ReplaceCase{"aaa", "aa", "xyz", 4, "xyza"}, // the result may grow
                                           ReplaceCase{"abcb", "B", "", 2, "ac"},      //
                                           ReplaceCase{"abc", "ABC", "", 0, ""}, // all of it: an empty result
                                           ReplaceCase{"abc", "x", "y", 0, nullptr},     // nothing found
                                           ReplaceCase{"", "a", "b", 0, nullptr},        //
                                           ReplaceCase{"abc", "", "b", 0, nullptr},      //
                                           ReplaceCase{nullptr, "a", "b", 0, nullptr},   //
                                           ReplaceCase{"abc", nullptr, "b", 0, nullptr}, //
                                           ReplaceCase{"abc", "a", nullptr, 0, nullptr}));

TEST(ReplaceAllNoCase, WorksWithoutAnOutputBuffer)
{
    // Without a buffer the call still answers the length: one x, two b's and one x make 4.
    EXPECT_EQ(ReplaceAllNoCase("xax", "A", "bb", nullptr), 4);
}

// Regression: a search text whose bytes outnumber the rest of the string (here a two-byte letter
// that folds to a one-byte one) must not match past the end of the string.
TEST(ReplaceAllNoCase, NeverMatchesPastTheEnd)
{
    // The block holds just the letter and its terminator, so a read beyond the string also leaves
    // the allocation, where a memory checker can notice it.
    char* s = static_cast<char*>(std::malloc(2));
    std::memcpy(s, "s", 2);
    char out[8] = {};
    EXPECT_EQ(ReplaceAllNoCase(s, "\xC5\xBF", "y", out), 0);
    EXPECT_EQ(FindNoCase(s, "\xC5\xBF"), nullptr);
    std::free(s);
}

TEST(DupString, CopiesWithSixteenZeroBytesBehind)
{
    char* p = DupString("app:CMD");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "app:CMD");
    // "app:CMD" has 7 characters, so the zeros sit at indexes 7 to 22, the first being the normal
    // terminator.
    for (int i = 7; i < 7 + 16; ++i)
        EXPECT_EQ(p[i], 0) << i;
    // The copy belongs to the caller and is released with `free`, not `delete[]`.
    std::free(p);

    // An empty string still gets an allocation of its own; only null gives null.
    char* empty = DupString("");
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    std::free(empty);

    EXPECT_EQ(DupString(nullptr), nullptr);
}

} // namespace
