// The colour picker at the screen's device-pixel ratio (ctest runs this again at 1.25, 1.5 and 2):
// the palette's cells and the button's swatch, divider and arrow land on the device pixels of their
// logical pixels, as the same drawing on a ratio-1 bitmap has them.

#include "host_dialog.h"

#include "support/ratio_pixels.h"
#include "win32/gdi.h"

#include <QImage>

namespace t = orvane::testing;

namespace test {
namespace {

// A ratio-1 bitmap of `size` with a DC on it, painted by `paint`.
QImage Reference(QSize size, const std::function<void(CDC*)>& paint)
{
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(mem, size.width(), size.height());
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all{0, 0, size.width(), size.height()};
    FillRect(mem, &all, GetSysColorBrush(COLOR_BTNFACE));
    paint(CDC::FromHandle(mem));
    QImage image = win32::DcImage(mem)->convertToFormat(QImage::Format_RGB32);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return image;
}

using RatioPickerTest = PickerTest;

// The popup's own cell painting, which it keeps to itself.
struct CellPainter : CColorPopup
{
    static constexpr auto paintCell = &CellPainter::PaintCell;
};

TEST_F(RatioPickerTest, PaletteCellsLandOnTheirDevicePixels)
{
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    const QImage& drawn = PopupImage(pPopup);
    CRect rc;
    pPopup->GetClientRect(&rc);
    const QImage reference = Reference(QSize(rc.Width(), rc.Height()), [pPopup](CDC* pDC) {
        for (int nRow = 0; nRow < pPopup->m_nRows; ++nRow)
            for (int nCol = 0; nCol < pPopup->m_nColumns; ++nCol)
                (pPopup->*CellPainter::paintCell)(pDC, nRow, nCol);
    });
    // Every cell but the "Custom..." row, whose label is text in the popup's font.
    for (int nRow = 0; nRow < pPopup->m_nRows; ++nRow)
        for (int nCol = 0; nCol < pPopup->m_nColumns && nRow != 10; ++nCol) {
            const RECT cell = CellRect(nRow, nCol);
            const QRect area(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1));
            ASSERT_EQ(t::RatioDifference(drawn, reference, area), "")
                << "cell (" << nRow << ", " << nCol << ") at ratio " << drawn.devicePixelRatio();
        }
    t::SendKey(pPopup->m_hWnd, Qt::Key_Escape);
}

TEST_F(RatioPickerTest, SwatchDividerAndArrowLandOnTheirDevicePixels)
{
    // The second button: it has no focus, so its face is drawn in the plain state.
    dlg.m_btnBack.SetColor(RGB(0, 160, 0));
    ::UpdateWindow(dlg.m_btnBack.m_hWnd);
    const QImage* drawn = win32::SurfaceImageOf(dlg.m_btnBack.m_hWnd);
    ASSERT_NE(drawn, nullptr);
    CRect rc;
    dlg.m_btnBack.GetClientRect(&rc);
    const QImage reference = Reference(QSize(rc.Width(), rc.Height()), [&](CDC* pDC) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = IDC_BACK_COLOR;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = dlg.m_btnBack.m_hWnd;
        dis.hDC = pDC->GetSafeHdc();
        dis.rcItem = rc;
        dlg.m_btnBack.DrawItem(&dis);
    });
    // The push-button frame is the Qt style's, drawn for each ratio; the swatch, its black frame,
    // the divider and the arrow are the layer's lines and fills.
    const QRgb swatch = qRgb(0, 160, 0), black = qRgb(0, 0, 0);
    const QRgb shadow = qRgb(GetRValue(GetSysColor(COLOR_BTNSHADOW)), GetGValue(GetSysColor(COLOR_BTNSHADOW)),
                             GetBValue(GetSysColor(COLOR_BTNSHADOW)));
    auto ours = [&](QRgb want, QRgb got) {
        return want == swatch || want == black || want == shadow || got == swatch || got == black;
    };
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    const QRect content(2 * ex, 2 * ey, rc.Width() - 4 * ex, rc.Height() - 4 * ey);
    EXPECT_EQ(t::RatioDifference(*drawn, reference, content, ours), "") << "at ratio " << drawn->devicePixelRatio();
}

} // namespace
} // namespace test
