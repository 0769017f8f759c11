#pragma once

// The colour picker for screen readers. The button is a button with a popup, named by its label
// and its colour ("Text Color: Black": the palette's name for the colour where it has one, else
// "#RRGGBB"). The open palette is a list of its colour cells, each named as its tooltip names
// it and selected when it is the button's colour, followed by the "Custom..." button, which
// presses as Enter on it does; the current cell (the highlighted one, else the selected one) has
// the reader's focus when the palette opens, and each move of the highlight announces it.

#include "win32/types.h"

#include <QString>

class CColorPopup;

// The palette's name for a colour (the first fixed or system colour cell that shows it), else
// "#RRGGBB".
QString ColorNameForReader(COLORREF crColor);

// The 1-based child id of a palette cell (row, column) as NotifyWinEvent takes it: the colour
// cells in reading order, then the custom row; 0 (the palette itself) for the separator and
// places outside the grid.
int PaletteChildId(int nRow, int nCol);

// Tells the reader that the popup's current cell has the focus, once the event loop runs again
// (after whatever Qt says of the window itself). Nothing without a current cell.
void AnnounceCurrentCell(CColorPopup* pPopup);
