#include "renderer/run_painter.h"

#include "renderer/entities.h"
#include "renderer/solid_fill.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The run's weight and styles, given to lfCur just before the run is painted.
void ApplyStyles(MARKUP_DRAW_STATE& st)
{
    st.lfCur.lfWeight = st.nBold != 0 ? FW_BOLD : FW_NORMAL;
    st.lfCur.lfItalic = LOBYTE(unsigned(st.nItalic));
    st.lfCur.lfUnderline = LOBYTE(unsigned(st.nUnderline));
    st.lfCur.lfStrikeOut = LOBYTE(unsigned(st.nStrikeOut));
}

// The fill behind a run with a background colour of its own. Italic glyphs lean past the measured
// width, more so in fonts that are not TrueType.
void FillRunBackground(MARKUP_DRAW_STATE& st, int cxRun)
{
    if (st.crCurBack == st.crDefaultBack || st.pParams->m_crTextBackground != CLR_SYSTEM_DEFAULT)
        return;
    RECT rc{st.rcRun.left, st.rcRun.top, 0, st.rcRun.bottom};
    long long right = (long long)st.rcRun.left + cxRun + 1;
    if (st.nItalic != 0) {
        right += 1;
        if (!IsTrueTypeFont(st.hMemDC))
            right += 2;
    }
    if (right > st.rcRun.right)
        right = st.rcRun.right;
    rc.right = LONG(right);
    FillSolid(st.hMemDC, rc, st.crCurBack);
}

// The link's hit area covers the rows its runs are drawn on, shifted ones included, as far as they
// lie in the area.
void AddLinkRows(MARKUP_DRAW_STATE& st, int yTop, int yBottom)
{
    yTop = std::max(yTop, 0);
    yBottom = std::min(yBottom, st.cyArea);
    if (yTop >= yBottom)
        return;
    if (!st.bLinkRows) {
        st.yLinkTop = yTop;
        st.yLinkBottom = yBottom;
        st.bLinkRows = 1;
        return;
    }
    st.yLinkTop = std::min(st.yLinkTop, yTop);
    st.yLinkBottom = std::max(st.yLinkBottom, yBottom);
}

} // namespace

BOOL IsTrueTypeFont(HDC hDC)
{
    if (!hDC)
        return 0;
    TEXTMETRICA tm{};
    if (!GetTextMetricsA(hDC, &tm))
        return 0;
    return tm.tmPitchAndFamily & TMPF_TRUETYPE;
}

void PaintRun(MARKUP_DRAW_STATE& st)
{
    MARKUP_DRAW_PARAMS& params = *st.pParams;

    // The run's font.
    ApplyStyles(st);
    HFONT hFont = CreateFontIndirectA(&st.lfCur);
    HGDIOBJ hOldFont = hFont ? SelectObject(st.hMemDC, hFont) : nullptr;

    // Colours: with no text background of the record's, runs are drawn transparently.
    SetTextColor(st.hMemDC, st.crCurText);
    if (params.m_crTextBackground == CLR_SYSTEM_DEFAULT)
        SetBkMode(st.hMemDC, TRANSPARENT);
    else
        SetBkColor(st.hMemDC, params.m_crTextBackground);

    // The drawing copy, with the entities' characters back in place. Each marker pair may become three bytes of UTF-8, so the copy has room
    // for half as much again as the run.
    const std::size_t nRun = std::strlen(st.pszRun);
    char* pszDraw = static_cast<char*>(std::calloc(nRun + nRun / 2 + 100, 1));
    if (pszDraw) {
        std::memcpy(pszDraw, st.pszRun, nRun);
        ExpandEntityCodes(pszDraw, int(nRun));
    }
    const char* pszShown = pszDraw ? pszDraw : "";

    // The measured width is what the pen moves by.
    SIZE size{};
    GetTextExtentPoint32A(st.hMemDC, pszShown, int(std::strlen(pszShown)), &size);
    const int cxRun = size.cx;

    // A BGCOLOR of the run's own is filled behind it.
    FillRunBackground(st, cxRun);

    // Every run is cut with an ellipsis when the record asks for one.
    UINT uFormat = params.m_uFormat;
    if (params.m_bEllipsis)
        uFormat |= DT_END_ELLIPSIS;

    // A link's run: the height of its line, which DrawTextA centres in the run's rectangle.
    int nLineHeight = 0;
    if (st.bInLink) {
        RECT rcCalc = st.rcRun;
        nLineHeight = DrawTextA(st.hMemDC, pszShown, -1, &rcCalc, uFormat | DT_CALCRECT);
    }

    // Sub- and superscript move the run by half the ascent; both together cancel.
    TEXTMETRICA tm{};
    GetTextMetricsA(st.hMemDC, &tm);
    const int nHalf = tm.tmAscent / 2;
    const LONG nTop = st.rcRun.top;
    const LONG nBottom = st.rcRun.bottom;
    if (st.nSub != 0) {
        st.rcRun.top = SaturatingAdd(st.rcRun.top, nHalf);
        st.rcRun.bottom = SaturatingAdd(st.rcRun.bottom, nHalf);
    }
    if (st.nSup != 0) {
        st.rcRun.top = SaturatingAdd(st.rcRun.top, -(long long)nHalf);
        st.rcRun.bottom = SaturatingAdd(st.rcRun.bottom, -(long long)nHalf);
    }

    // Draw from the pen position, clipped to the area. With DT_VCENTER (or DT_BOTTOM) the result
    // is where the drawn line ends below the rectangle's top, else its height.
    const int nDrawnBottom = DrawTextA(st.hMemDC, pszShown, -1, &st.rcRun, uFormat);
    if (st.bInLink && nDrawnBottom > 0)
        AddLinkRows(st, SaturatingAdd(st.rcRun.top, (long long)nDrawnBottom - nLineHeight),
                    SaturatingAdd(st.rcRun.top, nDrawnBottom));

    // Undo the shift and release the run's font and copy.
    st.rcRun.top = nTop;
    st.rcRun.bottom = nBottom;
    if (hOldFont)
        SelectObject(st.hMemDC, hOldFont);
    if (hFont)
        DeleteObject(hFont);
    std::free(pszDraw);

    // The pen moves by the full width, even for a clipped run or one cut by an ellipsis.
    st.rcRun.left = SaturatingAdd(st.rcRun.left, cxRun);
}
