#pragma once

// Draws one line of markup into a rectangle of a device context and reports where its link went.
// The object owns nothing; callers construct one for each Draw.

#include "renderer/markup_draw_params.h"

// Set while a Draw runs, so a Draw started from inside another returns at once.
extern BOOL g_bDrawBusy;

class CMarkupRenderer
{
public:
    explicit CMarkupRenderer(int nMaxText);
    virtual ~CMarkupRenderer();

    // Always returns 0. bHover: the mouse is over this record's link.
    int Draw(HDC hDC, const char* lpszText, MARKUP_DRAW_PARAMS* pParams, BOOL bHover);

    int m_nMaxText; // the most bytes of text one Draw uses
};
