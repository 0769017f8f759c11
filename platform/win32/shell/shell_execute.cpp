// ShellExecuteA and the desktop's opener.

#include "desktop_shell.h"

#include "process_spawn.h"

#include <QString>

#include <sys/wait.h>

namespace win32::shell {
namespace {

// Opens files and addresses by running xdg-open for the Win32 shell call. Both entry points turn
// their C strings into a request and hand it to the installed backend, or to the built-in desktop
// one when none is set. The desktop backend checks the request, starts the opener, then either
// reports success at once or lets an early exit decide the result. Results travel as numbers
// inside an HINSTANCE: above 32 means success, so 42 is a success and the SE_ERR codes are
// failures.
constexpr int kOpened = 42;

ShellBackend*& CurrentBackend()
{
    static ShellBackend* backend = nullptr;
    return backend;
}

// The override is read on each call, so setting it to null brings the desktop backend back. It is
// held as a bare pointer and must outlive its use here.
ShellBackend& Backend()
{
    static DesktopShell desktop;
    return CurrentBackend() ? *CurrentBackend() : desktop;
}

// Callers may pass null for a string they leave out, and a std::string must not be built from
// null.
std::string OrEmpty(LPCSTR s)
{
    return s ? std::string(s) : std::string();
}

} // namespace

// Returns 0 when the request may go ahead. The verb is judged before the file, so "print" with no
// file gives SE_ERR_NOASSOC, not SE_ERR_FNF.
int DesktopShell::Refusal(const ShellRequest& request)
{
    bool open = request.verb.empty() ||
                QString::fromStdString(request.verb).compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
    if (!open || !request.parameters.empty())
        return SE_ERR_NOASSOC;
    if (request.file.empty())
        return SE_ERR_FNF;
    return 0;
}

std::string DesktopShell::OpenerTarget(const std::string& file)
{
    // xdg-open reads a leading dash as an option; such a target can only be a relative file name.
    return file[0] == '-' ? "./" + file : file;
}

int DesktopShell::ResultOfExit(int status)
{
    // The exit code means something only after a normal exit, so WIFEXITED has to come first.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return kOpened;
    // xdg-open's 2: the file named does not exist; 1, 3, 4 and a signal: it could not be opened.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return SE_ERR_FNF;
    return SE_ERR_NOASSOC;
}

int DesktopShell::Execute(const ShellRequest& request)
{
    if (int refusal = Refusal(request))
        return refusal;
    std::optional<pid_t> pid = StartOpener(OpenerTarget(request.file), request.directory);
    if (!pid)
        return SE_ERR_NOASSOC;
    // The child still has to be waited for, or it would stay a zombie after it ends.
    ReapWhenDone(*pid);
    return kOpened;
}

// A refusal or a failed start calls done before this method returns, so the caller must be ready
// for the answer by then.
void DesktopShell::ExecuteThen(const ShellRequest& request, std::function<void(int)> done)
{
    if (int refusal = Refusal(request)) {
        done(refusal);
        return;
    }
    std::optional<pid_t> pid = StartOpener(OpenerTarget(request.file), request.directory);
    if (!pid) {
        done(SE_ERR_NOASSOC);
        return;
    }
    WatchEarlyExit(*pid, m_verdictWait, [done = std::move(done)](std::optional<int> status) {
        // No status means no early exit was seen, and the opener counts as successful.
        done(status ? ResultOfExit(*status) : kOpened);
    });
}

std::optional<pid_t> DesktopShell::StartOpener(const std::string& target, const std::string& directory)
{
    return Spawn({"xdg-open", target}, directory);
}

} // namespace win32::shell

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
{
    win32::ShellRequest request{win32::shell::OrEmpty(verb), win32::shell::OrEmpty(file),
                                win32::shell::OrEmpty(parameters), win32::shell::OrEmpty(directory), show};
    return reinterpret_cast<HINSTANCE>(std::intptr_t(win32::shell::Backend().Execute(request)));
}

void ShellExecuteThen(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show,
                      std::function<void(HINSTANCE)> done)
{
    win32::ShellRequest request{win32::shell::OrEmpty(verb), win32::shell::OrEmpty(file),
                                win32::shell::OrEmpty(parameters), win32::shell::OrEmpty(directory), show};
    win32::shell::Backend().ExecuteThen(request, [done = std::move(done)](int result) {
        done(reinterpret_cast<HINSTANCE>(std::intptr_t(result)));
    });
}

namespace win32 {

void SetShellBackend(ShellBackend* backend)
{
    shell::CurrentBackend() = backend;
}

} // namespace win32
