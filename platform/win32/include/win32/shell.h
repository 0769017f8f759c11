#pragma once

// Starting programs and opening documents: ShellExecuteA (the desktop's opener), WinExec (a program
// started directly from a Windows command line), the Windows directory, and resource modules.
// ShellExecuteA and WinExec go through replaceable backends so that tests can record the calls and
// start nothing; the default backends are the desktop's.

#include "win32/types.h"

#include <functional>
#include <string>
#include <vector>

constexpr int MAX_PATH = 260;

// Win32 error codes (also the failure results of ShellExecuteA and WinExec).
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_BAD_FORMAT = 11;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

// ShellExecuteA failure results; any result above 32 is success.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

// Returns a result code carried in an HINSTANCE, as Win32 does: above 32 when the target was
// opened. The verb "open" (or none) hands the file to the desktop's opener; other verbs, and
// parameters, are not something the desktop can carry out and give SE_ERR_NOASSOC.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show);

// ShellExecuteA with the result the desktop's opener settles. Started is not yet opened there: an
// opener that finds nothing to open the target with ends soon with a failing status. `done` gets
// the result exactly once: before the call returns when it is known at once (the opener could not
// be started, a verb the desktop cannot carry out, or a backend that answers at once), else later,
// from the calling thread's event loop, which is never held up waiting: a failure when the opener
// ended unhappily within a short while, success when it ended well or still runs then (it stays in
// front of what it opened).
void ShellExecuteThen(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show,
                      std::function<void(HINSTANCE result)> done);

// Splits `commandLine` by the Windows quoting rules and starts the program with those arguments,
// never through a shell. Returns a value above 31 when the program was started, else
// ERROR_FILE_NOT_FOUND (or ERROR_INVALID_PARAMETER for a null line).
UINT WinExec(LPCSTR commandLine, UINT show);

// Some directory that exists ("/usr/share"). Returns its length, or the size needed (with the
// terminating NUL) when `size` is too small, writing nothing then.
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);

// A resource module is a Qt binary resource file (made with `rcc --binary`); its cursors are the
// images under "cursors/" named by their resource number or name. Anything else fails with NULL.
// Loading a file again gives the same module with one more reference.
HMODULE LoadLibraryA(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);

#define ShellExecute ShellExecuteA
#define GetWindowsDirectory GetWindowsDirectoryA
#define LoadLibrary LoadLibraryA

namespace win32 {

// One ShellExecuteA call, as a backend receives it; absent strings are empty.
struct ShellRequest
{
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    int show = 0;
};

class ShellBackend
{
public:
    virtual ~ShellBackend() = default;
    // Carries out the request; returns the ShellExecuteA result code.
    virtual int Execute(const ShellRequest& request) = 0;
    // Carries out the request and hands `done` the result once it is settled (ShellExecuteThen).
    // By default that is Execute's, at once.
    virtual void ExecuteThen(const ShellRequest& request, std::function<void(int result)> done)
    {
        done(Execute(request));
    }
};

class ProcessBackend
{
public:
    virtual ~ProcessBackend() = default;
    // Starts argv[0] with the rest as its arguments, detached; argv (what `commandLine` splits into)
    // is never empty. Answers whether the program started.
    virtual bool StartDetached(const std::string& commandLine, const std::vector<std::string>& argv,
                               int show) = 0;
};

// Process-wide backends, not owned; nullptr restores the desktop's.
void SetShellBackend(ShellBackend* backend);
void SetProcessBackend(ProcessBackend* backend);

// The argument vector a Windows program would see for `commandLine` (the rules of the Microsoft C
// runtime: the program name ends at the first blank or is quoted without escapes; later arguments
// take quotes, doubled quotes inside quotes and backslashes before quotes as escapes).
std::vector<std::string> SplitCommandLine(const char* commandLine);

// Where a registered opener's command line takes the document, once CutAtPlaceholder has cut it.
enum class PlaceholderCut
{
    None,       // the line has no placeholder: the document follows the whole line
    Argument,   // the placeholder was an argument of its own: the document becomes the next one
    InArgument, // the placeholder ended an argument with more text ("--url=%1"): the document
                // completes that argument
    Refused,    // the placeholder stood inside quotes with other text: nothing may be run
};

// `commandLine` with the document appended as `cut` says: one blank and `document` in double quotes,
// or, for InArgument, the quoted document right after the last argument. Answers false, leaving
// `line` unspecified, unless the line then splits into the command line's own arguments plus exactly
// `document` (or with `document` completing the last one): a document holding a double quote (it
// could close the quotes and add arguments of its own), one that begins with a dash (it would read
// as an option), a command line that ends inside quotes and a Refused cut are refused. The line grows
// with the document, so a long one is never cut.
bool AppendDocumentArgument(const char* commandLine, const char* document, PlaceholderCut cut, std::string& line);
// The same with PlaceholderCut::None.
bool AppendDocumentArgument(const char* commandLine, const char* document, std::string& line);

// Cuts a registered opener's command line where its document placeholder "%1" begins: the placeholder
// and everything after it go. Field codes are read as a desktop entry's Exec line reads them, in the
// arguments after the program only: "%%" is a literal percent sign (written back as one "%"), and
// "%1" counts outside quotes or as the whole quoted argument "\"%1\"". A line without a placeholder
// stays whole.
PlaceholderCut CutAtPlaceholder(char* commandLine);

// Modules still loaded, for leak checks.
int LiveModuleCount();

// Test hook: the directory GetWindowsDirectoryA answers; nullptr restores the default.
void SetWindowsDirectory(const char* directory);

} // namespace win32
