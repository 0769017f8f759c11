#pragma once

// CMainDlg: the program's one modal dialog (template 102). The user types a line of markup, picks
// options, colours and the kind of link of the sample text, and sees the markup drawn three times,
// in three fonts, in the output frames 1007 to 1009. Links in the frames are live: hovering
// underlines a link and shows the hand cursor; a click sends an app command or opens the target.
// The dialog's members are its model: controls are read into them before every paint and by the
// handlers that need fresh values, and written back by the handlers that change them.

#include "afx/afxwin.h"
#include "app/frame_runs.h"
#include "app/glyph_button.h"
#include "app/res/resource.h"
#include "controls/colorpicker/tintabel.h"
#include "links/link_handler.h"
#include "renderer/markup_renderer.h"


class CMainDlg : public CDialog
{
public:
    explicit CMainDlg(CWnd* pParent = nullptr);
    ~CMainDlg() override;

    // The sample texts by link kind: 0 a web link, 1 and 2 the two app links.
    static const char* const s_aSampleTexts[3];

    CGlyphButton m_btnFontPlus;
    CGlyphButton m_btnFontMinus;
    CTintabel m_btnTextColor;
    CTintabel m_btnBackColor;
    CString m_strText;
    BOOL m_bBold;
    BOOL m_bItalic;
    BOOL m_bUnderline;
    BOOL m_bStrikeOut;
    BOOL m_bEllipsis;
    BOOL m_bTransparent; // no control shows it; command 1021 toggles it
    int m_nLinkKind;     // the radio group 1017 to 1019, and the sample text it selects
    COLORREF m_crText;
    COLORREF m_crBackground;
    CString m_strTextCustomColors;
    CString m_strBackCustomColors;
    HICON m_hIcon;
    HACCEL m_hAccel;
    int m_nFontSizeDelta; // signed font-size steps, without limit
    MARKUP_DRAW_PARAMS m_aDrawParams[3];
    FRAME_RUNS m_aFrameRuns[3]; // what each frame's last paint drew, while a screen reader listens
    CLinkHandler m_linkHandler;
    HWND m_hWndSampleText; // the open sample-text window, or NULL; asked with IsWindow

    // Fills record pParams for frame nIndex (0 to 2) from the members; reads no control.
    void BuildDrawParams(int nIndex, MARKUP_DRAW_PARAMS* pParams);
    // Reads the controls, rebuilds record nIndex and draws its frame into pDC.
    void PaintOutput(CDC* pDC, int nIndex);
    // Asks for a repaint, without erasing, from the top of the first frame to the client's bottom.
    void InvalidateOutputs();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnViewText();
    void OnChangeText();
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnResetColors();
    void OnFontSizeUp();
    void OnFontSizeDown();
    void OnResetAll();
    void OnRedrawNow();
    void OnLinkKind();
    void OnToggleItalic();
    void OnToggleTransparent();
    LRESULT OnAppCommand1(WPARAM wParam, LPARAM lParam);
    LRESULT OnAppCommand2(WPARAM wParam, LPARAM lParam);
    LRESULT OnPickerColorChange(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
