// The main dialog as it starts: its controls, focus, frame captions, system menu and icons, the
// minimised dialog, and the application object that runs it.

#include "main_dlg_fixture.h"

#include "app/demo_app.h"
#include "res/sample_texts.h"
#include "win32/cursor.h"

#include <QLineEdit>

using namespace app_test;
namespace t = orvane::testing;

// The fixture supplies the dialog, and nothing is clicked or typed before these checks, so they
// pin the defaults that other tests start from, such as the web link sample and the unchecked
// style boxes.
TEST_F(MainDlgTest, StartsWithTheWebLinkSampleAndTheFocusOnRedrawNow)
{
    EXPECT_EQ(TextOf(IDC_TEXT), g_aSampleTexts[0]);
    EXPECT_TRUE(Checked(IDC_WEB_LINK));
    EXPECT_FALSE(Checked(IDC_APP_LINK1));
    EXPECT_FALSE(Checked(IDC_APP_LINK2));
    for (int nID : {IDC_BOLD, IDC_ITALIC, IDC_UNDERLINE, IDC_STRIKEOUT, IDC_ELLIPSIS})
        EXPECT_FALSE(Checked(nID)) << nID;
    EXPECT_EQ(::GetFocus(), Item(IDC_REDRAW_NOW));
    EXPECT_EQ(dlg.m_btnTextColor.GetColor(), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(dlg.m_btnBackColor.GetColor(), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(TextOf(IDC_FONT_PLUS), "+");
    EXPECT_EQ(TextOf(IDC_FONT_MINUS), "-");
    EXPECT_EQ(dlg.m_linkHandler.AppCommandCount(), 2);
}

TEST_F(MainDlgTest, FramesAreCaptionedWithTheirFacesAfterTheFirstPaint)
{
    EXPECT_EQ(TextOf(IDC_OUTPUT1), "MS Sans Serif");
    EXPECT_EQ(TextOf(IDC_OUTPUT2), "Comic Sans MS");
    EXPECT_EQ(TextOf(IDC_OUTPUT3), "Times New Roman");
    // The loop reaches the frames by adding i to the first frame's id, so the three ids have to
    // stay consecutive and in the order of the draw records.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dlg.m_aDrawParams[i].m_nID, i);
        // The drawing starts 15 pixels below the frame's top and 5 inside its other edges.
        RECT rcFrame;
        ::GetWindowRect(Item(IDC_OUTPUT1 + i), &rcFrame);
        // GetWindowRect answers in screen coordinates while m_rect is in client coordinates, so
        // both corners are converted before they are compared.
        POINT tl{rcFrame.left, rcFrame.top}, br{rcFrame.right, rcFrame.bottom};
        ::ScreenToClient(dlg.m_hWnd, &tl);
        ::ScreenToClient(dlg.m_hWnd, &br);
        const RECT& r = dlg.m_aDrawParams[i].m_rect;
        EXPECT_EQ(r.left, tl.x + 5);
        EXPECT_EQ(r.top, tl.y + 15);
        EXPECT_EQ(r.right, br.x - 5);
        EXPECT_EQ(r.bottom, br.y - 5);
    }
}

TEST_F(MainDlgTest, SystemMenuEndsWithASeparatorAndTheAboutItem)
{
    // FALSE asks for the window's own copy of the menu, with the items added to it. TRUE would
    // reset it to the standard menu.
    HMENU hMenu = ::GetSystemMenu(dlg.m_hWnd, FALSE);
    ASSERT_NE(hMenu, nullptr);
    int nCount = ::GetMenuItemCount(hMenu);
    // At least two items are needed, or the index nCount - 2 used below would be negative.
    ASSERT_GE(nCount, 2);
    EXPECT_EQ(::GetMenuItemID(hMenu, nCount - 1), IDM_ABOUTBOX);
    char szText[64] = {};
    ::GetMenuStringA(hMenu, nCount - 1, szText, int(sizeof szText), MF_BYPOSITION);
    EXPECT_STREQ(szText, "&About OrvaneTest...");
    // GetMenuItemID gives 0 for a separator, since it has no command.
    EXPECT_EQ(::GetMenuItemID(hMenu, nCount - 2), 0u) << "a separator";
}

TEST_F(MainDlgTest, IconIsTheWindowsIconAndTheDragIcon)
{
    ASSERT_NE(dlg.m_hIcon, nullptr);
    EXPECT_NE(win32::IconImage(dlg.m_hIcon), nullptr);
    // The big icon, the small icon and the drag icon must all be the very handle the dialog holds,
    // not copies of it.
    EXPECT_EQ(HICON(::SendMessageA(dlg.m_hWnd, WM_GETICON, ICON_BIG, 0)), dlg.m_hIcon);
    EXPECT_EQ(HICON(::SendMessageA(dlg.m_hWnd, WM_GETICON, ICON_SMALL, 0)), dlg.m_hIcon);
    EXPECT_EQ(HICON(::SendMessageA(dlg.m_hWnd, WM_QUERYDRAGICON, 0, 0)), dlg.m_hIcon);
}

TEST_F(MainDlgTest, MinimisedDialogDrawsOnlyTheCentredIcon)
{
    dlg.ShowWindow(SW_MINIMIZE);
    // Minimising may take effect only after some events have run, so the test waits for the state
    // before it paints.
    ASSERT_TRUE(t::WaitFor([&] { return ::IsIconic(dlg.m_hWnd) != FALSE; }));
    // A paint that drew the frames would rebuild their records with this delta.
    dlg.m_nFontSizeDelta = 5;
    ::InvalidateRect(dlg.m_hWnd, nullptr, FALSE);
    Repaint();
    // With the delta of 5 a rebuilt record would hold -11 - 5 = -16, so the old -11 shows that the
    // frame code did not run.
    EXPECT_EQ(dlg.m_aDrawParams[0].m_lf.lfHeight, -11) << "the frames were not drawn";

    RECT rc;
    ::GetClientRect(dlg.m_hWnd, &rc);
    int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
    // The added 1 rounds an odd remainder up: a client width of 101 with a 32 pixel icon gives
    // (101 - 32 + 1) / 2 = 35.
    int x = (rc.right - cx + 1) / 2, y = (rc.bottom - cy + 1) / 2;
    // The expected picture is scaled to the system icon size, and both images are brought to one
    // format so that their pixels can be compared directly.
    const QImage icon = win32::IconImage(dlg.m_hIcon)
                            ->scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
    const QImage surface = Surface().convertToFormat(QImage::Format_ARGB32);
    int nOpaque = 0;
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
            if (qAlpha(icon.pixel(i, j)) == 255) {
                // Pixels that are partly or fully transparent mix with the background, so just the
                // opaque ones are compared and counted.
                ++nOpaque;
                EXPECT_EQ(QColor(surface.pixel(x + i, y + j)).rgb(), QColor(icon.pixel(i, j)).rgb())
                    << i << "," << j;
            }
    // Guards against an empty comparison: an icon without opaque pixels would pass the loop
    // without checking anything. For a 32 by 32 icon more than 256 must have been compared.
    EXPECT_GT(nOpaque, cx * cy / 4);

    dlg.ShowWindow(SW_RESTORE);
    ASSERT_TRUE(t::WaitFor([&] { return !::IsIconic(dlg.m_hWnd); }));
    Repaint();
    // The delta set while minimised is still there, so the first paint after restoring gives -11 -
    // 5 = -16.
    EXPECT_EQ(dlg.m_aDrawParams[0].m_lf.lfHeight, -16) << "restored, the frames draw again";
}

namespace {

// One way to end the dialog: the control that has the focus, the key pressed there, and the result
// DoModal must return. The name labels a failure.
struct EndCase
{
    const char* name;
    int nFocusID;
    Qt::Key key;
    INT_PTR nWant;
};

} // namespace

TEST(MainDlgModal, EnterInTheTextBoxAndEscEndTheDialog)
{
    // This test does without the fixture, so it has to register the resources and initialise MFC
    // itself before a dialog can be made.
    RegisterAppResources();
    AfxWinInit();
    const EndCase cases[] = {
        {"Enter in the text box", IDC_TEXT, Qt::Key_Return, IDOK},
        {"Esc", IDC_BOLD, Qt::Key_Escape, IDCANCEL},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMainDlg modal;
        // DoModal does not return until the dialog ends, so the key press is scheduled first and
        // runs 50 ms later inside the modal loop. The window exists by then, which is why its
        // handle is read in the lambda and not before.
        t::Soon(
            [&] {
                ::SetFocus(::GetDlgItem(modal.m_hWnd, c.nFocusID));
                t::SendKey(modal.m_hWnd, c.key);
            },
            50);
        EXPECT_EQ(modal.DoModal(), c.nWant);
        EXPECT_EQ(modal.m_hWnd, nullptr);
    }
}

TEST(DemoApp, InitInstanceRunsTheMainDialogAndAnswersFalse)
{
    AfxWinInit();
    bool bSawDialog = false;
    t::Soon(
        [&] {
            // The cast gives null for a missing main window as well as for one of another type, so
            // a single check covers both.
            auto* pDlg = dynamic_cast<CMainDlg*>(AfxGetMainWnd());
            bSawDialog = pDlg && ::IsWindow(pDlg->m_hWnd) && ::IsWindowVisible(pDlg->m_hWnd);
            if (pDlg)
                ::SendMessageA(pDlg->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        },
        50);
    // InitInstance runs the dialog to its end, and the scheduled lambda is what closes it. FALSE
    // tells MFC to leave the program instead of entering the main message loop.
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_TRUE(bSawDialog);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST(MainDlgLifetime, ARunLeavesNoWindowsDcsGdiObjectsOrCursorsBehind)
{
    RegisterAppResources();
    AfxWinInit();
    // One full life of a dialog. A failed ASSERT inside leaves just this lambda, so the counting
    // below would still go on.
    auto run = [] {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_ORVANETEST_DIALOG));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(t::Widget(dlg.m_hWnd)));
        ::UpdateWindow(dlg.m_hWnd);
        // Hover (a window DC) and the transparent mode (a saved backdrop) both hold GDI resources.
        const RECT& r = dlg.m_aDrawParams[0].m_rectLink;
        QPoint link((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // The pointer first goes to a corner away from the link, so that the move to the link's
        // centre is a real entry into it.
        for (QPoint at : {QPoint(4, 4), link}) {
            t::MoveCursorTo(dlg.m_hWnd, at);
            t::MoveInWindow(dlg.m_hWnd, at);
        }
        // Confirms that hovering took hold, since otherwise the run would not exercise the
        // resources it is meant to count.
        EXPECT_TRUE(dlg.m_aDrawParams[0].m_bLinkHot);
        ::SendMessageA(dlg.m_hWnd, WM_COMMAND, ID_TOGGLE_TRANSPARENT, 0);
        ::UpdateWindow(dlg.m_hWnd);
        // The window is destroyed while the link is hot and the transparent mode is on, so the
        // clean-up has to release what both hold. Deferred deletes are then flushed, as objects
        // still waiting for deletion would be counted as live.
        dlg.DestroyWindow();
        t::FlushDeferredDeletes();
    };
    run(); // warms the shared objects: system brushes, fonts, the hand cursor
    // The baseline is taken after the first run, so objects created once and kept do not look like
    // leaks. The second run must bring each count back to exactly these values.
    const win32::UserCounts user = win32::LiveUserCounts();
    const win32::GdiCounts gdi = win32::LiveGdiCounts();
    const int nCursors = win32::LiveCursorCount();
    run();
    EXPECT_EQ(win32::LiveUserCounts().windows, user.windows);
    EXPECT_EQ(win32::LiveUserCounts().timers, user.timers);
    EXPECT_EQ(win32::LiveUserCounts().accelerators, user.accelerators);
    EXPECT_EQ(win32::LiveGdiCounts().objects, gdi.objects);
    EXPECT_EQ(win32::LiveGdiCounts().dcs, gdi.dcs);
    EXPECT_EQ(win32::LiveCursorCount(), nCursors);
}
