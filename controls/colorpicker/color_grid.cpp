/*
 * Turns a palette cell into its client rectangle and a point back into its cell, using the same
 * size and edge.
 */
#include "controls/colorpicker/color_grid.h"

RECT ColorCellRect(int nRow, int nCol, int nCellSize, int nEdge)
{
    // With 18-pixel cells and an edge of 2, row 1, column 2 starts at left 38, top 20.
    const LONG left = nCol * nCellSize + nEdge;
    const LONG top = nRow * nCellSize + nEdge;
    return RECT{left, top, left + nCellSize, top + nCellSize};
}

void ColorCellAt(POINT pt, int nCellSize, int nEdge, int* pnRow, int* pnCol)
{
    *pnRow = (pt.y - nEdge) / nCellSize;
    *pnCol = (pt.x - nEdge) / nCellSize;
}
