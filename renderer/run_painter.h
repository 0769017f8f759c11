#pragma once

// The run painter: draws st.pszRun at the pen position in the current style, with its background
// fill, sub- or superscript shift and optional ellipsis, and moves the pen right by its width.

#include "renderer/draw_state.h"

void PaintRun(MARKUP_DRAW_STATE& st);

// Nonzero when the font selected in `hDC` is a TrueType font; 0 for a NULL DC or unreadable metrics.
BOOL IsTrueTypeFont(HDC hDC);
