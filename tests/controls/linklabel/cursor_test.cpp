// The hand cursor over the label: the system's, else a copy of the help program's, else none (the
// cursor shown before stays), released with the label.

#include "label_fixture.h"

#include "win32/cursor.h"

#include <QWindow>

namespace t = orvane::testing;

namespace label_test {
namespace {

using CursorTest = LabelTest;

Qt::CursorShape ShownShape(HWND hwnd)
{
    return t::Widget(hwnd)->window()->windowHandle()->cursor().shape();
}

TEST_F(CursorTest, HandCursorFromTheSystemOrTheHelpProgram)
{
    const struct
    {
        const char* name;
        bool bSystemHand;
        const char* windowsDirectory; // nullptr: the default, which holds no help program
        int ownedCursors;             // what the label owns while it lives
        Qt::CursorShape shape;        // shown over the label
    } cases[] = {
        {"system", true, TEST_WINDOWS_DIRECTORY, 0, Qt::PointingHandCursor},
        {"help program", false, TEST_WINDOWS_DIRECTORY, 1, Qt::BitmapCursor},
        {"none", false, nullptr, 0, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win32::SetSystemCursorAvailable(IDC_HAND, c.bSystemHand);
        win32::SetWindowsDirectory(c.windowsDirectory);
        int cursors = win32::LiveCursorCount();
        Open();
        EXPECT_EQ(win32::LiveCursorCount(), cursors + c.ownedCursors);
        EXPECT_EQ(win32::LiveModuleCount(), 0) << "the help program is unloaded at once";
        EXPECT_EQ(m_dlg->m_lnkMail.m_hHandCursor != nullptr, c.shape != Qt::ArrowCursor);
        LeaveMail();
        EXPECT_SOON(ShownShape(Mail()) == Qt::ArrowCursor);
        HoverMail();
        EXPECT_SOON(ShownShape(Mail()) == c.shape);
        Close();
        EXPECT_EQ(win32::LiveCursorCount(), cursors);
    }
}

} // namespace
} // namespace label_test
