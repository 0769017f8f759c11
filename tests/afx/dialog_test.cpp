// The test dialog driven as a user would: layout, keys, groups, data exchange, notifications,
// reflection, the system menu, the modal loop and the clean-up after it.

#include "test_dialog.h"

#include "support/ui_testing.h"

#include "win32/cursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

using namespace test;
namespace t = orvane::testing;

namespace {

// Drives a dialog made from a resource template with simulated clicks and keys, then reads back
// check states, focus, texts and the counters the dialog keeps about itself. The fixture gives its
// tests a freshly created modeless dialog and compares live windows, timers, GDI objects, DCs and
// cursors before and after, so a leak fails the test that caused it. Tests outside the fixture
// register the resources themselves where they need them. Where a call blocks in a loop of its
// own, the input or the probe has to be queued before that call. The application object is there
// to receive commands the dialog leaves unhandled.
class TestApp : public CWinApp
{
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()
TestApp theApp;

struct Counts
{
    win32::UserCounts user;
    win32::GdiCounts gdi;
    int cursors;
};

// Deferred deletions are flushed first; a widget still waiting for its deletion could otherwise be
// counted as live and look like a leak.
Counts Now()
{
    t::FlushDeferredDeletes();
    return Counts{win32::LiveUserCounts(), win32::LiveGdiCounts(), win32::LiveCursorCount()};
}

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestResources();
        AfxWinInit();
        // Warm the shared objects (system brushes, fonts) so the counts below see only this test's.
        {
            CTestDlg warm;
            warm.Create(IDD_TEST);
            warm.ShowWindow(SW_SHOW);
            // Runs the event loop for a moment, so that showing and painting can create what they
            // share before the baseline is taken.
            QTest::qWait(20);
            warm.DestroyWindow();
        }
        // The baseline is taken after the warm-up dialog is gone and before `dlg` has a window, so
        // everything `dlg` creates must be released again by the end of TearDown.
        before = Now();
        ASSERT_TRUE(dlg.Create(IDD_TEST));
        dlg.ShowWindow(SW_SHOW);
        QTest::qWait(10);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no window to
        // destroy.
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        Counts after = Now();
        EXPECT_EQ(after.user.windows, before.user.windows);
        EXPECT_EQ(after.user.timers, before.user.timers);
        EXPECT_EQ(after.gdi.objects, before.gdi.objects);
        EXPECT_EQ(after.gdi.dcs, before.gdi.dcs);
        EXPECT_EQ(after.cursors, before.cursors);
    }
    HWND Item(int id) const { return ::GetDlgItem(dlg.m_hWnd, id); }
    bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // The position of a control relative to the dialog's client area. Only the top left corner is
    // converted from screen coordinates; the size is the difference of the screen edges.
    QRect ClientRectOf(int id) const
    {
        RECT r;
        ::GetWindowRect(Item(id), &r);
        POINT tl{r.left, r.top};
        ::ScreenToClient(dlg.m_hWnd, &tl);
        return QRect(tl.x, tl.y, r.right - r.left, r.bottom - r.top);
    }

    Counts before;
    CTestDlg dlg;
};

TEST_F(DialogTest, ControlsSitWhereTheirDialogUnitsSayWithTheFontsBaseUnits)
{
    // The base units of the dialog font, measured independently.
    LOGFONTA lf{};
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67, which MulDiv rounds to 11. The
    // negative sign asks for a character height rather than a cell height.
    lf.lfHeight = -MulDiv(8, 96, 72);
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size;
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    // The font has to leave the DC before it can be deleted. Both are released here because
    // TearDown compares the GDI counts.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    // The average width of the 52 letters, rounded to the nearest pixel: a text 338 wide gives 338
    // / 26 = 13, then (13 + 1) / 2 = 7 for an average of 6.5.
    int bx = (size.cx / 26 + 1) / 2, by = tm.tmHeight;

    struct Case
    {
        int id;
        int x, y, cx, cy;
    } cases[] = {{IDC_BOLD, 10, 15, 50, 10}, {IDC_TEXT, 10, 45, 100, 12}, {IDC_DRAWN, 160, 60, 50, 14}};
    for (const Case& c : cases) {
        // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the
        // base height. With bx = 6 and by = 13, x = 10 becomes 15 and y = 15 becomes 24 (24.375
        // rounded).
        QRect want(MulDiv(c.x, bx, 4), MulDiv(c.y, by, 8), MulDiv(c.cx, bx, 4), MulDiv(c.cy, by, 8));
        EXPECT_EQ(ClientRectOf(c.id), want) << c.id;
    }
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), MulDiv(220, bx, 4));
    EXPECT_EQ(client.Height(), MulDiv(90, by, 8));
}

