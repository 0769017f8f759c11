// The hot state: the hover colour and, per underline mode, the underline while the cursor is over
// the label, both gone within the 100 ms poll once it has left; the poll runs only while hot.

#include "label_fixture.h"

#include <QCursor>

namespace label_test {
namespace {

struct UnderlineCase
{
    const char* name;
    int nMode;
    bool bBeforeAttach; // the mode is set before the window exists
    bool bUnderlinedWhileHot;
    bool bUnderlinedAfter;
};

class HoverTest : public LabelTest, public ::testing::WithParamInterface<UnderlineCase>
{
};

TEST_P(HoverTest, UnderlineFollowsTheModeAndThePollEndsTheHotState)
{
    const UnderlineCase& c = GetParam();
    Open([&](CLabelDlg& dlg) {
        if (c.bBeforeAttach)
            dlg.m_lnkMail.SetUnderlineMode(c.nMode);
    });
    CTestLabel& label = m_dlg->m_lnkMail;
    if (!c.bBeforeAttach)
        label.SetUnderlineMode(c.nMode);
    EXPECT_EQ(label.m_nUnderlineMode, c.nMode);
    int timers = win32::LiveUserCounts().timers;

    HoverMail();
    ASSERT_SOON(label.m_bHot);
    EXPECT_EQ(WindowFont(Mail()).lfUnderline != 0, c.bUnderlinedWhileHot);
    EXPECT_EQ(win32::LiveUserCounts().timers, timers + 1) << "the hover poll runs";
    EXPECT_SOON(InkedIn(Mail(), ::GetSysColor(COLOR_BTNFACE), RGB(255, 0, 0)));

    LeaveMail();
    ASSERT_SOON(!label.m_bHot);
    EXPECT_EQ(WindowFont(Mail()).lfUnderline != 0, c.bUnderlinedAfter);
    EXPECT_EQ(win32::LiveUserCounts().timers, timers) << "the poll stops with the hot state";
    EXPECT_SOON(InkedIn(Mail(), ::GetSysColor(COLOR_BTNFACE), RGB(0, 0, 238)));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HoverTest,
    ::testing::Values(
        UnderlineCase{"Hover", CLinkLabel::UNDERLINE_HOVER, false, true, false},
        UnderlineCase{"Never", CLinkLabel::UNDERLINE_NEVER, false, false, false},
        UnderlineCase{"Always", CLinkLabel::UNDERLINE_ALWAYS, false, true, true},
        UnderlineCase{"NeverSetBeforeAttaching", CLinkLabel::UNDERLINE_NEVER, true, false, false},
        UnderlineCase{"AlwaysSetBeforeAttaching", CLinkLabel::UNDERLINE_ALWAYS, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Regression: WM_TIMER used to keep the last input event's message position, so a cursor that left
// every window was never seen by the poll.
TEST_F(LabelTest, LeavingTheWindowAltogetherEndsTheHotState)
{
    Open();
    HoverMail();
    ASSERT_SOON(m_dlg->m_lnkMail.m_bHot);
    // Far from every window: no window gets a move, only the poll can notice.
    QCursor::setPos(1000, 740);
    EXPECT_SOON(!m_dlg->m_lnkMail.m_bHot);
}

} // namespace
} // namespace label_test
