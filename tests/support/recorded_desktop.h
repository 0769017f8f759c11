#pragma once

// Recorders for the shell, the registry and started programs, so that a test opens and runs
// nothing: the shell answers `result` (or, with `settleLater`, holds each settled answer until the
// test calls Settle, as the desktop's opener gives its verdict from the event loop), the registry
// knows only what a test puts in `values`, and programs are recorded as started.

#include "win32/registry.h"
#include "win32/shell.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class RecordingShell : public win32::ShellBackend
{
public:
    int Execute(const win32::ShellRequest& request) override
    {
        requests.push_back(request);
        return result;
    }
    void ExecuteThen(const win32::ShellRequest& request, std::function<void(int)> done) override
    {
        if (!settleLater) {
            done(Execute(request));
            return;
        }
        requests.push_back(request);
        unsettled.push_back(std::move(done));
    }
    // Gives the oldest held request its verdict.
    void Settle(int verdict)
    {
        std::function<void(int)> done = std::move(unsettled.front());
        unsettled.erase(unsettled.begin());
        done(verdict);
    }
    int result = SE_ERR_NOASSOC;
    bool settleLater = false;
    std::vector<win32::ShellRequest> requests;
    std::vector<std::function<void(int)>> unsettled;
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
    RecordedDesktop(const RecordedDesktop&) = delete;
    RecordedDesktop& operator=(const RecordedDesktop&) = delete;

    RecordingShell shell;
    TableRegistry registry;
    RecordingProcess process;
};

} // namespace test_support
