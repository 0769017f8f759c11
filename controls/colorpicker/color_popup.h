#pragma once

// CColorPopup: the borderless palette a colour button opens under itself. It holds the mouse
// capture and the keyboard while open; moving over a cell highlights it and previews its colour to
// the button (UWM_COLOR_CHANGE), a click or Enter accepts, a click outside or Esc cancels. It
// reports once to the button (UWM_COLOR_ACCEPT or UWM_COLOR_CANCEL), writes the custom colours
// back first, destroys its window and then deletes itself: create it with new and keep no pointer.
// If its window could not be created it does nothing and is never destroyed by a message; the
// creator then deletes it (m_hWnd is null).

#include "afx/afxwin.h"

class CColorPopup : public CWnd
{
public:
    // Opens at (x, y) in screen coordinates. pCustom, when not null, is the button's array of 16
    // custom colours, read now and overwritten when the popup ends. nSelRow/nSelCol -1 look the
    // colour up in the palette. pszCustomText, when not null, replaces "Custom...".
    CColorPopup(CWnd* pButton, int x, int y, COLORREF crColor, COLORREF* pCustom, int nSelRow, int nSelCol,
                const char* pszCustomText);
    ~CColorPopup() override;

    using CWnd::Create;
    BOOL Create(int x, int y, COLORREF crColor, CWnd* pButton, const char* pszCustomText);
    // The cell's client rectangle; FALSE outside the grid (rect untouched) and for the separator
    // row (rect set).
    BOOL CellRect(int nRow, int nCol, RECT* pRect) const;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // "Custom..." pressed by a screen reader: as Enter on the custom row.
    void PressCustom();

    COLORREF* m_pCustom;
    int m_nCellCount;
    int m_nColumns;
    int m_nRows;
    int m_nCellSize;
    int m_nEdge;
    int m_nHotRow, m_nHotCol;
    int m_nSelRow, m_nSelCol;
    CString m_strCustomLabel;
    RECT m_rcCustomRow;
    RECT m_rcPopup;
    RECT m_rcSeparatorRow;
    CFont m_fontText;
    COLORREF m_crOriginal;
    COLORREF m_crPending;
    CToolTipCtrl m_wndTips;
    CWnd* m_pButton;

protected:
    void ResetState();
    void LayOut();
    void AddCellTips();
    void PaintCell(CDC* pDC, int nRow, int nCol);
    void MoveHighlight(int nRow, int nCol);
    void CloseWithResult(UINT nMessage);
    // Runs the colour dialog from the custom row; FALSE when the popup is gone after it.
    BOOL ChooseCustomColor();

    void OnNcDestroy();
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    // For screen readers (color_accessible.cpp): its object, and the current cell told again once
    // the window has the keyboard.
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
