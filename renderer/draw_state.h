#pragma once

// The per-call state of one Draw, shared by the tag scanner and the run painter. It lives on Draw's
// stack for one call.

#include "renderer/markup_draw_params.h"

#include <climits>

struct MARKUP_DRAW_STATE
{
    MARKUP_DRAW_PARAMS* pParams;
    BOOL bHover;

    int xOrg, yOrg;     // where the off-screen bitmap goes in the target
    int cxArea, cyArea; // the bitmap's size
    HDC hMemDC;
    HBITMAP hMemBitmap;
    HGDIOBJ hOldBitmap;
    RECT rcRun; // in bitmap coordinates; its left edge is the pen position

    COLORREF crDefaultText, crDefaultBack;
    COLORREF crCurText, crCurBack;
    int nBold, nItalic, nUnderline, nStrikeOut, nSub, nSup;
    LOGFONTA lfCur;
    LOGFONTA lfBase;
    BOOL bInLink;
    // The rows the open link's runs were drawn on so far (bitmap coordinates, within the area);
    // none yet while bLinkRows is 0. The closing tag makes them the link rectangle's top and bottom.
    BOOL bLinkRows;
    int yLinkTop, yLinkBottom;

    char* pszText; // the working copy of the text
    char* pszRun;  // the current run
    int nRemain;   // bytes of pszText not yet scanned

    // When set, each run goes here instead of to the run painter (the scan for the text alone).
    void (*pfnTakeRun)(MARKUP_DRAW_STATE& st);
    void* pRunContext;
};

// Counters, heights and coordinates can be pushed anywhere by markup or by the record's values;
// they saturate instead of wrapping.
inline int SaturatingAdd(long long a, long long b)
{
    const long long n = a + b;
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : int(n);
}
