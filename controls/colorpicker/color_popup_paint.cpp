// Painting the palette: the whole window in WM_PAINT, single cells through a client DC when the
// highlight moves.

#include "controls/colorpicker/color_popup.h"

#include "controls/colorpicker/color_accessible.h"
#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_messages.h"
#include "win32/accessibility.h"

namespace {

// The separator's groove around the middle of its row: a sunken edge is two pixels deep on each
// side, so the groove is exactly its top and bottom lines.
constexpr int kGrooveHalfHeight = 2;

} // namespace

void CColorPopup::OnPaint()
{
    CPaintDC dc(this);
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        for (int nCol = 0; nCol < m_nColumns; ++nCol)
            PaintCell(&dc, nRow, nCol);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.DrawEdge(&rcClient, EDGE_RAISED, BF_RECT);
}

void CColorPopup::PaintCell(CDC* pDC, int nRow, int nCol)
{
    const int s = m_nCellSize;
    const int e = m_nEdge;

    if (nRow == COLOR_CUSTOM_ROW) {
        // FillSolidRect leaves the face as the background colour, so the label's opaque text
        // background matches the row.
        pDC->FillSolidRect(&m_rcCustomRow, GetSysColor(COLOR_BTNFACE));
        if (m_nHotRow == COLOR_CUSTOM_ROW) {
            CRect rcEdge(m_rcCustomRow);
            pDC->DrawEdge(&rcEdge, EDGE_RAISED, BF_RECT);
        }
        CFont* pOldFont = pDC->SelectObject(&m_fontText);
        CRect rcText(m_rcCustomRow);
        pDC->DrawText(m_strCustomLabel, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SelectObject(pOldFont);
        return;
    }

    CRect rc;
    BOOL bColorCell = CellRect(nRow, nCol, &rc);
    if (nRow == COLOR_SEPARATOR_ROW && nCol >= 0 && nCol < m_nColumns) {
        pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
        // Each separator cell draws the groove from itself to the grid's right end and only column
        // 0 closes its left side, so a full pass leaves one groove with closed ends.
        CRect rcLast;
        CellRect(COLOR_SEPARATOR_ROW, m_nColumns - 1, &rcLast);
        CRect rcGroove(rc.left, rc.top + s / 2 - kGrooveHalfHeight, rcLast.right,
                       rc.bottom - s / 2 + kGrooveHalfHeight);
        UINT nSides = BF_TOP | BF_BOTTOM;
        if (nCol == 0)
            nSides |= BF_LEFT;
        if (nCol == m_nColumns - 1)
            nSides |= BF_RIGHT;
        pDC->DrawEdge(&rcGroove, EDGE_SUNKEN, nSides);
        return;
    }

    const int i = nRow * m_nColumns + nCol;
    if (!bColorCell || i >= m_nCellCount)
        return;

    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    if (nRow == m_nHotRow && nCol == m_nHotCol)
        pDC->DrawEdge(&rc, EDGE_RAISED, BF_RECT);
    else if (nRow == m_nSelRow && nCol == m_nSelCol)
        pDC->DrawEdge(&rc, EDGE_SUNKEN, BF_RECT);

    rc.DeflateRect(e + 1, e + 1);
    CBrush brush(g_aColorCells[i].crColor & 0xFFFFFF);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rc);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CColorPopup::MoveHighlight(int nRow, int nCol)
{
    CClientDC dc(this);

    const bool bInGrid = m_nHotRow >= 0 && m_nHotRow < m_nRows && m_nHotCol >= 0 && m_nHotCol < m_nColumns;
    if (bInGrid || m_nHotRow == COLOR_SEPARATOR_ROW || m_nHotRow == COLOR_CUSTOM_ROW) {
        int nOldRow = m_nHotRow, nOldCol = m_nHotCol;
        m_nHotRow = m_nHotCol = -1;
        PaintCell(&dc, nOldRow, nOldCol);
    }

    if (nRow == -1 || nCol == -1)
        return;
    m_nHotRow = nRow;
    m_nHotCol = nCol;
    if (nRow == COLOR_SEPARATOR_ROW)
        return;

    PaintCell(&dc, nRow, nCol);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, PaletteChildId(nRow, nCol));
    COLORREF crPreview = m_crOriginal;
    if (nRow != COLOR_CUSTOM_ROW) {
        const int i = nRow * m_nColumns + nCol;
        if (i < 0 || i >= m_nCellCount)
            return;
        m_crPending = g_aColorCells[i].crColor & 0xFFFFFF;
        crPreview = m_crPending;
    }
    if (m_pButton && m_pButton->GetSafeHwnd())
        ::SendMessageA(m_pButton->GetSafeHwnd(), UWM_COLOR_CHANGE, WPARAM(crPreview), 0);
}
