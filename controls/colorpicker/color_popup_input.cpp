// The popup's input: the pointer moves the highlight, the arrow keys move it with wrapping, Enter
// and Esc end the popup, and a button release ends it inside (accept) or outside (cancel).

#include "controls/colorpicker/color_popup.h"

#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_grid.h"
#include "controls/colorpicker/color_messages.h"

void CColorPopup::OnMouseMove(UINT, CPoint point)
{
    if (point.x < 0 || point.y < 0) {
        MoveHighlight(-1, -1);
    } else {
        int nRow, nCol;
        bool bValid = true;
        if (::PtInRect(&m_rcCustomRow, point)) {
            nRow = COLOR_CUSTOM_ROW;
            nCol = 0;
        } else if (::PtInRect(&m_rcSeparatorRow, point)) {
            nRow = COLOR_SEPARATOR_ROW;
            nCol = 0;
        } else {
            // The border strips on the top and the left fall into row 0 and column 0, those on
            // the right and the bottom into no cell.
            ColorCellAt(point, m_nCellSize, m_nEdge, &nRow, &nCol);
            if (nRow < 0 || nRow >= m_nRows || nRow == COLOR_SEPARATOR_ROW || nCol < 0 ||
                nCol >= m_nColumns) {
                bValid = false;
                MoveHighlight(-1, -1);
            }
        }
        if (bValid && (nRow != m_nHotRow || nCol != m_nHotCol))
            MoveHighlight(nRow, nCol);
    }
    Default();
}

void CColorPopup::OnKeyDown(UINT nChar, UINT, UINT)
{
    int nRow = m_nSelRow, nCol = m_nSelCol;
    if (m_nHotRow != -1 && m_nHotCol != -1) {
        nRow = m_nHotRow;
        nCol = m_nHotCol;
    }

    switch (nChar) {
    case VK_DOWN:
        if (nRow == -1) {
            nRow = 0;
            nCol = 0;
        } else {
            ++nRow;
            if (nRow == COLOR_SEPARATOR_ROW)
                nRow = COLOR_CUSTOM_ROW;
            if (nRow >= m_nRows)
                nRow = 0;
        }
        break;
    case VK_UP:
        // With no cell at all this yields row 12 without a column: nothing is highlighted.
        --nRow;
        if (nRow < 0)
            nRow = m_nRows - 1;
        if (nRow == COLOR_SEPARATOR_ROW)
            nRow = COLOR_SEPARATOR_ROW - 1;
        break;
    case VK_RIGHT:
        if (nCol < 0) {
            nRow = 0;
            nCol = 0;
        } else if (nCol < m_nColumns - 1) {
            ++nCol;
        } else {
            nCol = 0;
        }
        break;
    case VK_LEFT:
        if (nCol < 0) {
            nRow = m_nRows - 1;
            nCol = m_nColumns - 1;
        } else if (nCol > 0) {
            --nCol;
        } else {
            nCol = m_nColumns - 1;
        }
        break;
    case VK_RETURN:
        CloseWithResult(UWM_COLOR_ACCEPT);
        return;
    case VK_ESCAPE:
        m_crPending = m_crOriginal;
        CloseWithResult(UWM_COLOR_CANCEL);
        return;
    default:
        Default();
        return;
    }
    MoveHighlight(nRow, nCol);
    Default();
}

void CColorPopup::OnLButtonUp(UINT, CPoint)
{
    Default();
    DWORD dwPos = GetMessagePos();
    POINT ptScreen{GET_X_MSGPOS(dwPos), GET_Y_MSGPOS(dwPos)};
    if (::PtInRect(&m_rcPopup, ptScreen))
        CloseWithResult(UWM_COLOR_ACCEPT);
    else
        CloseWithResult(UWM_COLOR_CANCEL);
}
