/*
 * Puts a live main dialog around each test and gives access to its controls, link positions,
 * surface and cursor. SetUp returns after the first paint because LinkCentre depends on rectangles
 * that painting fills in. The recording shell stays installed until the dialog is gone.
 */
#include "main_dlg_fixture.h"

namespace t = orvane::testing;

namespace app_test {

void MainDlgTest::SetUp()
{
    RegisterAppResources();
    AfxWinInit();
    win32::SetShellBackend(&shell);
    ASSERT_TRUE(dlg.Create(IDD_ORVANETEST_DIALOG));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t::Widget(dlg.m_hWnd)));
    ASSERT_TRUE(t::WaitFor([&] { return dlg.m_aDrawParams[2].m_bHasLink != FALSE; })) << "first paint";
}

void MainDlgTest::TearDown()
{
    if (dlg.m_hWnd)
        dlg.DestroyWindow();
    win32::SetShellBackend(nullptr);
    t::FlushDeferredDeletes();
}

std::string MainDlgTest::TextOf(int nID) const
{
    char szText[2048] = {};
    ::GetWindowTextA(Item(nID), szText, int(sizeof szText));
    return szText;
}

QImage MainDlgTest::Surface() const
{
    const QImage* image = win32::SurfaceImageOf(dlg.m_hWnd);
    // A copy, so an image taken earlier can be compared after later painting. Without a surface
    // the result is a null image.
    return image ? image->copy() : QImage();
}

QPoint MainDlgTest::LinkCentre(int i) const
{
    const RECT& r = dlg.m_aDrawParams[i].m_rectLink;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void MainDlgTest::MoveTo(QPoint client) const
{
    t::MoveCursorTo(dlg.m_hWnd, client);
    t::MoveInWindow(dlg.m_hWnd, client);
}

Qt::CursorShape MainDlgTest::ShownCursor() const
{
    // An application-wide override cursor hides the window's own, so it is asked first.
    if (const QCursor* over = QGuiApplication::overrideCursor())
        return over->shape();
    return t::Widget(dlg.m_hWnd)->window()->windowHandle()->cursor().shape();
}

} // namespace app_test
