/*
 * Checks how OpenUrl reports its outcome, with shell, registry and program starts recorded. The
 * shell is asked first, and a result above 32 goes to the callback unchanged. A lower one leads to
 * the command registered for .htm files; if that can be built and run, its result is reported,
 * otherwise the shell's. A local wrapper with the same name turns the callback into a return
 * value, which works only while the shell answers at once. The test with late answers therefore
 * calls the global function directly.
 */
#include "controls/linklabel/open_url.h"

#include "support/recorded_desktop.h"
#include "win32/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// OpenUrl's result, which the recording shell lets it know at once.
UINT OpenUrl(LPCSTR pszUrl, int nShowCmd, BOOL bNewVerb)
{
    // The callback writes to these locals by reference, so it has to run before this function
    // returns. Tests that set settleLater must not go through this wrapper.
    UINT uResult = 0;
    bool answered = false;
    ::OpenUrl(pszUrl, nShowCmd, bNewVerb, [&](UINT u) {
        uResult = u;
        answered = true;
    });
    EXPECT_TRUE(answered) << "no answer before OpenUrl returned";
    return uResult;
}

class OpenUrlTest : public ::testing::Test
{
protected:
    // Gives each test a working opener, so the fallback succeeds unless a test breaks a part of
    // it.
    void SetUp() override { m_desktop.registry.SetHtmOpener("C:\\prog\\browser.exe -nohome \"%1\""); }
    test_support::RecordedDesktop m_desktop;
};

// An empty or null target reports 36, which is above 32 and so a success, whichever verb is asked
// for.
TEST_F(OpenUrlTest, EmptyTargetIsSuccessWithoutTheShell)
{
    EXPECT_EQ(OpenUrl("", SW_SHOW, FALSE), 36u);
    EXPECT_EQ(OpenUrl(nullptr, SW_SHOW, TRUE), 36u);
    EXPECT_TRUE(m_desktop.shell.requests.empty());
}

TEST_F(OpenUrlTest, ShellResultAboveThirtyTwoIsReturnedRaw)
{
    const struct
    {
        BOOL bNewVerb;
        const char* verb;
        // 33 is the lowest value that counts as success, so it marks the border of the range that
        // is passed through.
        int result;
    } cases[] = {{FALSE, "open", 42}, {TRUE, "new", 33}, {FALSE, "open", 1000}};
    for (const auto& c : cases) {
        m_desktop.shell.result = c.result;
        EXPECT_EQ(OpenUrl("mailto:info@example.org", SW_SHOW, c.bNewVerb), UINT(c.result));
        EXPECT_EQ(m_desktop.shell.requests.back().verb, c.verb);
        EXPECT_EQ(m_desktop.shell.requests.back().file, "mailto:info@example.org");
    }
    EXPECT_TRUE(m_desktop.process.starts.empty());
}

TEST_F(OpenUrlTest, FailedShellFallsBackToTheHtmOpenersOpenCommand)
{
    // The third target holds a quote, which would end the quoted argument early on the opener's
    // command line. It is refused and the shell's own result stands.
    const char* targets[] = {"mailto:info@example.org", "APP:WM_APP_COMMAND1", "\"APP:x"};
    for (BOOL bNewVerb : {FALSE, TRUE}) {
        for (const char* target : targets) {
            m_desktop.process.starts.clear();
            // The registered text is kept up to its quoted placeholder, including the blank before
            // it. Then a blank and the quoted target are added, which gives the two blanks after
            // -nohome.
            std::string expected = std::string("C:\\prog\\browser.exe -nohome  \"") + target + "\"";
            UINT result = OpenUrl(target, SW_SHOW, bNewVerb);
            if (std::strchr(target, '"')) {
                EXPECT_EQ(result, UINT(SE_ERR_NOASSOC)) << "a quote in the target is not run: " << target;
                EXPECT_TRUE(m_desktop.process.starts.empty());
                continue;
            }
            EXPECT_EQ(result, 33u) << target;
            ASSERT_EQ(m_desktop.process.starts.size(), 1u);
            EXPECT_EQ(m_desktop.process.starts[0].line, expected);
            EXPECT_EQ(m_desktop.process.starts[0].show, SW_SHOW);
        }
    }
}

