#pragma once

// What the link tests share: a window class whose procedure records the messages it receives, and
// recorders for the shell, the registry and started programs, so that nothing is opened or run.

#include "renderer/markup_draw_params.h"
#include "win32/registry.h"
#include "win32/shell.h"
#include "win32/user.h"

#include <map>
#include <string>
#include <vector>

namespace links_test {

struct ReceivedMessage
{
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages from WM_APP on that reached a window of the recording class.
std::vector<ReceivedMessage>& Received();

// Registers the class once; windows are popups at (x, y) of size cx x cy, shown.
HWND CreateRecordingWindow(int x = 100, int y = 120, int cx = 300, int cy = 80);

// A record as a host fills it for one frame: Arial at -13 in `rect`, the host's value `nID`.
void PrepareParams(MARKUP_DRAW_PARAMS& params, const RECT& rect, int nID);

// Draws `pszText` with `params` on a DC of `hWnd`'s client area, as a host's redraw does.
void DrawInto(HWND hWnd, const char* pszText, MARKUP_DRAW_PARAMS& params, BOOL bHover = FALSE);

class RecordingShell : public win32::ShellBackend
{
public:
    int Execute(const win32::ShellRequest& request) override
    {
        requests.push_back(request);
        return result;
    }
    int result = SE_ERR_NOASSOC;
    std::vector<win32::ShellRequest> requests;
};

class TableRegistry : public win32::RegistryBackend
{
public:
    std::optional<std::string> DefaultValue(HKEY root, const std::string& path) override
    {
        paths.push_back(path);
        auto it = values.find(path);
        if (root != HKEY_CLASSES_ROOT || it == values.end())
            return std::nullopt;
        return it->second;
    }
    // Registers the ".htm" class "htmlfile" with `command` as its open command.
    void SetHtmOpener(const std::string& command)
    {
        values[".htm"] = "htmlfile";
        values["htmlfile\\shell\\open\\command"] = command;
    }
    std::map<std::string, std::string> values;
    std::vector<std::string> paths;
};

class RecordingProcess : public win32::ProcessBackend
{
public:
    struct Start
    {
        std::string line;
        std::vector<std::string> argv;
        int show;
    };
    bool StartDetached(const std::string& line, const std::vector<std::string>& argv, int show) override
    {
        starts.push_back({line, argv, show});
        return succeed;
    }
    bool succeed = true;
    std::vector<Start> starts;
};

// Installs the three recorders for its lifetime.
class RecordedDesktop
{
public:
    RecordedDesktop()
    {
        win32::SetShellBackend(&shell);
        win32::SetRegistryBackend(&registry);
        win32::SetProcessBackend(&process);
    }
    ~RecordedDesktop()
    {
        win32::SetShellBackend(nullptr);
        win32::SetRegistryBackend(nullptr);
        win32::SetProcessBackend(nullptr);
    }
    RecordingShell shell;
    TableRegistry registry;
    RecordingProcess process;
};

} // namespace links_test
