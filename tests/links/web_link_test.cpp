/*
 * Checks how CLinkHandler::ActivateLink opens a target, with shell, registry and program starts
 * recorded. The shell is tried first; if it fails, the class of .htm and then that class's open
 * command are read, and the command is started with the target as its last argument. The tests pin
 * down how this line is built, which targets and commands are refused, and the length limits of
 * the registry reads. With settleLater the shell's result comes after ActivateLink has returned,
 * and the fallback must then run from what was kept with the request.
 */
#include "links/link_handler.h"

#include "link_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Argv = std::vector<std::string>;

// The desktop is declared before the handler, so it is built first and outlives the handler.
class WebLinkTest : public ::testing::Test
{
protected:
    links_test::RecordedDesktop m_desktop;
    CLinkHandler m_handler;
};

TEST_F(WebLinkTest, ShellOpensTheTargetWhenItCan)
{
    m_desktop.shell.result = 42;
    // Web addresses, mail addresses and plain file names must all reach the shell unchanged, with
    // empty parameters and directory.
    const char* targets[] = {"http://example.org/", "mailto:info@example.org", "readme.txt",
                             "app-notes.html"};
    for (const char* target : targets) {
        EXPECT_TRUE(m_handler.ActivateLink(target, SW_SHOW, 0)) << target;
        const win32::ShellRequest& request = m_desktop.shell.requests.back();
        EXPECT_EQ(request.verb, "open");
        EXPECT_EQ(request.file, target);
        EXPECT_EQ(request.parameters, "");
        EXPECT_EQ(request.directory, "");
        EXPECT_EQ(request.show, SW_SHOW);
    }
    // The opener is looked up only after a failure, so a target the shell opened must leave no
    // registry access behind.
    EXPECT_TRUE(m_desktop.registry.paths.empty());
    EXPECT_TRUE(m_desktop.process.starts.empty());
}

TEST_F(WebLinkTest, FallbackRunsTheHtmOpenerWithTheTargetAsItsLastArgument)
{
    // Several rows keep a pointer into this string, so it must live as long as the table.
    const std::string T = "http://example.org/a?b=1&c=2";
    const struct
    {
        const char* registered;
        const char* target;
        // The exact command line. The text before the placeholder is kept, what follows it is
        // dropped, and the target is added in quotes after a blank. So "browser.exe %1 -x" gives
        // two blanks before the target, while "browser.exe" without a placeholder gives one.
        std::string line;
        // The same line split into arguments, which proves that the quoting holds: the target must
        // be one argument, or the end of one as in --url=%1, with its blanks and backslashes as
        // given.
        Argv argv;
    } cases[] = {
        {"C:\\prog\\browser.exe -nohome \"%1\"",
         T.c_str(),
         "C:\\prog\\browser.exe -nohome  \"" + T + "\"",
         {"C:\\prog\\browser.exe", "-nohome", T}},
        {"browser.exe %1 -x", T.c_str(), "browser.exe  \"" + T + "\"", {"browser.exe", T}},
        {"browser.exe", T.c_str(), "browser.exe \"" + T + "\"", {"browser.exe", T}},
        {"/usr/bin/web --new \"%1\" --after",
         T.c_str(),
         "/usr/bin/web --new  \"" + T + "\"",
         {"/usr/bin/web", "--new", T}},
        {"\"/opt/my web/run\" \"%1\"",
         "doc.html",
         "\"/opt/my web/run\"  \"doc.html\"",
         {"/opt/my web/run", "doc.html"}},
        // What a shell would read as commands stays inside the one argument.
        {"web \"%1\"",
         "x;rm -rf ~ && $(id) `id` | y",
         "web  \"x;rm -rf ~ && $(id) `id` | y\"",
         {"web", "x;rm -rf ~ && $(id) `id` | y"}},
        // Trailing backslashes are doubled so that they do not escape the closing quote.
        {"web \"%1\"", "C:\\docs\\", "web  \"C:\\docs\\\\\"", {"web", "C:\\docs\\"}},
        {"web \"%1\"", "a\\\\", "web  \"a\\\\\\\\\"", {"web", "a\\\\"}},
        // The placeholder is looked for after the program only, with "%%" a literal percent.
        {"/x/bin/fake%1browser", "doc.html", "/x/bin/fake%1browser \"doc.html\"", {"/x/bin/fake%1browser", "doc.html"}},
        {"web 100%% %%1 \"%1\"", "doc.html", "web 100% %1  \"doc.html\"", {"web", "100%", "%1", "doc.html"}},
        // A placeholder inside an argument: the target completes that argument.
        {"web --url=%1 --after", T.c_str(), "web --url=\"" + T + "\"", {"web", "--url=" + T}},
    };
    for (const auto& c : cases) {
        m_desktop.registry.SetHtmOpener(c.registered);
        // Cleared for each row so that starts[0] is this row's program. Shell requests and
        // registry paths are left to add up for the checks after the loop.
        m_desktop.process.starts.clear();
        EXPECT_TRUE(m_handler.ActivateLink(c.target, SW_SHOWNORMAL, 0)) << c.registered;
        ASSERT_EQ(m_desktop.process.starts.size(), 1u) << c.registered;
        EXPECT_EQ(m_desktop.process.starts[0].line, c.line);
        EXPECT_EQ(m_desktop.process.starts[0].argv, c.argv);
        EXPECT_EQ(m_desktop.process.starts[0].show, SW_SHOWNORMAL);
    }
    EXPECT_EQ(m_desktop.shell.requests.size(), std::size(cases)) << "the shell is asked first every time";
    // The first key read is .htm, whose value names the class; the last is the open command under
    // that class.
    EXPECT_EQ(m_desktop.registry.paths[0], ".htm");
    EXPECT_EQ(m_desktop.registry.paths.back(), "htmlfile\\shell\\open\\command");
}

