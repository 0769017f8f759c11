#pragma once

// The fixture of the dialog tests: the program's main dialog, shown and made the application's
// main window, the desktop recorded (so a link opens nothing), and a check when the test ends that
// no window or timer was left behind.

#include "sample_text_probe.h"

#include "app/main_dlg.h"
#include "support/recorded_desktop.h"
#include "support/ui_testing.h"

#include <gtest/gtest.h>

namespace dialogs_test {

class DialogsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    HWND MainItem(int id) const { return ::GetDlgItem(m_main.m_hWnd, id); }
    CString WindowText(HWND hwnd) const;
    // Presses "View Text" as the user does.
    void ClickViewText();
    // Types into the main dialog's markup box, at its end.
    void TypeIntoMain(const char* text);
    // Moves the main dialog off the screen, out from under a window it opened. The offscreen
    // platform finds the window under the cursor in creation order, not by stacking, so the main
    // dialog would take the hover meant for a window over it.
    void MoveMainAside();

    test_support::RecordedDesktop m_desktop;
    CMainDlg m_main;

private:
    win32::UserCounts m_before;
};

} // namespace dialogs_test
