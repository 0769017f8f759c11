#pragma once

// The colour picker for screen readers. The button is a button with a popup, named by its label
// and its colour ("Text Color: Black": the palette's name for the colour where it has one, else
// "#RRGGBB"). The open palette is a table of its colour cells, each named as its tooltip names
// it, followed by the "Custom..." button; the current cell (the highlighted one, else the
// selected one) has the focus, and each move of the highlight announces it.

#include "win32/types.h"

#include <QString>

// The palette's name for a colour (the first fixed or system colour cell that shows it), else
// "#RRGGBB".
QString ColorNameForReader(COLORREF crColor);

// The 1-based child id of a palette cell (row, column) as NotifyWinEvent takes it: the colour
// cells in reading order, then the custom row; 0 (the palette itself) for the separator and
// places outside the grid.
int PaletteChildId(int nRow, int nCol);
