#pragma once

// The fixture of the dialog tests: a shown host dialog that is the application's main window, the
// desktop's shell and program starter recorded (so a link opens nothing), and a check when the test
// ends that no window or timer was left behind.

#include "host_dialog.h"

#include "support/ui_testing.h"
#include "win32/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dialogs_test {

class RecordingShell : public win32::ShellBackend
{
public:
    int Execute(const win32::ShellRequest& request) override
    {
        requests.push_back(request);
        return 42;
    }
    std::vector<win32::ShellRequest> requests;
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

class DialogsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    HWND HostItem(int id) const { return ::GetDlgItem(m_host.m_hWnd, id); }
    CString WindowText(HWND hwnd) const;
    // Presses "View Text" as the user does.
    void ClickViewText();
    // Types into the host's text box, at its end.
    void TypeIntoHost(const char* text);

    RecordingShell m_shell;
    RecordingProcess m_process;
    CHostDlg m_host;

private:
    win32::UserCounts m_before;
};

} // namespace dialogs_test
