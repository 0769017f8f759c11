/*
 * Exercises opening files and starting programs on the desktop, from the request given to a shell
 * backend down to the child process. Some tests override the step that starts the opener, to see
 * which target reaches it. Others put a fake xdg-open script first on PATH and run it as a real
 * child, with marker files in a temporary folder keeping test and script in step. Tests that need
 * a child's end or a late verdict wait with QTest::qWaitFor, which keeps the Qt event loop
 * running. The environment and the shell backend belong to the whole process, so a test that
 * changes one has to put it back for the next.
 */
#include "desktop_shell.h"
#include "process_spawn.h"
#include "win32/shell.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// The desktop shell with the opener recorded instead of run.
class RecordedOpenerShell : public win32::shell::DesktopShell
{
public:
    // When false, StartOpener answers nothing, which stands for an opener that could not be
    // started.
    bool starts = true;
    // Holds the target as StartOpener receives it, after Execute has had its chance to change it:
    // "--help" arrives as "./--help".
    std::vector<std::string> targets;
    std::vector<std::string> directories;

protected:
    // Notes the call before looking at starts, so a start that is refused is recorded as well. On
    // success the caller gets the pid of a real child.
    std::optional<pid_t> StartOpener(const std::string& target, const std::string& directory) override
    {
        targets.push_back(target);
        directories.push_back(directory);
        // A program that ends well stands in for the opener.
        return starts ? win32::shell::Spawn({"true"}, "") : std::nullopt;
    }
};

// Fills in what these tests do not vary: an empty directory and the show value 5, which is
// SW_SHOW.
int Execute(win32::ShellBackend& shell, const char* verb, const char* file, const char* parameters = "")
{
    return shell.Execute(win32::ShellRequest{verb, file, parameters, "", 5});
}

// Targets with blanks, quotes, shell syntax and bytes that are not valid UTF-8 must arrive
// unchanged and in one piece. Splitting, quoting or re-encoding on the way would make the recorded
// target differ.
TEST(DesktopShell, OpenHandsTheTargetToTheOpenerAsOneArgument)
{
    RecordedOpenerShell shell;
    const char* targets[] = {"http://example.org/a b?c=\"d\"&e=$(f)", "mailto:info@example.org", "readme.txt",
                             "; rm -rf ~ #", "\xff\xfe"};
    for (const char* target : targets) {
        EXPECT_GT(Execute(shell, "open", target), 32) << target;
        EXPECT_EQ(shell.targets.back(), target);
    }
    EXPECT_GT(Execute(shell, "", "x"), 32) << "no verb is open";
    EXPECT_GT(Execute(shell, "OPEN", "x"), 32);
}

// The opener would take a leading dash for an option. "./" in front names the same file in the
// current directory and starts with a dot.
TEST(DesktopShell, LeadingDashIsARelativeFileNotAnOption)
{
    RecordedOpenerShell shell;
    Execute(shell, "open", "--help");
    EXPECT_EQ(shell.targets.back(), "./--help");
}

// A verb other than open, or open with parameters, gives SE_ERR_NOASSOC, while an empty file name
// gives SE_ERR_FNF. These are decided before StartOpener, so no target may have been recorded.
TEST(DesktopShell, WhatTheDesktopCannotDoIsNoAssociation)
{
    RecordedOpenerShell shell;
    EXPECT_EQ(Execute(shell, "new", "http://example.org/"), SE_ERR_NOASSOC);
    EXPECT_EQ(Execute(shell, "print", "a.txt"), SE_ERR_NOASSOC);
    EXPECT_EQ(Execute(shell, "open", "prog", "-x"), SE_ERR_NOASSOC);
    EXPECT_EQ(Execute(shell, "open", ""), SE_ERR_FNF);
    EXPECT_TRUE(shell.targets.empty());
}

TEST(DesktopShell, AnOpenerThatStartsHasOpenedOneThatCannotIsNoAssociation)
{
    RecordedOpenerShell shell;
    EXPECT_EQ(Execute(shell, "open", "x"), 42);
    shell.starts = false;
    EXPECT_EQ(Execute(shell, "open", "x"), SE_ERR_NOASSOC) << "so the caller's fallback runs";
}

