// The palette driven by keys and the pointer: the highlight's targets and wrapping, the separator
// and the custom row, and the colour dialog with the custom colours it changes.

#include "host_dialog.h"

#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_messages.h"

using namespace test;
namespace t = orvane::testing;

namespace {

// kNone matches no palette cell, so the popup starts without a chosen one. kBlack starts on cell
// (6,0) and kWhite on (6,7), the first cells with those colours.
const COLORREF kNone = RGB(1, 2, 3), kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

// One run of keys from a starting colour. hot is the (row, column) highlighted after the last key,
// with (-1,-1) for no highlight, and previews is the number of UWM_COLOR_CHANGE messages the
// button gets on the way.
struct KeyCase
{
    const char* name;
    COLORREF crStart;
    std::vector<Qt::Key> keys;
    std::pair<int, int> hot;
    size_t previews;
};

class ArrowKeyTest : public PickerTest, public ::testing::WithParamInterface<KeyCase>
{
};

} // namespace

TEST_P(ArrowKeyTest, MovesTheHighlightAndWraps)
{
    const KeyCase& c = GetParam();
    dlg.m_btnText.SetColor(c.crStart);
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // Cleared after opening so that the count covers the keys alone.
    dlg.m_btnText.m_previews.clear();
    for (Qt::Key key : c.keys)
        t::SendKey(pPopup->m_hWnd, key);
    EXPECT_EQ(Hot(pPopup), c.hot);
    EXPECT_EQ(dlg.m_btnText.m_previews.size(), c.previews);
    if (c.hot.first >= 0 && !dlg.m_btnText.m_previews.empty()) {
        // The custom row has no colour of its own and previews the starting colour. Other cells
        // are looked up in the flat table, eight to a row, so (12,7) is entry 12 * 8 + 7 = 103.
        // The mask drops the top byte, which turns an entry of 0xFFFFFFFF into plain white.
        COLORREF want =
            c.hot.first == 10 ? c.crStart : g_aColorCells[c.hot.first * 8 + c.hot.second].crColor & 0xFFFFFF;
        EXPECT_EQ(dlg.m_btnText.m_previews.back().wParam, want);
        EXPECT_EQ(dlg.m_btnText.m_previews.back().lParam, 0);
    }
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
    EXPECT_EQ(GetCapture(), nullptr);
    // Previews carry lParam 0, as checked above, so a zero here would mean that the button had
    // passed one on to the dialog.
    for (const Received& r : dlg.m_received)
        EXPECT_NE(r.lParam, 0) << "previews never reach the parent";
}

