#pragma once

// The words a drawing shows, for readers that want text rather than pixels (screen readers): the
// same scan as Draw, with each run taken as text instead of painted, so tags are gone and entities
// are their characters exactly as Draw shows them.

#include "win32/types.h"

#include <string>

struct MARKUP_TEXT
{
    std::string strText; // every run in order, entities expanded (the bytes Draw hands to the DC)
    BOOL bHasLink = 0;   // as Draw's m_bHasLink: a closing anchor ended an open link
    std::string strUrl;  // the target Draw records (the last anchor's), empty without one
    int nLinkStart = 0;  // the recorded link's text: bytes [nLinkStart, nLinkEnd) of strText
    int nLinkEnd = 0;
};

// Scans at most nMaxText bytes of lpszText, as a CMarkupRenderer(nMaxText) would draw them.
// FALSE (pText untouched) for a NULL text or record, and while a Draw runs.
BOOL GetMarkupText(const char* lpszText, int nMaxText, MARKUP_TEXT* pText);