TEST_F(DialogTest, HelpCommandTheDialogDoesNotTakeReachesTheApplication)
{
    // The command goes straight to OnCommand with no control handle, and the result tells whether
    // a handler was found. The dialog has to pass on what it does not map for the entry in
    // TestApp's message map to be reached.
    EXPECT_TRUE(dlg.OnCommand(MAKEWPARAM(ID_HELP, 0), 0)) << "handled by CWinApp::OnHelp";
    EXPECT_FALSE(dlg.OnCommand(MAKEWPARAM(ID_HELP + 1, 0), 0)) << "nobody maps it";
}

TEST_F(DialogTest, TabVisitsTheTabStopsInTemplateOrderAndWraps)
{
    EXPECT_EQ(::GetFocus(), Item(IDC_BOLD)) << "OnInitDialog answered TRUE: the first tab stop has the focus";
    // Each radio button is a stop of its own here. The closing IDC_BOLD proves the wrap forwards,
    // and the Shift+Tab below crosses the same boundary backwards.
    const int order[] = {IDC_ONE, IDC_TWO, IDC_THREE, IDC_TEXT, IDC_APPLY, IDC_COUNT, IDC_DRAWN, IDC_BOLD};
    for (int id : order) {
        t::SendKey(dlg.m_hWnd, Qt::Key_Tab);
        EXPECT_EQ(::GetFocus(), Item(id)) << id;
    }
    t::SendKey(dlg.m_hWnd, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(::GetFocus(), Item(IDC_DRAWN));
}

// IDC_BOLD is checked beforehand as a witness that clearing stops at the group's edge. The last
// row clicks the button that is already checked, which must stay checked rather than toggle.
TEST_F(DialogTest, AutoRadioButtonsClearTheOthersOfTheirGroupOnly)
{
    ::SendMessageA(Item(IDC_BOLD), BM_SETCHECK, BST_CHECKED, 0);
    struct Case
    {
        int click;
        bool one, two, three;
    } cases[] = {{IDC_TWO, false, true, false},
                 {IDC_THREE, false, false, true},
                 {IDC_ONE, true, false, false},
                 {IDC_ONE, true, false, false}};
    for (const Case& c : cases) {
        t::ClickControl(dlg.m_hWnd, c.click);
        EXPECT_EQ(Checked(IDC_ONE), c.one) << c.click;
        EXPECT_EQ(Checked(IDC_TWO), c.two) << c.click;
        EXPECT_EQ(Checked(IDC_THREE), c.three) << c.click;
        EXPECT_TRUE(Checked(IDC_BOLD)) << "another group";
    }
}

TEST_F(DialogTest, DataExchangeGoesBothWaysWithoutNotifyingTheDialog)
{
    EXPECT_EQ(dlg.m_nChanges, 0) << "the initial exchange is locked out too";
    char buf[64];
    ::GetWindowTextA(Item(IDC_TEXT), buf, sizeof buf);
    EXPECT_STREQ(buf, "start");
    EXPECT_TRUE(Checked(IDC_ONE));

    dlg.m_bBold = TRUE;
    // The radio value is a zero-based index within the group: 2 selects IDC_THREE here, and the
    // click on IDC_TWO below reads back as 1.
    dlg.m_nRadio = 2;
    dlg.m_strText = "written";
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    // Writing the controls changes the text box, yet the count stays at 0: changes made by the
    // exchange must not look like the user's.
    EXPECT_EQ(dlg.m_nChanges, 0);
    EXPECT_TRUE(Checked(IDC_BOLD));
    EXPECT_TRUE(Checked(IDC_THREE));
    EXPECT_FALSE(Checked(IDC_ONE));
    ::GetWindowTextA(Item(IDC_TEXT), buf, sizeof buf);
    EXPECT_STREQ(buf, "written");

    // The user changes the controls: each keystroke notifies, and reading brings the values back.
    ::SetFocus(Item(IDC_TEXT));
    // With the old text selected, the first keystroke replaces "written", so three letters give
    // exactly three changes and the final text "abc".
    static_cast<QLineEdit*>(t::Widget(Item(IDC_TEXT)))->selectAll();
    t::TypeText(dlg.m_hWnd, "abc");
    EXPECT_EQ(dlg.m_nChanges, 3);
    t::ClickControl(dlg.m_hWnd, IDC_BOLD);
    t::ClickControl(dlg.m_hWnd, IDC_TWO);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_strText, "abc");
    // The box was checked by the exchange above, so one click clears it.
    EXPECT_FALSE(dlg.m_bBold);
    EXPECT_EQ(dlg.m_nRadio, 1);
    EXPECT_EQ(dlg.m_nChanges, 3);
}

