// A click: the target opened through the shell, the visited state taken from the result (with a
// beep and a reset when the open fails), and WM_WAYVEL_CLICKED only when the parent asked for it.

#include "label_fixture.h"

namespace t = orvane::testing;

namespace label_test {
namespace {

using ClickTest = LabelTest;

// The clicks run in table order on one label, because each result must replace the state left by
// the one before. Results above 32 count as opened: 33 marks the label visited, 32 clears the mark
// and beeps.
TEST_F(ClickTest, VisitedFollowsEachClicksResultAndAFailureBeeps)
{
    const struct
    {
        int shellResult;
        bool bVisited;
        // A running total and not the beeps of this click, since the recorder is not cleared
        // between rows: the third click succeeds and the total stays at 1.
        size_t beeps;
    } clicks[] = {
        {42, true, 0},   {SE_ERR_NOASSOC, false, 1}, // a failure clears the earlier visit
        {33, true, 1},   {32, false, 2},
        {-5, false, 3}, // a negative code is a failure, not a large success
        {1000, true, 3},
    };
    Open([](CLabelDlg& dlg) { dlg.m_lnkMail.SetUrl(kMailUrl); });
    CTestLabel& label = m_dlg->m_lnkMail;
    COLORREF back = ::GetSysColor(COLOR_BTNFACE);
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.shellResult);
        m_desktop.shell.result = c.shellResult;
        // Requests pile up over the loop too, so one more than before proves that this click asked
        // the shell exactly once.
        size_t before = m_desktop.shell.requests.size();
        t::Click(Mail(), t::CenterOf(Mail()));
        ASSERT_EQ(m_desktop.shell.requests.size(), before + 1);
        const win32::ShellRequest& r = m_desktop.shell.requests.back();
        EXPECT_EQ(r.verb, "open");
        EXPECT_EQ(r.file, kMailUrl);
        EXPECT_EQ(r.show, SW_SHOW);
        EXPECT_EQ(bool(label.m_bVisited), c.bVisited);
        EXPECT_FALSE(label.m_bHot);
        // An ASSERT, so that a missing beep ends the test before back() is called on an empty
        // list.
        ASSERT_EQ(Beeps().size(), c.beeps);
        if (c.beeps) {
            EXPECT_EQ(Beeps().back(), MB_ICONEXCLAMATION);
        }
        Repaint();
        EXPECT_TRUE(InkedIn(Mail(), back, c.bVisited ? RGB(85, 26, 139) : RGB(0, 0, 238)));
    }
    // A failed open falls back to the program registered for .htm files. None is registered here,
    // so the failing clicks must start no program and keep their failure.
    EXPECT_TRUE(m_desktop.process.starts.empty()) << "no .htm opener is known";
    EXPECT_EQ(m_dlg->m_nParentStnClicked, 0) << "the label takes its own click";
}

// Regression: an opener that started counted as opened, though it ended finding nothing to open the
// target with; the label turned visited without a beep.
TEST_F(ClickTest, AnOpenersLaterVerdictDecidesVisitedOrBeep)
{
    Open([](CLabelDlg& dlg) { dlg.m_lnkMail.SetUrl(kMailUrl); });
    CTestLabel& label = m_dlg->m_lnkMail;
    COLORREF back = ::GetSysColor(COLOR_BTNFACE);
    // From here on the shell holds each request in unsettled until Settle() supplies its result,
    // which separates the click from its outcome.
    m_desktop.shell.settleLater = true;

    t::Click(Mail(), t::CenterOf(Mail()));
    ASSERT_EQ(m_desktop.shell.unsettled.size(), 1u);
    EXPECT_FALSE(label.m_bVisited) << "not before the opener has shown that it opened the target";
    m_desktop.shell.Settle(SE_ERR_NOASSOC);
    EXPECT_FALSE(label.m_bVisited);
    ASSERT_EQ(Beeps().size(), 1u);
    EXPECT_EQ(Beeps().back(), MB_ICONEXCLAMATION);
    Repaint();
    EXPECT_TRUE(InkedIn(Mail(), back, RGB(0, 0, 238))) << "it keeps the link colour";

    // The same label is clicked again after the failure: a success must still turn it visited, and
    // the beep count must stay at 1.
    t::Click(Mail(), t::CenterOf(Mail()));
    m_desktop.shell.Settle(42);
    EXPECT_TRUE(label.m_bVisited);
    EXPECT_EQ(Beeps().size(), 1u);
    Repaint();
    EXPECT_TRUE(InkedIn(Mail(), back, RGB(85, 26, 139)));
}

