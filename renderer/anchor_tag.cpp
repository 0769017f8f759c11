#include "renderer/string_helpers.h"
#include "renderer/tag_scanner.h"

#include <cstdlib>
#include <cstring>

char* ApplyAnchorTag(MARKUP_DRAW_STATE& st, char* pszPos)
{
    constexpr int nTagBytes = 2; // "<A"
    MARKUP_DRAW_PARAMS& params = *st.pParams;

    // The target is looked for beyond this tag, to the end of the text.
    char* pszTarget = FindNoCase(pszPos, "HREF=");
    char* pszGt = nullptr;
    if (pszTarget) {
        pszTarget += 5;
        if (*pszTarget == '"')
            ++pszTarget;
        pszGt = std::strchr(pszTarget, '>');
    }
    if (!pszGt) {
        st.nRemain -= nTagBytes;
        return pszPos + nTagBytes;
    }

    // Everything up to the '>', less one final quote: for HREF="x" NAME="y" that is x" NAME="y.
    if (params.m_pszUrl)
        std::free(params.m_pszUrl);
    const std::size_t n = std::size_t(pszGt - pszTarget);
    params.m_pszUrl = static_cast<char*>(std::calloc(n + 4, 1));
    if (params.m_pszUrl) {
        std::memcpy(params.m_pszUrl, pszTarget, n);
        if (n > 0 && params.m_pszUrl[n - 1] == '"')
            params.m_pszUrl[n - 1] = 0;
    }

    st.bInLink = 1;
    st.bLinkRows = 0;
    st.nRemain = SaturatingAdd(st.nRemain, -((long long)(pszGt - pszPos) + 1));
    params.m_rectLink.left = SaturatingAdd(st.xOrg, st.rcRun.left);
    st.crCurText = params.m_crLink;
    st.crCurBack = st.crDefaultBack;
    st.lfCur = st.lfBase;
    if (st.bHover) {
        params.m_bLinkHot = 1;
        st.nUnderline = SaturatingAdd(st.nUnderline, 1);
    }
    return pszGt + 1;
}

char* ApplyAnchorEnd(MARKUP_DRAW_STATE& st, char* pszPos)
{
    constexpr int nTagBytes = 4; // "</A>"
    MARKUP_DRAW_PARAMS& params = *st.pParams;
    st.nRemain -= nTagBytes;
    if (st.bInLink) {
        params.m_bHasLink = 1;
        params.m_rectLink.right = SaturatingAdd(st.xOrg, st.rcRun.left);
        // Top and bottom: the rows the link's runs were drawn on; a link that drew nothing keeps
        // the area's.
        params.m_rectLink.top = st.bLinkRows ? SaturatingAdd(st.yOrg, st.yLinkTop) : params.m_rect.top;
        params.m_rectLink.bottom =
            st.bLinkRows ? SaturatingAdd(st.yOrg, st.yLinkBottom) : params.m_rect.bottom;
        // No floor here, unlike "</U>": the anchor's own underline is taken back exactly.
        if (st.bHover)
            st.nUnderline = SaturatingAdd(st.nUnderline, -1);
        st.crCurText = st.crDefaultText;
        st.crCurBack = st.crDefaultBack;
        st.lfCur = st.lfBase;
    }
    st.bInLink = 0;
    return pszPos + nTagBytes;
}