TEST_F(WebLinkTest, FallbackFailuresStartNothing)
{
    // The rows stop at different stages: a missing or overlong registry value, then a target with
    // a quote or a leading dash, then a command whose placeholder lies inside quotes that are
    // still open, as in web "--url=%1".
    const struct
    {
        const char* what;
        std::optional<std::string> htmClass;
        std::optional<std::string> command;
        const char* target;
    } cases[] = {
        {"no .htm class", std::nullopt, std::nullopt, "http://example.org/"},
        {"no open command", "htmlfile", std::nullopt, "http://example.org/"},
        {"class name too long", std::string(260, 'c'), "web \"%1\"", "http://example.org/"},
        {"command too long", "htmlfile", "web " + std::string(300, 'x') + " \"%1\"", "http://example.org/"},
        {"quote in the target", "htmlfile", "web \"%1\"", "http://example.org/\" --evil"},
        {"lone quote", "htmlfile", "web \"%1\"", "\""},
        {"option-like target", "htmlfile", "web \"%1\"", "--remote-control=x"},
        {"command ends inside quotes", "htmlfile", "web \"--url=%1\"", "a b"},
        {"placeholder inside quotes with a blank", "htmlfile", "web \"see %1\"", "x"},
    };
    for (const auto& c : cases) {
        // Empties the registry, so a row without a class or command cannot find the one an earlier
        // row stored.
        m_desktop.registry.values.clear();
        if (c.htmClass)
            m_desktop.registry.values[".htm"] = *c.htmClass;
        if (c.command)
            m_desktop.registry.values[c.htmClass.value_or("") + "\\shell\\open\\command"] = *c.command;
        EXPECT_FALSE(m_handler.ActivateLink(c.target, SW_SHOW, 0)) << c.what;
    }
    EXPECT_TRUE(m_desktop.process.starts.empty());

    // The opener and the target are usable this time, so the failed program start alone must make
    // ActivateLink return false.
    m_desktop.registry.SetHtmOpener("web \"%1\"");
    m_desktop.process.succeed = false;
    EXPECT_FALSE(m_handler.ActivateLink("http://example.org/", SW_SHOW, 0)) << "WinExec failed";
}

TEST_F(WebLinkTest, LongTargetIsCarriedWholeInAGrowingLine)
{
    // The command has 255 characters and fits the limit for a registry value. With the target of
    // 5020 characters the finished line is many times longer, so the line cannot be bound by that
    // limit.
    m_desktop.registry.SetHtmOpener(std::string(250, 'w') + " \"%1\"");
    std::string target = "http://example.org/?" + std::string(5000, 'q');
    EXPECT_TRUE(m_handler.ActivateLink(target.c_str(), SW_SHOW, 0));
    ASSERT_EQ(m_desktop.process.starts.size(), 1u);
    EXPECT_EQ(m_desktop.process.starts[0].argv.back(), target);
    // Two arguments, the program and the target, show that the long target was not split.
    EXPECT_EQ(m_desktop.process.starts[0].argv.size(), 2u);
}

TEST_F(WebLinkTest, RegistryClassOf259CharactersStillFindsItsCommand)
{
    // The longest class name that is accepted. With the 19 characters of \shell\open\command the
    // key path grows to 278, so the path needs more room than the name itself.
    std::string htmClass(259, 'c');
    m_desktop.registry.values[".htm"] = htmClass;
    // 255 characters and " %1" make 258, just inside the limit. The expected line has two blanks,
    // one from the command and one added before the target.
    m_desktop.registry.values[htmClass + "\\shell\\open\\command"] = std::string(255, 'w') + " %1";
    EXPECT_TRUE(m_handler.ActivateLink("x", SW_SHOW, 0));
    ASSERT_EQ(m_desktop.process.starts.size(), 1u);
    EXPECT_EQ(m_desktop.process.starts[0].line, std::string(255, 'w') + "  \"x\"");
}

