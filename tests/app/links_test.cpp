// The links in the output frames: hover in one frame only with the hand cursor, app links giving
// their messages with the frame as lParam, web links going to the shell, clicks elsewhere doing
// nothing, and the colour check of the pickers.

#include "main_dlg_fixture.h"

#include "controls/colorpicker/color_messages.h"
#include "controls/colorpicker/color_popup.h"
#include "res/sample_texts.h"

using namespace app_test;
namespace t = orvane::testing;

namespace {

// The right and bottom of a RECT lie just outside it, so the plain differences are the width and
// height that copy takes.
QImage Area(const QImage& surface, const RECT& r)
{
    return surface.copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

TEST_F(MainDlgTest, HoverUnderlinesTheLinkOfThatFrameOnlyWithTheHandCursor)
{
    // This point lies on no link, so the surface copied next is the look without hover that later
    // images are compared with.
    MoveTo(QPoint(4, 4));
    const QImage before = Surface();
    for (int nHot = 0; nHot < 3; ++nHot) {
        SCOPED_TRACE(nHot);
        MoveTo(LinkCentre(nHot));
        const QImage now = Surface();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dlg.m_aDrawParams[i].m_bLinkHot != FALSE, i == nHot) << i;
            // Equality is expected exactly for the frames that are not hot. With nHot at 1 this
            // also proves that frame 0 lost the underline of the round before.
            EXPECT_EQ(Area(now, dlg.m_aDrawParams[i].m_rect) == Area(before, dlg.m_aDrawParams[i].m_rect),
                      i != nHot)
                << "only frame " << nHot << " is redrawn, in the hover look";
        }
        // What changed is a line under the link: its underline.
        const RECT& rl = dlg.m_aDrawParams[nHot].m_rectLink;
        // Grows into the bounding box of all differing pixels. QRect::right() is the last column
        // inside, while rl.right is the first one outside, hence the strict comparison below.
        QRect changed;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != before.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_GE(changed.left(), rl.left);
        EXPECT_LT(changed.right(), rl.right);
        // For a link 80 pixels wide the changed box has to be wider than 60, which a few stray
        // pixels would not reach.
        EXPECT_GT(changed.width(), (rl.right - rl.left) * 3 / 4);
        EXPECT_LE(changed.height(), 2);
        EXPECT_GT(changed.top(), (rl.top + rl.bottom) / 2) << "below the middle of the link";
        EXPECT_EQ(ShownCursor(), Qt::PointingHandCursor);
        // A second move over the same link redraws nothing.
        MoveTo(LinkCentre(nHot) + QPoint(1, 0));
        EXPECT_EQ(Surface(), now);
    }
    MoveTo(QPoint(4, 4));
    for (const MARKUP_DRAW_PARAMS& p : dlg.m_aDrawParams)
        EXPECT_FALSE(p.m_bLinkHot);
    EXPECT_EQ(Surface(), before) << "moving off removes the underline";
    EXPECT_EQ(ShownCursor(), Qt::ArrowCursor);
}

namespace {

// The radio button picks the sample text, and the frame says which of its three renderings is
// clicked and so which lParam the message shows.
struct AppLinkCase
{
    int nRadioID;
    int nFrame;
    const char* pszWant;
};

} // namespace

TEST_F(MainDlgTest, ClickOnAnAppLinkShowsItsMessageWithTheFrameAsLParam)
{
    const AppLinkCase cases[] = {
        {IDC_APP_LINK1, 0, "Got WM_APP_COMMAND_1        \n\nwParam=123    lParam=0"},
        {IDC_APP_LINK1, 1, "Got WM_APP_COMMAND_1        \n\nwParam=123    lParam=1"},
        {IDC_APP_LINK2, 2, "Got WM_APP_COMMAND_2        \n\nwParam=456    lParam=2"},
        {IDC_APP_LINK2, 0, "Got WM_APP_COMMAND_2        \n\nwParam=456    lParam=0"},
    };
    for (const AppLinkCase& c : cases) {
        SCOPED_TRACE(c.pszWant);
        t::ClickControl(dlg.m_hWnd, c.nRadioID);
        // Painting fills in the link rectangles, so the new text has to be drawn before LinkCentre
        // can give a point on its link.
        Repaint();
        MoveTo(LinkCentre(c.nFrame));
        // The watcher is set up before the click because the message box is modal: the click may
        // not return until something closes the box.
        auto seen = t::CloseNextMessageBox();
        t::Click(dlg.m_hWnd, LinkCentre(c.nFrame));
        ASSERT_TRUE(seen->seen);
        EXPECT_EQ(seen->text.toStdString(), c.pszWant);
        EXPECT_EQ(seen->caption.toStdString(), AfxGetAppName());
        MoveTo(QPoint(4, 4));
    }
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(MainDlgTest, OnlyTheReleaseCountsAndClicksBesideLinksDoNothing)
{
    t::ClickControl(dlg.m_hWnd, IDC_APP_LINK1);
    Repaint();
    auto seen = t::CloseNextMessageBox();
    const RECT& r = dlg.m_aDrawParams[1].m_rectLink;
    // The last two points lie just outside the link, two pixels left of its left edge and one past
    // its exclusive right edge, so a hit area that is slightly too wide fails here.
    for (QPoint at : {QPoint(4, 4), QPoint(r.left - 2, (r.top + r.bottom) / 2), QPoint(r.right + 1, r.top)}) {
        MoveTo(at);
        t::Click(dlg.m_hWnd, at);
    }
    // Gives a late message box time to appear before its absence is checked. The watcher has not
    // fired by then, so the second half of the test uses it again.
    QTest::qWait(30);
    EXPECT_FALSE(seen->seen) << "no click beside a link activates anything";

    MoveTo(QPoint(4, 4));
    // The press lands on empty ground and just the release on the link of frame 1. The lParam of 1
    // shows that the place of the release decides.
    t::Press(dlg.m_hWnd, QPoint(4, 4));
    MoveTo(LinkCentre(1));
    t::Release(dlg.m_hWnd, LinkCentre(1));
    ASSERT_TRUE(t::WaitFor([&] { return seen->seen; }));
    EXPECT_EQ(seen->text.toStdString(), "Got WM_APP_COMMAND_1        \n\nwParam=123    lParam=1");
}

TEST_F(MainDlgTest, WebLinkGoesToTheShellShown)
{
    MoveTo(LinkCentre(2));
    t::Click(dlg.m_hWnd, LinkCentre(2));
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, "open");
    EXPECT_EQ(shell.requests[0].file, dlg.m_aDrawParams[2].m_pszUrl);
    EXPECT_NE(shell.requests[0].file.find("/wiki/Nymph"), std::string::npos);
    EXPECT_EQ(shell.requests[0].show, SW_SHOW);
    EXPECT_EQ(t::OpenMessageBox(), nullptr);
}

