// The popup's life: construction and its starting state, the window, the layout, the tooltips,
// and the self-deletion once the window is gone.

#include "controls/colorpicker/color_popup.h"

#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_grid.h"
#include "win32/accessibility.h"

// clang-format off
BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
    ON_WM_NCDESTROY()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()
// clang-format on

CColorPopup::CColorPopup(CWnd* pButton, int x, int y, COLORREF crColor, COLORREF* pCustom, int nSelRow,
                         int nSelCol, const char* pszCustomText)
{
    // Goes first because it sets the selection back to -1 and reloads the system colours in the
    // shared table, so the lookup below compares against current values.
    ResetState();

    m_nSelRow = nSelRow;
    m_nSelCol = nSelCol;
    m_crOriginal = m_crPending = crColor;
    m_pButton = pButton;

    // The custom rows still hold what the previous popup left there: the lookup sees those.
    if (nSelRow == -1 || nSelCol == -1) {
        // The first match in table order wins: a hit at i = 10 selects row 1, column 2. Without a
        // match the selection stays as passed in.
        for (int i = 0; i < m_nCellCount; ++i) {
            if (g_aColorCells[i].crColor == crColor) {
                m_nSelRow = i / COLOR_CELL_COLUMNS;
                m_nSelCol = i % COLOR_CELL_COLUMNS;
                break;
            }
        }
    }

    // The pointer is kept as well as the colours copied, so the caller's array must hold
    // COLOR_CUSTOM_COUNT entries and outlive its use here. The copy goes into the table all popups
    // share.
    if (pCustom) {
        m_pCustom = pCustom;
        for (int k = 0; k < COLOR_CUSTOM_COUNT; ++k)
            g_aColorCells[COLOR_FIRST_CUSTOM_CELL + k].crColor = pCustom[k];
    }

    Create(x, y, crColor, pButton, pszCustomText);
}

CColorPopup::~CColorPopup()
{
    m_fontText.DeleteObject();
}

// Rows and columns stay 0 until LayOut, so CellRect refuses every cell before then.
void CColorPopup::ResetState()
{
    m_pCustom = nullptr;
    m_nCellCount = COLOR_CELL_COUNT;
    m_nColumns = 0;
    m_nRows = 0;
    m_nCellSize = COLOR_CELL_SIZE;
    m_nEdge = GetSystemMetrics(SM_CXEDGE);
    m_nHotRow = m_nHotCol = -1;
    m_nSelRow = m_nSelCol = -1;
    m_strCustomLabel = "Custom...";
    m_rcCustomRow = m_rcPopup = m_rcSeparatorRow = RECT{0, 0, 0, 0};
    m_crOriginal = m_crPending = RGB(255, 255, 255);
    m_pButton = nullptr;

    // A swatch needs a few pixels of colour inside its outline, its gap and the cell's edges, also
    // where the system's edges are wide.
    constexpr int kMinSwatch = 5;
    // With an edge of 2, 18 - 6 leaves 12 and the size stays 18; with an edge of 7 only 2 would be
    // left, so the cell grows to 21.
    if (m_nCellSize - (2 * m_nEdge + 2) < kMinSwatch)
        m_nCellSize = 2 * m_nEdge + 2 + kMinSwatch;

    for (COLOR_CELL& cell : g_aColorCells)
        if (cell.nSysColor != -1)
            cell.crColor = GetSysColor(cell.nSysColor);
}

BOOL CColorPopup::Create(int x, int y, COLORREF, CWnd* pButton, const char* pszCustomText)
{
    LPCTSTR pszClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                                           HBRUSH(GetStockObject(LTGRAY_BRUSH)), nullptr);
    // The 100 by 100 size is provisional: LayOut needs the window to measure the label, then keeps
    // this corner and sets the real size.
    if (!CreateEx(0, pszClass, "", WS_POPUP | WS_VISIBLE, x, y, 100, 100,
                  pButton ? pButton->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;

    // Must precede LayOut, which measures the label; null keeps the default.
    if (pszCustomText)
        m_strCustomLabel = pszCustomText;

    // The tips take their rectangles from the layout, so this order matters.
    LayOut();
    AddCellTips();

    // Created visible, the popup came up active; the keyboard goes to it, not to a child.
    // A screen reader starts on the selected cell, told once the window has the keyboard.
    SetFocus();
    // The capture brings in mouse input from outside the popup too, and the button's accessible
    // state reads it to tell whether the palette is open.
    SetCapture();
    return TRUE;
}

// Outside the grid it returns FALSE and leaves pRect untouched; for the separator row it fills
// pRect but still returns FALSE, so that row is never taken for a cell.
BOOL CColorPopup::CellRect(int nRow, int nCol, RECT* pRect) const
{
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nColumns)
        return FALSE;
    *pRect = ColorCellRect(nRow, nCol, m_nCellSize, m_nEdge);
    return nRow != COLOR_SEPARATOR_ROW;
}