TEST_F(OpenUrlTest, RegistryFailureReturnsTheShellsResult)
{
    // All of these are failures, including 0 and the upper limit 32. Each must come back as it is
    // when the registry offers no usable opener.
    const int shellResults[] = {SE_ERR_NOASSOC, SE_ERR_FNF, 0, 32};
    for (int shellResult : shellResults) {
        m_desktop.shell.result = shellResult;
        m_desktop.registry.values.erase(".htm");
        EXPECT_EQ(OpenUrl("http://example.org/", SW_SHOW, FALSE), UINT(shellResult));
        // Puts the class back so that the lookup gets past .htm and fails at the open command
        // instead.
        m_desktop.registry.values[".htm"] = "htmlfile";
        m_desktop.registry.values.erase("htmlfile\\shell\\open\\command");
        EXPECT_EQ(OpenUrl("http://example.org/", SW_SHOW, FALSE), UINT(shellResult));
        // The class name is limited to 259 characters, so 300 make the first lookup fail although
        // the value exists.
        m_desktop.registry.values[".htm"] = std::string(300, 'c');
        EXPECT_EQ(OpenUrl("http://example.org/", SW_SHOW, FALSE), UINT(shellResult)) << "value too long";
    }
    EXPECT_TRUE(m_desktop.process.starts.empty());
}

TEST_F(OpenUrlTest, WinExecResultIsReturnedUnchanged)
{
    // Once a command was tried, its own error is the result: ERROR_FILE_NOT_FOUND is reported here
    // and no longer the shell's code.
    m_desktop.process.succeed = false;
    EXPECT_EQ(OpenUrl("http://example.org/", SW_SHOW, FALSE), UINT(ERROR_FILE_NOT_FOUND));
    m_desktop.registry.SetHtmOpener("\"\" \"%1\"");
    EXPECT_EQ(OpenUrl("http://example.org/", SW_SHOW, FALSE), UINT(ERROR_FILE_NOT_FOUND))
        << "no program name";
}

TEST_F(OpenUrlTest, LongTargetAndOptionLikeTarget)
{
    // At 3019 characters the target is far longer than a registry value may be; that limit must
    // not cut the target.
    std::string target = "http://example.org/" + std::string(3000, 'p');
    EXPECT_EQ(OpenUrl(target.c_str(), SW_SHOW, FALSE), 33u);
    ASSERT_EQ(m_desktop.process.starts.size(), 1u);
    EXPECT_EQ(m_desktop.process.starts[0].argv.back(), target);
    // A target that starts with a dash could be read by the opener as an option. It is not run, so
    // the count below stays at 1.
    EXPECT_EQ(OpenUrl("-x", SW_SHOW, FALSE), UINT(SE_ERR_NOASSOC));
    EXPECT_EQ(m_desktop.process.starts.size(), 1u);
}

TEST_F(OpenUrlTest, AFailureTheOpenerFindsLaterRunsTheFallbackThen)
{
    // The requests settle in the order they were made. The first fails and its fallback reports
    // 33, the second reports its own 42, and the third fails with a quote in the target, so it
    // keeps SE_ERR_FNF.
    m_desktop.shell.settleLater = true;
    std::vector<UINT> results;
    auto note = [&](UINT u) { results.push_back(u); };
    ::OpenUrl("mailto:info@example.org", SW_SHOW, FALSE, note);
    ::OpenUrl("mailto:info@example.org", SW_SHOW, FALSE, note);
    ::OpenUrl("http://example.org/\"x", SW_SHOW, FALSE, note);
    EXPECT_TRUE(results.empty());
    m_desktop.shell.Settle(SE_ERR_NOASSOC);
    m_desktop.shell.Settle(42);
    m_desktop.shell.Settle(SE_ERR_FNF);
    EXPECT_EQ(results, (std::vector<UINT>{33, 42, UINT(SE_ERR_FNF)})) << "a quoted target is not run";
    ASSERT_EQ(m_desktop.process.starts.size(), 1u);
    EXPECT_EQ(m_desktop.process.starts[0].line, "C:\\prog\\browser.exe -nohome  \"mailto:info@example.org\"");
}

TEST(OpenUrlOnTheDesktopShell, NewVerbIsNoAssociationSoTheOpenerStarts)
{
    // Registry and program starts stay recorded after the shell backend is switched, so the
    // opener's command is noted and not run.
    test_support::RecordedDesktop desktop;
    win32::SetShellBackend(nullptr); // the desktop's: "new" fails there before anything is run
    desktop.registry.SetHtmOpener("/usr/bin/web --new-window \"%1\"");
    EXPECT_EQ(OpenUrl("http://example.org/", SW_SHOW, TRUE), 33u);
    ASSERT_EQ(desktop.process.starts.size(), 1u);
    EXPECT_EQ(desktop.process.starts[0].argv,
              (std::vector<std::string>{"/usr/bin/web", "--new-window", "http://example.org/"}));
}

} // namespace
