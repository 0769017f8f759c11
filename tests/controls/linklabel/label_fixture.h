#pragma once

// The fixture of the label tests: a shown CLabelDlg made to order, the desktop recorded, and a
// check when the test ends that the label left no window, timer, GDI object, DC, cursor or module.

#include "label_dialog.h"
#include "label_test_support.h"

#include "support/ui_testing.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>

// The QTRY_ waits for GoogleTest: the event loop runs until the condition holds (or 5 s pass).
#define EXPECT_SOON(cond) EXPECT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 5000)) << "never: " #cond
#define ASSERT_SOON(cond) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 5000)) << "never: " #cond

namespace label_test {

class LabelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the dialog; `configure` runs on the object before its window exists.
    CLabelDlg& Open(const std::function<void(CLabelDlg&)>& configure = {});
    void Close();

    HWND Item(int id) const { return ::GetDlgItem(m_dlg->m_hWnd, id); }
    HWND Mail() const { return m_dlg->m_lnkMail.m_hWnd; }
    // The window's rectangle in its parent's client coordinates.
    CRect RectInParent(HWND hwnd) const;
    // Moves the virtual cursor onto the mail link, or off it onto the plain static.
    void HoverMail();
    void LeaveMail();
    // Repaints the mail link now.
    void Repaint();
    // The LOGFONT of the font the window has now.
    LOGFONTA WindowFont(HWND hwnd) const;

    RecordedDesktop m_desktop;
    std::unique_ptr<CLabelDlg> m_dlg;

private:
    struct Counts
    {
        win32::UserCounts user;
        win32::GdiCounts gdi;
        int cursors = 0;
        int modules = 0;
    };
    static Counts Now();
    Counts m_before;
};

} // namespace label_test
