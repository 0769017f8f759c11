#include "renderer/tag_scanner.h"

#include "renderer/run_painter.h"
#include "renderer/string_helpers.h"
#include "win32/crt.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

enum class TagEffect
{
    BoldOn,
    BoldOff,
    ItalicOn,
    ItalicOff,
    UnderlineOn,
    UnderlineOff,
    StrikeOutOn,
    StrikeOutOff,
    Grow,
    Shrink,
    SubOn,
    SubOff,
    SupOn,
    SupOff,
    Font,
    FontEnd,
    Anchor,
    AnchorEnd,
};

struct MARKUP_TAG
{
    const char* pszTag;
    int nBytes;
    TagEffect eEffect;
};

// In the order they are tried at a position; "<A" matches any tag that begins with it.
constexpr MARKUP_TAG g_aTags[] = {
    {"<B>", 3, TagEffect::BoldOn},      {"</B>", 4, TagEffect::BoldOff},
    {"<I>", 3, TagEffect::ItalicOn},    {"</I>", 4, TagEffect::ItalicOff},
    {"<U>", 3, TagEffect::UnderlineOn}, {"</U>", 4, TagEffect::UnderlineOff},
    {"<S>", 3, TagEffect::StrikeOutOn}, {"</S>", 4, TagEffect::StrikeOutOff},
    {"<BIG>", 5, TagEffect::Grow},      {"</BIG>", 6, TagEffect::Shrink},
    {"<SMALL>", 7, TagEffect::Shrink},  {"</SMALL>", 8, TagEffect::Grow},
    {"<SUB>", 5, TagEffect::SubOn},     {"</SUB>", 6, TagEffect::SubOff},
    {"<SUP>", 5, TagEffect::SupOn},     {"</SUP>", 6, TagEffect::SupOff},
    {"<FONT", 5, TagEffect::Font},      {"</FONT>", 7, TagEffect::FontEnd},
    {"<A", 2, TagEffect::Anchor},       {"</A>", 4, TagEffect::AnchorEnd},
};

// Only ASCII letters fold, so the two bytes after the '<' rule out most tags before any is
// compared: for each value of such a byte, the tags (as bits in table order) that it may belong to.
// A tag shorter than the position looked at ("<A") accepts any byte there.
using TagSet = std::uint32_t;
static_assert(std::size(g_aTags) <= 32);

constexpr std::array<TagSet, 256> TagsWithByte(std::size_t nAt)
{
    std::array<TagSet, 256> aSets{};
    for (std::size_t i = 0; i < std::size(g_aTags); ++i) {
        const MARKUP_TAG& tag = g_aTags[i];
        for (unsigned c = 0; c < 256; ++c) {
            const bool bAny = nAt >= std::size_t(tag.nBytes);
            if (bAny || FoldAscii(static_cast<unsigned char>(c)) ==
                            FoldAscii(static_cast<unsigned char>(tag.pszTag[nAt])))
                aSets[c] |= TagSet(1) << i;
        }
    }
    return aSets;
}

constexpr std::array<TagSet, 256> g_aTagsWithSecond = TagsWithByte(1);
constexpr std::array<TagSet, 256> g_aTagsWithThird = TagsWithByte(2);

const MARKUP_TAG* MatchTag(const char* pszPos)
{
    // Every tag begins with '<', and no case folding yields one.
    if (*pszPos != '<')
        return nullptr;
    // The third byte is only read when the second is not the end of the text.
    TagSet candidates = g_aTagsWithSecond[static_cast<unsigned char>(pszPos[1])];
    if (pszPos[1])
        candidates &= g_aTagsWithThird[static_cast<unsigned char>(pszPos[2])];
    for (; candidates; candidates &= candidates - 1) {
        const MARKUP_TAG& tag = g_aTags[std::countr_zero(candidates)];
        const std::size_t n = std::size_t(tag.nBytes);
        if (MayEqualNoCase(pszPos, tag.pszTag, n) && _mbsnbicmp(pszPos, tag.pszTag, n) == 0)
            return &tag;
    }
    return nullptr;
}

