/*
 * Starts a draw record with default colours and no handles, and at its end releases the backdrop
 * and link target it holds.
 */
#include "renderer/markup_draw_params.h"

#include <cstdlib>

MARKUP_DRAW_PARAMS::MARKUP_DRAW_PARAMS()
    : m_crText(CLR_SYSTEM_DEFAULT), m_crLink(RGB(0, 0, 255)), m_crBackground(CLR_SYSTEM_DEFAULT),
      m_crTextBackground(CLR_SYSTEM_DEFAULT), m_hSavedDC(nullptr), m_hSavedBitmap(nullptr),
      m_hSavedOldBitmap(nullptr), m_bIgnoreColorTag(0), m_bTransparent(0), m_bBold(0), m_bItalic(0),
      m_bUnderline(0), m_bStrikeOut(0), m_bEllipsis(0), m_bUseLogFont(0), m_bHasLink(0), m_bLinkHot(0),
      m_uFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), m_pszUrl(nullptr),
      m_nRightX(0), m_lf{}, m_rect{}, m_rectLink{}, m_nID(0)
{
}

MARKUP_DRAW_PARAMS::~MARKUP_DRAW_PARAMS()
{
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    if (m_hSavedOldBitmap && m_hSavedDC)
        SelectObject(m_hSavedDC, m_hSavedOldBitmap);
    m_hSavedOldBitmap = nullptr;
    if (m_hSavedDC)
        DeleteDC(m_hSavedDC);
    m_hSavedDC = nullptr;
    if (m_hSavedBitmap)
        DeleteObject(m_hSavedBitmap);
    m_hSavedBitmap = nullptr;
    // Draw also releases this with free(), so it must come from the C heap.
    if (m_pszUrl)
        std::free(m_pszUrl);
    m_pszUrl = nullptr;
}
