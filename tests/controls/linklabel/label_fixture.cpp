/*
 * Runs each label test between two resource counts. SetUp registers the dialog, warms up shared
 * objects and takes the first count; TearDown closes the dialog, restores process-wide settings
 * and compares a second count with the first. In between, a test opens the dialog and moves the
 * virtual cursor on and off the mail link.
 */
#include "label_fixture.h"

#include "win32/cursor.h"

#include <QTest>

namespace t = orvane::testing;

namespace label_test {

namespace {

class TestApp : public CWinApp
{
};
TestApp theApp;

} // namespace

LabelTest::Counts LabelTest::Now()
{
    // Deletions still queued in the event loop would otherwise be counted as live objects.
    t::FlushDeferredDeletes();
    return Counts{win32::LiveUserCounts(), win32::LiveGdiCounts(), win32::LiveCursorCount(),
                  win32::LiveModuleCount()};
}

void LabelTest::SetUp()
{
    RegisterLabelDialog();
    AfxWinInit();
    Beeps().clear();
    // The shared objects (stock fonts, system brushes, the tooltip class) come into being once.
    static bool warmed = false;
    // Without this trial run the first test would be charged for shared objects that outlive its
    // dialog.
    if (!warmed) {
        warmed = true;
        Open();
        HoverMail();
        QTest::qWait(20);
        Close();
    }
    // Parked away from the dialog, so a label does not start out hot.
    QCursor::setPos(1000, 740);
    m_before = Now();
}

void LabelTest::TearDown()
{
    Close();
    win32::SetSystemCursorAvailable(IDC_HAND, true);
    win32::SetWindowsDirectory(nullptr);
    Counts after = Now();
    EXPECT_EQ(after.user.windows, m_before.user.windows) << "a window was left";
    EXPECT_EQ(after.user.timers, m_before.user.timers) << "a timer was left";
    EXPECT_EQ(after.gdi.objects, m_before.gdi.objects) << "a GDI object was leaked";
    EXPECT_EQ(after.gdi.dcs, m_before.gdi.dcs) << "a DC was not released";
    EXPECT_EQ(after.cursors, m_before.cursors) << "a cursor was leaked";
    EXPECT_EQ(after.modules, m_before.modules) << "a module was left loaded";
}

CLabelDlg& LabelTest::Open(const std::function<void(CLabelDlg&)>& configure)
{
    m_dlg = std::make_unique<CLabelDlg>();
    if (configure)
        configure(*m_dlg);
    EXPECT_TRUE(m_dlg->Create(IDD_LABELS));
    m_dlg->ShowWindow(SW_SHOW);
    QTest::qWait(10);
    return *m_dlg;
}

void LabelTest::Close()
{
    // m_hWnd is null if creation failed or the window is already gone; the object is released in
    // either case.
    if (m_dlg && m_dlg->m_hWnd)
        m_dlg->DestroyWindow();
    m_dlg.reset();
}

CRect LabelTest::RectInParent(HWND hwnd) const
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

void LabelTest::HoverMail()
{
    // Two different points, so that at least one call really changes the position wherever the
    // cursor was.
    t::MoveCursorTo(Mail(), QPoint(3, 3));
    t::MoveCursorTo(Mail(), t::CenterOf(Mail()));
}

void LabelTest::LeaveMail()
{
    t::MoveCursorTo(Item(IDC_PLAIN), QPoint(2, 2));
    t::MoveCursorTo(Item(IDC_PLAIN), QPoint(4, 3));
}

void LabelTest::Repaint()
{
    ::RedrawWindow(Mail(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LOGFONTA LabelTest::WindowFont(HWND hwnd) const
{
    LOGFONTA lf{};
    ::GetObjectA(HGDIOBJ(::SendMessageA(hwnd, WM_GETFONT, 0, 0)), int(sizeof lf), &lf);
    return lf;
}

} // namespace label_test