// With no cell to start from, Right and Down go to (0,0), Left goes to (12,7) and Up does nothing.
// From black at (6,0), three Downs visit rows 7, 8 and 10, since row 9 is the separator, and each
// step sends one preview. Keys keep their column even in the custom row: Left, Up, Up runs (12,7),
// (11,7), (10,7).
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowKeyTest,
    ::testing::Values(
        KeyCase{"RightWithoutAnyCell", kNone, {Qt::Key_Right}, {0, 0}, 1},
        KeyCase{"DownWithoutAnyCell", kNone, {Qt::Key_Down}, {0, 0}, 1},
        KeyCase{"LeftWithoutAnyCell", kNone, {Qt::Key_Left}, {12, 7}, 1},
        KeyCase{"UpWithoutAnyCellHighlightsNothing", kNone, {Qt::Key_Up}, {-1, -1}, 0},
        KeyCase{"DownFromTheChosenCell", kBlack, {Qt::Key_Down}, {7, 0}, 1},
        KeyCase{
            "DownFromRow8SkipsTheSeparator", kBlack, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, {10, 0}, 3},
        KeyCase{"UpFromRow10LandsInRow8",
                kBlack,
                {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
                {8, 0},
                4},
        KeyCase{"DownFromRow12WrapsToRow0", kNone, {Qt::Key_Left, Qt::Key_Down}, {0, 7}, 2},
        KeyCase{"UpFromRow0WrapsToRow12", kNone, {Qt::Key_Right, Qt::Key_Up}, {12, 0}, 2},
        KeyCase{"UpFromRow11LandsInTheCustomRow", kNone, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}, {10, 7}, 3},
        KeyCase{"RightFromColumn7WrapsWithinTheRow", kWhite, {Qt::Key_Right}, {6, 0}, 1},
        KeyCase{"LeftFromColumn0WrapsWithinTheRow", kBlack, {Qt::Key_Left}, {6, 7}, 1},
        KeyCase{"OtherKeysDoNothing", kBlack, {Qt::Key_A, Qt::Key_Space}, {-1, -1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// One pointer position and the highlight it must give. crPreview is compared only when bPreview is
// set.
struct PointerCase
{
    const char* name;
    Where at;
    std::pair<int, int> hot;
    bool bPreview;
    COLORREF crPreview;
};

class PointerTargetTest : public PickerTest, public ::testing::WithParamInterface<PointerCase>
{
};

} // namespace

TEST_P(PointerTargetTest, FollowsTruncationAndTheTwoSpecialRows)
{
    const PointerCase& c = GetParam();
    // Entry 3 shows up as cell (11,3). It has to be set before the popup opens, because that is
    // when the button's custom colours are loaded into the shared table.
    dlg.m_btnText.m_crCustom[3] = RGB(9, 8, 7);
    dlg.m_btnText.SetColor(RGB(1, 2, 3));
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // Moving outside first guarantees that there is no highlight, so the next move is a change of
    // cell wherever it lands.
    t::MoveInWindow(pPopup->m_hWnd, QPoint(-9, -9));
    ASSERT_EQ(Hot(pPopup), std::make_pair(-1, -1));
    dlg.m_btnText.m_previews.clear();
    t::MoveInWindow(pPopup->m_hWnd, Resolve(c.at));
    EXPECT_EQ(Hot(pPopup), c.hot);
    ASSERT_EQ(dlg.m_btnText.m_previews.size(), c.bPreview ? 1u : 0u);
    if (c.bPreview) {
        EXPECT_EQ(dlg.m_btnText.m_previews[0].wParam, c.crPreview);
    }
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

// Inside the window the expected cells follow (x - 2) / 18 and (y - 2) / 18, truncated toward
// zero. x = 1 gives -1 / 18 = 0, so the left strip belongs to column 0, while x = 147 gives 145 /
// 18 = 8, one past the last column. Points outside the window are no cell even where truncation
// would give 0, as at x = -5. The separator and the custom row report column 0 whatever x is.
INSTANTIATE_TEST_SUITE_P(
    Targets, PointerTargetTest,
    ::testing::Values(
        PointerCase{"TopLeftBorderStripIsCell00", Point(0, 1), {0, 0}, true, RGB(128, 0, 64)},
        PointerCase{"LeftBorderStripIsColumn0", Point(1, 100), {5, 0}, true, RGB(100, 149, 237)},
        PointerCase{"LastPixelOfCell00", Point(19, 19), {0, 0}, true, RGB(128, 0, 64)},
        PointerCase{"FirstPixelOfCell11", Point(20, 20), {1, 1}, true, RGB(255, 165, 0)},
        PointerCase{"RightBorderStripIsNoCell", Point(147, 50), {-1, -1}, false, 0},
        PointerCase{"BottomBorderStripIsNoCell", Point(70, 237), {-1, -1}, false, 0},
        PointerCase{"SeparatorSendsNothing", Point(20, 2 + 162 + 5), {9, 0}, false, 0},
        PointerCase{
            "CustomRowPreviewsTheStartingColour", Point(70, kCustomRowTop + 3), {10, 0}, true, RGB(1, 2, 3)},
        PointerCase{"CustomCell", Cell(11, 3), {11, 3}, true, RGB(9, 8, 7)},
        PointerCase{"LeftOfTheWindow", Point(-5, 50), {-1, -1}, false, 0},
        PointerCase{"RightOfTheWindow", Point(200, 50), {-1, -1}, false, 0},
        PointerCase{"BelowTheWindow", Point(50, 300), {-1, -1}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickerTest, MovingWithinACellSendsNothingMore)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    t::MoveInWindow(pPopup->m_hWnd, CellCenter(2, 2));
    dlg.m_btnText.m_previews.clear();
    // Cell (2,2) spans 38 to 56 in both directions with its centre at 47, so an offset of 3 stays
    // inside it.
    t::MoveInWindow(pPopup->m_hWnd, CellCenter(2, 2) + QPoint(3, 3));
    EXPECT_TRUE(dlg.m_btnText.m_previews.empty());
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

TEST_F(PickerTest, SeparatorAndCustomRowKeepThePopupOpen)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    HWND hPopup = pPopup->m_hWnd;
    // y = 173 is the middle of the separator row, which runs from 164 to 182. Neither Enter nor a
    // click may end the popup there.
    t::MoveInWindow(hPopup, QPoint(30, 2 + 162 + 9));
    t::SendKey(hPopup, Qt::Key_Return);
    t::Click(hPopup, QPoint(30, 2 + 162 + 9));
    EXPECT_TRUE(::IsWindow(hPopup));
    EXPECT_EQ(GetCapture(), hPopup) << "the capture is taken again";
    EXPECT_TRUE(dlg.m_btnText.m_fromPopup.empty());

    // A cancelled colour dialog changes nothing and the popup stays.
    t::MoveInWindow(hPopup, QPoint(70, kCustomRowTop + 3));
    // The answer has to be armed before Enter opens the dialog. An invalid QColor stands for
    // Cancel.
    auto seen = t::AnswerNextColorDialog(QColor());
    t::SendKey(hPopup, Qt::Key_Return);
    EXPECT_TRUE(*seen);
    EXPECT_TRUE(::IsWindow(hPopup));
    EXPECT_EQ(GetCapture(), hPopup);
    EXPECT_EQ(Hot(pPopup), std::make_pair(10, 0));
    t::SendKey(hPopup, Qt::Key_Escape);
}

namespace {

// One way to leave the popup after the colour dialog. nWant and crWant are the message and colour
// the button must get from the popup, and crCustom3 is what custom colour 3 must be afterwards.
struct CustomCase
{
    const char* name;
    bool bConfirm;
    Qt::Key endKey; // after moving off the grid
    UINT nWant;
    COLORREF crWant;
    COLORREF crCustom3;
};

class CustomColorTest : public PickerTest, public ::testing::WithParamInterface<CustomCase>
{
};

} // namespace

TEST_P(CustomColorTest, ColorsFromTheDialogReachTheButtonOnEveryEnding)
{
    const CustomCase& c = GetParam();
    dlg.m_btnText.SetColor(RGB(200, 0, 0));
    // Sets the first four custom colours to RGB(7, 7, 7); the rest stay white, which the check of
    // entry 4 at the end relies on.
    dlg.m_btnText.SetCustomColors("070707 070707 070707 070707");
    dlg.m_btnText.m_fromPopup.clear();
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    HWND hPopup = pPopup->m_hWnd;
    QColor shownInitial, shownCustom3;
    auto seen = t::AnswerNextColorDialog(c.bConfirm ? QColor(10, 20, 30) : QColor(), [&](QColorDialog* d) {
        // Column-major with two rows means index = column * 2 + row, so Windows index 3, in row 0
        // and column 3, becomes 6.
        shownInitial = d->currentColor();
        // Qt's grid is column-major: Windows index 3 is Qt's 6.
        shownCustom3 = QColorDialog::customColor(6);
        // Made in every case, but the change is kept only if the dialog is confirmed; after Cancel
        // the expected colour is still RGB(7, 7, 7).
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

    // x = 147 lies in the right border strip and leaves no highlight, so Enter takes the popup's
    // current colour instead of a cell's.
    t::MoveInWindow(hPopup, QPoint(147, 30));
    t::SendKey(hPopup, c.endKey);
    EXPECT_FALSE(::IsWindow(hPopup));
    ASSERT_EQ(dlg.m_btnText.m_fromPopup.size(), 1u);
    EXPECT_EQ(dlg.m_btnText.m_fromPopup[0].nMessage, c.nWant);
    EXPECT_EQ(dlg.m_btnText.m_fromPopup[0].wParam, c.crWant);
    EXPECT_EQ(dlg.m_btnText.m_crCustom[3], c.crCustom3);
    EXPECT_EQ(dlg.m_btnText.m_crCustom[4], RGB(255, 255, 255));
}

// Confirming replaces the colour that Enter reports, RGB(10, 20, 30), but not the one Esc reports,
// which stays the starting RGB(200, 0, 0). The edited custom colours reach the button even when
// the popup itself is cancelled.
INSTANTIATE_TEST_SUITE_P(Endings, CustomColorTest,
                         ::testing::Values(CustomCase{"ConfirmedThenEnterOffTheGrid", true, Qt::Key_Return,
                                                      UWM_COLOR_ACCEPT, RGB(10, 20, 30), RGB(40, 50, 60)},
                                           CustomCase{"ConfirmedThenEsc", true, Qt::Key_Escape,
                                                      UWM_COLOR_CANCEL, RGB(200, 0, 0), RGB(40, 50, 60)},
                                           CustomCase{"CancelledThenEnterOffTheGrid", false, Qt::Key_Return,
                                                      UWM_COLOR_ACCEPT, RGB(200, 0, 0), RGB(7, 7, 7)}),
                         [](const auto& info) { return std::string(info.param.name); });
