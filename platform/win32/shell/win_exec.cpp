// WinExec: a Windows command line started as an argument vector, never through a shell.

#include "desktop_shell.h"

#include "process_spawn.h"

namespace win32::shell {
namespace {

// WinExec reports success with a value above 31, and the error codes returned below are smaller
// than that.
constexpr UINT kStarted = 33;

ProcessBackend*& CurrentBackend()
{
    static ProcessBackend* backend = nullptr;
    return backend;
}

ProcessBackend& Backend()
{
    static DesktopProcess desktop;
    return CurrentBackend() ? *CurrentBackend() : desktop;
}

} // namespace

// Works from the split arguments alone and ignores the raw command line and the show mode. The
// empty directory lets the program inherit the caller's current one.
bool DesktopProcess::StartDetached(const std::string&, const std::vector<std::string>& argv, int)
{
    std::optional<pid_t> pid = Spawn(argv, std::string());
    if (pid)
        ReapWhenDone(*pid);
    return pid.has_value();
}

} // namespace win32::shell

UINT WinExec(LPCSTR commandLine, UINT show)
{
    if (!commandLine)
        return UINT(ERROR_INVALID_PARAMETER);
    std::vector<std::string> argv = win32::SplitCommandLine(commandLine);
    // A line that starts with "" can give an empty program name, which leaves nothing to start.
    if (argv.empty() || argv[0].empty())
        return UINT(ERROR_FILE_NOT_FOUND);
    return win32::shell::Backend().StartDetached(commandLine, argv, int(show)) ? win32::shell::kStarted
                                                                               : UINT(ERROR_FILE_NOT_FOUND);
}

namespace win32 {

// The pointer is kept, not owned; null makes Backend fall back to DesktopProcess.
void SetProcessBackend(ProcessBackend* backend)
{
    shell::CurrentBackend() = backend;
}

} // namespace win32
