#pragma once

// The tag scanner: one pass over the working text that applies each tag to the draw state and hands
// every run of plain text to the run painter. There is no stack of open elements: tags move
// counters, and "</FONT>" and the anchor tags reset the colours and the font to the call's defaults.

#include "renderer/draw_state.h"

// Scans st.pszText from its start with st.nRemain bytes to go.
void ScanText(MARKUP_DRAW_STATE& st);

// A FONT tag at `pszPos` (its "<FONT" matched): applies its attributes and returns where the scan
// goes on.
char* ApplyFontTag(MARKUP_DRAW_STATE& st, char* pszPos);

// An anchor tag at `pszPos` ("<A" matched), and the end of an anchor ("</A>" matched); each returns
// where the scan goes on.
char* ApplyAnchorTag(MARKUP_DRAW_STATE& st, char* pszPos);
char* ApplyAnchorEnd(MARKUP_DRAW_STATE& st, char* pszPos);
