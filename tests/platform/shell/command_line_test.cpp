/*
 * Tests the splitting of a command line into arguments, the quoting of arguments back into one,
 * and the placing of a document in a registered command. The splitter doubles as the check on the
 * quoting side: quoted text goes into a line, is split again and must come back unchanged.
 * CutAtPlaceholder shortens a command in place and reports a PlaceholderCut, which
 * AppendDocumentArgument takes to decide how the document is joined on. The WinExec tests put a
 * recording backend in place of the real one, so they start no process.
 */
#include "command_line.h"
#include "win32/shell.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

using Argv = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheWindowsQuotingRules)
{
    // A leading blank ends an empty program name, so "  prog  a   b " gives "" first, while the
    // trailing blank adds nothing. Only blanks and quotes divide a line: shell signs such as ; &&
    // and | arrive as plain arguments.
    const struct
    {
        const char* line;
        Argv argv;
    } cases[] = {
        {"", {}},
        {"prog", {"prog"}},
        {"  prog  a   b ", {"", "prog", "a", "b"}},
        {"prog\ta", {"prog", "a"}},
        {"C:\\prog\\browser.exe -nohome  \"http://x/?a=1 b\"",
         {"C:\\prog\\browser.exe", "-nohome", "http://x/?a=1 b"}},
        {"\"C:\\Program Files\\b.exe\" x", {"C:\\Program Files\\b.exe", "x"}},
        {"\"a\\\"b\" c", {"a\\b c"}},        // the program name has no escapes: \ is plain, " ends
        {"p a\\\\b", {"p", "a\\\\b"}},       // backslashes not before a quote are plain
        {"p a\\\"b", {"p", "a\"b"}},         // \" is a quote
        {"p a\\\\\"b c\"", {"p", "a\\b c"}}, // \\" is a backslash, then quotes open
        {"p a\\\\\\\"b", {"p", "a\\\"b"}},   // \\\" is a backslash and a quote
        {"p \"\"", {"p", ""}},               // empty quoted argument
        {"p \"a\"\"b\"", {"p", "a\"b"}},     // a doubled quote inside quotes is a quote
        {"p \"a b", {"p", "a b"}},           // an unclosed quote runs to the end
        {"p a\"b c\"d", {"p", "ab cd"}},     // quotes inside an argument group
        {"p ; rm -rf / && `x` $(y) | z", {"p", ";", "rm", "-rf", "/", "&&", "`x`", "$(y)", "|", "z"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win32::SplitCommandLine(c.line), c.argv) << c.line;
    EXPECT_TRUE(win32::SplitCommandLine(nullptr).empty());
}

TEST(QuoteArgument, SplitsBackToTheSameArgument)
{
    // A trailing backslash is the hard case: written as "a b\" it would turn the closing quote
    // into a literal one, so it has to be doubled. The last entry holds bytes that are not valid
    // UTF-8 and must pass through unchanged.
    const char* arguments[] = {"plain",
                               "",
                               "a b",
                               "a\tb",
                               "a\"b",
                               "\"",
                               "\\",
                               "a\\",
                               "a\\\\",
                               "a b\\",
                               "a\\\"b",
                               "\\\\\"\"\\",
                               "http://x/y?q=\"1 2\"&r=\\",
                               "%1",
                               "\xff\xfe \x01"};
    for (const char* argument : arguments) {
        // The argument must not come first, as the program name knows no escapes. The word after
        // it proves that the quotes were closed: an open quote would run to the end and swallow "
        // last".
        std::string line = "prog " + win32::shell::QuoteArgument(argument) + " last";
        EXPECT_EQ(win32::SplitCommandLine(line.c_str()), (Argv{"prog", argument, "last"})) << line;
    }
}

TEST(AppendDocumentArgument, AddsExactlyOneArgumentOrRefuses)
{
    // The blank at the end of "web -x " is kept and another is added, hence two in the expected
    // line; the splitter takes both as one gap.
    const struct
    {
        const char* command;
        const char* document;
        const char* line; // nullptr: refused
    } cases[] = {
        {"web -x ", "http://example.org/a b", "web -x  \"http://example.org/a b\""},
        {"web", "C:\\docs\\", "web \"C:\\docs\\\\\""}, // the trailing backslash is doubled
        {"web", "a;b && $(c)", "web \"a;b && $(c)\""},
        {"web", "x\" --evil", nullptr}, // could close the quotes
        {"web", "--help", nullptr},     // would read as an option
        {"web \"open", "doc", nullptr}, // the command line ends inside quotes
    };
    for (const auto& c : cases) {
        std::string line;
        const bool bAppended = win32::AppendDocumentArgument(c.command, c.document, line);
        EXPECT_EQ(bAppended, c.line != nullptr) << c.command << " + " << c.document;
        // A refused case has a null line, which must not reach the string comparison below.
        if (bAppended && c.line) {
            EXPECT_EQ(line, c.line);
        }
    }
}

// Regression: the whole line was searched, program name included, "%%" was no escape, and
// "--x=%1" split into "--x=" and the document.
TEST(CutAtPlaceholder, LooksOnlyAfterTheProgramAndReadsFieldCodes)
{
    using Cut = win32::PlaceholderCut;
    // For "web 100%% "%1"" the doubled percent shrinks to one and the cut falls before the opening
    // quote, leaving "web 100% ". Text behind the placeholder is lost, so "web --x=%1 --y" ends as
    // "web --x=".
    const struct
    {
        const char* what;
        const char* line;
        const char* cutLine;
        // Argument means the placeholder stood alone, quoted or bare. InArgument means text
        // precedes it in the same argument, so the document has to follow without a blank.
        Cut cut;
    } cases[] = {
        {"quoted placeholder", "web -x \"%1\"", "web -x ", Cut::Argument},
        {"bare placeholder, the rest dropped", "web %1 -x", "web ", Cut::Argument},
        {"no placeholder", "web -x", "web -x", Cut::None},
        {"in the program name", "/x/bin/fake%1browser", "/x/bin/fake%1browser", Cut::None},
        {"in a quoted program name", "\"/opt/a %1/run\" \"%1\"", "\"/opt/a %1/run\" ", Cut::Argument},
        {"literal percent", "web 100%% \"%1\"", "web 100% ", Cut::Argument},
        {"escaped placeholder", "web %%1 \"%1\"", "web %1 ", Cut::Argument},
        {"percent in quotes", "web \"50%% off\" %1", "web \"50% off\" ", Cut::Argument},
        {"inside an argument", "web --x=%1 --y", "web --x=", Cut::InArgument},
        {"after a quoted argument", "web \"a b\" \"%1\"", "web \"a b\" ", Cut::Argument},
        {"inside quotes with more text", "web \"--url=%1\"", nullptr, Cut::Refused},
        {"inside quotes after a blank", "web \"a %1\"", nullptr, Cut::Refused},
    };
    for (const auto& c : cases) {
        // The cut edits its input, so each literal is copied to writable memory. strcpy checks no
        // length: a new case must stay below 520 characters.
        char buffer[520] = {};
        std::strcpy(buffer, c.line);
        EXPECT_EQ(win32::CutAtPlaceholder(buffer), c.cut) << c.what;
        if (c.cutLine) {
            EXPECT_STREQ(buffer, c.cutLine) << c.what;
        }
    }
}

TEST(AppendDocumentArgument, CompletesTheArgumentThatHeldThePlaceholder)
{
    using Cut = win32::PlaceholderCut;
    std::string line;
    ASSERT_TRUE(win32::AppendDocumentArgument("web --x=", "http://example.org/", Cut::InArgument, line));
    EXPECT_EQ(win32::SplitCommandLine(line.c_str()), (Argv{"web", "--x=http://example.org/"}));
    // A quote opened straight after "C:\dir\" would be read as an escaped one and the blank would
    // then split the argument, so the backslash already in the command needs care too.
    ASSERT_TRUE(win32::AppendDocumentArgument("web C:\\dir\\", "a b", Cut::InArgument, line));
    EXPECT_EQ(win32::SplitCommandLine(line.c_str()), (Argv{"web", "C:\\dir\\a b"}));
    // A refused cut makes the append fail, so a caller can pass the result on without testing it
    // first.
    EXPECT_FALSE(win32::AppendDocumentArgument("web", "http://example.org/", Cut::Refused, line));
}

TEST(QuoteProgramName, QuotesBlanksAndRefusesQuotes)
{
    EXPECT_EQ(win32::shell::QuoteProgramName("/usr/bin/x"), "/usr/bin/x");
    EXPECT_EQ(win32::shell::QuoteProgramName("/opt/my app/x"), "\"/opt/my app/x\"");
    // The program name has no escape for a quote, so there is no way to write this one.
    EXPECT_EQ(win32::shell::QuoteProgramName("a\"b"), std::nullopt);
    EXPECT_EQ(win32::shell::QuoteProgramName(""), std::nullopt);
}

// Records each start instead of running it, and checks on the way that the line and the argument
// vector handed over describe the same call.
class RecordingProcess : public win32::ProcessBackend
{
public:
    bool StartDetached(const std::string& line, const std::vector<std::string>& argv, int show) override
    {
        EXPECT_EQ(win32::SplitCommandLine(line.c_str()), argv);
        calls.push_back(argv);
        shows.push_back(show);
        return succeed;
    }
    std::vector<Argv> calls;
    std::vector<int> shows;
    // Set to false to play a start that fails; the call is recorded all the same.
    bool succeed = true;
};

class WinExecTest : public ::testing::Test
{
protected:
    void SetUp() override { win32::SetProcessBackend(&m_process); }
    // Takes the backend out before m_process is destroyed, so that no later call reaches a dead
    // object.
    void TearDown() override { win32::SetProcessBackend(nullptr); }
    RecordingProcess m_process;
};

TEST_F(WinExecTest, StartsTheSplitArgumentVector)
{
    // By the Win32 convention, WinExec reports success with a value above 31 and errors with
    // smaller ones.
    EXPECT_GT(WinExec("/usr/bin/browser --new  \"a b\" \"c\\\"d\"", 5), 31u);
    ASSERT_EQ(m_process.calls.size(), 1u);
    EXPECT_EQ(m_process.calls[0], (Argv{"/usr/bin/browser", "--new", "a b", "c\"d"}));
    EXPECT_EQ(m_process.shows[0], 5);
}

TEST_F(WinExecTest, FailuresAreFileNotFound)
{
    // All three lines have an empty program name, the last one because of its empty quotes, and
    // are turned down before the backend is asked.
    EXPECT_EQ(WinExec("", 5), UINT(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WinExec("   ", 5), UINT(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WinExec("\"\" x", 5), UINT(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(m_process.calls.empty());
    m_process.succeed = false;
    EXPECT_EQ(WinExec("prog", 5), UINT(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WinExec(nullptr, 5), UINT(ERROR_INVALID_PARAMETER));
}

} // namespace
