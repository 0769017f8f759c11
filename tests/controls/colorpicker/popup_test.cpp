// The palette itself: where it opens, the cell it starts on, what it paints, its tips, and that it
// leaves nothing behind however it ends.

#include "host_dialog.h"

#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_messages.h"

#include <QToolTip>

using namespace test;
namespace t = orvane::testing;

// Pins the popup's geometry. With an edge of 2 and cells of 18, the width is 2 + 8 * 18 + 2 = 148
// and the height is 2 + 13 * 18 + 2 = 238.
TEST_F(PickerTest, OpensAtTheButtonsBottomLeftCornerHoldingCaptureAndKeyboard)
{
    CRect rcButton;
    dlg.m_btnText.GetWindowRect(&rcButton);
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    EXPECT_EQ(rcPopup, CRect(rcButton.left, rcButton.bottom, rcButton.left + 148, rcButton.bottom + 238));
    EXPECT_EQ(CRect(pPopup->m_rcPopup), rcPopup);
    EXPECT_EQ(CRect(pPopup->m_rcSeparatorRow), CRect(2, 2 + 9 * 18, 146, 2 + 10 * 18));
    EXPECT_EQ(pPopup->m_rcCustomRow.left, 2);
    EXPECT_EQ(pPopup->m_rcCustomRow.top, kCustomRowTop);
    EXPECT_EQ(pPopup->m_rcCustomRow.right, 146);
    EXPECT_GT(pPopup->m_rcCustomRow.bottom, kCustomRowTop + 4);
    EXPECT_EQ(pPopup->m_nRows, 13);
    NONCLIENTMETRICS ncm{};
    // SystemParametersInfo needs the structure's size filled in before the call.
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
    LOGFONTA lf{};
    ASSERT_TRUE(pPopup->m_fontText.GetLogFont(&lf));
    EXPECT_STREQ(lf.lfFaceName, ncm.lfMessageFont.lfFaceName) << "the label's font is the message font";
    EXPECT_EQ(lf.lfHeight, ncm.lfMessageFont.lfHeight);
    EXPECT_EQ(pPopup->m_nColumns, 8);
    EXPECT_EQ(GetCapture(), pPopup->m_hWnd);
    EXPECT_EQ(GetFocus(), pPopup->m_hWnd) << "the keyboard goes to the popup";
    EXPECT_EQ(dlg.m_btnText.m_fromPopup.size(), 0u);

    // The value -7 cannot come from a real cell, so it shows whether a refused call wrote to the
    // rectangle.
    RECT rc{-7, -7, -7, -7};
    EXPECT_FALSE(pPopup->CellRect(13, 0, &rc));
    EXPECT_FALSE(pPopup->CellRect(0, 8, &rc));
    EXPECT_FALSE(pPopup->CellRect(-1, 0, &rc));
    EXPECT_EQ(CRect(rc), CRect(-7, -7, -7, -7)) << "outside the grid the rectangle is left alone";
    // Unlike a position outside the grid, the separator answers false and still fills in the
    // rectangle: column 3 starts at 2 + 3 * 18 = 56 and row 9 at 2 + 9 * 18 = 164.
    EXPECT_FALSE(pPopup->CellRect(9, 3, &rc)) << "the separator is no cell";
    EXPECT_EQ(CRect(rc), CRect(2 + 54, 2 + 162, 2 + 72, 2 + 180));
    EXPECT_TRUE(pPopup->CellRect(12, 7, &rc));
    EXPECT_EQ(CRect(rc), CRect(2 + 126, 2 + 216, 2 + 144, 2 + 234));

    // The keyboard is the popup's at once: Esc ends it.
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_EQ(dlg.m_btnText.m_fromPopup.size(), 1u);
}

TEST_F(PickerTest, StartsOnTheFirstCellOfItsColorAndRefreshesTheSystemColors)
{
    // Entry 56 is cell (7,0), as 7 * 8 + 0. A wrong colour is planted there so that the check in
    // the loop passes only if opening the popup reads the system colour again.
    g_aColorCells[56].crColor = 0x123456; // "Window"
    struct
    {
        COLORREF crStart;
        std::pair<int, int> sel;
    } cases[] = {{RGB(192, 192, 192), {6, 3}}, {RGB(255, 0, 0), {0, 2}}, {RGB(1, 2, 3), {-1, -1}}};
    for (auto c : cases) {
        dlg.m_btnText.SetColor(c.crStart);
        CColorPopup* pPopup = OpenPopup();
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(Sel(pPopup), c.sel) << std::hex << c.crStart;
        // The chosen cell and the highlight are kept apart: opening on a known colour selects its
        // cell but highlights nothing.
        EXPECT_EQ(Hot(pPopup), std::make_pair(-1, -1));
        EXPECT_EQ(g_aColorCells[56].crColor, GetSysColor(COLOR_WINDOW));
        t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
    }
}