// Two requests are still open when the dialog and its label are destroyed. Their results must not
// reach the dead label, and the failing one must not beep.
TEST_F(ClickTest, AVerdictAfterTheLabelIsGoneIsDropped)
{
    Open([](CLabelDlg& dlg) { dlg.m_lnkMail.SetUrl(kMailUrl); });
    m_desktop.shell.settleLater = true;
    t::Click(Mail(), t::CenterOf(Mail()));
    t::Click(Mail(), t::CenterOf(Mail()));
    Close();
    m_desktop.shell.Settle(SE_ERR_NOASSOC);
    m_desktop.shell.Settle(42);
    EXPECT_TRUE(Beeps().empty());
}

TEST_F(ClickTest, OpenOnClickAndVerbChoice)
{
    // Covers all four combinations. The verb matters only when m_bOpenOnClick is set; without it
    // the shell gets no request for either value of m_bNewVerb.
    const struct
    {
        BOOL bOpenOnClick;
        BOOL bNewVerb;
        const char* verb; // nullptr: the shell is not asked
    } cases[] = {{TRUE, FALSE, "open"}, {TRUE, TRUE, "new"}, {FALSE, FALSE, nullptr}, {FALSE, TRUE, nullptr}};
    for (const auto& c : cases) {
        // Gives each row its own number, for example 3 for TRUE, TRUE and 1 for FALSE, TRUE.
        SCOPED_TRACE(c.bOpenOnClick * 2 + c.bNewVerb);
        // The recorder lives as long as the test while each row opens a new dialog, so the
        // requests of the earlier row have to go.
        m_desktop.shell.requests.clear();
        Open([&](CLabelDlg& dlg) {
            dlg.m_lnkMail.m_bOpenOnClick = c.bOpenOnClick;
            dlg.m_lnkMail.m_bNewVerb = c.bNewVerb;
        });
        t::Click(Mail(), t::CenterOf(Mail()));
        if (c.verb) {
            ASSERT_EQ(m_desktop.shell.requests.size(), 1u);
            EXPECT_EQ(m_desktop.shell.requests[0].verb, c.verb);
        } else {
            EXPECT_TRUE(m_desktop.shell.requests.empty());
        }
        EXPECT_TRUE(m_dlg->m_lnkMail.m_bVisited) << "a click that opens nothing counts as a success";
        Close();
    }
}

TEST_F(ClickTest, ClickedMessageOnlyWhenAsked)
{
    for (BOOL bSendClicked : {FALSE, TRUE}) {
        SCOPED_TRACE(bSendClicked);
        // Pairs the message with a failing open, which shows that the parent is told of the click
        // and not of its success.
        m_desktop.shell.result = bSendClicked ? SE_ERR_NOASSOC : 42; // sent whatever the result
        Open([&](CLabelDlg& dlg) { dlg.m_lnkMail.m_bSendClicked = bSendClicked; });
        t::Click(Mail(), t::CenterOf(Mail()));
        t::Click(Mail(), t::CenterOf(Mail()));
        if (bSendClicked) {
            // Each click sends its own message, with the control's id in wParam and nothing in
            // lParam.
            ASSERT_EQ(m_dlg->m_clicked.size(), 2u);
            EXPECT_EQ(m_dlg->m_clicked[0].wParam, WPARAM(IDC_MAIL));
            EXPECT_EQ(m_dlg->m_clicked[0].lParam, 0);
        } else {
            EXPECT_TRUE(m_dlg->m_clicked.empty());
        }
        EXPECT_EQ(m_dlg->m_nParentStnClicked, 0);
        Close();
    }
}

TEST_F(ClickTest, ClickedMessageIsRegisteredByName)
{
    // RegisterWindowMessage hands out numbers from 0xC000 to 0xFFFF and returns 0 on failure, so
    // this also catches a failed registration.
    EXPECT_GE(g_uMsgLinkClicked, 0xC000u);
    // Registering the same name again yields the same number, which is how a parent can recognise
    // the message without sharing the variable.
    EXPECT_EQ(g_uMsgLinkClicked, ::RegisterWindowMessageA("wm_wayvel_clicked"));
}

} // namespace
} // namespace label_test
