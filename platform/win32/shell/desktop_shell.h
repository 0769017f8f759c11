#pragma once

// The desktop's backends for ShellExecuteA and WinExec.

#include "win32/shell.h"

#include <chrono>
#include <optional>
#include <sys/types.h>

namespace win32::shell {

// "open" hands the target to xdg-open as its one argument; what the desktop cannot do (another verb,
// parameters, an opener that cannot be started) is no association, so the caller's fallback runs.
// Execute answers as soon as the opener has started, which counts as opened. ExecuteThen waits, off
// the caller's stack, for the opener's verdict: an exit within `verdictWait` with a failing status
// (xdg-open's 3 and 4: no program for the target, or it failed) is a failure; a clean exit, or an
// opener still running then, has opened.
class DesktopShell : public ShellBackend
{
public:
    // Long enough for xdg-open to find out that nothing handles a target on a loaded machine; short
    // enough that a click's result still reads as its answer.
    static constexpr std::chrono::milliseconds kVerdictWait{2000};

    explicit DesktopShell(std::chrono::milliseconds verdictWait = kVerdictWait) : m_verdictWait(verdictWait)
    {
    }

    int Execute(const ShellRequest& request) override;
    void ExecuteThen(const ShellRequest& request, std::function<void(int result)> done) override;

protected:
    // Starts the opener and leaves it running; nothing when it could not start.
    virtual std::optional<pid_t> StartOpener(const std::string& target, const std::string& directory);

private:
    // The ShellExecuteA result an opener's wait status means.
    static int ResultOfExit(int status);
    // SE_ERR_ codes for what fails before anything runs; 0 when the opener may be started.
    static int Refusal(const ShellRequest& request);
    static std::string OpenerTarget(const std::string& file);

    std::chrono::milliseconds m_verdictWait;
};

class DesktopProcess : public ProcessBackend
{
public:
    bool StartDetached(const std::string& commandLine, const std::vector<std::string>& argv,
                       int show) override;
};

} // namespace win32::shell