// The colour table is shared by all popups, and a popup looks up its starting colour before it
// loads its own button's custom colours. The first popup leaves RGB(1, 2, 3) in cell (11,0), the
// second finds it there, and then overwrites that cell with white. Swapping the lookup and the
// load would change the selection to (-1,-1).
TEST_F(PickerTest, TheLookupSeesTheCustomColorsThePreviousPopupLeft)
{
    dlg.m_btnText.m_crCustom[0] = RGB(1, 2, 3);
    t::SendKey(OpenPopup()->m_hWnd, Qt::Key_Escape);
    // The other button's custom colours are all white, but they are loaded after the lookup.
    dlg.m_btnBack.SetColor(RGB(1, 2, 3));
    CColorPopup* pPopup = OpenPopup(IDC_BACK_COLOR);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Sel(pPopup), std::make_pair(11, 0));
    EXPECT_EQ(g_aColorCells[COLOR_FIRST_CUSTOM_CELL].crColor, RGB(255, 255, 255));
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

TEST_F(PickerTest, PaintsSwatchesEdgesSeparatorAndLabel)
{
    dlg.m_btnText.SetColor(RGB(0, 128, 128)); // Teal, cell (2,5)
    dlg.m_btnText.m_crCustom[0] = RGB(250, 100, 50);
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // The reference stays on the window's own surface, so the reads after the later moves see the
    // new painting.
    const QImage& image = PopupImage(pPopup);
    ASSERT_EQ(image.width(), 148);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);

    struct
    {
        int nRow, nCol;
    } cells[] = {{0, 0}, {0, 2}, {3, 4}, {6, 7}, {7, 1}, {8, 4}, {11, 0}, {12, 7}};
    for (auto c : cells) {
        // For cell (0,0) the left edge is 2, so the outline is expected at x = 5 and x = 16, with
        // plain face just outside it at 4 and 17.
        const int x = CellRect(c.nRow, c.nCol).left, y = CellRect(c.nRow, c.nCol).top;
        const COLORREF want = g_aColorCells[c.nRow * 8 + c.nCol].crColor & 0xFFFFFF;
        SCOPED_TRACE(testing::Message() << "cell " << c.nRow << "," << c.nCol);
        // The swatch covers x+3 .. x+14: a shadow outline around the colour.
        EXPECT_EQ(At(image, x + 3, y + 8), shadow);
        EXPECT_EQ(At(image, x + 14, y + 8), shadow);
        EXPECT_EQ(At(image, x + 8, y + 3), shadow);
        EXPECT_EQ(At(image, x + 8, y + 14), shadow);
        for (QPoint p : {QPoint(x + 4, y + 4), QPoint(x + 13, y + 13), QPoint(x + 8, y + 8)})
            EXPECT_EQ(At(image, p.x(), p.y()), want) << p.x() << "," << p.y();
        EXPECT_EQ(At(image, x + 2, y + 8), face);
        EXPECT_EQ(At(image, x + 15, y + 8), face);
    }
    EXPECT_EQ(At(image, CellCenter(12, 0).x(), CellCenter(12, 0).y()), RGB(255, 255, 255))
        << "0xFFFFFFFF shows white";

    // The chosen cell is sunken; a plain cell is flat face.
    EXPECT_EQ(At(image, 2 + 90, 2 + 36), shadow);
    EXPECT_EQ(At(image, 2 + 72, 2 + 36), face);
    // The highlight is raised and goes back to plain when it moves on.
    t::MoveInWindow(pPopup->m_hWnd, CellCenter(2, 4));
    // The raised corner's colour is taken from the first highlighted cell and then expected on the
    // next one, so the test does not name the system colour behind it.
    const COLORREF raised = At(image, 2 + 72, 2 + 36);
    EXPECT_NE(raised, face);
    EXPECT_NE(raised, shadow);
    t::MoveInWindow(pPopup->m_hWnd, CellCenter(2, 3));
    EXPECT_EQ(At(image, 2 + 72, 2 + 36), face);
    EXPECT_EQ(At(image, 2 + 54, 2 + 36), raised);

    // The separator: face with a 4-pixel groove across the grid, its top line dark, its ends closed.
    const int grooveTop = 2 + 162 + 9 - 2;
    for (int x : {2, 60, 140})
        EXPECT_EQ(At(image, x, grooveTop), shadow) << x;
    EXPECT_EQ(At(image, 60, grooveTop - 1), face);
    EXPECT_NE(At(image, 60, grooveTop + 3), face);
    EXPECT_EQ(At(image, 60, grooveTop + 4), face);
    EXPECT_EQ(At(image, 2, grooveTop + 1), shadow) << "closed on the left";
    EXPECT_NE(At(image, 145, grooveTop + 1), face) << "closed on the right";

    // The label: dark text on face inside the custom row.
    int dark = 0;
    // Smoothed text gives shades between the text colour and face, so a pixel passes if it is face
    // or has less red. Counting the nearly black ones proves that a label was drawn at all.
    for (int y = pPopup->m_rcCustomRow.top; y < pPopup->m_rcCustomRow.bottom; ++y)
        for (int x = 2; x < 146; ++x) {
            COLORREF c = At(image, x, y);
            EXPECT_TRUE(c == face || GetRValue(c) < GetRValue(face)) << x << "," << y;
            dark += GetRValue(c) < 64;
        }
    EXPECT_GT(dark, 10);
    // The raised border around the whole window.
    EXPECT_NE(At(image, 0, 0), face);
    EXPECT_NE(At(image, 147, 237), face);
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

