// ShellExecuteA and the desktop's opener.

#include "desktop_shell.h"

#include "process_spawn.h"

#include <QString>

namespace win32::shell {
namespace {

// Callers of ShellExecuteA take a result above 32 as success, so this value has to stay above it.
constexpr int kOpened = 42;

// Returns a reference to the pointer, so that SetShellBackend can assign through it. The backend
// is not owned and must outlive its use; null brings back the DesktopShell.
ShellBackend*& CurrentBackend()
{
    static ShellBackend* backend = nullptr;
    return backend;
}

ShellBackend& Backend()
{
    static DesktopShell desktop;
    return CurrentBackend() ? *CurrentBackend() : desktop;
}

std::string OrEmpty(LPCSTR s)
{
    return s ? std::string(s) : std::string();
}

} // namespace

// An empty verb means "open". Other verbs and any parameters are refused, because the opener takes
// a single target and could not pass them on.
int DesktopShell::Execute(const ShellRequest& request)
{
    bool open = request.verb.empty() ||
                QString::fromStdString(request.verb).compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
    if (!open || !request.parameters.empty())
        return SE_ERR_NOASSOC;
    if (request.file.empty())
        return SE_ERR_FNF;
    // xdg-open reads a leading dash as an option; such a target can only be a relative file name.
    std::string target = request.file[0] == '-' ? "./" + request.file : request.file;
    return StartOpener(target, request.directory) ? kOpened : SE_ERR_NOASSOC;
}

bool DesktopShell::StartOpener(const std::string& target, const std::string& directory)
{
    std::optional<pid_t> pid = Spawn({"xdg-open", target}, directory);
    if (!pid)
        return false;
    ReapWhenDone(*pid);
    return true;
}

} // namespace win32::shell

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
{
    // Null strings become empty ones here, so backends test for empty only. The fields are filled
    // by position and must follow the order in ShellRequest.
    win32::ShellRequest request{win32::shell::OrEmpty(verb), win32::shell::OrEmpty(file),
                                win32::shell::OrEmpty(parameters), win32::shell::OrEmpty(directory), show};
    // The handle only carries a number, so the int is widened to pointer size before the cast.
    return reinterpret_cast<HINSTANCE>(std::intptr_t(win32::shell::Backend().Execute(request)));
}

namespace win32 {

void SetShellBackend(ShellBackend* backend)
{
    shell::CurrentBackend() = backend;
}

} // namespace win32
