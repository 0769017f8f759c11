// The colour dialog's custom colours in Windows order, and the tooltip control fed by RelayEvent.

#include "test_dialog.h"

#include "support/ui_testing.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace test;
namespace t = orvane::testing;

namespace {

// The helper is armed before DoModal, which blocks until the dialog ends, so the callback is the
// one place where the open dialog can be inspected. What it finds is kept in locals and checked
// afterwards.
TEST(ColorDialog, CustomColoursKeepTheWindowsOrderAndTheChoiceComesBack)
{
    COLORREF custom[16];
    // Each red value is ten times the Windows index, so a colour read back names the slot it came
    // from; the highest, 150, still fits a BYTE.
    for (int i = 0; i < 16; ++i)
        custom[i] = RGB(BYTE(i * 10), 0, 0);
    CColorDialog dlg(RGB(1, 2, 3), CC_FULLOPEN | CC_ANYCOLOR);
    dlg.m_cc.lpCustColors = custom;
    // Windows numbers the two rows of eight row by row; Qt's grid runs down the columns.
    struct Case
    {
        // The pairs follow qt = (windows % 8) * 2 + windows / 8: entry 7 gives 14, entry 8 starts
        // the second row and gives 1, entry 9 gives 3.
        int windows, qt;
    } cases[] = {{0, 0}, {1, 2}, {7, 14}, {8, 1}, {9, 3}, {15, 15}};
    bool orderOk = true;
    QColor initial;
    auto seen = t::AnswerNextColorDialog(QColor(10, 20, 30), [&](QColorDialog* d) {
        initial = d->currentColor();
        for (const Case& c : cases)
            orderOk &= QColorDialog::customColor(c.qt).rgb() == qRgb(c.windows * 10, 0, 0);
        // Qt slot 2 holds Windows entry 1, so the green must come back in custom[1], while
        // custom[8], held in Qt slot 1, keeps its red of 80.
        QColorDialog::setCustomColor(2, QColor(0, 255, 0)); // the user edits custom colour 1
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(*seen);
    EXPECT_TRUE(orderOk);
    EXPECT_EQ(initial.rgb(), qRgb(1, 2, 3)) << "CC_RGBINIT starts from the given colour";
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(custom[1], RGB(0, 255, 0));
    EXPECT_EQ(custom[8], RGB(80, 0, 0));

    // An invalid QColor makes the helper cancel the dialog instead of choosing a colour.
    auto cancelled = t::AnswerNextColorDialog(QColor());
    CColorDialog again(RGB(5, 5, 5));
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_TRUE(*cancelled);
}

TEST(ColorDialog, OwnerDestroyedWhileTheDialogRunsEndsItAsCancelled)
{
    RegisterTestResources();
    CTestDlg owner;
    ASSERT_TRUE(owner.Create(IDD_TEST));
    owner.ShowWindow(SW_SHOW);
    HWND hOwner = owner.m_hWnd;
    bool destroyed = false;
    auto* timer = new QTimer;
    timer->setInterval(5);
    // The dialog exists only while ChooseColorA is running, so a timer polls for it from inside
    // that call. The lambda holds references to locals of this test; the timer is stopped at the
    // first hit and deleted before they go away.
    QObject::connect(timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QColorDialog*>(w) && w->isVisible() && !destroyed) {
                destroyed = true;
                timer->stop();
                ::DestroyWindow(hOwner); // deletes widgets of the list: look no further
                return;
            }
    });
    timer->start();
    COLORREF custom[16] = {};
    // rgbResult goes in as the starting colour and has to come out unchanged, which shows that a
    // cancelled dialog writes nothing back.
    CHOOSECOLORA cc{sizeof(CHOOSECOLORA), hOwner, nullptr, RGB(1, 2, 3), custom,
                    CC_RGBINIT,           0,      nullptr, nullptr};
    EXPECT_FALSE(::ChooseColorA(&cc));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(::IsWindow(hOwner));
    EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3)) << "nothing chosen";
    delete timer;
    t::FlushDeferredDeletes();
}

