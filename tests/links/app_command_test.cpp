/*
 * Checks how a link target beginning with "app:" becomes a window message. SetAppCommands copies a
 * table of window, message, wParam and name; ActivateLink strips the prefix and optional quotes,
 * finds the name and sends that record's message with the caller's id as lParam. A recording
 * window stores what arrives in the list returned by Received, which the tests share, so each test
 * starts by clearing it. Targets with the prefix never go on to the shell, even when no command
 * matches.
 */
#include "links/link_handler.h"

#include "link_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr UINT WM_APP_COMMAND1 = WM_APP + 100;
constexpr UINT WM_APP_COMMAND2 = WM_APP + 101;

class AppCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        links_test::Received().clear();
        m_hWnd = links_test::CreateRecordingWindow();
        ASSERT_NE(m_hWnd, nullptr);
        // The wParam values differ, so a message sent from the wrong record shows up.
        const APP_COMMAND commands[] = {
            {m_hWnd, WM_APP_COMMAND1, 11, "WM_APP_COMMAND1"},
            {m_hWnd, WM_APP_COMMAND2, 22, "WM_APP_COMMAND2"},
        };
        m_handler.SetAppCommands(commands, 2);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp gave up for want of a window, and then the handle is null.
        if (IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
        EXPECT_TRUE(m_desktop.shell.requests.empty()) << "an app command never reaches the shell";
    }
    // Declared before the handler, so the recorders are in place before it is built and outlive
    // it.
    links_test::RecordedDesktop m_desktop;
    CLinkHandler m_handler;
    HWND m_hWnd = nullptr;
};

struct TargetCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* target;
    UINT sent; // 0: nothing is sent
};

class AppTargetTest : public AppCommandTest, public ::testing::WithParamInterface<TargetCase>
{
};

TEST_P(AppTargetTest, SendsItsCommandOrNothing)
{
    const TargetCase& c = GetParam();
    // The 2 is the caller's id and has to come back as lParam, while wParam is taken from the
    // matching record.
    BOOL result = m_handler.ActivateLink(c.target, SW_SHOW, 2);
    EXPECT_EQ(result, c.sent ? TRUE : FALSE);
    if (c.sent) {
        // Sent, not posted: it has arrived when ActivateLink returns.
        ASSERT_EQ(links_test::Received().size(), 1u);
        const links_test::ReceivedMessage& m = links_test::Received()[0];
        EXPECT_EQ(m.hWnd, m_hWnd);
        EXPECT_EQ(m.uMsg, c.sent);
        EXPECT_EQ(m.wParam, c.sent == WM_APP_COMMAND1 ? 11u : 22u);
        EXPECT_EQ(m.lParam, 2);
    } else {
        EXPECT_TRUE(links_test::Received().empty());
    }
}

