/*
 * Checks how CColorNames turns a name, a hex string or a comma-separated triple into a stored
 * DWORD, and the table of names behind it. The parameterized cases build a parser from a text,
 * compare m_dwColor, then reuse the same object on a bad string. A system colour is stored as a
 * flagged index and looked up only in GetRGB, so the last test changes the application palette
 * under an existing object. The table tests rely on the first 140 entries being web colours and
 * the rest system colours.
 */
#include "renderer/color_names.h"
#include "win32/crt.h"
#include "win32/gdi.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

struct ColorCase
{
    const char* text;
    // Red is in the low byte, as in a COLORREF: "red" is 0x0000FF. System colours have the top bit
    // set above their COLOR_ index, so "BtnFace" is 0x8000000F. Bad text stores 0, the same value
    // as black.
    DWORD stored;
};

// Null is one of the cases and must not be streamed as a C string.
void PrintTo(const ColorCase& c, std::ostream* os)
{
    *os << '"' << (c.text ? c.text : "(null)") << '"';
}

class ParseColorTest : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(ParseColorTest, StoresTheValue)
{
    CColorNames color(GetParam().text);
    EXPECT_EQ(color.m_dwColor, GetParam().stored);
    // A parser reused on a bad string forgets the earlier colour.
    color.ParseColor("no such colour");
    EXPECT_EQ(color.m_dwColor, 0u);
}

// The whole string must match: a blank at either end spoils it. Spelling is per entry, so
// "LightGrey" and "Gray" are known while "LightGray" and "Grey" are not. Two names may share a
// value, as Aqua and Cyan do.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseColorTest,
    ::testing::Values(ColorCase{"red", 0x0000FF}, ColorCase{"RED", 0x0000FF}, ColorCase{"rEd", 0x0000FF},
                      ColorCase{"Red ", 0}, ColorCase{" Red", 0}, ColorCase{"Gray", 0x808080},
                      ColorCase{"Grey", 0}, ColorCase{"LightGray", 0}, ColorCase{"DarkGrey", 0},
                      ColorCase{"LightGrey", 0xD3D3D3}, ColorCase{"Aqua", 0xFFFF00},
                      ColorCase{"Cyan", 0xFFFF00}, ColorCase{"AliceBlue", 0xFFF8F0},
                      ColorCase{"BtnFace", 0x8000000F}, ColorCase{"ControlLight", 0x80000014},
                      ColorCase{"ControlLightLight", 0x80000014}, ColorCase{"scrollbar", 0x80000000},
                      ColorCase{"WINDOWTEXT", 0x80000008}, ColorCase{"", 0}, ColorCase{nullptr, 0},
                      // Only ASCII letters fold: the Kelvin sign and long s spell nothing.
                      ColorCase{"\xE2\x84\xAAhaki", 0}, ColorCase{"\xC5\xBFilver", 0}));

// The strings that give a colour are seven characters long, with the '#' not necessarily first.
// Pairs are read like strtol does: "1G" gives 1, "G1" gives 0, " 1" gives 1, and "-1" gives -1,
// whose low byte is 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Hex, ParseColorTest,
    ::testing::Values(ColorCase{"#FF0000", 0x0000FF}, ColorCase{"#ff0000", 0x0000FF},
                      ColorCase{"#00FF80", 0x80FF00}, ColorCase{"#F00", 0}, ColorCase{"#FF00001", 0},
                      ColorCase{"A#12345", 0x053412}, // pairs "12", "34" and the lone "5"
                      ColorCase{"AB#1234", 0x003412}, // the last pair starts past the end
                      ColorCase{"#1G2030", 0x302001}, ColorCase{"#G12030", 0x302000},
                      ColorCase{"#-10000", 0x0000FF}, ColorCase{"# 10000", 0x000001}));

