#include "desktop_shell.h"
#include "win32/shell.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// The desktop shell with the opener recorded instead of run.
class RecordedOpenerShell : public win32::shell::DesktopShell
{
public:
    bool starts = true;
    std::vector<std::string> targets;
    std::vector<std::string> directories;

protected:
    bool StartOpener(const std::string& target, const std::string& directory) override
    {
        targets.push_back(target);
        directories.push_back(directory);
        return starts;
    }
};

int Execute(win32::ShellBackend& shell, const char* verb, const char* file, const char* parameters = "")
{
    return shell.Execute(win32::ShellRequest{verb, file, parameters, "", 5});
}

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

TEST(DesktopShell, LeadingDashIsARelativeFileNotAnOption)
{
    RecordedOpenerShell shell;
    Execute(shell, "open", "--help");
    EXPECT_EQ(shell.targets.back(), "./--help");
}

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
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        std::string script = m_dir.path().toStdString() + "/xdg-open";
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_TRUE(f);
        std::fprintf(f, "#!/bin/sh\n[ \"$1\" = ends ] && exit 4\nprintf %%s \"$1\" > '%s/target'\n"
                        "while [ ! -e '%s/go' ]; do sleep 0.02; done\nexit 4\n",
                     Dir().c_str(), Dir().c_str());
        std::fclose(f);
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (Dir() + ":" + m_path).c_str(), 1);
    }
    void TearDown() override
    {
        LetGo();
        setenv("PATH", m_path.c_str(), 1);
    }
    std::string Dir() const { return m_dir.path().toStdString(); }
    void LetGo() const { std::fclose(std::fopen((Dir() + "/go").c_str(), "w")); }

    // Children of this process that run (or ran and are not yet reaped) the fake opener.
    static int OpenerChildren()
    {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::FILE* f = std::fopen((entry.path() / "stat").c_str(), "r");
            if (!f)
                continue;
            int pid = 0, ppid = 0;
            char comm[64] = {}, state = 0;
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
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/go"));
    EXPECT_EQ(OpenerChildren(), 1) << "the opener still runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(Dir() + "/target"); }, 5000));
    LetGo();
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
    setenv("PATH", "/nonexistent", 1);
    HINSTANCE result = ShellExecuteA(nullptr, "open", "http://example.org/a", nullptr, nullptr, 5);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(result), SE_ERR_NOASSOC);
}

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
    win32::SetShellBackend(nullptr);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(result), 7);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, "open");
    EXPECT_EQ(shell.requests[0].file, "doc.txt");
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(std::filesystem::path(name)); }, 5000));
    // QTemporaryDir reads names as UTF-8 and would leave this one, and so the folder, behind.
    std::filesystem::remove(std::filesystem::path(name));
    EXPECT_FALSE(process.StartDetached("", {"/nonexistent/program"}, 5));
    EXPECT_EQ(WinExec("/nonexistent/program arg", 5), UINT(ERROR_FILE_NOT_FOUND)) << "the desktop's backend";
}

TEST(GetWindowsDirectoryA, AnswersAnExistingDirectory)
{
    char buffer[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(length, std::strlen(buffer));
    EXPECT_TRUE(std::filesystem::is_directory(buffer));
    char small[3] = {'x', 'x', 'x'};
    EXPECT_EQ(GetWindowsDirectoryA(small, sizeof small), length + 1) << "too small a buffer gets the size";
    EXPECT_EQ(small[0], 'x');
}

} // namespace
