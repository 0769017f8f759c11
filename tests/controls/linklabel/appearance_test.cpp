// What attaching sets up, the colours of each state through the parent's reflected WM_CTLCOLOR, the
// background, the tooltip with the target, and the end of the label's window.

#include "label_fixture.h"

#include <QToolTip>

namespace label_test {
namespace {

// The default colours the tests expect for a label that sets none of its own. COLORREF keeps red
// in the lowest byte, so kLink has the value 0x00EE0000.
constexpr COLORREF kLink = RGB(0, 0, 238);
constexpr COLORREF kVisited = RGB(85, 26, 139);
constexpr COLORREF kHover = RGB(255, 0, 0);

using AppearanceTest = LabelTest;

// Covers the three starting points: with only a text, the text becomes the target; with both, each
// is kept; with only a target, the target becomes the text of the empty control.
TEST_F(AppearanceTest, AttachingTakesTargetAndTextFromEachOther)
{
    const struct
    {
        int id;
        const char* urlBefore; // SetUrl before the window exists, or nullptr
        const char* url;
        const char* text;
    } cases[] = {
        {IDC_MAIL, nullptr, kMailText, kMailText},
        {IDC_MAIL, kMailUrl, kMailUrl, kMailText},
        {IDC_EMPTY, kMailUrl, kMailUrl, kMailUrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The dialog's own m_lnkMail must not take IDC_MAIL, because the local label below
        // subclasses that control itself.
        Open([](CLabelDlg& dlg) { dlg.m_bAttach = FALSE; });
        {
            // The inner scope ends the label, and the window it subclassed, while the dialog is
            // still open; Close() then finds no attached label left.
            CTestLabel label;
            if (c.urlBefore)
                label.SetUrl(c.urlBefore);
            // Read before subclassing, so that the later comparison shows whether attaching
            // replaced the window's font.
            HFONT dialogFont = HFONT(::SendMessageA(Item(c.id), WM_GETFONT, 0, 0));
            ASSERT_TRUE(label.SubclassDlgItem(c.id, m_dlg.get()));
            EXPECT_TRUE(label.GetStyle() & SS_NOTIFY) << "clicks are reported";
            EXPECT_EQ(label.m_strUrl, c.url);
            CString text;
            label.GetWindowText(text);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(HFONT(::SendMessageA(Item(c.id), WM_GETFONT, 0, 0)), dialogFont)
                << "the window keeps the dialog's font";
            // The label builds two fonts of its own, so their descriptions are compared and not
            // their handles. Both have to match the dialog's face and height and may differ only
            // in the underline.
            LOGFONTA lfDialog{}, lfPlain{}, lfUnderlined{};
            ::GetObjectA(dialogFont, int(sizeof lfDialog), &lfDialog);
            label.m_fontPlain.GetLogFont(&lfPlain);
            label.m_fontUnderlined.GetLogFont(&lfUnderlined);
            EXPECT_STREQ(lfPlain.lfFaceName, lfDialog.lfFaceName);
            EXPECT_EQ(lfPlain.lfHeight, lfDialog.lfHeight);
            EXPECT_EQ(lfPlain.lfUnderline, 0);
            EXPECT_STREQ(lfUnderlined.lfFaceName, lfDialog.lfFaceName);
            EXPECT_EQ(lfUnderlined.lfHeight, lfDialog.lfHeight);
            EXPECT_NE(lfUnderlined.lfUnderline, 0);
            EXPECT_FALSE(label.m_bHot);
            EXPECT_FALSE(label.m_bVisited);
        }
        Close();
    }
}

// Covers a control that answers WM_GETFONT with 0: the label then has no window font to copy and
// takes the description of DEFAULT_GUI_FONT for both of its fonts.
TEST_F(AppearanceTest, ControlWithoutAFontCopiesTheStockGuiFont)
{
    Open();
    // Created directly and not from the dialog template, so nothing sends it WM_SETFONT. The id
    // 1099 lies outside the ids used by the dialog's controls.
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "No font", WS_CHILD | WS_VISIBLE, 10, 140, 100, 20,
                                  m_dlg->m_hWnd, HMENU(std::uintptr_t(1099)), nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_EQ(::SendMessageA(hwnd, WM_GETFONT, 0, 0), 0);
    {
        CTestLabel label;
        ASSERT_TRUE(label.SubclassWindow(hwnd));
        LOGFONTA lfStock{}, lfPlain{}, lfUnderlined{};
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), int(sizeof lfStock), &lfStock);
        label.m_fontPlain.GetLogFont(&lfPlain);
        label.m_fontUnderlined.GetLogFont(&lfUnderlined);
        EXPECT_STREQ(lfPlain.lfFaceName, lfStock.lfFaceName);
        EXPECT_EQ(lfPlain.lfHeight, lfStock.lfHeight);
        EXPECT_EQ(lfUnderlined.lfHeight, lfStock.lfHeight);
        EXPECT_NE(lfUnderlined.lfUnderline, 0);
    }
    EXPECT_FALSE(::IsWindow(hwnd)) << "the label's window goes with the label";
}

// One combination of the two state flags with the text colour it must give. Hot outranks visited:
// with both set the expected colour is kHover.
struct StateCase
{
    const char* name;
    bool bVisited;
    bool bHot;
    COLORREF crText;
};

class ColourTest : public LabelTest, public ::testing::WithParamInterface<StateCase>
{
};

// Checks the colour twice: first as the device context is set up for painting, then in the pixels
// that are really painted.
TEST_P(ColourTest, TextColourFollowsTheState)
{
    const StateCase& c = GetParam();
    Open();
    CTestLabel& label = m_dlg->m_lnkMail;
    label.SetVisited(c.bVisited);
    // The hot state is reached by moving the cursor, as a user would, and it arrives through the
    // event loop; hence the wait before any colour is read.
    if (c.bHot) {
        HoverMail();
        ASSERT_SOON(label.m_bHot);
    }

    // The parent's WM_CTLCOLORSTATIC reaches the label's own object.
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // The parent is sent the message a static control sends before it paints. A transparent mode
    // with the null brush means that the text is drawn without filling behind it, so the
    // background must come from the erase step.
    HBRUSH brush = HBRUSH(::SendMessageA(m_dlg->m_hWnd, WM_CTLCOLORSTATIC, WPARAM(hdc), LPARAM(Mail())));
    EXPECT_EQ(::GetTextColor(hdc), c.crText);
    EXPECT_EQ(::GetBkMode(hdc), TRANSPARENT);
    EXPECT_EQ(brush, HBRUSH(::GetStockObject(NULL_BRUSH)));
    ::DeleteDC(hdc);

    Repaint();
    COLORREF back = ::GetSysColor(COLOR_BTNFACE);
    // Tries all three colours and not just the expected one. For HotAndVisited, kHover must be
    // found while kLink and kVisited must not, so a leftover of the earlier state fails the test.
    for (COLORREF other : {kLink, kVisited, kHover})
        EXPECT_EQ(InkedIn(Mail(), back, other), other == c.crText) << std::hex << other;
}

// The last argument turns the name field into the test's suffix, as in
// TextColourFollowsTheState/Hot. GoogleTest accepts only letters, digits and underscores there,
// and the names must be unique.
INSTANTIATE_TEST_SUITE_P(States, ColourTest,
                         ::testing::Values(StateCase{"Link", false, false, kLink},
                                           StateCase{"Visited", true, false, kVisited},
                                           StateCase{"Hot", false, true, kHover},
                                           StateCase{"HotAndVisited", true, true, kHover}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppearanceTest, BackgroundIsErasedWithTheBackColour)
{
    // A back colour of 0xFFFFFFFF must come out as the dialog's face colour, while a real colour
    // such as yellow is shown as given.
    const struct
    {
        COLORREF crBack;
        COLORREF crShown;
    } cases[] = {{0xFFFFFFFF, ::GetSysColor(COLOR_BTNFACE)}, {RGB(255, 255, 0), RGB(255, 255, 0)}};
    for (const auto& c : cases) {
        Open([&](CLabelDlg& dlg) { dlg.m_lnkMail.m_crBack = c.crBack; });
        Repaint();
        CRect rc;
        ::GetClientRect(Mail(), &rc);
        // Counts the pixels that differ from the background, antialiased edges included. In a
        // label of 200 by 20 pixels, for example, 1 to 1999 of the 4000 may differ: none would
        // mean no text, half or more a background that was not erased.
        int inked = rc.Width() * rc.Height() - CountPixels(Mail(), c.crShown);
        EXPECT_GT(inked, 0) << "the text shows";
        EXPECT_LT(inked, rc.Width() * rc.Height() / 2) << "the rest is background";
        EXPECT_TRUE(InkedIn(Mail(), c.crShown, kLink));
        Close();
    }
}

TEST_F(AppearanceTest, TooltipShowsTheTargetAndFollowsSetUrl)
{
    Open([](CLabelDlg& dlg) { dlg.m_lnkMail.SetUrl(kMailUrl); });
    HoverMail();
    EXPECT_SOON(QToolTip::isVisible() && QToolTip::text() == kMailUrl);
    // The cursor stays on the label here, so the new target has to reach the existing tip without
    // another hover.
    m_dlg->m_lnkMail.SetUrl("mailto:other@example.org?subject=Orvane");
    EXPECT_SOON(QToolTip::text() == "mailto:other@example.org?subject=Orvane");
    LeaveMail();
}

// Regression: the tip showed on the first hover only, since nothing told it that the mouse had left.
TEST_F(AppearanceTest, TheTooltipShowsOnEveryHover)
{
    Open([](CLabelDlg& dlg) { dlg.m_lnkMail.SetUrl(kMailUrl); });
    for (int hover = 0; hover < 3; ++hover) {
        SCOPED_TRACE(hover);
        HoverMail();
        EXPECT_SOON(QToolTip::isVisible() && QToolTip::text() == kMailUrl);
        LeaveMail();
        // Waiting for the tip to go keeps the next round from passing on a tip that is still up
        // from this one.
        EXPECT_SOON(!QToolTip::isVisible());
    }
}

TEST_F(AppearanceTest, WithoutShowTipThereIsNoTooltip)
{
    Open();
    // The count with the tip enabled is the baseline. The same dialog with m_bShowTip off must own
    // exactly one window less.
    int withTip = win32::LiveUserCounts().windows;
    Close();
    Open([](CLabelDlg& dlg) { dlg.m_lnkMail.m_bShowTip = FALSE; });
    EXPECT_EQ(win32::LiveUserCounts().windows, withTip - 1) << "no tooltip window";
    m_dlg->m_lnkMail.SetUrl(kMailUrl); // no tip to update
    EXPECT_EQ(m_dlg->m_lnkMail.m_strUrl, kMailUrl);
}

TEST_F(AppearanceTest, DestroyWindowKillsTheHoverTimer)
{
    Open();
    // Taken before the hover, so the hot label must add exactly one timer and destroying the
    // window must bring the count back to this value.
    int timers = win32::LiveUserCounts().timers;
    HoverMail();
    ASSERT_SOON(m_dlg->m_lnkMail.m_bHot);
    EXPECT_EQ(win32::LiveUserCounts().timers, timers + 1);
    // Mail() reads the handle from the label object, so the handle is saved while the window still
    // exists.
    HWND hwnd = Mail();
    EXPECT_TRUE(m_dlg->m_lnkMail.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(win32::LiveUserCounts().timers, timers);
}

} // namespace
} // namespace label_test
