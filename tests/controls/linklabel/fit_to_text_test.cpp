// Fitting the window to its text: the arithmetic for each alignment, with the odd-pixel rule of
// the centred cases, and real labels in the test dialog keeping their edge or centre.

#include "label_fixture.h"

#include "controls/linklabel/fit_window_rect.h"

#include <cstdlib>

namespace label_test {
namespace {

// fitted is the size the window should take. rcExpected can still be one pixel larger where a
// centred axis has an odd difference to share out.
struct FitCase
{
    const char* name;
    RECT rcWindow;
    SIZE fitted;
    DWORD dwStyle;
    RECT rcExpected;
};

class FitWindowRectTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitWindowRectTest, KeepsTheEdgeOrCentreOfTheAlignment)
{
    const FitCase& c = GetParam();
    CRect rc = orvane::linklabel::FitWindowRect(c.rcWindow, c.fitted, c.dwStyle);
    EXPECT_EQ(rc, CRect(c.rcExpected)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
}

// A window 100 x 13 at (10, 20).
constexpr RECT kWindow{10, 20, 110, 33};

// Half the difference, rounded down, is taken from both sides. From 100 to 61 the difference is 39
// and the half 19, so 10..110 becomes 29..91, 62 wide. From 100 to 121 it is -21 and -11, giving
// -1..121, 122 wide. SS_CENTERIMAGE applies the same rule to the height; without it the top edge
// stays.
INSTANTIATE_TEST_SUITE_P(
    Alignments, FitWindowRectTest,
    ::testing::Values(
        FitCase{"LeftShrinks", kWindow, {60, 15}, SS_LEFT, {10, 20, 70, 35}},
        FitCase{"LeftGrows", kWindow, {130, 9}, SS_LEFT, {10, 20, 140, 29}},
        FitCase{"RightKeepsItsRightEdge", kWindow, {60, 15}, SS_RIGHT, {50, 20, 110, 35}},
        FitCase{"RightGrowsToTheLeft", kWindow, {130, 13}, SS_RIGHT, {-20, 20, 110, 33}},
        FitCase{"CentredEvenShrink", kWindow, {60, 13}, SS_CENTER, {30, 20, 90, 33}},
        FitCase{"CentredEvenGrow", kWindow, {120, 13}, SS_CENTER, {0, 20, 120, 33}},
        // An odd difference leaves the window one pixel larger than the text, never smaller.
        FitCase{"CentredOddShrinkIsOnePixelLarger", kWindow, {61, 13}, SS_CENTER, {29, 20, 91, 33}},
        FitCase{"CentredOddGrowIsOnePixelLarger", kWindow, {121, 13}, SS_CENTER, {-1, 20, 121, 33}},
        FitCase{"CentreImageEvenShrink", kWindow, {100, 9}, SS_CENTERIMAGE, {10, 22, 110, 31}},
        FitCase{
            "CentreImageOddShrinkIsOnePixelTaller", kWindow, {100, 10}, SS_CENTERIMAGE, {10, 21, 110, 32}},
        FitCase{"CentreImageOddGrowIsOnePixelTaller", kWindow, {100, 16}, SS_CENTERIMAGE, {10, 18, 110, 35}},
        FitCase{"CentredBothWays", kWindow, {61, 16}, SS_CENTER | SS_CENTERIMAGE, {29, 18, 91, 35}},
        FitCase{"RightAndCentreImage", kWindow, {60, 10}, SS_RIGHT | SS_CENTERIMAGE, {50, 21, 110, 32}},
        FitCase{"SameSizeStays", kWindow, {100, 13}, SS_CENTER | SS_CENTERIMAGE, {10, 20, 110, 33}}),
    [](const auto& info) { return std::string(info.param.name); });

using FitToTextTest = LabelTest;

// The text's size in the dialog's font, underlined: what the label must fit.
CSize UnderlinedTextSize(HWND hwnd)
{
    // Taken from the parent dialog and not from the control, so the measure is the same before and
    // after a label is attached.
    LOGFONTA lf{};
    ::GetObjectA(HGDIOBJ(::SendMessageA(::GetParent(hwnd), WM_GETFONT, 0, 0)), int(sizeof lf), &lf);
    lf.lfUnderline = TRUE;
    HFONT font = ::CreateFontIndirectA(&lf);
    HDC hdc = ::GetDC(hwnd);
    // The old font goes back into the DC before the new one is deleted, because a font must not be
    // deleted while selected.
    HGDIOBJ old = ::SelectObject(hdc, font);
    char text[256] = {};
    int n = ::GetWindowTextA(hwnd, text, int(sizeof text));
    SIZE size{};
    ::GetTextExtentPoint32A(hdc, text, n, &size);
    ::SelectObject(hdc, old);
    ::ReleaseDC(hwnd, hdc);
    ::DeleteObject(font);
    return size;
}

// Checks the arithmetic on live controls: the text is measured independently, then attaching a
// label must resize the control around the edge or centre its style keeps.
TEST_F(FitToTextTest, RealLabelsFitTheirTextInTheUnderlinedFont)
{
    enum Keeps
    {
        Left,
        Right,
        Centre
    };
    const struct
    {
        int id;
        Keeps horizontally;
        bool bVerticalCentre;
    } cases[] = {
        {IDC_LEFT, Left, false}, {IDC_CENTER, Centre, false}, {IDC_RIGHT, Right, false},
        {IDC_MAIL, Left, true},  {IDC_BORDER, Left, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Open([](CLabelDlg& dlg) { dlg.m_bAttach = FALSE; });
        HWND hwnd = Item(c.id);
        CRect before = RectInParent(hwnd);
        CRect client;
        ::GetClientRect(hwnd, &client);
        // What the borders add around the client area. The label must fit text plus frame, so it
        // is measured before attaching changes the window.
        CSize frame(before.Width() - client.Width(), before.Height() - client.Height());
        CSize text = UnderlinedTextSize(hwnd);
        ASSERT_GT(text.cx, 0);
        int w = text.cx + frame.cx, h = text.cy + frame.cy;
        {
            CTestLabel label;
            ASSERT_TRUE(label.SubclassDlgItem(c.id, m_dlg.get()));
            CRect after = RectInParent(hwnd);
            switch (c.horizontally) {
            case Left:
                EXPECT_EQ(after.left, before.left);
                EXPECT_EQ(after.Width(), w);
                break;
            case Right:
                EXPECT_EQ(after.right, before.right);
                EXPECT_EQ(after.Width(), w);
                break;
            case Centre:
                // The sum of both edges is twice the centre, so a tolerance of 1 allows a shift of
                // half a pixel and avoids fractions.
                EXPECT_LE(std::abs((after.left + after.right) - (before.left + before.right)), 1);
                EXPECT_EQ(after.Width(), w + (before.Width() - w) % 2);
                break;
            }
            if (c.bVerticalCentre) {
                EXPECT_LE(std::abs((after.top + after.bottom) - (before.top + before.bottom)), 1);
                // An odd difference leaves one pixel extra: a height of 13 fitted to 10 differs by
                // 3 and ends at 11. The absolute value makes this hold for growing as well as
                // shrinking.
                EXPECT_EQ(after.Height(), h + std::abs(before.Height() - h) % 2);
            } else {
                EXPECT_EQ(after.top, before.top);
                EXPECT_EQ(after.Height(), h);
            }
        }
        Close();
    }
}

// A new text refits the window at once and keeps the left edge. A null text is ignored: both the
// old text and the fitted rectangle stay.
TEST_F(FitToTextTest, SetLinkTextRefitsAndNullChangesNothing)
{
    Open();
    CTestLabel& label = m_dlg->m_lnkMail;
    CRect before = RectInParent(Mail());
    label.SetLinkText("Mail");
    CRect shorter = RectInParent(Mail());
    EXPECT_EQ(shorter.left, before.left);
    EXPECT_LT(shorter.Width(), before.Width());
    // The helper reads the window's present text, so it now measures the new one. No frame is
    // added, so the mail label's width is that of its text alone.
    EXPECT_EQ(shorter.Width(), UnderlinedTextSize(Mail()).cx);
    label.SetLinkText(nullptr);
    CString text;
    label.GetWindowText(text);
    EXPECT_EQ(text, "Mail");
    EXPECT_EQ(RectInParent(Mail()), shorter);
}

} // namespace
} // namespace label_test