// IDC_APPLY's click is counted by the button object alone, while IDC_DRAWN's is counted by the
// button and then by the dialog too. IDC_COUNT shows that an ordinary click reaches the dialog.
TEST_F(DialogTest, ReflectionKeepsTheNotificationFromTheParentUnlessTheExFormDeclines)
{
    EXPECT_NE(dlg.m_btnApply.m_hWnd, nullptr) << "DDX_Control subclassed it";
    t::ClickControl(dlg.m_hWnd, IDC_APPLY);
    EXPECT_EQ(dlg.m_btnApply.m_nClicks, 1);
    EXPECT_EQ(dlg.m_nParentApply, 0);
    t::ClickControl(dlg.m_hWnd, IDC_DRAWN);
    EXPECT_EQ(dlg.m_btnDrawn.m_nClicks, 1);
    EXPECT_EQ(dlg.m_nDrawnClicks, 1);
    t::ClickControl(dlg.m_hWnd, IDC_COUNT);
    EXPECT_EQ(dlg.m_nCount, 1);
}

TEST_F(DialogTest, OwnerDrawnButtonPaintsThroughDrawItemWithItsState)
{
    HWND drawn = Item(IDC_DRAWN);
    // Painting happens later in the event loop, so the first draw is awaited before the surface is
    // read.
    EXPECT_TRUE(t::WaitFor([&] { return bool(!dlg.m_btnDrawn.m_states.empty()); }));
    const QImage* surface = win32::SurfaceImageOf(drawn);
    ASSERT_NE(surface, nullptr);
    QPoint c = t::CenterOf(drawn);
    // The centre is in logical coordinates and the image in device pixels: at a ratio of 2, the
    // point (25, 7) is read at (50, 14).
    EXPECT_TRUE(
        t::WaitFor([&] { return surface->pixel(c * surface->devicePixelRatio()) == qRgb(0, 0, 200); }));
    // Emptying the list makes the next entry one that was drawn after the press. The wait for a
    // new entry also has to come before back(), which is undefined on an empty vector.
    dlg.m_btnDrawn.m_states.clear();
    t::Press(drawn, c);
    EXPECT_TRUE(t::WaitFor([&] { return bool(!dlg.m_btnDrawn.m_states.empty()); }));
    EXPECT_TRUE(dlg.m_btnDrawn.m_states.back() & ODS_SELECTED);
    EXPECT_TRUE(dlg.m_btnDrawn.m_states.back() & ODS_FOCUS);
    EXPECT_TRUE(
        t::WaitFor([&] { return surface->pixel(c * surface->devicePixelRatio()) == qRgb(200, 0, 0); }));
    t::Release(drawn, c);
    // The release repaints without ODS_SELECTED, and press plus release count as a single click.
    EXPECT_TRUE(t::WaitFor([&] { return bool(!(dlg.m_btnDrawn.m_states.back() & ODS_SELECTED)); }));
    EXPECT_EQ(dlg.m_nDrawnClicks, 1);
}

TEST_F(DialogTest, AcceleratorsWorkFromAnyControlAndTheKeyStillReachesTheDialog)
{
    for (int id : {IDC_BOLD, IDC_TEXT, IDC_COUNT, IDC_DRAWN}) {
        ::SetFocus(Item(id));
        // This local hides the fixture's `before`. Comparing with the previous value shows one
        // more F6 for each focused control, rather than a total at the end.
        int before = dlg.m_nF6;
        t::SendKey(dlg.m_hWnd, Qt::Key_F6);
        EXPECT_EQ(dlg.m_nF6, before + 1) << id;
    }
    ::SetFocus(Item(IDC_TEXT));
    t::SendKey(dlg.m_hWnd, Qt::Key_Escape);
    EXPECT_EQ(dlg.m_nEscAccel, 1);
    // One Escape has two effects: the accelerator's handler counts it, and the dialog still
    // cancels.
    EXPECT_EQ(dlg.m_ends, std::vector<std::string>{"cancel"});
}

