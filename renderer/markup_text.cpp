#include "renderer/markup_text.h"

#include "renderer/draw_state.h"
#include "renderer/entities.h"
#include "renderer/markup_renderer.h"
#include "renderer/tag_scanner.h"
#include "win32/crt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Appends the run as Draw would show it, and moves the pen by the bytes appended: the anchor tags
// then record the link's place in the text as they record its place on the screen.
void TakeRun(MARKUP_DRAW_STATE& st)
{
    auto& text = *static_cast<std::string*>(st.pRunContext);
    const std::size_t nRun = std::strlen(st.pszRun);
    // Each marker pair may become three bytes of UTF-8.
    std::string shown(nRun + nRun / 2 + 1, '\0');
    std::memcpy(shown.data(), st.pszRun, nRun);
    ExpandEntityCodes(shown.data(), int(nRun));
    shown.resize(std::strlen(shown.c_str()));
    text += shown;
    st.rcRun.left = SaturatingAdd(st.rcRun.left, (long long)shown.size());
}

} // namespace

BOOL GetMarkupText(const char* lpszText, int nMaxText, MARKUP_TEXT* pText)
{
    if (!lpszText || !pText || g_bDrawBusy)
        return FALSE;
    InitEntityCodes();

    MARKUP_DRAW_PARAMS params;
    MARKUP_DRAW_STATE st{};
    st.pParams = &params;
    st.rcRun = RECT{0, 0, 0, 0};
    std::string text;
    st.pfnTakeRun = TakeRun;
    st.pRunContext = &text;

    const std::size_t nLimit = nMaxText > 0 ? std::size_t(nMaxText) : 0;
    const std::size_t nRoom = strnlen(lpszText, nLimit) + 1;
    st.pszText = static_cast<char*>(std::calloc(nRoom, 1));
    st.pszRun = static_cast<char*>(std::calloc(nRoom, 1));
    if (st.pszText && st.pszRun) {
        _mbsnbcpy(st.pszText, lpszText, nRoom - 1);
        ReplaceEntities(st.pszText);
        st.nRemain = int(std::strlen(st.pszText));
        ScanText(st);
    }
    std::free(st.pszText);
    std::free(st.pszRun);

    *pText = MARKUP_TEXT{};
    pText->strText = std::move(text);
    pText->bHasLink = params.m_bHasLink;
    if (params.m_pszUrl)
        pText->strUrl = params.m_pszUrl;
    if (params.m_bHasLink) {
        // The last anchor may have been left open after an earlier one closed: its text then runs
        // to the end.
        const int nSize = int(pText->strText.size());
        const int nStart = std::clamp(int(params.m_rectLink.left), 0, nSize);
        int nEnd = std::clamp(int(params.m_rectLink.right), 0, nSize);
        if (nEnd < nStart)
            nEnd = nSize;
        pText->nLinkStart = nStart;
        pText->nLinkEnd = nEnd;
    }
    return TRUE;
}
