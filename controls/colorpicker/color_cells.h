#pragma once

// The palette every colour popup shows: 13 rows of 8 cells, entry i in row i / 8 and column i % 8.
// Rows 0-6 are fixed colours, rows 7-8 system colours (refreshed whenever a popup is constructed),
// rows 9-10 place holders for the separator and the "Custom..." row, rows 11-12 the custom colours
// (0xFFFFFFFF until a popup loads a button's colours into them). Shared by all popups; writable.

#include "win32/types.h"

struct COLOR_CELL
{
    COLORREF crColor;    // for system-colour cells, the value last read from the system
    const char* pszName; // the tooltip
    int nSysColor;       // the system colour shown, or -1 for a fixed colour
};

constexpr int COLOR_CELL_COUNT = 104;
constexpr int COLOR_CELL_COLUMNS = 8;
constexpr int COLOR_SEPARATOR_ROW = 9;
constexpr int COLOR_CUSTOM_ROW = 10;
constexpr int COLOR_FIRST_CUSTOM_CELL = 88; // row 11, column 0
constexpr int COLOR_CUSTOM_COUNT = 16;

extern COLOR_CELL g_aColorCells[COLOR_CELL_COUNT];