// With the focus on a push button, Enter clicks that button and ends nothing. From the text box it
// goes to OK, whose handler must first bring "typed" into the member.
TEST_F(DialogTest, EnterTakesTheFocusedButtonElseOk)
{
    ::SetFocus(Item(IDC_COUNT));
    t::SendKey(dlg.m_hWnd, Qt::Key_Return);
    EXPECT_EQ(dlg.m_nCount, 1);
    EXPECT_TRUE(dlg.m_ends.empty());

    ::SetFocus(Item(IDC_TEXT));
    static_cast<QLineEdit*>(t::Widget(Item(IDC_TEXT)))->setText("typed");
    t::SendKey(dlg.m_hWnd, Qt::Key_Return);
    EXPECT_EQ(dlg.m_ends, std::vector<std::string>{"ok"});
    EXPECT_EQ(dlg.m_strText, "typed") << "OnOK read the controls";
}

TEST_F(DialogTest, SystemMenuOpensWithAltSpaceAndByRightClickAndSendsItsCommands)
{
    // FALSE asks for the window's own menu rather than a reset to the default one, so the item the
    // dialog appended is still at its end.
    HMENU menu = ::GetSystemMenu(dlg.m_hWnd, FALSE);
    ASSERT_NE(menu, nullptr);
    int n = ::GetMenuItemCount(menu);
    ASSERT_GE(n, 4);
    EXPECT_EQ(::GetMenuItemID(menu, n - 1), UINT(IDM_EXTRA));
    EXPECT_EQ(::GetMenuItemID(menu, n - 2), 0u) << "separator";

    struct Case
    {
        const char* how;
        std::function<void()> open;
    } cases[] = {{"alt+space", [&] { t::SendKey(dlg.m_hWnd, Qt::Key_Space, Qt::AltModifier); }},
                 {"right click", [&] { t::Click(dlg.m_hWnd, QPoint(300, 5), Qt::RightButton); }},
                 // The keyboard's context menu, where a window manager keeps Alt+Space.
                 {"shift+F10 in the text box",
                  [&] {
                      ::SetFocus(Item(IDC_TEXT));
                      t::SendKey(dlg.m_hWnd, Qt::Key_F10, Qt::ShiftModifier);
                  }},
                 {"Menu key on an owner-drawn button", [&] {
                      ::SetFocus(Item(IDC_DRAWN));
                      t::SendKey(dlg.m_hWnd, Qt::Key_Menu);
                  }}};
    for (const Case& c : cases) {
        dlg.m_sysCommands.clear();
        bool seen = false;
        // The helper is queued before the menu is opened, since opening may not return until the
        // menu closes. It writes to `seen` by reference, and the wait after opening gives it time
        // to run before this pass of the loop ends.
        t::Soon(
            [&] {
                QMenu* m = t::OpenSystemMenu();
                if (!m)
                    return;
                seen = true;
                for (QAction* a : m->actions())
                    if (a->text() == "&Extra Item...")
                        a->trigger();
                // Triggering an action from code does not close the menu, so it is closed here to
                // let its loop end.
                m->close();
            },
            10);
        c.open();
        EXPECT_TRUE(t::WaitFor([&] { return seen; })) << c.how;
        ASSERT_FALSE(dlg.m_sysCommands.empty()) << c.how;
        // Only the last command is compared, so any that were logged while the menu was opening do
        // not matter.
        EXPECT_EQ(dlg.m_sysCommands.back(), UINT(IDM_EXTRA)) << c.how;
    }
}

