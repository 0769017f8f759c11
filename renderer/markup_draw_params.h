#pragma once

// Everything a caller says about one drawing and everything Draw reports back about it. The record
// is owned by the caller; the link target and the saved backdrop that Draw leaves in it belong to
// the record and are released when it is destroyed.

#include "win32/gdi.h"

struct MARKUP_DRAW_PARAMS
{
    MARKUP_DRAW_PARAMS();
    ~MARKUP_DRAW_PARAMS();
    MARKUP_DRAW_PARAMS(const MARKUP_DRAW_PARAMS&) = delete;
    MARKUP_DRAW_PARAMS& operator=(const MARKUP_DRAW_PARAMS&) = delete;

    COLORREF m_crText;           // -1: COLOR_WINDOWTEXT, read at each Draw
    COLORREF m_crLink;           // link text, from each anchor tag on
    COLORREF m_crBackground;     // -1: COLOR_WINDOW; also what a BGCOLOR change is told against
    COLORREF m_crTextBackground; // -1: transparent runs with BGCOLOR fills; else every run opaque in it
    HDC m_hSavedDC;              // transparent mode: the backdrop taken at the first transparent Draw
    HBITMAP m_hSavedBitmap;
    HGDIOBJ m_hSavedOldBitmap;
    BOOL m_bIgnoreColorTag; // FONT COLOR does not change the text colour (BGCOLOR still does)
    BOOL m_bTransparent;    // the saved backdrop instead of a fill
    BOOL m_bBold;           // start levels of the styles
    BOOL m_bItalic;
    BOOL m_bUnderline;
    BOOL m_bStrikeOut;
    BOOL m_bEllipsis;   // every run ends in an ellipsis when it does not fit
    BOOL m_bUseLogFont; // the base font is m_lf; else the font selected in the target DC
    BOOL m_bHasLink;    // output: a closing anchor ended an open link
    BOOL m_bLinkHot;    // output: drawn with the hover look
    UINT m_uFormat;     // DrawTextA format of every run
    char* m_pszUrl;     // output: the last anchor's target (heap, owned), or NULL
    int m_nRightX;      // output: where the drawn text ended, in target coordinates
    LOGFONTA m_lf;
    RECT m_rect;     // the target rectangle
    RECT m_rectLink; // output: the link's hit area
    int m_nID;       // the caller's; passed on as an app command's lParam
};
