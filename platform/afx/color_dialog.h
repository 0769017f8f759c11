#pragma once

// CColorDialog over ChooseColor (Qt's colour dialog). m_cc.lpCustColors points at the caller's 16
// custom colours (Windows order) or, by default, at the dialog's own array.

#include "afx/wnd.h"

#include "win32/commdlg.h"

class CColorDialog : public CObject
{
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF c)
    {
        m_cc.rgbResult = c;
        m_cc.Flags |= CC_RGBINIT;
    }

    CHOOSECOLORA m_cc{};

private:
    COLORREF m_custom[16] = {};
    CWnd* m_pParentWnd = nullptr;
};