// Sizes the window from the grid and the label. With s = 18 and e = 2, the 13 rows of 8 give 148
// by 238 pixels, the separator spans y 164 to 182 and the custom row starts at 182. m_rcPopup is
// in screen coordinates, the two row rectangles in client coordinates.
void CColorPopup::LayOut()
{
    const int s = m_nCellSize;
    const int e = m_nEdge;

    NONCLIENTMETRICS ncm{};
    ncm.cbSize = 340;
    static_assert(sizeof(NONCLIENTMETRICS) == 340, "the metrics record has the Win32 size");
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    // Frees any earlier font, so the layout can run again.
    m_fontText.DeleteObject();
    m_fontText.CreateFontIndirect(&ncm.lfMessageFont);

    CSize extent;
    {
        // The old font goes back before the device context is released at the end of this block.
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(&m_fontText);
        extent = dc.GetTextExtent(m_strCustomLabel);
        dc.SelectObject(pOldFont);
    }
    const int tw = extent.cx + 2 * e;
    const int th = extent.cy + 2 * e;

    m_nColumns = COLOR_CELL_COLUMNS;
    m_nRows = m_nCellCount / m_nColumns + (m_nCellCount % m_nColumns ? 1 : 0);

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_rcPopup = RECT{rcWindow.left, rcWindow.top, rcWindow.left + m_nColumns * s + 2 * e,
                     rcWindow.top + m_nRows * s + 2 * e};
    // A long label widens the popup but not the cells, leaving a blank strip to the right of the
    // last column.
    if (tw > m_rcPopup.right - m_rcPopup.left)
        m_rcPopup.right = m_rcPopup.left + tw;
    const int W = m_rcPopup.right - m_rcPopup.left;

    m_rcCustomRow = RECT{e, e + COLOR_CUSTOM_ROW * s, W - e, e + COLOR_CUSTOM_ROW * s + th};
    m_rcSeparatorRow = RECT{e, e + COLOR_SEPARATOR_ROW * s, W - e, e + COLOR_CUSTOM_ROW * s};

    MoveWindow(&m_rcPopup, TRUE);
}

void CColorPopup::AddCellTips()
{
    // Without a tooltip window the palette still works, just without tips.
    if (!m_wndTips.Create(this))
        return;
    for (int nRow = 0; nRow < m_nRows; ++nRow) {
        if (nRow == COLOR_SEPARATOR_ROW)
            continue;
        if (nRow == COLOR_CUSTOM_ROW) {
            m_wndTips.AddTool(this, "Selects a custom color", &m_rcCustomRow, 1);
            continue;
        }
        for (int nCol = 0; nCol < m_nColumns; ++nCol) {
            int i = nRow * m_nColumns + nCol;
            RECT rc;
            // The index test skips the unused end of a last row that is only partly filled.
            if (i < m_nCellCount && CellRect(nRow, nCol, &rc))
                m_wndTips.AddTool(this, g_aColorCells[i].pszName, &rc, 1);
        }
    }
}

BOOL CColorPopup::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control follows the mouse through these relayed messages; the handle is null if
    // its creation failed.
    if (m_wndTips.GetSafeHwnd())
        m_wndTips.SendMessage(TTM_RELAYEVENT, 0, LPARAM(pMsg));
    return CWnd::PreTranslateMessage(pMsg);
}

// The popup owns itself and must be allocated with new. The base class handles the message first
// because it still needs the object; nothing may touch a member after the delete.
void CColorPopup::OnNcDestroy()
{
    CWnd::OnNcDestroy();
    delete this;
}
