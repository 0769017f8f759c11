#pragma once

// CLinkLabel turns a static text control of a dialog into a clickable link: link, hover and visited
// colours, an underline while the mouse is over it, a hand cursor, a tooltip with the target, a
// window fitted to its text, and a click that opens the target with the shell (OpenUrl).
//
// Attach it by subclassing (DDX_Control). Until the window exists, SetUrl, SetVisited and
// SetUnderlineMode only store their value; attaching keeps them. The control owns its two fonts,
// its hand cursor and its tooltip, and releases them when it is destroyed.
//
// Defaults: link colour RGB(0, 0, 238), visited RGB(85, 26, 139), hover RGB(255, 0, 0), background
// COLOR_BTNFACE; underlined while hot; fitted to its text; a click opens the target with "open";
// a tooltip; no message to the parent.

#include "afx/afxwin.h"

#include <memory>

// "WM_WAYVEL_CLICKED", registered during static initialisation, before any window exists. A click
// sends it to the parent (wParam: the control's id, lParam: 0) when m_bSendClicked is set.
extern const UINT g_uMsgLinkClicked;

class CLinkLabel : public CStatic
{
public:
    enum
    {
        UNDERLINE_HOVER = -1, // underlined while the cursor is over the control
        UNDERLINE_NEVER = 0,
        UNDERLINE_ALWAYS = 1,
    };

    CLinkLabel();
    ~CLinkLabel() override;

    // Stores the target, which is also the tooltip's text; with a window, refits and updates the tip.
    void SetUrl(LPCTSTR pszUrl);
    // With a window, repaints it in the colour of the new state.
    void SetVisited(BOOL bVisited);
    // One of the UNDERLINE_ modes; with a window, gives it the font the mode asks for.
    void SetUnderlineMode(int nMode);
    // Replaces the window text (null does nothing) and refits the window to it.
    void SetLinkText(LPCTSTR pszText);
    // Resizes the window to its text in the underlined font, keeping the edge or the centre that
    // its alignment keeps (nothing unless m_bFitToText and the window exists).
    void FitToText();

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    COLORREF m_crLink;
    COLORREF m_crVisited;
    COLORREF m_crHover;
    COLORREF m_crBack; // CLR_SYSTEM_DEFAULT: the system colour COLOR_BTNFACE
    BOOL m_bHot;
    BOOL m_bVisited;
    int m_nUnderlineMode;
    BOOL m_bFitToText;
    CString m_strUrl;
    CFont m_fontUnderlined;
    CFont m_fontPlain;
    HCURSOR m_hHandCursor;
    CToolTipCtrl m_wndTip;
    UINT m_nHoverTimer;
    BOOL m_bOpenOnClick;
    BOOL m_bSendClicked;
    BOOL m_bShowTip;
    BOOL m_bNewVerb; // the shell's verb "new" instead of "open"
    // Lives as long as the object: an open that settles after the control is gone finds it expired.
    std::shared_ptr<void> m_pLifetime;

    void PreSubclassWindow() override;

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnClicked();
    // What a click's open came to: visited, or a beep (and no longer visited); then the parent's notice.
    void OnOpened(UINT nResult);
    BOOL OnEraseBkgnd(CDC* pDC);

    LRESULT NotifyClicked();
    // Its object for screen readers: a link with its target and a press action.
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    friend class CLinkLabelAccessible;
    void LoadHandCursor();
    void CreateFonts();

    DECLARE_MESSAGE_MAP()
};
