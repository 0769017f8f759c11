// The custom-colour text: its format, the parsing of any text back into 16 colours, and the
// exchange of colours and custom colours with a dialog's members.

#include "host_dialog.h"

#include "controls/colorpicker/color_messages.h"

#include <array>
#include <string>

using namespace test;

namespace {

using Colors = std::array<COLORREF, 16>;
// The colour a slot gets when the text has no token for it.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Builds an expected result from the slots that differ from white. The index is not checked, so it
// must lie between 0 and 15.
Colors AllWhiteBut(std::initializer_list<std::pair<int, COLORREF>> set)
{
    Colors c;
    c.fill(kWhite);
    for (auto [i, v] : set)
        c[size_t(i)] = v;
    return c;
}

// Copies the button's plain array into a std::array, which can be compared as a whole.
Colors Read(const CTintabel& b)
{
    Colors c;
    for (int i = 0; i < 16; ++i)
        c[size_t(i)] = b.m_crCustom[i];
    return c;
}

// The text to parse and the sixteen values it must give. The name appears in the failure message.
struct ParseCase
{
    const char* name;
    std::string text;
    Colors want;
};

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

} // namespace

TEST(CustomColors, ParsingReadsUpToSixteenHexTokensSeparatedBySpacesOnly)
{
    std::string twenty;
    // The tokens are the decimal spellings 1 to 20, but the parser reads them as hexadecimal, so
    // the tenth, "10", must become 16. That is why the expected values are parsed with base 16,
    // and the last four tokens must be ignored.
    for (int i = 0; i < 20; ++i)
        twenty += (i ? " " : "") + std::to_string(i + 1);
    Colors first16;
    for (int i = 0; i < 16; ++i)
        first16[size_t(i)] = COLORREF(std::stoul(std::to_string(i + 1), nullptr, 16));

    // A token without digits still uses up a slot and gives 0, so "- 5" fills two slots, with 0
    // and 5. Reading stops at the first bad character and the rest of the token is skipped: "1,2
    // 3" gives 1 and 3. A minus sign wraps within 32 bits, so -0x10 becomes 0xFFFFFFF0, while a
    // value too large for 32 bits becomes 0xFFFFFFFF with or without the sign.
    const ParseCase cases[] = {
        {"empty", "", AllWhiteBut({})},
        {"red and green", "0000FF 00FF00", AllWhiteBut({{0, RGB(255, 0, 0)}, {1, RGB(0, 255, 0)}})},
        {"twenty tokens", twenty, first16},
        {"no digits", "zz", AllWhiteBut({{0, 0}})},
        {"stops at a non-digit", "12G4", AllWhiteBut({{0, 0x12}})},
        {"prefix", "0x1F 0X2e", AllWhiteBut({{0, 0x1F}, {1, 0x2E}})},
        {"runs of spaces", "  00FF00   0000FF  ", AllWhiteBut({{0, 0x00FF00}, {1, 0x0000FF}})},
        {"commas are no separators", "1,2 3", AllWhiteBut({{0, 1}, {1, 3}})},
        {"a tab is white space inside a token", "\t5 6", AllWhiteBut({{0, 5}, {1, 6}})},
        {"32 bits kept", "FFFFFFFF 1000000", AllWhiteBut({{0, 0xFFFFFFFF}, {1, 0x1000000}})},
        {"too large for 32 bits", "100000000 FFFFFFFFFFFFFFFFFFFF",
         AllWhiteBut({{0, 0xFFFFFFFF}, {1, 0xFFFFFFFF}})},
        {"signs", "+10 -1 -0x10 - 5 --5",
         AllWhiteBut({{0, 0x10}, {1, 0xFFFFFFFF}, {2, 0xFFFFFFF0}, {3, 0}, {4, 5}, {5, 0}})},
        {"overflow after a minus sign", "-100000000", AllWhiteBut({{0, 0xFFFFFFFF}})},
        // 250 bytes, then "ABCD" up to byte 254: the rest of the token is cut off.
        {"cut at 254 bytes", "1" + std::string(249, ' ') + "ABCDEF 77", AllWhiteBut({{0, 1}, {1, 0xABCD}})},
        {"nothing after the cut", Repeat(" ", 254) + "123456", AllWhiteBut({})},
    };
    for (const ParseCase& c : cases) {
        CTintabel button;
        // Fills the slots with a value that none of the cases expects, so a slot the parser failed
        // to write shows up in the comparison.
        for (COLORREF& cr : button.m_crCustom)
            cr = 0x123;
        button.SetCustomColors(c.text.c_str());
        EXPECT_EQ(Read(button), c.want) << c.name;
    }
}