void Raise(int& nLevel)
{
    nLevel = SaturatingAdd(nLevel, 1);
}

void Lower(int& nLevel)
{
    if (nLevel > 0)
        --nLevel;
}

// A size step moves the height by 2 in the direction of its magnitude (0 counts as negative).
void GrowFont(LOGFONTA& lf)
{
    lf.lfHeight = SaturatingAdd(lf.lfHeight, lf.lfHeight > 0 ? 2 : -2);
}
void ShrinkFont(LOGFONTA& lf)
{
    lf.lfHeight = SaturatingAdd(lf.lfHeight, lf.lfHeight > 0 ? -2 : 2);
}

char* ApplyTag(MARKUP_DRAW_STATE& st, const MARKUP_TAG& tag, char* pszPos)
{
    switch (tag.eEffect) {
    case TagEffect::Font:
        return ApplyFontTag(st, pszPos);
    case TagEffect::Anchor:
        return ApplyAnchorTag(st, pszPos);
    case TagEffect::AnchorEnd:
        return ApplyAnchorEnd(st, pszPos);
    case TagEffect::BoldOn:
        Raise(st.nBold);
        break;
    case TagEffect::BoldOff:
        Lower(st.nBold);
        break;
    case TagEffect::ItalicOn:
        Raise(st.nItalic);
        break;
    case TagEffect::ItalicOff:
        Lower(st.nItalic);
        break;
    case TagEffect::UnderlineOn:
        Raise(st.nUnderline);
        break;
    case TagEffect::UnderlineOff:
        Lower(st.nUnderline);
        break;
    case TagEffect::StrikeOutOn:
        Raise(st.nStrikeOut);
        break;
    case TagEffect::StrikeOutOff:
        Lower(st.nStrikeOut);
        break;
    case TagEffect::Grow:
        GrowFont(st.lfCur);
        break;
    case TagEffect::Shrink:
        ShrinkFont(st.lfCur);
        break;
    case TagEffect::SubOn:
        Raise(st.nSub);
        break;
    case TagEffect::SubOff:
        Lower(st.nSub);
        break;
    case TagEffect::SupOn:
        Raise(st.nSup);
        break;
    case TagEffect::SupOff:
        Lower(st.nSup);
        break;
    case TagEffect::FontEnd:
        st.crCurText = st.crDefaultText;
        st.crCurBack = st.crDefaultBack;
        st.lfCur = st.lfBase;
        break;
    }
    st.nRemain -= tag.nBytes;
    return pszPos + tag.nBytes;
}

// Cuts the run that starts at `pszPos`, paints it and returns where the scan goes on (NULL at the end).
char* CutRun(MARKUP_DRAW_STATE& st, char* pszPos)
{
    char* pszLt = _mbschr(pszPos, '<');
    if (pszLt && pszLt > pszPos) {
        const std::size_t n = std::size_t(pszLt - pszPos);
        std::memcpy(st.pszRun, pszPos, n);
        st.pszRun[n] = 0;
    } else {
        // A '<' that began no tag, or no '<' at all: the rest of the text is one plain run, and the
        // scan ends with it.
        std::strcpy(st.pszRun, pszPos);
        if (pszLt == pszPos)
            st.nRemain -= 1;
    }
    const int nRunLength = int(std::strlen(st.pszRun));
    if (st.pfnTakeRun)
        st.pfnTakeRun(st);
    else
        PaintRun(st);
    st.nRemain -= nRunLength;
    return pszLt;
}

} // namespace

void ScanText(MARKUP_DRAW_STATE& st)
{
    char* pszPos = st.pszText;
    const char* const pszEnd = st.pszText + std::strlen(st.pszText);
    while (st.nRemain > 0 && pszPos && pszPos < pszEnd) {
        if (const MARKUP_TAG* pTag = MatchTag(pszPos))
            pszPos = ApplyTag(st, *pTag, pszPos);
        else
            pszPos = CutRun(st, pszPos);
    }
}
