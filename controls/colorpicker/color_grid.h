#pragma once

// Where the palette's cells lie in the popup's client area, and which cell a point falls in: the
// popup paints and hit-tests through these two, and whatever else points at a cell uses them too.

#include "win32/types.h"

// The side of a cell: a 12-pixel swatch, with a pixel of face around it, inside the cell's edge of
// SM_CXEDGE (2) on each side.
constexpr int COLOR_CELL_SIZE = 18;

// Cell (nRow, nCol) of a grid of nCellSize squares that begins nEdge pixels inside the popup's frame.
RECT ColorCellRect(int nRow, int nCol, int nCellSize, int nEdge);

// The inverse, for any point: the row and column whose rectangle holds `pt`. The division
// truncates toward zero, so the frame strips along the top and the left count as row 0 and column
// 0, while those along the right and the bottom lie beyond the last cell.
void ColorCellAt(POINT pt, int nCellSize, int nEdge, int* pnRow, int* pnCol);