// A stand-in for the desktop's opener, first on PATH: it notes its target, then waits for the test
// to let it go and ends with the status xdg-open gives when nothing handles the target.
class FakeOpener : public ::testing::Test
{
protected:
    // Writes the script into the temporary folder and puts that folder in front of PATH, so a
    // lookup of xdg-open finds the fake before an installed one.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        std::string script = m_dir.path().toStdString() + "/xdg-open";
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_TRUE(f);
        // With "ends" as target the script exits with 4 at once. Otherwise it writes its target to
        // the file target, polls for the file go, and then exits with the target itself if that is
        // a single digit, else with 4. The doubled percent sign leaves a plain %s for the shell's
        // printf; the two single ones take the folder.
        std::fprintf(
            f,
            "#!/bin/sh\n[ \"$1\" = ends ] && exit 4\nprintf %%s \"$1\" > '%s/target'\n"
            "while [ ! -e '%s/go' ]; do sleep 0.02; done\ncase \"$1\" in [0-9]) exit \"$1\";; esac\nexit 4\n",
            Dir().c_str(), Dir().c_str());
        // Closing writes out the buffered text, and it must come before the first run: Linux can
        // refuse to execute a file that is still open for writing.
        std::fclose(f);
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // Kept as a copy, since the text getenv points to may change with the setenv below.
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (Dir() + ":" + m_path).c_str(), 1);
    }
    void TearDown() override
    {
        // Covers tests that never let the script go themselves; creating the file a second time
        // does no harm.
        LetGo();
        setenv("PATH", m_path.c_str(), 1);
    }
    std::string Dir() const { return m_dir.path().toStdString(); }
    // Opening for writing creates an empty file, which is enough because the script tests only
    // whether it exists.
    void LetGo() const { std::fclose(std::fopen((Dir() + "/go").c_str(), "w")); }

    // Children of this process that run (or ran and are not yet reaped) the fake opener.
    static int OpenerChildren()
    {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::FILE* f = std::fopen((entry.path() / "stat").c_str(), "r");
            // Some entries of /proc are not processes, and a process may end between being listed
            // and being opened.
            if (!f)
                continue;
            int pid = 0, ppid = 0;
            char comm[64] = {}, state = 0;
            // A stat line such as "123 (xdg-open) S 45" gives pid 123, state S and parent 45. A
            // script started through its #! line carries the script's name here, not the name of
            // sh. A zombie keeps its entry until its parent reaps it, so it is counted too.
            if (std::fscanf(f, "%d (%63[^)]) %c %d", &pid, comm, &state, &ppid) == 4 && ppid == getpid() &&
                std::string(comm) == "xdg-open")
                ++n;
            std::fclose(f);
        }
        return n;
    }

    QTemporaryDir m_dir;
    std::string m_path;
};

TEST_F(FakeOpener, ShellExecuteReturnsOnceTheOpenerRunsAndTheOpenerIsReapedWhenItEnds)
{
    HINSTANCE result = ShellExecuteA(nullptr, "open", "http://example.org/a", nullptr, nullptr, 5);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(result), 42)
        << "started is opened, also when the opener ends unhappily later";
    // Without the file go the script cannot have ended, so the 42 above was given without knowing
    // an exit status.
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/go"));
    EXPECT_EQ(OpenerChildren(), 1) << "the opener still runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(Dir() + "/target"); }, 5000));
    LetGo();
    // The count falls to 0 only when the child has been reaped, not merely when it has ended.
    EXPECT_TRUE(QTest::qWaitFor([] { return OpenerChildren() == 0; }, 5000)) << "a zombie is left";
}

// Regression: the call waited for the opener's exit status, holding up the caller's window.
TEST_F(FakeOpener, AnOpenerThatEndsUnhappilyHasStillOpened)
{
    HINSTANCE result = ShellExecuteA(nullptr, "open", "ends", nullptr, nullptr, 5);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(result), 42);
    EXPECT_TRUE(QTest::qWaitFor([] { return OpenerChildren() == 0; }, 5000)) << "a zombie is left";
}

TEST_F(FakeOpener, AnOpenerThatCannotStartIsNoAssociation)
{
    // TearDown puts the saved PATH back.
    setenv("PATH", "/nonexistent", 1);
    HINSTANCE result = ShellExecuteA(nullptr, "open", "http://example.org/a", nullptr, nullptr, 5);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(result), SE_ERR_NOASSOC);
}

// The opener's verdict, as ShellExecuteThen hands it over: nothing before the call returns while the
// opener runs, then the result its exit status (or its still running) means.
struct Verdict
{
    // Empty as long as the callback has not run.
    std::optional<int> result;
    // True if the callback ran inside the call to ExecuteThen, false if it came later.
    bool beforeReturn = false;
};

