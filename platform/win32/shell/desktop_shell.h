#pragma once

// The desktop's backends for ShellExecuteA and WinExec.

#include "win32/shell.h"

namespace win32::shell {

// "open" hands the target to xdg-open as its one argument. The call returns as soon as the opener
// has started, which counts as opened (what the opener does next is the desktop's business, and
// waiting for it would hold up the caller's window); an opener that cannot be started is no
// association, so the caller's fallback runs.
class DesktopShell : public ShellBackend
{
public:
    int Execute(const ShellRequest& request) override;

protected:
    // Starts the opener and leaves it running (reaped when it ends); false when it could not start.
    virtual bool StartOpener(const std::string& target, const std::string& directory);
};

class DesktopProcess : public ProcessBackend
{
public:
    bool StartDetached(const std::string& commandLine, const std::vector<std::string>& argv,
                       int show) override;
};

} // namespace win32::shell