// One quote at each end of the name is optional and the two need not pair up; what remains must
// match a whole name, ignoring ASCII case. APP:"WM_APP_COMMAND2 loses its quote and matches,
// whereas APP:WM_APP_COMMAND1"" keeps one of its two and matches nothing. Names that are only the
// start of an entry, or run on past it, fail as well.
INSTANTIATE_TEST_SUITE_P(
    Targets, AppTargetTest,
    ::testing::Values(TargetCase{"Lower", "app:WM_APP_COMMAND1", WM_APP_COMMAND1},
                      TargetCase{"UpperPrefixLowerName", "APP:wm_app_command1", WM_APP_COMMAND1},
                      TargetCase{"Quoted", "\"app:WM_APP_COMMAND1\"", WM_APP_COMMAND1},
                      TargetCase{"MixedCase", "aPp:Wm_App_Command2", WM_APP_COMMAND2},
                      TargetCase{"QuotedName", "APP:\"WM_APP_COMMAND2\"", WM_APP_COMMAND2},
                      TargetCase{"OpeningQuoteOnly", "APP:\"WM_APP_COMMAND2", WM_APP_COMMAND2},
                      TargetCase{"ClosingQuoteOnly", "APP:WM_APP_COMMAND2\"", WM_APP_COMMAND2},
                      TargetCase{"NoName", "APP:", 0}, TargetCase{"EmptyQuotedName", "APP:\"\"", 0},
                      TargetCase{"LoneQuote", "APP:\"", 0}, TargetCase{"QuotedPrefixOnly", "\"APP:", 0},
                      // Blanks are part of the name.
                      TargetCase{"LeadingBlank", "APP: WM_APP_COMMAND1", 0},
                      TargetCase{"TrailingBlank", "APP:WM_APP_COMMAND1 ", 0},
                      TargetCase{"Prefix", "APP:WM_APP_COMMAND", 0},
                      TargetCase{"Longer", "APP:WM_APP_COMMAND12", 0},
                      TargetCase{"TwoClosingQuotes", "APP:WM_APP_COMMAND1\"\"", 0},
                      TargetCase{"TwoOpeningQuotes", "APP:\"\"WM_APP_COMMAND1", 0},
                      TargetCase{"Unknown", "APP:WM_APP_COMMAND3", 0}, TargetCase{"Empty", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppCommandTest, NullTargetSendsNothing)
{
    EXPECT_FALSE(m_handler.ActivateLink(nullptr, SW_SHOW, 0));
    EXPECT_TRUE(links_test::Received().empty());
}

TEST_F(AppCommandTest, SendAppCommandTakesBareOrQuotedNames)
{
    // Takes the name without the "app:" prefix, and its second argument becomes lParam. The
    // refused calls use 9, which must not turn up among the messages.
    EXPECT_TRUE(m_handler.SendAppCommand("wm_app_command2", 7));
    EXPECT_TRUE(m_handler.SendAppCommand("\"WM_APP_COMMAND1\"", 8));
    EXPECT_FALSE(m_handler.SendAppCommand(nullptr, 9));
    EXPECT_FALSE(m_handler.SendAppCommand("", 9));
    ASSERT_EQ(links_test::Received().size(), 2u);
    EXPECT_EQ(links_test::Received()[0].lParam, 7);
    EXPECT_EQ(links_test::Received()[1].uMsg, WM_APP_COMMAND1);
}

TEST_F(AppCommandTest, NamesFoldInAsciiOnly)
{
    const APP_COMMAND commands[] = {{m_hWnd, WM_APP_COMMAND1, 11, "kiss"}};
    m_handler.SetAppCommands(commands, 1);
    EXPECT_TRUE(m_handler.ActivateLink("app:KISS", SW_SHOW, 0));
    // The Kelvin sign and long s fold to "k" and "s" in Unicode, but name no command here.
    EXPECT_FALSE(m_handler.ActivateLink("app:\xE2\x84\xAAi\xC5\xBF\xC5\xBF", SW_SHOW, 0));
    // Still the one message from KISS, so the second target sent nothing.
    EXPECT_EQ(links_test::Received().size(), 1u);
}

TEST_F(AppCommandTest, FirstEntryWhoseWindowStillExistsIsTaken)
{
    HWND hFirst = links_test::CreateRecordingWindow();
    HWND hSecond = links_test::CreateRecordingWindow();
    // The three names are equal apart from case, so only the order and the state of the windows
    // decide. The first call takes hFirst. Once that window is destroyed, the search passes over
    // it and the null handle and reaches hSecond with WM_APP + 7. With both gone the link fails.
    const APP_COMMAND commands[] = {
        {hFirst, WM_APP + 5, 1, "Same"},
        {nullptr, WM_APP + 6, 2, "same"},
        {hSecond, WM_APP + 7, 3, "SAME"},
    };
    m_handler.SetAppCommands(commands, 3);

    EXPECT_TRUE(m_handler.ActivateLink("app:same", SW_SHOW, 0));
    DestroyWindow(hFirst);
    EXPECT_TRUE(m_handler.ActivateLink("app:same", SW_SHOW, 0));
    DestroyWindow(hSecond);
    EXPECT_FALSE(m_handler.ActivateLink("app:same", SW_SHOW, 0));

    ASSERT_EQ(links_test::Received().size(), 2u);
    EXPECT_EQ(links_test::Received()[0].hWnd, hFirst);
    EXPECT_EQ(links_test::Received()[1].hWnd, hSecond);
    EXPECT_EQ(links_test::Received()[1].uMsg, WM_APP + 7u);
}

TEST_F(AppCommandTest, EntriesWithoutAUsableNameNeverMatch)
{
    const APP_COMMAND commands[] = {
        {m_hWnd, WM_APP + 5, 1, nullptr},
        {m_hWnd, WM_APP + 6, 2, ""},
    };
    m_handler.SetAppCommands(commands, 2);
    // The record stays in the table with its null name instead of being dropped, so the search has
    // to cope with it.
    EXPECT_EQ(m_handler.AppCommands()[0].pszName, nullptr);
    // These targets leave an empty name, which must not be taken as equal to the empty name in the
    // table. "(null)" is tried because some formatting functions print a null pointer that way.
    EXPECT_FALSE(m_handler.ActivateLink("APP:", SW_SHOW, 0));
    EXPECT_FALSE(m_handler.ActivateLink("APP:\"", SW_SHOW, 0));
    EXPECT_FALSE(m_handler.ActivateLink("APP:(null)", SW_SHOW, 0));
    EXPECT_TRUE(links_test::Received().empty());
}

TEST_F(AppCommandTest, TableIsACopyIndependentOfTheCallersRecords)
{
    std::string name = "Mine";
    auto* records = new APP_COMMAND[1]{{m_hWnd, WM_APP + 9, 4, name.c_str()}};
    m_handler.SetAppCommands(records, 1);
    EXPECT_NE(m_handler.AppCommands(), records);
    EXPECT_NE(m_handler.AppCommands()[0].pszName, name.c_str());

    // From here on the caller's data is spoiled in three ways: the record is overwritten, the
    // array freed and the name changed. The new name is as long as the old one, so it is written
    // into the same buffer, and a table that had kept the pointer would now answer to "xxxx".
    records[0] = APP_COMMAND{nullptr, 0, 0, "Other"};
    delete[] records;
    name.assign("Xxxx");

    EXPECT_TRUE(m_handler.ActivateLink("app:mine", SW_SHOW, 5));
    EXPECT_FALSE(m_handler.ActivateLink("app:other", SW_SHOW, 5));
    EXPECT_FALSE(m_handler.ActivateLink("app:xxxx", SW_SHOW, 5));
    ASSERT_EQ(links_test::Received().size(), 1u);
    EXPECT_EQ(links_test::Received()[0].uMsg, WM_APP + 9u);
    EXPECT_EQ(links_test::Received()[0].wParam, 4u);
}

TEST_F(AppCommandTest, NullOrNonPositiveCountLeavesAnEmptyTable)
{
    const APP_COMMAND commands[] = {{m_hWnd, WM_APP + 5, 1, "WM_APP_COMMAND1"}};
    const struct
    {
        const APP_COMMAND* records;
        int count;
    } cases[] = {{nullptr, 1}, {commands, 0}, {commands, -3}};
    for (const auto& c : cases) {
        // Filled with a valid entry first, so that the empty table afterwards proves the second
        // call removed the old records and did not merely ignore its arguments.
        m_handler.SetAppCommands(commands, 1);
        m_handler.SetAppCommands(c.records, c.count);
        EXPECT_EQ(m_handler.AppCommandCount(), 0);
        EXPECT_EQ(m_handler.AppCommands(), nullptr);
        EXPECT_FALSE(m_handler.ActivateLink("app:WM_APP_COMMAND1", SW_SHOW, 0));
    }
    EXPECT_TRUE(links_test::Received().empty());
}

} // namespace
