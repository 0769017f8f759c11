#pragma once

// The main dialog, created modeless on the offscreen screen and painted once, with a shell backend
// that records what it is asked to open and launches nothing.

#include "app/main_dlg.h"
#include "app/res/app_resources.h"

#include "support/ui_testing.h"
#include "win32/shell.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_test {

class RecordingShell : public win32::ShellBackend
{
public:
    int Execute(const win32::ShellRequest& request) override
    {
        requests.push_back(request);
        return 42; // opened
    }
    std::vector<win32::ShellRequest> requests;
};

class MainDlgTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Item(int nID) const { return ::GetDlgItem(dlg.m_hWnd, nID); }
    std::string TextOf(int nID) const;
    bool Checked(int nID) const { return ::IsDlgButtonChecked(dlg.m_hWnd, nID) == BST_CHECKED; }
    // Runs the paint that a repaint request scheduled.
    void Repaint() const { ::UpdateWindow(dlg.m_hWnd); }
    // The dialog's surface as last drawn.
    QImage Surface() const;
    // The centre of frame i's link, in the dialog's client coordinates.
    QPoint LinkCentre(int i) const;
    // Moves the virtual cursor there and delivers the move to the dialog.
    void MoveTo(QPoint client) const;
    Qt::CursorShape ShownCursor() const;
    void SendCommand(int nID) const { ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(WORD(nID), 0), 0); }

    CMainDlg dlg;
    RecordingShell shell;
};

} // namespace app_test