TEST(ToolTip, ShowsTheToolsTextAfterTheRelayedMouseRestsOnIt)
{
    RegisterTestResources();
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    dlg.ShowWindow(SW_SHOW);
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&dlg));
    CWnd* count = dlg.GetDlgItem(IDC_COUNT);
    ASSERT_TRUE(tips.AddTool(count, "Counts clicks"));
    // The rectangle is in client coordinates of dlg, and the id 5 is what UpdateTipText uses
    // further down to find this tool again.
    CRect area(0, 0, 20, 20);
    ASSERT_TRUE(tips.AddTool(&dlg, "Corner", &area, 5));
    EXPECT_EQ(tips.GetToolCount(), 2);
    tips.SetDelayTime(10);

    struct Case
    {
        HWND over;
        QPoint at;
        const char* text;
    } cases[] = {{count->m_hWnd, QPoint(3, 3), "Counts clicks"}, {dlg.m_hWnd, QPoint(5, 5), "Corner"}};
    for (const Case& c : cases) {
        // The position is packed as in a real mouse message: client coordinates of the window in
        // the message, x in the low word and y in the high word.
        MSG m{c.over, WM_MOUSEMOVE, 0, MAKELPARAM(WORD(c.at.x()), WORD(c.at.y())), 0, {}};
        tips.RelayEvent(&m);
        EXPECT_TRUE(t::WaitFor([&] { return QToolTip::text() == c.text; })) << c.text;
    }
    // No mouse move follows: the pointer still rests at (5, 5), so the new text has to replace the
    // one already showing.
    tips.UpdateTipText("Changed", &dlg, 5);
    EXPECT_TRUE(t::WaitFor([] { return QToolTip::text() == "Changed"; }));
    MSG click{dlg.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {}};
    tips.RelayEvent(&click);
    EXPECT_TRUE(t::WaitFor([] { return !QToolTip::isVisible(); }));
    tips.DestroyWindow();
    dlg.DestroyWindow();
    t::FlushDeferredDeletes();
}

TEST(ToolTip, ToolsSharingAnIdAllStayAndTheFirstUnderThePointerWins)
{
    RegisterTestResources();
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    dlg.ShowWindow(SW_SHOW);
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&dlg));
    // Wide covers both of the others and is added last: x = 25 lies in Right and Wide, x = 5 in
    // Left and Wide, so the order of adding decides each time.
    CRect left(0, 0, 20, 20), right(20, 0, 40, 20), wide(0, 0, 40, 20);
    ASSERT_TRUE(tips.AddTool(&dlg, "Left", &left, 1));
    ASSERT_TRUE(tips.AddTool(&dlg, "Right", &right, 1));
    ASSERT_TRUE(tips.AddTool(&dlg, "Wide", &wide, 1));
    EXPECT_EQ(tips.GetToolCount(), 3);
    tips.SetDelayTime(10);
    auto hover = [&](int x) {
        MSG m{dlg.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(WORD(x), 5), 0, {}};
        tips.RelayEvent(&m);
    };
    hover(25);
    EXPECT_TRUE(t::WaitFor([] { return QToolTip::text() == "Right"; })) << "the first holding the pointer";
    // Updating and deleting by id act on the first tool with that id.
    tips.UpdateTipText("Changed", &dlg, 1);
    hover(5);
    EXPECT_TRUE(t::WaitFor([] { return QToolTip::text() == "Changed"; }));
    // Left was the first tool with id 1, so it alone goes; Right and Wide stay although they share
    // the id.
    tips.DelTool(&dlg, 1);
    EXPECT_EQ(tips.GetToolCount(), 2);
    // The pointer leaves for Right and comes back, so x = 5 is looked up again among the remaining
    // tools, of which only Wide holds it.
    hover(25);
    hover(5);
    EXPECT_TRUE(t::WaitFor([] { return QToolTip::text() == "Wide"; }));
    tips.DestroyWindow();
    dlg.DestroyWindow();
    t::FlushDeferredDeletes();
}

} // namespace