TEST(CustomColors, NullTextMakesAllWhite)
{
    CTintabel button;
    // Sets other colours first, because a new button is white already and the null call would
    // otherwise prove nothing.
    button.SetCustomColors("1 2 3");
    button.SetCustomColors(nullptr);
    EXPECT_EQ(Read(button), AllWhiteBut({}));
}

TEST(CustomColors, FormatIsSixHexDigitsAtLeastWithSingleSpaces)
{
    CTintabel button;
    CString initial = button.GetCustomColors();
    // Sixteen tokens of six digits and fifteen spaces between them: 96 + 15 = 111.
    EXPECT_EQ(initial.GetLength(), 111);
    EXPECT_EQ(std::string(initial), Repeat("FFFFFF ", 15) + "FFFFFF");

    button.m_crCustom[0] = RGB(255, 0, 0);
    button.m_crCustom[1] = RGB(0, 0, 255);
    // The digits show the stored value with blue first, so red 239, green 205 and blue 171 come
    // out as ABCDEF, and pure red as 0000FF. Six digits is a minimum width: the full 32-bit value
    // in slot 3 takes eight.
    button.m_crCustom[2] = RGB(239, 205, 171);
    button.m_crCustom[3] = 0xFFFFFFFF;
    button.m_crCustom[4] = 0;
    EXPECT_EQ(std::string(button.GetCustomColors()),
              "0000FF FF0000 ABCDEF FFFFFFFF 000000 " + Repeat("FFFFFF ", 10) + "FFFFFF");
}

TEST(CustomColors, FormattingThenParsingGivesTheSameSixteenValues)
{
    CTintabel from, to;
    // The unsigned product wraps at 32 bits and spreads the values over the whole range, as with
    // 0x3C6EF372 for i = 1. Many use the top byte, so the round trip also covers tokens longer
    // than six digits.
    for (int i = 0; i < 16; ++i)
        from.m_crCustom[i] = COLORREF(0x9E3779B9u * unsigned(i + 1));
    to.SetCustomColors(from.GetCustomColors());
    EXPECT_EQ(Read(to), Read(from));
}

TEST_F(PickerTest, ExchangeMovesColorsAndCustomColorsBothWaysWithoutTellingTheParent)
{
    dlg.m_crText = RGB(10, 20, 30);
    // A value with its top byte set, to show that the exchange carries all 32 bits and does not
    // cut the colour to 24.
    dlg.m_crBack = 0xFF000000;
    dlg.m_strTextCustom = "0000FF 00FF00";
    dlg.m_strBackCustom = "";
    // Drops what arrived during set-up, so that the check for silence covers only the exchange.
    dlg.m_received.clear();
    // FALSE loads the members into the buttons, and TRUE further down saves the buttons back into
    // the members.
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.m_btnText.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(dlg.m_btnBack.GetColor(), 0xFF000000u);
    EXPECT_EQ(dlg.m_btnText.m_crCustom[1], RGB(0, 255, 0));
    EXPECT_TRUE(dlg.m_received.empty()) << "loading a colour redraws the button but sends nothing";

    dlg.m_btnText.SetColor(RGB(1, 2, 3));
    dlg.m_btnBack.m_crCustom[15] = RGB(0, 0, 255);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_crText, RGB(1, 2, 3));
    EXPECT_EQ(dlg.m_crBack, 0xFF000000u);
    // The two tokens loaded earlier come back as sixteen, because saving writes out all the slots
    // and the unset ones are white. In the other text, blue in slot 15 becomes the last token,
    // FF0000.
    EXPECT_EQ(std::string(dlg.m_strTextCustom), "0000FF 00FF00 " + Repeat("FFFFFF ", 13) + "FFFFFF");
    EXPECT_EQ(std::string(dlg.m_strBackCustom), Repeat("FFFFFF ", 15) + "FF0000");
}
