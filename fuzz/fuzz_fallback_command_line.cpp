// Link activation's fallback command line: arbitrary targets and registry values go through the
// recording backends; the target must come out as the last argument of the registered program (or
// the end of it, where the placeholder stood inside an argument), or nothing is started, and no
// buffer is overrun.

#include "fuzz_qt.h"

#include "controls/linklabel/open_url.h"
#include "links/link_handler.h"
#include "win32/htm_opener.h"
#include "win32/registry.h"
#include "win32/shell.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class FailingShell : public win32::ShellBackend
{
public:
    int Execute(const win32::ShellRequest&) override { return result; }
    int result = SE_ERR_NOASSOC;
};

class FuzzRegistry : public win32::RegistryBackend
{
public:
    std::optional<std::string> DefaultValue(HKEY, const std::string& path) override
    {
        auto it = values.find(path);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<std::string, std::string> values;
};

class RecordingProcess : public win32::ProcessBackend
{
public:
    bool StartDetached(const std::string&, const std::vector<std::string>& argv, int) override
    {
        lastArgv = argv;
        ++starts;
        return true;
    }
    std::vector<std::string> lastArgv;
    int starts = 0;
};

FailingShell g_shell;
FuzzRegistry g_registry;
RecordingProcess g_process;
CLinkHandler* g_handler = nullptr;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// What a started opener must have received for `target` from the registered `command`: its own
// program, untouched, and the target as its last argument or as the end of it (where the placeholder
// stood inside an argument).
void CheckStart(const std::string& target, const std::string& command, bool started)
{
    if (!started)
        return;
    Check(g_process.starts == 1);
    const std::vector<std::string>& argv = g_process.lastArgv;
    Check(argv.size() >= 2);
    Check(argv.back().size() >= target.size() &&
          argv.back().compare(argv.back().size() - target.size(), target.size(), target) == 0);
    Check(target.find('"') == std::string::npos && !target.empty() && target[0] != '-');
    // A value the registry hands back whole: the program name is the registered one.
    if (command.size() < 259 && std::strlen(command.c_str()) == command.size()) {
        const std::vector<std::string> registered = win32::SplitCommandLine(command.c_str());
        Check(argv.front() == (registered.empty() ? std::string() : registered.front()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    StartQtForFuzzing((*argv)[0]);
    win32::SetShellBackend(&g_shell);
    win32::SetRegistryBackend(&g_registry);
    win32::SetProcessBackend(&g_process);
    g_handler = new CLinkHandler;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::string htmClass = input.ConsumeRandomLengthString(400);
    std::string command = input.ConsumeRandomLengthString(600);
    g_shell.result = input.ConsumeIntegralInRange<int>(-1, 40);
    std::string target = input.ConsumeRemainingBytesAsString();
    target = target.c_str(); // a C string ends at its first NUL

    g_registry.values.clear();
    g_registry.values[".htm"] = htmClass;
    g_registry.values[htmClass + "\\shell\\open\\command"] = command;

    g_process.starts = 0;
    BOOL activated = g_handler->ActivateLink(target.c_str(), 5, 0);
    bool shellOpened = g_shell.result > 32;
    bool appCommand = target.size() >= 4 && (strncasecmp(target.c_str(), "APP:", 4) == 0 ||
                                             strncasecmp(target.c_str(), "\"APP:", 5) == 0);
    if (!shellOpened && !appCommand) {
        Check(activated == (g_process.starts == 1));
        CheckStart(target, command, activated);
    }

    g_process.starts = 0;
    UINT result = 0;
    bool answered = false;
    // The recording shell answers at once, so the result arrives before OpenUrl returns.
    OpenUrl(target.c_str(), 5, FALSE, [&](UINT r) {
        result = r;
        answered = true;
    });
    Check(answered);
    if (!target.empty() && !shellOpened)
        CheckStart(target, command, g_process.starts == 1);
    Check(target.empty() ? result == 36 : true);

    // The reader writes at most 260 bytes, whatever the value's length.
    auto out = std::make_unique<char[]>(260);
    CLinkHandler::ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", out.get());
    win32::ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", out.get());
    Check(std::strlen(out.get()) < 260);
    Check(win32::LiveKeyCount() == 0);
    return 0;
}
