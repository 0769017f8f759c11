#include "renderer/entities.h"

#include "renderer/string_helpers.h"
#include "win32/crt.h"
#include "win32/text.h"

#include <cstdlib>
#include <cstring>

MARKUP_ENTITY g_aEntities[] = {
    {"&amp;", 0, 0x26},    {"&bull;", 0, 0x95},   {"&cent;", 0, 0xA2},   {"&copy;", 0, 0xA9},
    {"&deg;", 0, 0xB0},    {"&euro;", 0, 0x80},   {"&frac12;", 0, 0xBD}, {"&frac14;", 0, 0xBC},
    {"&gt;", 0, 0x3E},     {"&iquest;", 0, 0xBF}, {"&lt;", 0, 0x3C},     {"&micro;", 0, 0xB5},
    {"&middot;", 0, 0xB7}, {"&nbsp;", 0, 0x20},   {"&para;", 0, 0xB6},   {"&plusmn;", 0, 0xB1},
    {"&pound;", 0, 0xA3},  {"&quot;", 0, 0x22},   {"&reg;", 0, 0xAE},    {"&sect;", 0, 0xA7},
    {"&sup1;", 0, 0xB9},   {"&sup2;", 0, 0xB2},   {"&times;", 0, 0xD7},  {"&trade;", 0, 0x99},
    {nullptr, 0, 0},
};

void InitEntityCodes()
{
    for (int i = 0; g_aEntities[i].pszName; ++i)
        g_aEntities[i].cCode = BYTE(i + 2);
}

namespace {

// The row whose name stands at `psz`, compared as FindNoCase compares; NULL when none does.
const MARKUP_ENTITY* EntityAt(const char* psz)
{
    for (const MARKUP_ENTITY* pEntity = g_aEntities; pEntity->pszName; ++pEntity) {
        const std::size_t n = std::strlen(pEntity->pszName);
        if (MayEqualNoCase(psz, pEntity->pszName, n) && _mbsnbicmp(psz, pEntity->pszName, n) == 0)
            return pEntity;
    }
    return nullptr;
}

} // namespace

void ReplaceEntities(char* pszText)
{
    // Every name begins with '&' and no case folding yields one, so without an '&' no row can
    // match.
    if (!pszText || !std::strchr(pszText, '&'))
        return;

    // Row by row in table order, in one pass. A name begins with '&', ends with ';' and holds
    // neither inside, so the occurrences of two rows never overlap; a marker pair holds neither
    // either, so replacing one row's occurrences neither makes nor breaks another row's. Replacing,
    // at each '&', the row whose name stands there therefore gives what the rows one after another
    // give ("&amp;lt;" still ends as the pair of "&amp;" followed by "lt;"). Every replacement
    // shortens the text (a name has at least four bytes, its pair two), so it is written in place.
    char* pWrite = pszText;
    const char* pRead = pszText;
    for (const char* pAmp; (pAmp = std::strchr(pRead, '&'));) {
        const std::size_t nPlain = std::size_t(pAmp - pRead);
        std::memmove(pWrite, pRead, nPlain);
        pWrite += nPlain;
        pRead = pAmp;
        if (const MARKUP_ENTITY* pEntity = EntityAt(pAmp)) {
            *pWrite++ = char(ENTITY_MARKER);
            *pWrite++ = char(pEntity->cCode);
            pRead += std::strlen(pEntity->pszName);
        } else {
            *pWrite++ = *pRead++;
        }
    }
    std::memmove(pWrite, pRead, std::strlen(pRead) + 1);
}

BYTE GetEntityChar(BYTE cCode)
{
    for (int i = 0; g_aEntities[i].pszName; ++i)
        if (g_aEntities[i].cCode == cCode)
            return g_aEntities[i].cChar;
    return ' ';
}

namespace {

// One unit of the expansion: a plain byte, or a marker pair as the UTF-8 of its character.
struct ExpandUnit
{
    int nRead;  // bytes taken from the input; 0 at the end
    int nWrite; // bytes of output
    char szOut[4];
};

ExpandUnit ReadExpandUnit(const char* pRead, const char* pEnd)
{
    ExpandUnit u{};
    if (pRead >= pEnd || *pRead == 0)
        return u;
    if (BYTE(*pRead) != ENTITY_MARKER) {
        u.nRead = 1;
        u.nWrite = 1;
        u.szOut[0] = *pRead;
        return u;
    }
    // The code byte may lie just past nLen: a pair is read whole once its marker is in range.
    const BYTE cCode = BYTE(pRead[1]);
    if (cCode == 0)
        return u;
    u.nRead = 2;
    u.nWrite = win32::EncodeUtf8(win32::Cp1252ToUnicode(GetEntityChar(cCode)), u.szOut);
    return u;
}

} // namespace

void ExpandEntityCodes(char* pszRun, int nLen)
{
    if (!pszRun || !std::strchr(pszRun, ENTITY_MARKER))
        return;
    const char* const pEnd = pszRun + (nLen > 0 ? nLen : 0);

    // A pair can expand to more bytes than it takes, so the output may run ahead of the input.
    // First measure how far ahead it gets at most, move the input right by that much, then write
    // from the start: the writer then never overtakes the bytes still to be read.
    long nAhead = 0, nMostAhead = 0, nRead = 0;
    for (;;) {
        const ExpandUnit u = ReadExpandUnit(pszRun + nRead, pEnd);
        if (u.nRead == 0)
            break;
        nRead += u.nRead;
        nAhead += u.nWrite - u.nRead;
        if (nAhead > nMostAhead)
            nMostAhead = nAhead;
    }
    // The code byte of a last pair may lie one past pEnd; it moves with the rest.
    const long nInput = nRead;
    std::memmove(pszRun + nMostAhead, pszRun, std::size_t(nInput));

    char* pWrite = pszRun;
    const char* pRead = pszRun + nMostAhead;
    const char* const pShiftedEnd = pEnd + nMostAhead;
    for (long nDone = 0; nDone < nInput;) {
        const ExpandUnit u = ReadExpandUnit(pRead, pShiftedEnd);
        pRead += u.nRead;
        nDone += u.nRead;
        std::memcpy(pWrite, u.szOut, std::size_t(u.nWrite));
        pWrite += u.nWrite;
    }
    *pWrite = 0;
}