// Each part keeps its low 8 bits, so 256 becomes 0 and -1 becomes 255. A missing part is 0 and a
// fourth is ignored. 99999999999 is 0x174876E7FF, which leaves 0xFF; its negative leaves 0x01.
INSTANTIATE_TEST_SUITE_P(Triples, ParseColorTest,
                         ::testing::Values(ColorCase{"255,0,0", 0x0000FF}, ColorCase{"255,128", 0x0080FF},
                                           ColorCase{"256,0,0", 0}, ColorCase{"-1,0,0", 0x0000FF},
                                           ColorCase{" 1, +2 ,3 and more", 0x030201},
                                           ColorCase{"#FF,00,00", 0}, // a comma wins over a '#'
                                           ColorCase{",,", 0}, ColorCase{"1,2,3,4", 0x030201},
                                           // Out of atoi's range: still the low 8 bits of the number written.
                                           ColorCase{"99999999999,0,-99999999999", 0x0100FF}));

TEST(NamedColors, TableShape)
{
    // The loops below index by this count and by the border at 140, so a changed count ends the
    // test here.
    ASSERT_EQ(g_nNamedColors, 179);
    // Names are looked up without regard to case, so two that differ only in case would hide one
    // another.
    for (int i = 0; i < g_nNamedColors; ++i)
        for (int j = i + 1; j < g_nNamedColors; ++j)
            EXPECT_NE(_mbsicmp(g_aNamedColors[i].pszName, g_aNamedColors[j].pszName), 0)
                << g_aNamedColors[i].pszName;
    for (int i = 1; i < g_nNamedColors; ++i) {
        if (i == 140)
            continue; // the system colours start their own alphabetical group
        EXPECT_LT(_mbsicmp(g_aNamedColors[i - 1].pszName, g_aNamedColors[i].pszName), 0)
            << g_aNamedColors[i].pszName;
    }
    for (int i = 0; i < 140; ++i)
        EXPECT_EQ(g_aNamedColors[i].dwValue & SYSTEM_COLOR_FLAG, 0u) << g_aNamedColors[i].pszName;
    // With the flag masked off, what remains must be an index no higher than the last COLOR_
    // constant.
    for (int i = 140; i < g_nNamedColors; ++i)
        EXPECT_LE(g_aNamedColors[i].dwValue & ~SYSTEM_COLOR_FLAG, DWORD(COLOR_MENUBAR))
            << g_aNamedColors[i].pszName;
}

// Qt knows the same web colour names and values, independently of our table.
TEST(NamedColors, WebColoursMatchTheirCommonValues)
{
    for (int i = 0; i < 140; ++i) {
        const QColor q = QColor::fromString(QLatin1String(g_aNamedColors[i].pszName));
        // An invalid QColor reads as black, so a name unknown to Qt stops the test instead of
        // comparing with 0.
        ASSERT_TRUE(q.isValid()) << g_aNamedColors[i].pszName;
        EXPECT_EQ(g_aNamedColors[i].dwValue, RGB(q.red(), q.green(), q.blue())) << g_aNamedColors[i].pszName;
    }
}

TEST(NamedColors, SystemColoursFollowThePalette)
{
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    const QPalette saved = QApplication::palette();
    const CColorNames face("BtnFace");
    EXPECT_EQ(face.m_dwColor, 0x8000000Fu);

    for (QColor c : {QColor(1, 2, 3), QColor(200, 100, 50)}) {
        QPalette p = saved;
        p.setColor(QPalette::Button, c);
        QApplication::setPalette(p);
        // The object was built before either palette was set, so a colour resolved at parsing
        // would fail here.
        EXPECT_EQ(face.GetRGB(), RGB(c.red(), c.green(), c.blue()));
        EXPECT_EQ(face.GetRGB(), GetSysColor(COLOR_BTNFACE));
    }
    QApplication::setPalette(saved);
    EXPECT_EQ(CColorNames("#010203").GetRGB(), RGB(1, 2, 3));
}

} // namespace
