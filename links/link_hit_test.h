#pragma once

// Whether the mouse cursor is over the link that the last Draw of a record completed.

#include "renderer/markup_draw_params.h"
#include "win32/types.h"

// TRUE when the cursor, where the system has it now (not where a mouse message said), lies in the
// record's link rectangle, taken in the client coordinates of `hWnd`: left and top edges in, right
// and bottom edges out. FALSE for a null record, a record without a completed link, or a null or
// destroyed window.
BOOL IsCursorOverLink(HWND hWnd, const MARKUP_DRAW_PARAMS* pParams);
