#pragma once

// CTintabel: a push button that shows a colour, with an etched divider and a drop-down arrow.
// Clicking it opens a CColorPopup under it; when the popup ends the button takes the accepted
// colour and tells its parent (UWM_COLOR_CLOSEUP, then UWM_COLOR_ACCEPT or UWM_COLOR_CANCEL, then
// UWM_COLOR_CHANGE when the colour changed; wParam the colour, lParam the control id). The parent
// never sees the button's BN_CLICKED. Any push button subclassed with it becomes owner-drawn.
// While disabled it shows and answers RGB(192,192,192) and keeps its colour parked for later.

#include "afx/afxwin.h"

class CTintabel : public CButton
{
    DECLARE_SERIAL(CTintabel)
public:
    CTintabel();
    ~CTintabel() override;

    // Sets the colour (and the one that comes back after re-enabling) and redraws at once; the
    // parent is not told.
    void SetColor(COLORREF crColor);
    COLORREF GetColor() const { return m_crColor; }

    // The 16 custom colours as one line: "%06X" each, single spaces between.
    CString GetCustomColors() const;
    // Replaces all 16 custom colours from such a line; missing entries are white, unreadable ones 0.
    void SetCustomColors(const char* pszText);

    // The drop-down arrow's size: odd, square, from the scroll-bar thumb metrics.
    CSize GetArrowSize() const;
    // The same arithmetic for given thumb metrics.
    static CSize ArrowSizeForThumbs(int cxHThumb, int cyVThumb);

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    COLORREF m_crColor;
    COLORREF m_crRestore;
    COLORREF m_crCustom[16];
    COLORREF m_crDefault; // shown in the swatch while m_crColor is 0xFF000000

protected:
    BOOL OnClicked();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnEnable(BOOL bEnable);
    LRESULT OnColorAccept(WPARAM wParam, LPARAM lParam);
    LRESULT OnColorCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnColorChange(WPARAM wParam, LPARAM lParam);
    // Its object for screen readers (color_accessible.cpp).
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

    // Sends a message to the parent with the colour and this control's id; skipped without a parent.
    void NotifyParent(UINT nMessage, COLORREF crColor);

    DECLARE_MESSAGE_MAP()
};
