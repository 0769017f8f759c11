#include "desktop_shell.h"
#include "win32/shell.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The desktop shell with the opener recorded instead of run.
class RecordedOpenerShell : public win32::shell::DesktopShell
{
public:
    int status = 0;
    std::vector<std::string> targets;
    std::vector<std::string> directories;

protected:
    int RunOpener(const std::string& target, const std::string& directory) override
    {
        targets.push_back(target);
        directories.push_back(directory);
        return status;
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

TEST(DesktopShell, OpenerStatusMapsToResultCodes)
{
    using win32::shell::DesktopShell;
    const struct
    {
        int status;
        int result;
    } cases[] = {
        {0, 42},
        {DesktopShell::kStillRunning, 42},
        {1, ERROR_BAD_FORMAT},
        {2, SE_ERR_FNF},
        {3, SE_ERR_NOASSOC},
        {4, SE_ERR_NOASSOC},
        {DesktopShell::kNotStarted, SE_ERR_NOASSOC},
        {137, SE_ERR_NOASSOC},
    };
    RecordedOpenerShell shell;
    for (const auto& c : cases) {
        shell.status = c.status;
        EXPECT_EQ(Execute(shell, "open", "x"), c.result) << c.status;
    }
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