// The output buffer of ReadRegistryDefault with guard bytes behind it.
struct GuardedOutput
{
    // Holds 259 characters and the terminating null, which is why 259 succeeds below and 260 gives
    // ERROR_MORE_DATA.
    char szOut[260];
    // Both members are char arrays, so the guard begins directly behind the buffer and the first
    // byte written too far changes it.
    char guard[64];
};

TEST_F(WebLinkTest, ReadRegistryDefaultNeverOverflowsAndEmptiesTheOutputOnFailure)
{
    const struct
    {
        std::size_t length;
        LONG result;
    } cases[] = {{0, ERROR_SUCCESS}, {259, ERROR_SUCCESS}, {260, ERROR_MORE_DATA}, {4000, ERROR_MORE_DATA}};
    for (const auto& c : cases) {
        m_desktop.registry.values["k"] = std::string(c.length, 'v');
        GuardedOutput out;
        // Fills the buffer and the guard with a visible character. An empty result can then come
        // only from the call having written a null, and any change to the guard shows.
        std::memset(&out, '#', sizeof out);
        EXPECT_EQ(CLinkHandler::ReadRegistryDefault(HKEY_CLASSES_ROOT, "k", out.szOut), c.result) << c.length;
        // A value that is too long gives an empty string and not its first 259 characters, so a
        // shortened command can't be taken for a whole one.
        EXPECT_EQ(std::string(out.szOut), c.result == ERROR_SUCCESS ? std::string(c.length, 'v') : "");
        EXPECT_EQ(std::string(out.guard, sizeof out.guard), std::string(sizeof out.guard, '#'));
    }
    GuardedOutput out;
    // Filled again because a missing key must also empty the output, although there is no value to
    // copy.
    std::memset(&out, '#', sizeof out);
    EXPECT_EQ(CLinkHandler::ReadRegistryDefault(HKEY_CLASSES_ROOT, "missing", out.szOut),
              ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(out.szOut, "");
    // Counted after successful, overlong and missing reads together, so a handle left open by one
    // of them would show here.
    EXPECT_EQ(win32::LiveKeyCount(), 0) << "the key is closed on every path";
}

} // namespace

namespace {

// The desktop's opener gives its verdict only after ActivateLink has returned.
TEST_F(WebLinkTest, AnOpenerThatFailsLaterStartsTheFallbackThen)
{
    m_desktop.registry.SetHtmOpener("web \"%1\"");
    m_desktop.shell.settleLater = true;
    // True means only that the request was accepted; whether the target opens is not known yet.
    EXPECT_TRUE(m_handler.ActivateLink("http://example.org/a", SW_SHOW, 0)) << "the opener runs";
    EXPECT_TRUE(m_handler.ActivateLink("http://example.org/b", SW_SHOWNORMAL, 0));
    EXPECT_TRUE(m_desktop.process.starts.empty()) << "nothing is known yet";

    // Settles the older request, so the fallback must start with the target ending in a and with
    // its SW_SHOW, not with the values of the second call.
    m_desktop.shell.Settle(SE_ERR_NOASSOC);
    ASSERT_EQ(m_desktop.process.starts.size(), 1u);
    EXPECT_EQ(m_desktop.process.starts[0].argv, (Argv{"web", "http://example.org/a"}));
    EXPECT_EQ(m_desktop.process.starts[0].show, SW_SHOW);

    m_desktop.shell.Settle(42);
    EXPECT_EQ(m_desktop.process.starts.size(), 1u) << "an opener that opened needs no fallback";
}

// The request outlives both the handler and the caller's string, so the fallback needs its own
// copy of the target and must not use the handler.
TEST(WebLinkAfterItsHandler, TheFallbackStillRunsWhenTheHandlerIsGone)
{
    links_test::RecordedDesktop desktop;
    desktop.registry.SetHtmOpener("web \"%1\"");
    desktop.shell.settleLater = true;
    {
        CLinkHandler handler;
        // A string local to this block, so the pointer passed to ActivateLink is no longer valid
        // when the shell settles.
        std::string target = "http://example.org/c";
        handler.ActivateLink(target.c_str(), SW_SHOW, 0);
    }
    // The failure arrives after the block has ended; the program must still start with the
    // complete target.
    desktop.shell.Settle(SE_ERR_FNF);
    ASSERT_EQ(desktop.process.starts.size(), 1u);
    EXPECT_EQ(desktop.process.starts[0].argv, (Argv{"web", "http://example.org/c"}));
}

} // namespace
