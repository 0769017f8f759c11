#pragma once

// What the label tests share: recorders for the shell, the registry and started programs (so that
// a click opens nothing), the beeps the label gave, and pixel counts of a window's surface.

#include "win32/registry.h"
#include "win32/shell.h"
#include "win32/types.h"

#include <optional>
#include <string>
#include <vector>

namespace label_test {

class RecordingShell : public win32::ShellBackend
{
public:
    int Execute(const win32::ShellRequest& request) override
    {
        requests.push_back(request);
        return result;
    }
    int result = 42;
    std::vector<win32::ShellRequest> requests;
};

// Knows no ".htm" opener, so a failed shell open stays failed.
class EmptyRegistry : public win32::RegistryBackend
{
public:
    std::optional<std::string> DefaultValue(HKEY, const std::string&) override { return std::nullopt; }
};

class RecordingProcess : public win32::ProcessBackend
{
public:
    bool StartDetached(const std::string& line, const std::vector<std::string>&, int) override
    {
        lines.push_back(line);
        return true;
    }
    std::vector<std::string> lines;
};

// Installs the three recorders for its lifetime.
class RecordedDesktop
{
public:
    RecordedDesktop();
    ~RecordedDesktop();
    RecordedDesktop(const RecordedDesktop&) = delete;
    RecordedDesktop& operator=(const RecordedDesktop&) = delete;

    RecordingShell shell;
    EmptyRegistry registry;
    RecordingProcess process;
};

// The MessageBeep calls made since the last clear (recorded through the window layer's beep sink).
std::vector<UINT>& Beeps();

// Pixels of the window's surface that are exactly `color`.
int CountPixels(HWND hwnd, COLORREF color);

// Whether the window's surface shows text of colour `ink` on `back`: at least a few strongly inked
// pixels, and every pixel that is not the background a mix of the two (antialiased edges).
bool InkedIn(HWND hwnd, COLORREF back, COLORREF ink);

} // namespace label_test
