// The colour picker as a screen reader reads it: the button named by its colour, the palette's
// names and child ids, and the open palette as a list whose focused cell follows the keys and
// whose "Custom..." button presses.

#include "host_dialog.h"

#include "controls/colorpicker/color_accessible.h"
#include "controls/colorpicker/color_cells.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

using namespace test;
namespace t = orvane::testing;

namespace {

// Gives what a screen reader would get for the window. Qt owns the interface, so callers must not
// delete it.
QAccessibleInterface* Of(HWND hwnd)
{
    return QAccessible::queryAccessibleInterface(t::Widget(hwnd));
}

// One colour and the name a reader should hear. The name field becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct NameCase
{
    const char* name;
    COLORREF cr;
    const char* expected;
};

class ReaderColorName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ReaderColorName, PaletteNameElseHex)
{
    EXPECT_EQ(ColorNameForReader(GetParam().cr).toStdString(), GetParam().expected);
}

// A COLORREF keeps red in its low byte, yet the hex name is in red, green, blue order: RGB(0x12,
// 0x34, 0x56) is stored as 0x563412 and read as "#123456". In the last case the top byte is
// dropped, which leaves 0x0000FF, plain red.
INSTANTIATE_TEST_SUITE_P(
    Colors, ReaderColorName,
    ::testing::Values(NameCase{"Black", RGB(0, 0, 0), "Black"}, NameCase{"Red", RGB(255, 0, 0), "Red"},
                      // The first cell that shows it: the fixed colour before the system one.
                      NameCase{"WhiteBeforeWindow", RGB(255, 255, 255), "White"},
                      // Not the separator's place holders, which show silver too.
                      NameCase{"Silver", RGB(192, 192, 192), "Silver"},
                      NameCase{"Unnamed", RGB(0x12, 0x34, 0x56), "#123456"},
                      NameCase{"HighByteIgnored", 0xFF0000FF, "Red"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(ReaderColorNameSystem, SystemColourByItsCellName)
{
    // The highlight colour of the desktop's scheme is no fixed colour of the palette.
    const COLORREF cr = GetSysColor(COLOR_HIGHLIGHT);
    // The first 56 cells, seven rows of eight, are the fixed colours. If one of them equals the
    // highlight colour, its name is found first and the expectation below cannot hold, so the test
    // is skipped. The mask compares the colour without the table's top byte.
    for (int i = 0; i < 56; ++i)
        if ((g_aColorCells[i].crColor & 0xFFFFFF) == cr)
            GTEST_SKIP() << "the scheme's highlight is a fixed colour";
    EXPECT_EQ(ColorNameForReader(cr).toStdString(), "Highlight");
}

// Ids start at 1, and 0 means that there is no child. Down to row 8 the id is row * 8 + column +
// 1, so (8, 7) gives 72. Row 9 is the separator and gives 0, and row 10 is the custom button, 89
// in whichever column. Rows 11 and 12 close the gap of two rows: (11, 0) gives 88 + 1 - 16 = 73.
// Positions outside the grid give 0.
TEST(PaletteChildIds, ColourCellsInReadingOrderThenCustom)
{
    const struct
    {
        int nRow, nCol, nId;
    } cases[] = {{0, 0, 1},   {6, 0, 49},  {8, 7, 72},  {9, 0, 0},   {9, 5, 0},  {10, 0, 89},
                 {10, 3, 89}, {11, 0, 73}, {12, 7, 88}, {-1, -1, 0}, {13, 0, 0}, {0, 8, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PaletteChildId(c.nRow, c.nCol), c.nId) << c.nRow << "," << c.nCol;
}

using PickerReader = PickerTest;

TEST_F(PickerReader, ButtonNamedByItsColour)
{
    QAccessibleInterface* iface = Of(dlg.m_btnText.m_hWnd);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::ButtonDropGrid);
    EXPECT_TRUE(iface->state().hasPopup);
    EXPECT_TRUE(iface->state().expandable);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "Black");
    dlg.m_btnText.SetColor(RGB(0, 128, 128));
    // The interface fetched before the change gives the new name, so the name is worked out when
    // asked for and not stored at creation.
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "Teal");
    EXPECT_TRUE(iface->actionInterface());
}

TEST_F(PickerReader, PaletteIsAListOfTheTooltipNames)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    QAccessibleInterface* list = Of(pPopup->m_hWnd);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_FALSE(list->tableInterface()) << "a table makes readers read whole rows";
    ASSERT_EQ(list->childCount(), 89);
    int nChild = 0;
    for (int nRow : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12})
        for (int nCol = 0; nCol < 8; ++nCol, ++nChild) {
            QAccessibleInterface* cell = list->child(nChild);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->role(), QAccessible::ListItem);
            EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), g_aColorCells[nRow * 8 + nCol].pszName);
            EXPECT_EQ(list->indexOfChild(cell), nChild);
            EXPECT_EQ(cell->parent(), list);
            EXPECT_EQ(list->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
    QAccessibleInterface* custom = list->child(88);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->role(), QAccessible::Button);
    EXPECT_EQ(custom->text(QAccessible::Name).toStdString(), "Custom...");
    EXPECT_EQ(list->child(89), nullptr);
    // The same object each time a reader asks.
    EXPECT_EQ(list->child(5), list->child(5));
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

