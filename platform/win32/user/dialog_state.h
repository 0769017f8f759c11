#pragma once

// What a dialog window keeps beyond the window record: its procedure, its font and base units,
// the modal loop's result, the lock-out of notifications, and the control whose focus it gives
// back when it is active again.

#include "win32/user.h"

namespace win32::user {

struct DialogState
{
    DLGPROC proc = nullptr;
    HFONT font = nullptr; // created from the template, deleted with the dialog
    bool ownsFont = false;
    int baseX = 0; // dialog base units: average character width, character height
    int baseY = 0;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    int defId = IDOK;
    HWND focus = nullptr; // the control that had the keyboard when the dialog went inactive or disabled
};

} // namespace win32::user
