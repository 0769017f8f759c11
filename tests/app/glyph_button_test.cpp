// The glyph button: the point-size rule, its defaults when attached, one caption byte, and one
// font per button however often the glyph changes.

#include "app/glyph_button.h"

#include "support/ui_testing.h"

#include <gtest/gtest.h>

namespace t = orvane::testing;

namespace {

struct PointCase
{
    int nPointSize;
    int nLogPixelsY;
    int nWant;
};

// Returns just the button. Its popup parent is not stored anywhere, so TearDown reaches it through
// GetParent and destroys both windows with one call.
HWND CreateButtonHost()
{
    HWND hParent = ::CreateWindowExA(0, "#32770", "host", WS_POPUP | WS_VISIBLE, 10, 10, 120, 60, nullptr,
                                     nullptr, nullptr, nullptr);
    return ::CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 4, 4, 30, 30, hParent,
                             HMENU(std::uintptr_t(1013)), nullptr, nullptr);
}

class GlyphButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxWinInit();
        m_hButton = CreateButtonHost();
        ASSERT_NE(m_hButton, nullptr);
    }
    void TearDown() override
    {
        // The wrapper is a member and outlives the window, so it is detached before the window is
        // destroyed. A test that never attached it has a null m_hWnd and skips this.
        if (m_button.m_hWnd)
            m_button.UnsubclassWindow();
        ::DestroyWindow(::GetParent(m_hButton));
        t::FlushDeferredDeletes();
    }
    std::string Caption() const
    {
        char sz[8] = {};
        ::GetWindowTextA(m_hButton, sz, int(sizeof sz));
        return sz;
    }

    HWND m_hButton = nullptr;
    CGlyphButton m_button;
};

} // namespace

TEST(GlyphButtonHeight, PointSizesBecomeNegativeHeightsRoundedAtTheResolution)
{
    // A point is 1/72 inch, so the height is minus points times resolution over 72, rounded to
    // nearest: 10 at 96 gives 13.33 and so -13, 10 at 120 gives 16.67 and so -17. The sign follows
    // the input, hence 13 for -10.
    const PointCase cases[] = {
        {10, 96, -13}, {16, 96, -21}, {10, 120, -17}, {16, 120, -27}, {8, 96, -11}, {0, 96, 0}, {-10, 96, 13},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(CGlyphButton::PointSizeToHeight(c.nPointSize, c.nLogPixelsY), c.nWant)
            << c.nPointSize << " pt at " << c.nLogPixelsY;
    EXPECT_EQ(CGlyphButton::PointSizeToHeight(10), -13) << "the test screen has 96 pixels per inch";
}

TEST_F(GlyphButtonTest, AttachingGivesTheDefaultGlyphInItsOwnFont)
{
    EXPECT_EQ(m_button.m_font.GetSafeHandle(), nullptr) << "no font before a window";
    ASSERT_TRUE(m_button.SubclassWindow(m_hButton));
    EXPECT_STREQ(m_button.m_lf.lfFaceName, "WingDings");
    EXPECT_EQ(m_button.m_lf.lfHeight, -30);
    EXPECT_EQ(m_button.m_lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(Caption(), "\xB4");
    ASSERT_NE(m_button.m_font.GetSafeHandle(), nullptr);
    EXPECT_EQ(HGDIOBJ(::SendMessageA(m_hButton, WM_GETFONT, 0, 0)), m_button.m_font.GetSafeHandle());
}

TEST_F(GlyphButtonTest, SetGlyphReplacesTheOneFontAndShowsTheLowByte)
{
    ASSERT_TRUE(m_button.SubclassWindow(m_hButton));
    // Taken after attaching, so it already includes the button's default font. A SetGlyph that
    // kept the old font beside the new one would raise it.
    const int nObjects = win32::LiveGdiCounts().objects;
    // A zero height lets the point size decide, so 0 and 10 give -13, while a nonzero height such
    // as 18 or -9 is used as it is. The caption takes the low byte of the character: 0x12B shows
    // 0x2B, a plus sign, and 0 gives an empty caption.
    const struct
    {
        int nHeight, nPointSize, nChar;
        const char* pszFace;
        LONG lWantHeight;
        const char* pszWantCaption;
    } cases[] = {
        {0, 10, '+', "Arial", -13, "+"},
        {0, 16, '-', "Arial", -21, "-"},
        {18, 0, 0x12B, "Arial", 18, "+"},
        {-9, 0, 'x', nullptr, -9, "x"},
        {0, 0, 0, "A face name that is far longer than the thirty-one bytes of the field", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWantCaption);
        // Cleared in each round, so the 5 expected below has to come from this call and not from
        // an earlier one.
        m_button.m_lf.lfQuality = 0;
        m_button.SetGlyph(c.nHeight, c.nPointSize, FW_BOLD, c.pszFace, c.nChar);
        EXPECT_EQ(m_button.m_lf.lfHeight, c.lWantHeight);
        EXPECT_EQ(m_button.m_lf.lfWeight, FW_BOLD);
        EXPECT_EQ(m_button.m_lf.lfQuality, 5) << "always ClearType quality";
        EXPECT_EQ(m_button.m_lf.lfCharSet, DEFAULT_CHARSET);
        // The field holds 31 characters and a terminator. The long name is cut to fit, and a null
        // face gives an empty name.
        EXPECT_EQ(m_button.m_lf.lfFaceName[LF_FACESIZE - 1], 0);
        EXPECT_EQ(std::string(m_button.m_lf.lfFaceName),
                  c.pszFace ? std::string(c.pszFace).substr(0, 31) : "");
        EXPECT_EQ(Caption(), c.pszWantCaption);
        // The member keeps the full value, 0x12B in the third case, although the caption shows
        // just its low byte.
        EXPECT_EQ(m_button.m_nChar, c.nChar);
        EXPECT_EQ(win32::LiveGdiCounts().objects, nObjects) << "exactly one font per button";
        EXPECT_EQ(HGDIOBJ(::SendMessageA(m_hButton, WM_GETFONT, 0, 0)), m_button.m_font.GetSafeHandle());
    }
}
