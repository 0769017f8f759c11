// Ending the popup: the result goes to the button once, after the custom colours were written
// back, and the window goes. The separator and the custom row keep it open.

#include "controls/colorpicker/color_popup.h"

#include "controls/colorpicker/color_accessible.h"
#include "controls/colorpicker/color_cells.h"
#include "controls/colorpicker/color_messages.h"

void CColorPopup::CloseWithResult(UINT nMessage)
{
    ReleaseCapture();

    if (nMessage == UWM_COLOR_CANCEL) {
        m_crPending = m_crOriginal;
    } else if (m_nHotRow == COLOR_SEPARATOR_ROW) {
        SetCapture();
        return;
    } else if (m_nHotRow == COLOR_CUSTOM_ROW) {
        if (ChooseCustomColor()) {
            SetCapture();
            // The window had no focus while the dialog disabled it; a screen reader is told where
            // the keys are again.
            AnnounceCurrentCell(this);
        }
        return;
    }

    m_nSelRow = m_nHotRow;
    m_nSelCol = m_nHotCol;

    if (m_pCustom)
        for (int k = 0; k < COLOR_CUSTOM_COUNT; ++k)
            m_pCustom[k] = g_aColorCells[COLOR_FIRST_CUSTOM_CELL + k].crColor;

    // The button and its parent run their handlers now, with the popup still on screen; if they
    // took the owner (and so this popup) down meanwhile, the handle has gone stale and this object
    // with it.
    HWND hWnd = m_hWnd;
    if (m_pButton && m_pButton->GetSafeHwnd())
        ::SendMessageA(m_pButton->GetSafeHwnd(), nMessage, WPARAM(m_crPending),
                       MAKELPARAM(WORD(m_nSelRow), WORD(m_nSelCol)));
    if (::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

BOOL CColorPopup::ChooseCustomColor()
{
    COLORREF aCustom[COLOR_CUSTOM_COUNT];
    for (int k = 0; k < COLOR_CUSTOM_COUNT; ++k)
        aCustom[k] = g_aColorCells[COLOR_FIRST_CUSTOM_CELL + k].crColor & 0xFFFFFF;

    CColorDialog dlg(m_crOriginal, CC_FULLOPEN | CC_ANYCOLOR, this);
    dlg.m_cc.lpCustColors = aCustom;
    HWND hWnd = m_hWnd;
    INT_PTR nResult = dlg.DoModal();
    // The dialog's loop may have seen the owner, and so this popup, destroyed.
    if (!::IsWindow(hWnd))
        return FALSE;

    if (nResult == IDOK) {
        m_crPending = dlg.GetColor();
        for (int k = 0; k < COLOR_CUSTOM_COUNT; ++k)
            g_aColorCells[COLOR_FIRST_CUSTOM_CELL + k].crColor = aCustom[k];
        Invalidate(TRUE);
    }
    return TRUE;
}