// Shared: the verdict may come after OpenThen has returned.
std::shared_ptr<Verdict> OpenThen(win32::ShellBackend& shell, const char* file)
{
    auto v = std::make_shared<Verdict>();
    auto returned = std::make_shared<bool>(false);
    // The callback owns copies of both pointers, so the verdict and the flag stay alive for a late
    // call even if the test has dropped its own.
    shell.ExecuteThen(win32::ShellRequest{"open", file, "", "", 5}, [v, returned](int result) {
        v->result = result;
        v->beforeReturn = !*returned;
    });
    *returned = true;
    return v;
}

// Regression: an opener that started counted as opened, also when it then ended with xdg-open's
// "no program for this target" (3) or "the action failed" (4).
TEST_F(FakeOpener, AnOpenerThatEndsUnhappilyIsAFailureToldFromTheEventLoop)
{
    // The target doubles as the script's exit status: "3" makes it end with 3. Statuses 3 and 4
    // must become SE_ERR_NOASSOC, 2 becomes SE_ERR_FNF and 0 becomes 42.
    const struct
    {
        const char* status;
        int result;
    } cases[] = {{"3", SE_ERR_NOASSOC}, {"4", SE_ERR_NOASSOC}, {"2", SE_ERR_FNF}, {"0", 42}};
    win32::shell::DesktopShell shell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Files from the round before would upset this one: an old go lets the script end at once,
        // and an old target ends the wait below before the new script has written.
        std::remove((Dir() + "/go").c_str());
        std::remove((Dir() + "/target").c_str());
        Verdict v;
        bool returned = false;
        shell.ExecuteThen(win32::ShellRequest{"open", c.status, "", "", 5}, [&](int result) {
            v.result = result;
            v.beforeReturn = !returned;
        });
        returned = true;
        EXPECT_FALSE(v.result) << "the call waited for the opener";
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(Dir() + "/target"); }, 5000));
        EXPECT_EQ(OpenerChildren(), 1);
        LetGo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.result.has_value(); }, 5000));
        EXPECT_FALSE(v.beforeReturn);
        EXPECT_EQ(*v.result, c.result);
        // Checked without waiting: by the time the verdict is handed over, the child must already
        // be reaped.
        EXPECT_EQ(OpenerChildren(), 0) << "a zombie is left";
    }
}

TEST_F(FakeOpener, AnOpenerStillRunningAfterTheWaitHasOpened)
{
    // The argument limits how long the shell waits for an exit status. 300 ms keeps the test short
    // and lies well within the 5000 ms allowed below.
    win32::shell::DesktopShell shell(std::chrono::milliseconds(300));
    std::shared_ptr<Verdict> v = OpenThen(shell, "http://example.org/a");
    EXPECT_FALSE(v->result);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->result.has_value(); }, 5000));
    // The script is still polling for go, so this 42 comes from the time limit and not from an
    // exit status.
    EXPECT_EQ(*v->result, 42);
    EXPECT_EQ(OpenerChildren(), 1) << "it still runs, in front of what it opened";
    LetGo();
    // Giving the verdict must not end the watch over the child, which still has to be reaped when
    // it ends later.
    EXPECT_TRUE(QTest::qWaitFor([] { return OpenerChildren() == 0; }, 5000)) << "a zombie is left";
}

TEST_F(FakeOpener, AMissingOpenerAndARefusedVerbAreToldAtOnce)
{
    win32::shell::DesktopShell shell;
    setenv("PATH", "/nonexistent", 1);
    std::shared_ptr<Verdict> v = OpenThen(shell, "http://example.org/a");
    // With no child started there is nothing to wait for, so the callback runs before the call
    // returns.
    EXPECT_TRUE(v->beforeReturn);
    EXPECT_EQ(v->result, SE_ERR_NOASSOC);
    Verdict refused;
    shell.ExecuteThen(win32::ShellRequest{"new", "x", "", "", 5},
                      [&](int result) { refused.result = result; });
    EXPECT_EQ(refused.result, SE_ERR_NOASSOC);
}

