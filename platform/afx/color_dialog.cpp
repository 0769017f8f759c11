/*
 * Prepares the ChooseColorA structure and turns the dialog's answer into IDOK or IDCANCEL.
 */
#include "afx/color_dialog.h"

#include "afx/app.h"

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_pParentWnd(parent)
{
    for (COLORREF& c : m_custom)
        c = RGB(255, 255, 255);
    m_cc.lStructSize = sizeof m_cc;
    m_cc.rgbResult = initial;
    // Black is 0, so it does not set CC_RGBINIT here; SetCurrentColor sets it for black too.
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = m_custom;
}

INT_PTR CColorDialog::DoModal()
{
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_cc.hwndOwner = owner ? owner->m_hWnd : ::GetActiveWindow();
    return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}