TEST_F(DialogTest, CloseFromTheSystemMenuCancels)
{
    ::SendMessageA(dlg.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(dlg.m_ends, std::vector<std::string>{"cancel"});
}

TEST_F(DialogTest, AltLetterIsAMnemonicAndNeverTyped)
{
    // (Qt's own buttons take their marked letters as shortcuts of their own.)
    ::SetWindowTextA(Item(IDC_DRAWN), "&Drawn");
    ::SetWindowTextA(Item(IDC_LABEL), "&Label:");
    ::SetFocus(Item(IDC_TEXT));
    // The text box has the focus before each Alt+letter, so a letter that was not swallowed would
    // show up in the text checked at the end.
    t::SendKey(dlg.m_hWnd, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(dlg.m_nDrawnClicks, 1) << "Alt+D clicks the owner-drawn button that marks D";
    ::SetFocus(Item(IDC_TEXT));
    t::SendKey(dlg.m_hWnd, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(::GetFocus(), Item(IDC_DRAWN)) << "a label's letter gives the focus to the control after it";
    ::SetFocus(Item(IDC_TEXT));
    // No caption set here marks Z, so this covers a letter that has no target: it too must not be
    // typed.
    t::SendKey(dlg.m_hWnd, Qt::Key_Z, Qt::AltModifier);
    char text[32] = {};
    ::GetWindowTextA(Item(IDC_TEXT), text, sizeof text);
    EXPECT_STREQ(text, "start") << "no Alt+letter reaches the text box";
}

// Space presses a focused Qt button, so the button has the focus here: with Alt held, the key must
// open the menu and leave the button neither down nor clicked.
TEST_F(DialogTest, AltSpaceLeavesNoButtonPressed)
{
    ::SetFocus(Item(IDC_COUNT));
    bool seen = false;
    t::Soon(
        [&] {
            if (QMenu* m = t::OpenSystemMenu()) {
                seen = true;
                m->close();
            }
        },
        10);
    t::SendKey(dlg.m_hWnd, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(t::WaitFor([&] { return seen; }));
    EXPECT_FALSE(static_cast<QAbstractButton*>(t::Widget(Item(IDC_COUNT)))->isDown());
    EXPECT_EQ(dlg.m_nCount, 0);
}

TEST_F(DialogTest, ADisabledDialogIgnoresTheWindowManagersClose)
{
    ::EnableWindow(dlg.m_hWnd, FALSE);
    // Closing the widget takes the path of the window manager's close button, which does not know
    // that the dialog is disabled. The same call after enabling shows that the state alone made
    // the difference.
    t::Widget(dlg.m_hWnd)->close();
    EXPECT_TRUE(dlg.m_ends.empty());
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    ::EnableWindow(dlg.m_hWnd, TRUE);
    t::Widget(dlg.m_hWnd)->close();
    EXPECT_EQ(dlg.m_ends, std::vector<std::string>{"cancel"});
}

TEST_F(DialogTest, TheFocusedControlComesBackAfterTheDialogWasDisabledOrInactive)
{
    t::Widget(dlg.m_hWnd)->activateWindow();
    // Activation completes asynchronously, so it is awaited before the focus is examined.
    ASSERT_TRUE(QTest::qWaitForWindowActive(t::WindowOf(dlg.m_hWnd)));
    ::SetFocus(Item(IDC_COUNT));
    ::EnableWindow(dlg.m_hWnd, FALSE);
    ::EnableWindow(dlg.m_hWnd, TRUE);
    EXPECT_EQ(::GetFocus(), Item(IDC_COUNT)) << "enabled again while active";

    // Disabled while another window is active, then active again.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ::EnableWindow(dlg.m_hWnd, FALSE);
    ::EnableWindow(dlg.m_hWnd, TRUE);
    t::Widget(dlg.m_hWnd)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t::WindowOf(dlg.m_hWnd)));
    EXPECT_EQ(::GetFocus(), Item(IDC_COUNT)) << "active again";
}

TEST(ModalDialog, TimerDrivenLoopEndsWithTheResultAndOwnerIsReenabled)
{
    RegisterTestResources();
    // Taken before either dialog has a window; the owner is destroyed before the second count for
    // the same reason.
    Counts before = Now();
    CTestDlg owner;
    ASSERT_TRUE(owner.Create(IDD_TEST));
    CTestDlg modal(&owner);
    modal.m_nEndTimer = 77;
    bool ownerDisabledDuring = false;
    bool inModalLoop = false;
    bool usable = false;
    // Runs inside DoModal's loop, the only time these states can be seen. The findings are kept in
    // locals and checked after the loop has returned.
    t::Soon([&] {
        ownerDisabledDuring = !::IsWindowEnabled(owner.m_hWnd);
        // Regression: the dialog was disabled along with its owner (its widget is a child of the
        // owner's).
        inModalLoop = win32::InnermostModalWidget() == t::Widget(modal.m_hWnd);
        usable = t::Widget(modal.m_hWnd) && t::Widget(modal.m_hWnd)->isEnabled();
    }, 5);
    EXPECT_EQ(modal.DoModal(), 42);
    EXPECT_TRUE(ownerDisabledDuring);
    EXPECT_TRUE(inModalLoop) << "the layer knows the dialog as its modal window";
    EXPECT_TRUE(usable) << "the dialog takes input while its owner is disabled";
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
    EXPECT_EQ(modal.m_hWnd, nullptr) << "DoModal destroys the window before it returns";
    owner.DestroyWindow();
    Counts after = Now();
    EXPECT_EQ(after.user.windows, before.user.windows);
    EXPECT_EQ(after.user.timers, before.user.timers);
    EXPECT_EQ(after.gdi.objects, before.gdi.objects);
    EXPECT_EQ(after.gdi.dcs, before.gdi.dcs);
}

TEST(ModalDialog, EscapeEndsItWithCancelAndEnterWithOk)
{
    RegisterTestResources();
    struct Case
    {
        Qt::Key key;
        INT_PTR result;
    } cases[] = {{Qt::Key_Escape, IDCANCEL}, {Qt::Key_Return, IDOK}};
    for (const Case& c : cases) {
        CTestDlg modal;
        // DoModal blocks, so the key is queued beforehand. The focus goes to the text box first,
        // because Enter on a focused button would click that button instead of choosing OK.
        t::Soon(
            [&] {
                ::SetFocus(::GetDlgItem(modal.m_hWnd, IDC_TEXT));
                t::SendKey(modal.m_hWnd, c.key);
            },
            10);
        EXPECT_EQ(modal.DoModal(), c.result);
    }
}

TEST(ModelessDialog, DeletesItselfAfterItsWindowIsDestroyed)
{
    RegisterTestResources();
    bool deleted = false;
    auto* dlg = new CSelfDeletingDlg(&deleted);
    // The handle is copied while the object exists; after Escape the object is gone and `dlg` must
    // not be used.
    HWND hwnd = dlg->m_hWnd;
    ASSERT_TRUE(::IsWindow(hwnd));
    ::ShowWindow(hwnd, SW_SHOW);
    t::SendKey(hwnd, Qt::Key_Escape);
    // Checked without waiting: the object must already be deleted when the key call returns.
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hwnd));
    t::FlushDeferredDeletes();
}

