// The palette driven by keys and the pointer: the highlight's targets and wrapping, the separator
// and the custom row, and the colour dialog with the custom colours it changes.

#include "host_dialog.h"

#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_messages.h"

using namespace test;
namespace t = orvane::testing;

TEST_F(PickerTest, ArrowKeysMoveTheHighlightAndWrap)
{
    const COLORREF none = RGB(1, 2, 3), black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    struct Case
    {
        const char* name;
        COLORREF crStart;
        std::vector<Qt::Key> keys;
        std::pair<int, int> hot;
        size_t previews;
    } cases[] = {
        {"Right without any cell", none, {Qt::Key_Right}, {0, 0}, 1},
        {"Down without any cell", none, {Qt::Key_Down}, {0, 0}, 1},
        {"Left without any cell", none, {Qt::Key_Left}, {12, 7}, 1},
        {"Up without any cell highlights nothing", none, {Qt::Key_Up}, {-1, -1}, 0},
        {"Down from the chosen cell", black, {Qt::Key_Down}, {7, 0}, 1},
        {"Down from row 8 skips the separator",
         black,
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
         {10, 0},
         3},
        {"Up from row 10 lands in row 8",
         black,
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
         {8, 0},
         4},
        {"Down from row 12 wraps to row 0", none, {Qt::Key_Left, Qt::Key_Down}, {0, 7}, 2},
        {"Up from row 0 wraps to row 12", none, {Qt::Key_Right, Qt::Key_Up}, {12, 0}, 2},
        {"Up from row 11 lands in the custom row", none, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}, {10, 7}, 3},
        {"Right from column 7 wraps within the row", white, {Qt::Key_Right}, {6, 0}, 1},
        {"Left from column 0 wraps within the row", black, {Qt::Key_Left}, {6, 7}, 1},
        {"other keys do nothing", black, {Qt::Key_A, Qt::Key_Space}, {-1, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.m_btnText.SetColor(c.crStart);
        CColorPopup* pPopup = OpenPopup();
        ASSERT_NE(pPopup, nullptr);
        dlg.m_btnText.m_previews.clear();
        for (Qt::Key key : c.keys)
            t::SendKey(pPopup->m_hWnd, key);
        EXPECT_EQ(Hot(pPopup), c.hot);
        EXPECT_EQ(dlg.m_btnText.m_previews.size(), c.previews);
        if (c.hot.first >= 0 && !dlg.m_btnText.m_previews.empty()) {
            COLORREF want = c.hot.first == 10
                                ? c.crStart
                                : g_aColorCells[c.hot.first * 8 + c.hot.second].crColor & 0xFFFFFF;
            EXPECT_EQ(dlg.m_btnText.m_previews.back().wParam, want);
            EXPECT_EQ(dlg.m_btnText.m_previews.back().lParam, 0);
        }
        t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    for (const Received& r : dlg.m_received)
        EXPECT_NE(r.lParam, 0) << "previews never reach the parent";
}

TEST_F(PickerTest, PointerTargetsFollowTruncationAndTheTwoSpecialRows)
{
    dlg.m_btnText.m_crCustom[3] = RGB(9, 8, 7);
    dlg.m_btnText.SetColor(RGB(1, 2, 3));
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    struct Case
    {
        const char* name;
        QPoint at;
        std::pair<int, int> hot;
        bool bPreview;
        COLORREF crPreview;
    } cases[] = {
        {"top-left border strip is cell (0,0)", {0, 1}, {0, 0}, true, RGB(128, 0, 64)},
        {"left border strip is column 0", {1, 100}, {5, 0}, true, RGB(100, 149, 237)},
        {"last pixel of cell (0,0)", {19, 19}, {0, 0}, true, RGB(128, 0, 64)},
        {"first pixel of cell (1,1)", {20, 20}, {1, 1}, true, RGB(255, 165, 0)},
        {"right border strip is no cell", {147, 50}, {-1, -1}, false, 0},
        {"bottom border strip is no cell", {70, 237}, {-1, -1}, false, 0},
        {"separator sends nothing", {20, 2 + 162 + 5}, {9, 0}, false, 0},
        {"custom row previews the starting colour", {70, kCustomRowTop + 3}, {10, 0}, true, RGB(1, 2, 3)},
        {"custom cell", CellCenter(11, 3), {11, 3}, true, RGB(9, 8, 7)},
        {"left of the window", {-5, 50}, {-1, -1}, false, 0},
        {"right of the window", {200, 50}, {-1, -1}, false, 0},
        {"below the window", {50, 300}, {-1, -1}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t::MoveInWindow(pPopup->m_hWnd, QPoint(-9, -9 - int(&c - cases)));
        ASSERT_EQ(Hot(pPopup), std::make_pair(-1, -1));
        dlg.m_btnText.m_previews.clear();
        t::MoveInWindow(pPopup->m_hWnd, c.at);
        EXPECT_EQ(Hot(pPopup), c.hot);
        ASSERT_EQ(dlg.m_btnText.m_previews.size(), c.bPreview ? 1u : 0u);
        if (c.bPreview) {
            EXPECT_EQ(dlg.m_btnText.m_previews[0].wParam, c.crPreview);
        }
    }
    // Moving within a cell sends nothing more.
    t::MoveInWindow(pPopup->m_hWnd, CellCenter(2, 2));
    dlg.m_btnText.m_previews.clear();
    t::MoveInWindow(pPopup->m_hWnd, CellCenter(2, 2) + QPoint(3, 3));
    EXPECT_TRUE(dlg.m_btnText.m_previews.empty());
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

TEST_F(PickerTest, SeparatorAndCustomRowKeepThePopupOpen)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    HWND hPopup = pPopup->m_hWnd;
    t::MoveInWindow(hPopup, QPoint(30, 2 + 162 + 9));
    t::SendKey(hPopup, Qt::Key_Return);
    t::Click(hPopup, QPoint(30, 2 + 162 + 9));
    EXPECT_TRUE(::IsWindow(hPopup));
    EXPECT_EQ(GetCapture(), hPopup) << "the capture is taken again";
    EXPECT_TRUE(dlg.m_btnText.m_fromPopup.empty());

    // A cancelled colour dialog changes nothing and the popup stays.
    t::MoveInWindow(hPopup, QPoint(70, kCustomRowTop + 3));
    auto seen = t::AnswerNextColorDialog(QColor());
    t::SendKey(hPopup, Qt::Key_Return);
    EXPECT_TRUE(*seen);
    EXPECT_TRUE(::IsWindow(hPopup));
    EXPECT_EQ(GetCapture(), hPopup);
    EXPECT_EQ(Hot(pPopup), std::make_pair(10, 0));
    t::SendKey(hPopup, Qt::Key_Escape);
}

TEST_F(PickerTest, CustomColorsFromTheDialogReachTheButtonOnEveryEnding)
{
    struct Case
    {
        const char* name;
        bool bConfirm;
        Qt::Key endKey; // after moving off the grid
        UINT nWant;
        COLORREF crWant;
        COLORREF crCustom3;
    } cases[] = {
        {"confirmed, then Enter off the grid", true, Qt::Key_Return, UWM_COLOR_ACCEPT, RGB(10, 20, 30),
         RGB(40, 50, 60)},
        {"confirmed, then Esc", true, Qt::Key_Escape, UWM_COLOR_CANCEL, RGB(200, 0, 0), RGB(40, 50, 60)},
        {"cancelled, then Enter off the grid", false, Qt::Key_Return, UWM_COLOR_ACCEPT, RGB(200, 0, 0),
         RGB(7, 7, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.m_btnText.SetColor(RGB(200, 0, 0));
        dlg.m_btnText.SetCustomColors("070707 070707 070707 070707");
        dlg.m_btnText.m_fromPopup.clear();
        CColorPopup* pPopup = OpenPopup();
        ASSERT_NE(pPopup, nullptr);
        HWND hPopup = pPopup->m_hWnd;
        QColor shownInitial, shownCustom3;
        auto seen =
            t::AnswerNextColorDialog(c.bConfirm ? QColor(10, 20, 30) : QColor(), [&](QColorDialog* d) {
                shownInitial = d->currentColor();
                // Qt's grid is column-major: Windows index 3 is Qt's 6.
                shownCustom3 = QColorDialog::customColor(6);
                QColorDialog::setCustomColor(6, QColor(40, 50, 60));
            });
        t::Click(hPopup, QPoint(70, kCustomRowTop + 3));
        ASSERT_TRUE(*seen);
        EXPECT_EQ(shownInitial.rgb(), QColor(200, 0, 0).rgb()) << "the dialog opens on the starting colour";
        EXPECT_EQ(shownCustom3.rgb(), QColor(7, 7, 7).rgb());
        ASSERT_TRUE(::IsWindow(hPopup));
        EXPECT_EQ(g_aColorCells[COLOR_FIRST_CUSTOM_CELL + 3].crColor, c.crCustom3);
        QTest::qWait(10);
        const QPoint swatch = CellCenter(11, 3);
        EXPECT_EQ(At(PopupImage(pPopup), swatch.x(), swatch.y()), c.crCustom3)
            << "repainted with the new colours";

        t::MoveInWindow(hPopup, QPoint(147, 30));
        t::SendKey(hPopup, c.endKey);
        EXPECT_FALSE(::IsWindow(hPopup));
        ASSERT_EQ(dlg.m_btnText.m_fromPopup.size(), 1u);
        EXPECT_EQ(dlg.m_btnText.m_fromPopup[0].nMessage, c.nWant);
        EXPECT_EQ(dlg.m_btnText.m_fromPopup[0].wParam, c.crWant);
        EXPECT_EQ(dlg.m_btnText.m_crCustom[3], c.crCustom3);
        EXPECT_EQ(dlg.m_btnText.m_crCustom[4], RGB(255, 255, 255));
    }
}
