/*
 * Checks the conversion between byte strings and QString text, where valid UTF-8 sequences decode
 * as such and other bytes decode one at a time as Windows-1252. Table-driven cases cover decoding
 * and the search for a cut position, while the encoder is checked by feeding its output back to
 * the decoder.
 */
#include "win32/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase
{
    std::string bytes;
    std::u16string expected;
};

class DecodeAnsiTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeAnsiTest, ReadsUtf8AndLoneBytesAsCp1252)
{
    const DecodeCase& c = GetParam();
    QString decoded = win32::DecodeAnsi(c.bytes);
    EXPECT_EQ(decoded, QString::fromStdU16String(c.expected)) << c.bytes;
}

// A sequence that fails is not dropped or replaced: each of its bytes gives one character. E2 82
// lacks its third byte, so E2 reads as U+00E2 and 82 as U+201A.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeAnsiTest,
    ::testing::Values(DecodeCase{"plain", u"plain"}, DecodeCase{"caf\xC3\xA9", u"caf\u00E9"},
                      DecodeCase{"\xE2\x82\xAC", u"\u20AC"}, DecodeCase{"\xF0\x9F\x98\x80", u"\U0001F600"},
                      DecodeCase{"\xA9", u"\u00A9"}, DecodeCase{"\x80", u"\u20AC"},
                      DecodeCase{"\x99\x95", u"\u2122\u2022"},
                      // Two 1252 bytes that happen to form a valid sequence read as that sequence,
                      // which is why the renderer writes its entity characters as UTF-8.
                      DecodeCase{"\xD7\xA9", u"\u05E9"}, DecodeCase{"\xC3\xA9\xA9", u"\u00E9\u00A9"},
                      DecodeCase{"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
                      // Overlong forms, surrogates and cut sequences are lone bytes.
                      DecodeCase{"\xC0\xAF", u"\u00C0\u00AF"},
                      DecodeCase{"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
                      DecodeCase{"\xE2\x82", u"\u00E2\u201A"}));

TEST(DecodeAnsiTest, NegativeLengthReadsToNul)
{
    EXPECT_EQ(win32::DecodeAnsi("ab\xC3\xA9", -1), QString::fromUtf8("ab\xC3\xA9"));
    // A null pointer gives empty text even when the length claims three bytes.
    EXPECT_EQ(win32::DecodeAnsi(nullptr, 3), QString());
}

TEST(EncodeAnsiTest, RoundTripsThroughUtf8)
{
    // The last character is a surrogate pair, so five UTF-16 units must encode to 1 + 2 + 3 + 4 =
    // 10 bytes.
    QString text = QString::fromUtf16(u"a\u00E9\u20AC\U0001F600");
    EXPECT_EQ(win32::EncodeAnsi(text), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(win32::DecodeAnsi(win32::EncodeAnsi(text)), text);
}

TEST(EncodeUtf8Test, MatchesTheCp1252Table)
{
    // Every 1252 byte, written as UTF-8, reads back as the same character.
    for (int b = 0x20; b < 0x100; ++b) {
        char32_t cp = win32::Cp1252ToUnicode(static_cast<unsigned char>(b));
        char out[4];
        int n = win32::EncodeUtf8(cp, out);
        ASSERT_GE(n, 1);
        // These characters all lie below U+10000, so three bytes suffice; byte 0x80, the euro
        // sign, needs all three.
        ASSERT_LE(n, 3);
        QString back = win32::DecodeAnsi(out, n);
        ASSERT_EQ(back.size(), 1) << b;
        EXPECT_EQ(back[0].unicode(), cp) << b;
    }
    char out[4];
    EXPECT_EQ(win32::EncodeUtf8(0x1F600, out), 4);
    EXPECT_EQ(win32::EncodeUtf8(0xD800, out), 3); // a surrogate becomes U+FFFD
    EXPECT_EQ(std::string(out, 3), "\xEF\xBF\xBD");
}

struct BoundaryCase
{
    std::string bytes;
    int limit;
    int expected;
};

class CharBoundaryTest : public ::testing::TestWithParam<BoundaryCase>
{
};

TEST_P(CharBoundaryTest, NeverSplitsASequence)
{
    const BoundaryCase& c = GetParam();
    EXPECT_EQ(win32::CharBoundary(c.bytes.data(), int(c.bytes.size()), c.limit), c.expected);
}

// In a string of 61 E2 82 AC, limits 2 and 3 both fall inside the sequence starting at index 1, so
// both give 1. A limit past the end gives the length, and a negative one gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, CharBoundaryTest,
                         ::testing::Values(BoundaryCase{"abcdef", 4, 4}, BoundaryCase{"abc", 10, 3},
                                           BoundaryCase{"ab\xC3\xA9", 3, 2}, BoundaryCase{"ab\xC3\xA9", 4, 4},
                                           BoundaryCase{"a\xE2\x82\xAC", 2, 1},
                                           BoundaryCase{"a\xE2\x82\xAC", 3, 1},
                                           BoundaryCase{"a\xE9\xE9", 2, 2}, // lone bytes are characters
                                           BoundaryCase{"abc", 0, 0}, BoundaryCase{"abc", -1, 0}));

} // namespace