TEST(MessageBox, HasTheApplicationNameAsCaptionAndIsClosedByTheHelper)
{
    // The helper has to be armed before AfxMessageBox, which blocks until the box is closed. What
    // it noted is read afterwards through `seen`.
    auto seen = t::CloseNextMessageBox();
    EXPECT_EQ(AfxMessageBox("Hello there", MB_OK | MB_ICONINFORMATION), IDOK);
    ASSERT_TRUE(seen->seen);
    EXPECT_EQ(seen->caption, "afx_tests");
    EXPECT_EQ(seen->text, "Hello there");
    EXPECT_STREQ(AfxGetAppName(), "afx_tests");
}

} // namespace

namespace {

// A button class that makes any push button it attaches to owner-drawn, as the colour picker does.
class COwnerDrawnOnAttach : public CButton
{
public:
    int m_nDraws = 0;
    // Called while the button is being attached; the style is changed before the base class gets
    // its turn.
    void PreSubclassWindow() override
    {
        ModifyStyle(0, BS_OWNERDRAW);
        CButton::PreSubclassWindow();
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++m_nDraws;
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 160, 0));
    }
};

TEST_F(DialogTest, APushButtonMadeOwnerDrawnWhenSubclassedKeepsItsPlaceAndItsClicks)
{
    COwnerDrawnOnAttach button;
    // This handle hides the fixture's counts of the same name. It is compared after subclassing to
    // show that the window's identity survives the change of style.
    HWND before = Item(IDC_COUNT);
    QRect where = ClientRectOf(IDC_COUNT);
    ASSERT_TRUE(button.SubclassWindow(before));
    EXPECT_EQ(Item(IDC_COUNT), before) << "the same window, with a new widget";
    EXPECT_EQ(ClientRectOf(IDC_COUNT), where);
    EXPECT_TRUE(t::WaitFor([&] { return button.m_nDraws > 0; }));
    const QImage* surface = win32::SurfaceImageOf(before);
    ASSERT_NE(surface, nullptr);
    QPoint c = t::CenterOf(before);
    EXPECT_EQ(surface->pixel(c * surface->devicePixelRatio()), qRgb(0, 160, 0));
    // The click must still reach the dialog, and Tab from IDC_APPLY must still arrive here, as in
    // the original tab order.
    t::ClickControl(dlg.m_hWnd, IDC_COUNT);
    EXPECT_EQ(dlg.m_nCount, 1);
    ::SetFocus(Item(IDC_APPLY));
    t::SendKey(dlg.m_hWnd, Qt::Key_Tab);
    EXPECT_EQ(::GetFocus(), Item(IDC_COUNT)) << "tab order kept";
}

} // namespace