TEST_F(PickerReader, CustomPressesLaterAndOpensTheColourDialog)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    HWND hPopup = pPopup->m_hWnd;
    QAccessibleActionInterface* press = Of(hPopup)->child(88)->actionInterface();
    ASSERT_TRUE(press);
    EXPECT_EQ(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_FALSE(Of(hPopup)->child(0)->actionInterface());
    auto seen = t::AnswerNextColorDialog(QColor(10, 20, 30));
    press->doAction(QAccessibleActionInterface::pressAction());
    // Posted, as a default action is: the dialog's modal loop must not hold up the reader.
    EXPECT_FALSE(*seen);
    EXPECT_TRUE(t::WaitFor([&] { return *seen; }));
    // As after a click on "Custom...": the palette stays open, on "Custom...".
    ASSERT_TRUE(::IsWindow(hPopup));
    EXPECT_EQ(GetCapture(), hPopup);
    EXPECT_TRUE(Of(hPopup)->child(88)->state().focused);
    t::SendKey(hPopup, Qt::Key_Escape);
}

// Regression: a window manager, which knows nothing of the palette, activates the owner dialog when
// the colour dialog closes; the dialog kept the activation, and the palette, whose focus the modal
// loop had taken, got no keyboard (and its reader no current cell) when active again.
TEST_F(PickerReader, AfterTheColourDialogThePaletteKeepsTheKeyboard)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    HWND hPopup = pPopup->m_hWnd;
    auto seen = t::AnswerNextColorDialog(QColor());
    pPopup->PressCustom();
    ASSERT_TRUE(*seen);
    ASSERT_TRUE(::IsWindow(hPopup));
    ::SetActiveWindow(dlg.m_hWnd);
    EXPECT_TRUE(t::WaitFor([&] { return ::GetActiveWindow() == hPopup && ::GetFocus() == hPopup; }))
        << "active " << ::GetActiveWindow() << ", focus " << ::GetFocus();
    EXPECT_TRUE(Of(hPopup)->child(88)->state().focused);
    t::SendKey(hPopup, Qt::Key_Escape);
    EXPECT_FALSE(::IsWindow(hPopup));
}

TEST_F(PickerReader, FocusedCellFollowsTheKeys)
{
    CColorPopup* pPopup = OpenPopup(); // the button shows black: cell (6, 0) is selected
    ASSERT_NE(pPopup, nullptr);
    QAccessibleInterface* list = Of(pPopup->m_hWnd);
    ASSERT_TRUE(list);
    auto focused = [list] {
        std::vector<std::string> names;
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->state().focused)
                names.push_back(list->child(i)->text(QAccessible::Name).toStdString());
        return names;
    };
    EXPECT_EQ(focused(), std::vector<std::string>{"Black"});
    EXPECT_FALSE(list->state().focused) << "the reader's focus is the cell alone";
    EXPECT_TRUE(Of(dlg.m_btnText.m_hWnd)->state().expanded);
    EXPECT_FALSE(Of(dlg.m_btnBack.m_hWnd)->state().expanded);
    EXPECT_TRUE(list->child(48)->state().selected);
    EXPECT_EQ(list->child(48)->text(QAccessible::Description).toStdString(), "#000000, selected");
    EXPECT_EQ(list->child(49)->text(QAccessible::Description).toStdString(), "#808080");
    t::SendKey(pPopup->m_hWnd, Qt::Key_Right);
    EXPECT_EQ(focused(), std::vector<std::string>{"Gray"});
    ASSERT_TRUE(list->focusChild());
    EXPECT_EQ(list->focusChild()->text(QAccessible::Name).toStdString(), "Gray");
    EXPECT_TRUE(list->child(48)->state().selected) << "moving does not select";
    t::SendKey(pPopup->m_hWnd, Qt::Key_Down);
    t::SendKey(pPopup->m_hWnd, Qt::Key_Down);
    t::SendKey(pPopup->m_hWnd, Qt::Key_Down); // over the separator onto the custom row
    EXPECT_EQ(focused(), std::vector<std::string>{"Custom..."});
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
    EXPECT_FALSE(Of(dlg.m_btnText.m_hWnd)->state().expanded);
}

} // namespace