TEST_F(PickerTest, MovingTheHighlightRepaintsOnlyTheTwoCells)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    const QImage& image = PopupImage(pPopup);
    // A mark in another cell's swatch survives if nothing else is repainted.
    HDC hdc = ::GetDC(pPopup->m_hWnd);
    // The centre of (5,5) is well away from the two cells highlighted below, so only a wider
    // repaint could wipe the mark out.
    const QPoint mark = CellCenter(5, 5);
    ::SetPixel(hdc, mark.x(), mark.y(), RGB(1, 2, 3));
    ::ReleaseDC(pPopup->m_hWnd, hdc);
    t::MoveInWindow(pPopup->m_hWnd, CellCenter(0, 0));
    t::MoveInWindow(pPopup->m_hWnd, CellCenter(0, 1));
    // Gives a pending paint the chance to run; without the wait, an invalidation that was too
    // large could go unnoticed.
    QTest::qWait(20);
    EXPECT_EQ(At(image, mark.x(), mark.y()), RGB(1, 2, 3));
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

TEST_F(PickerTest, AWideLabelWidensTheWindowAndTheCustomRow)
{
    // Built directly instead of through a button, which lets the test choose the label. The
    // constructor creates the window itself, so the handle is checked straight away.
    auto* pPopup = new CColorPopup(&dlg.m_btnText, 100, 100, RGB(0, 0, 0), nullptr, -1, -1,
                                   "A custom colour label wider than the grid");
    ASSERT_NE(pPopup->m_hWnd, nullptr);
    CRect rc;
    pPopup->GetWindowRect(&rc);
    EXPECT_GT(rc.Width(), 148);
    EXPECT_EQ(rc.Height(), 238);
    // The custom row and the separator stretch to the new right edge less the border of 2, while
    // the cells keep their places.
    EXPECT_EQ(pPopup->m_rcCustomRow.right, rc.Width() - 2);
    EXPECT_EQ(pPopup->m_rcSeparatorRow.right, rc.Width() - 2);
    RECT cell;
    pPopup->CellRect(0, 7, &cell);
    EXPECT_EQ(cell.right, 146) << "the grid stays at the left";
    EXPECT_EQ(Sel(pPopup), std::make_pair(6, 0));
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

TEST_F(PickerTest, ClosingTheOwnerDialogTakesTheOpenPopupAlong)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // The handle is kept because the popup's object may be gone after the dialog is destroyed;
    // IsWindow can still be asked about the handle.
    HWND hPopup = pPopup->m_hWnd;
    t::MoveInWindow(hPopup, CellCenter(1, 1));
    dlg.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(dlg.m_btnText.m_fromPopup.empty()) << "a popup taken down reports nothing";
}

TEST_F(PickerTest, AParentThatClosesWhileHandlingTheAcceptTakesThePopupAlongSafely)
{
    // Enter sends the accept to the button, which passes it to the dialog, and the dialog destroys
    // itself in that handler. The popup therefore loses its window while it is still reporting,
    // and the report must reach the button exactly once.
    dlg.m_bDestroyOnAccept = true;
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    HWND hPopup = pPopup->m_hWnd;
    t::MoveInWindow(hPopup, CellCenter(4, 4));
    t::SendKey(hPopup, Qt::Key_Return);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_FALSE(::IsWindow(dlg.m_hWnd)) << dlg.m_received.size();
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_EQ(dlg.m_btnText.m_fromPopup.size(), 1u);
    EXPECT_EQ(dlg.m_btnText.m_fromPopup[0].wParam, RGB(128, 0, 255));
}

TEST_F(PickerTest, CellsShowTheirNamesAsTips)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // Every colour cell has its tool, all with id 1, and the custom row one more.
    EXPECT_EQ(pPopup->m_wndTips.GetToolCount(), 8 * 11 + 1);
    // Custom colours are numbered from 1 starting at cell (11,0), so (12,7) is the sixteenth: 8 +
    // 7 + 1.
    struct
    {
        QPoint at;
        const char* tip;
    } cases[] = {{CellCenter(0, 2), "Red"},
                 {CellCenter(7, 0), "Window"},
                 {CellCenter(12, 7), "Custom color 16"},
                 {QPoint(70, kCustomRowTop + 3), "Selects a custom color"}};
    for (auto c : cases) {
        t::MoveInWindow(pPopup->m_hWnd, c.at);
        // Tips appear after a delay, so the text is polled for up to three seconds. Each case
        // expects a different text, so a tip left over from the previous one cannot pass.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == QString(c.tip); }, 3000))
            << c.tip << " shown: " << QToolTip::text().toStdString();
    }
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}
