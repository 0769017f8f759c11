#include "renderer/markup_renderer.h"

#include "renderer/draw_state.h"
#include "renderer/entities.h"
#include "renderer/solid_fill.h"
#include "renderer/tag_scanner.h"
#include "win32/crt.h"
#include "win32/user.h"

#include <cstdlib>
#include <cstring>
#include <string>

BOOL g_bDrawBusy = 0;

namespace {

// The base font: the record's LOGFONT, or else the font selected in the target (the system font
// when there is none).
void TakeBaseFont(HDC hDC, const MARKUP_DRAW_PARAMS& params, LOGFONTA& lfCur)
{
    lfCur = LOGFONTA{};
    if (params.m_bUseLogFont) {
        lfCur = params.m_lf;
        return;
    }
    HGDIOBJ hFont = GetCurrentObject(hDC, OBJ_FONT);
    if (!hFont)
        hFont = GetStockObject(SYSTEM_FONT);
    GetObjectA(hFont, int(sizeof(LOGFONTA)), &lfCur);
}

// The backdrop of transparent mode is taken once per record; later calls show those same pixels,
// whatever has been drawn in the target since.
void TakeBackdrop(HDC hDC, MARKUP_DRAW_PARAMS& params, const MARKUP_DRAW_STATE& st)
{
    if (!params.m_hSavedDC) {
        params.m_hSavedDC = CreateCompatibleDC(hDC);
        params.m_hSavedBitmap = CreateCompatibleBitmap(hDC, st.cxArea, st.cyArea);
        params.m_hSavedOldBitmap = SelectObject(params.m_hSavedDC, params.m_hSavedBitmap);
        BitBlt(params.m_hSavedDC, 0, 0, st.cxArea, st.cyArea, hDC, st.xOrg, st.yOrg, SRCCOPY);
        BitBlt(st.hMemDC, 0, 0, st.cxArea, st.cyArea, hDC, st.xOrg, st.yOrg, SRCCOPY);
        return;
    }
    // The area may have grown since the copy was taken: beyond the copy, the background colour
    // shows rather than the new bitmap's black.
    BITMAP bm{};
    if (GetObjectA(params.m_hSavedBitmap, int(sizeof bm), &bm) &&
        (bm.bmWidth < st.cxArea || bm.bmHeight < st.cyArea)) {
        const COLORREF crBack =
            params.m_crBackground == CLR_SYSTEM_DEFAULT ? GetSysColor(COLOR_WINDOW) : params.m_crBackground;
        FillSolid(st.hMemDC, RECT{0, 0, st.cxArea, st.cyArea}, crBack);
    }
    BitBlt(st.hMemDC, 0, 0, st.cxArea, st.cyArea, params.m_hSavedDC, 0, 0, SRCCOPY);
}

// Everything a Draw's pixels and outputs depend on besides the target's format and ratio: the
// record's inputs, the base font, the system colours (colour names and -1 stand for them), the
// text limit and the text up to it (and a character's length beyond). A transparent Draw shows its backdrop and has none.
std::string DrawingKey(HDC hDC, const MARKUP_DRAW_PARAMS& params, const char* lpszText, int nMaxText, BOOL bHover)
{
    struct Head
    {
        RECT rect;
        COLORREF crText, crLink, crBackground, crTextBackground;
        BOOL bIgnoreColorTag, bBold, bItalic, bUnderline, bStrikeOut, bEllipsis, bHover;
        UINT uFormat;
        int nMaxText;
        LOGFONTA lfBase;
        COLORREF aSysColors[COLOR_MENUBAR + 1];
    } head;
    std::memset(&head, 0, sizeof head);
    head.rect = params.m_rect;
    head.crText = params.m_crText;
    head.crLink = params.m_crLink;
    head.crBackground = params.m_crBackground;
    head.crTextBackground = params.m_crTextBackground;
    head.bIgnoreColorTag = params.m_bIgnoreColorTag;
    head.bBold = params.m_bBold;
    head.bItalic = params.m_bItalic;
    head.bUnderline = params.m_bUnderline;
    head.bStrikeOut = params.m_bStrikeOut;
    head.bEllipsis = params.m_bEllipsis;
    head.bHover = bHover;
    head.uFormat = params.m_uFormat;
    head.nMaxText = nMaxText > 0 ? nMaxText : 0;
    TakeBaseFont(hDC, params, head.lfBase);
    win32::GetSysColors(head.aSysColors);
    // Where the limit cuts a character, the bytes after it decide whether it is whole: up to a
    // sequence's length past the limit count.
    const std::size_t nText = nMaxText > 0 ? strnlen(lpszText, std::size_t(nMaxText) + 4) : 0;
    std::string key(sizeof head + nText, '\0');
    std::memcpy(key.data(), &head, sizeof head);
    std::memcpy(key.data() + sizeof head, lpszText, nText);
    return key;
}

// What a Draw reports in the record, kept with its pixels.
struct DRAW_NOTE
{
    BOOL bHasLink, bLinkHot, bHasUrl;
    int nRightX;
    RECT rectLink;
};

std::string NoteOf(const MARKUP_DRAW_PARAMS& params)
{
    DRAW_NOTE head;
    std::memset(&head, 0, sizeof head);
    head.bHasLink = params.m_bHasLink;
    head.bLinkHot = params.m_bLinkHot;
    head.bHasUrl = params.m_pszUrl != nullptr;
    head.nRightX = params.m_nRightX;
    head.rectLink = params.m_rectLink;
    std::string note(reinterpret_cast<const char*>(&head), sizeof head);
    if (params.m_pszUrl)
        note += params.m_pszUrl;
    return note;
}

// The record as the Draw that left `note` left it.
void TakeNote(MARKUP_DRAW_PARAMS& params, const std::string& note)
{
    DRAW_NOTE head;
    std::memcpy(&head, note.data(), sizeof head);
    if (params.m_pszUrl)
        std::free(params.m_pszUrl);
    params.m_pszUrl = nullptr;
    if (head.bHasUrl) {
        const std::size_t n = note.size() - sizeof head;
        params.m_pszUrl = static_cast<char*>(std::calloc(n + 4, 1));
        if (params.m_pszUrl)
            std::memcpy(params.m_pszUrl, note.data() + sizeof head, n);
    }
    params.m_bHasLink = head.bHasLink;
    params.m_bLinkHot = head.bLinkHot;
    params.m_nRightX = head.nRightX;
    params.m_rectLink = head.rectLink;
}

} // namespace