namespace {

QPoint CellCentre(int nRow, int nCol)
{
    // Cells are 18 pixels apart after a 2-pixel edge, and 9 more reach the middle: row 0, column 0
    // gives (11, 11), and row 1, column 2 gives (47, 29).
    return QPoint(2 + 18 * nCol + 9, 2 + 18 * nRow + 9);
}

// Opens the picker's palette and clicks one of its cells.
void ChooseCell(HWND hDlg, int nPickerID, int nRow, int nCol)
{
    t::ClickControl(hDlg, nPickerID);
    // The open palette holds the mouse capture, which is how its window is found without asking
    // the picker. The cast then checks that the capture really belongs to a palette.
    HWND hPopup = ::GetCapture();
    ASSERT_NE(dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(hPopup)), nullptr);
    t::MoveInWindow(hPopup, CellCentre(nRow, nCol));
    t::Click(hPopup, CellCentre(nRow, nCol));
    // A failed assertion here ends just this helper; the calling test carries on.
    ASSERT_FALSE(::IsWindow(hPopup));
}

} // namespace

TEST_F(MainDlgTest, EqualColorsWarnOnceAndTheSameColorAgainIsNotChecked)
{
    // One watcher spans both choices: it has to stay idle through the first and catch the warning
    // of the second. Choosing the same cell in both pickers makes the colours equal without naming
    // a colour.
    auto seen = t::CloseNextMessageBox();
    ChooseCell(dlg.m_hWnd, IDC_TEXT_COLOR, 0, 0);
    QTest::qWait(30);
    EXPECT_FALSE(seen->seen) << "different colours: no warning";
    const COLORREF crChosen = dlg.m_btnTextColor.GetColor();
    EXPECT_EQ(dlg.m_crText, crChosen);
    Repaint();

    ChooseCell(dlg.m_hWnd, IDC_BACK_COLOR, 0, 0);
    ASSERT_TRUE(t::WaitFor([&] { return seen->seen; }));
    EXPECT_EQ(seen->text.toStdString(),
              "The text and background colors are identical.\r\nThe text will not be readable.");
    EXPECT_EQ(dlg.m_btnBackColor.GetColor(), crChosen) << "the picker keeps the colour";
    Repaint();
    EXPECT_EQ(dlg.m_aDrawParams[0].m_crBackground, crChosen) << "and the next paint draws with it";

    // The check itself leaves the members alone when it warns.
    dlg.m_crBackground = RGB(1, 2, 3);
    // The marker colour set just before would be overwritten if the handler stored the new one.
    // SendMessageA returns after the box has closed, so the result needs no waiting.
    auto direct = t::CloseNextMessageBox();
    ::SendMessageA(dlg.m_hWnd, UWM_COLOR_CHANGE, crChosen, IDC_BACK_COLOR);
    EXPECT_TRUE(direct->seen);
    EXPECT_EQ(dlg.m_crBackground, RGB(1, 2, 3));
    EXPECT_EQ(dlg.m_crText, crChosen);

    auto again = t::CloseNextMessageBox();
    ChooseCell(dlg.m_hWnd, IDC_BACK_COLOR, 0, 0);
    QTest::qWait(50);
    EXPECT_FALSE(again->seen) << "accepting the colour the picker has sends no change";
    if (!again->seen)
        AfxMessageBox("done"); // for the watcher, which would otherwise wait for a later box
}
