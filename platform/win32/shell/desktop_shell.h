#pragma once

// The desktop's backends for ShellExecuteA and WinExec.

#include "win32/shell.h"

namespace win32::shell {

// "open" hands the target to xdg-open as its one argument and maps its exit status.
class DesktopShell : public ShellBackend
{
public:
    int Execute(const ShellRequest& request) override;

    // The opener's exit status: kNotStarted when it could not be run, kStillRunning when it had not
    // ended within a short wait (it then goes on by itself).
    static constexpr int kNotStarted = -1;
    static constexpr int kStillRunning = -2;
    static int ResultOfOpenerStatus(int status);

protected:
    virtual int RunOpener(const std::string& target, const std::string& directory);
};

class DesktopProcess : public ProcessBackend
{
public:
    bool StartDetached(const std::string& commandLine, const std::vector<std::string>& argv,
                       int show) override;
};

} // namespace win32::shell