// Regression: with no session bus, xdg-open's dbus-send autolaunched one that outlived the program.
TEST(ProgramEnvironment, WithoutASessionBusNothingStartedCanAutolaunchOne)
{
    // The null pointers are kept beside the copies to tell an unset variable from an empty one
    // when both are put back at the end.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string savedAddress = address ? address : "", savedRuntime = runtime ? runtime : "";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty folder hides the bus socket that the real runtime folder may hold.
    setenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit().constData(), 1);
    // Collects the values of all matching entries, so a duplicate would show up as a second
    // element. The prefix with its equals sign is 25 characters long, hence substr(25).
    auto busOf = [] {
        std::vector<std::string> found;
        for (const std::string& e : win32::shell::ProgramEnvironment())
            if (e.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0)
                found.push_back(e.substr(25));
        return found;
    };
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(busOf(), std::vector<std::string>{"disabled:"});
    setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
    EXPECT_EQ(busOf(), std::vector<std::string>{"disabled:"}) << "an empty address is none";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus", 1);
    EXPECT_EQ(busOf(), std::vector<std::string>{"unix:path=/run/user/1/bus"});

    // A bus at $XDG_RUNTIME_DIR/bus is found by the programs themselves.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Binding alone creates the socket file in the folder; nothing listens on it or connects to
    // it.
    int bus = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::snprintf(where.sun_path, sizeof where.sun_path, "%s/bus", dir.path().toLocal8Bit().constData());
    ASSERT_EQ(bind(bus, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    // No entry at all is expected here: "disabled:" would keep programs from finding the bus in
    // the runtime folder.
    EXPECT_TRUE(busOf().empty());
    close(bus);

    savedAddress.empty() && !address ? unsetenv("DBUS_SESSION_BUS_ADDRESS")
                                     : setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress.c_str(), 1);
    runtime ? setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
}

// Keeps the requests it is given and answers 7, a value the test can recognise when it comes back
// through ShellExecuteA.
class RecordingShell : public win32::ShellBackend
{
public:
    int Execute(const win32::ShellRequest& request) override
    {
        requests.push_back(request);
        return 7;
    }
    std::vector<win32::ShellRequest> requests;
};

TEST(ShellExecuteA, PassesTheCallToTheBackendAndItsResultBack)
{
    RecordingShell shell;
    win32::SetShellBackend(&shell);
    HINSTANCE result = ShellExecuteA(nullptr, "open", "doc.txt", nullptr, "/tmp", 3);
    // Taken out before the checks, because a failing ASSERT returns early and would leave the
    // backend pointing at a destroyed local object.
    win32::SetShellBackend(nullptr);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(result), 7);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, "open");
    EXPECT_EQ(shell.requests[0].file, "doc.txt");
    // The null parameters of the call reach the backend as an empty string.
    EXPECT_EQ(shell.requests[0].parameters, "");
    EXPECT_EQ(shell.requests[0].directory, "/tmp");
    EXPECT_EQ(shell.requests[0].show, 3);
}

TEST(DesktopProcess, StartsTheProgramWithItsArgumentsByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Bytes a shell or a re-encoding would change: blanks, quotes, $, a byte that is not UTF-8.
    std::string name = dir.path().toStdString() + "/a b\"c$(d)\xff";
    win32::shell::DesktopProcess process;
    ASSERT_TRUE(process.StartDetached("", {"touch", name}, 5));
    // StartDetached returns without waiting for touch to finish, so the file may appear a little
    // later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(std::filesystem::path(name)); }, 5000));
    // QTemporaryDir reads names as UTF-8 and would leave this one, and so the folder, behind.
    std::filesystem::remove(std::filesystem::path(name));
    EXPECT_FALSE(process.StartDetached("", {"/nonexistent/program"}, 5));
    EXPECT_EQ(WinExec("/nonexistent/program arg", 5), UINT(ERROR_FILE_NOT_FOUND)) << "the desktop's backend";
}

// On success the length leaves out the closing NUL; for a buffer that is too small the answer is
// the size needed including it. A directory "/tmp" would give 4 and then 5.
TEST(GetWindowsDirectoryA, AnswersAnExistingDirectory)
{
    char buffer[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(length, std::strlen(buffer));
    EXPECT_TRUE(std::filesystem::is_directory(buffer));
    char small[3] = {'x', 'x', 'x'};
    EXPECT_EQ(GetWindowsDirectoryA(small, sizeof small), length + 1) << "too small a buffer gets the size";
    // The buffer that was too small must be left as it was, without a partial path.
    EXPECT_EQ(small[0], 'x');
}

} // namespace