CMarkupRenderer::CMarkupRenderer(int nMaxText) : m_nMaxText(nMaxText)
{
    InitEntityCodes();
}

CMarkupRenderer::~CMarkupRenderer() = default;

int CMarkupRenderer::Draw(HDC hDC, const char* lpszText, MARKUP_DRAW_PARAMS* pParams, BOOL bHover)
{
    // A Draw from inside another Draw returns at once and leaves the flag to its owner.
    if (g_bDrawBusy)
        return 0;
    g_bDrawBusy = 1;
    auto leave = [] {
        g_bDrawBusy = 0;
        return 0;
    };

    // Guards: nothing is drawn and the record is not touched.
    if (!hDC || !lpszText || !*lpszText || !pParams)
        return leave();
    HWND hWnd = WindowFromDC(hDC);
    if (!IsWindow(hWnd) || !IsWindowVisible(hWnd))
        return leave();
    RECT rcClip;
    if (GetClipBox(hDC, &rcClip) == NULLREGION)
        return leave();
    const RECT rect = pParams->m_rect;
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return leave();

    // A repeat of a drawing kept whole is one copy.
    std::string key;
    if (!pParams->m_bTransparent) {
        key = DrawingKey(hDC, *pParams, lpszText, m_nMaxText, bHover);
        std::string note;
        if (win32::ShowKeptDrawing(hDC, rect.left, rect.top, SaturatingAdd(rect.right, -(long long)rect.left),
                                   SaturatingAdd(rect.bottom, -(long long)rect.top), key, &note)) {
            TakeNote(*pParams, note);
            return leave();
        }
    }

    MARKUP_DRAW_STATE st{};
    st.pParams = pParams;
    st.bHover = bHover;

    // The off-screen bitmap that all drawing goes into. The size is formed wide: a rectangle
    // spanning most of the int range would overflow, and the bitmap creation refuses such sizes.
    st.xOrg = rect.left;
    st.yOrg = rect.top;
    st.cxArea = SaturatingAdd(rect.right, -(long long)rect.left);
    st.cyArea = SaturatingAdd(rect.bottom, -(long long)rect.top);
    st.hMemDC = CreateCompatibleDC(hDC);
    st.hMemBitmap = CreateCompatibleBitmap(hDC, st.cxArea, st.cyArea);
    st.hOldBitmap = SelectObject(st.hMemDC, st.hMemBitmap);

    // Transparent mode: the target's pixels, as they were at the first transparent call.
    if (pParams->m_bTransparent)
        TakeBackdrop(hDC, *pParams, st);

    // The link area starts as the whole rectangle; the pen starts at the area's left edge.
    pParams->m_rectLink = pParams->m_rect;
    st.rcRun = RECT{0, 0, st.cxArea, st.cyArea};

    // The base font, which the closing tags return to.
    TakeBaseFont(hDC, *pParams, st.lfCur);
    st.lfBase = st.lfCur;

    // Working buffers. A negative limit draws nothing, as a limit of 0 does. Only the bytes the
    // text really has up to the limit need room, so a huge limit costs nothing.
    const std::size_t nMaxText = m_nMaxText > 0 ? std::size_t(m_nMaxText) : 0;
    const std::size_t nTextRoom = strnlen(lpszText, nMaxText) + 1;
    st.pszText = static_cast<char*>(std::calloc(nTextRoom, 1));
    st.pszRun = static_cast<char*>(std::calloc(nTextRoom, 1));
    if (st.pszText)
        _mbsnbcpy(st.pszText, lpszText, nTextRoom - 1);

    // Outputs of the previous call are forgotten.
    if (pParams->m_pszUrl)
        std::free(pParams->m_pszUrl);
    pParams->m_pszUrl = nullptr;
    pParams->m_bLinkHot = 0;
    pParams->m_bHasLink = 0;
    pParams->m_nRightX = 0;
    st.bInLink = 0;

    // Default colours; -1 takes the system colour anew at each call.
    st.crDefaultText =
        pParams->m_crText == CLR_SYSTEM_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : pParams->m_crText;
    st.crDefaultBack =
        pParams->m_crBackground == CLR_SYSTEM_DEFAULT ? GetSysColor(COLOR_WINDOW) : pParams->m_crBackground;
    st.crCurText = st.crDefaultText;
    st.crCurBack = st.crDefaultBack;

    // An opaque drawing starts from the background colour.
    if (!pParams->m_bTransparent)
        FillSolid(st.hMemDC, RECT{0, 0, st.cxArea, st.cyArea}, st.crDefaultBack);

    // The record's start styles; sub- and superscript always start off.
    st.nBold = pParams->m_bBold;
    st.nItalic = pParams->m_bItalic;
    st.nUnderline = pParams->m_bUnderline;
    st.nStrikeOut = pParams->m_bStrikeOut;
    st.nSub = 0;
    st.nSup = 0;

    if (st.pszText && st.pszRun) {
        // Entities become marker pairs, so that the scanner never mistakes them for markup.
        ReplaceEntities(st.pszText);
        // Tags change the state; the text between them is painted run by run.
        st.nRemain = int(std::strlen(st.pszText));
        ScanText(st);
    }

    // Where the text ended, in the target's coordinates.
    pParams->m_nRightX = SaturatingAdd(st.xOrg, st.rcRun.left);

    // Buffers that could not be had drew only the background: that is not what these inputs draw.
    if (!key.empty() && st.pszText && st.pszRun)
        win32::KeepDrawing(st.hMemDC, key, NoteOf(*pParams));

    // The target sees the composed image in one copy.
    BitBlt(hDC, st.xOrg, st.yOrg, st.cxArea, st.cyArea, st.hMemDC, 0, 0, SRCCOPY);

    // Release the bitmap, its DC and the buffers.
    if (st.hOldBitmap)
        SelectObject(st.hMemDC, st.hOldBitmap);
    if (st.hMemBitmap)
        DeleteObject(st.hMemBitmap);
    DeleteDC(st.hMemDC);
    std::free(st.pszText);
    std::free(st.pszRun);

    return leave();
}
