#include "renderer/string_helpers.h"

#include "win32/crt.h"

#include <cstdlib>
#include <cstring>

namespace {

inline bool IsAsciiLetter(unsigned char c)
{
    return FoldAscii(c) >= 'a' && FoldAscii(c) <= 'z';
}

} // namespace

const char* FindNoCase(const char* pszString, const char* pszFind)
{
    if (!pszString)
        return nullptr;
    if (!pszFind || !*pszFind)
        return pszString;

    const std::size_t n = std::strlen(pszFind);
    auto matchesAt = [&](const char* p) {
        return MayEqualNoCase(p, pszFind, n) && _mbsnbicmp(p, pszFind, n) == 0;
    };

    // A cheap look at the first byte rejects most positions before the full comparison. Only
    // ASCII letters fold, so a first byte that is an ASCII non-letter can only match itself and an
    // ASCII letter only itself or its other case.
    // A match needs n bytes before the NUL: that also keeps a caller that steps n bytes past a
    // match inside the string.
    const auto f0 = static_cast<unsigned char>(pszFind[0]);
    if (f0 < 0x80 && !IsAsciiLetter(f0)) {
        for (const char* p = std::strchr(pszString, f0); p; p = std::strchr(p + 1, f0)) {
            if (strnlen(p, n) < n)
                return nullptr;
            if (matchesAt(p))
                return p;
        }
        return nullptr;
    }
    const unsigned char f0Folded = FoldAscii(f0);
    for (const char* p = pszString; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (f0 < 0x80 && FoldAscii(b) != f0Folded)
            continue;
        if (strnlen(p, n) < n)
            return nullptr;
        if (matchesAt(p))
            return p;
    }
    return nullptr;
}

char* FindNoCase(char* pszString, const char* pszFind)
{
    return const_cast<char*>(FindNoCase(static_cast<const char*>(pszString), pszFind));
}

int ReplaceAllNoCase(const char* pszString, const char* pszFind, const char* pszReplace, char* pszOut)
{
    if (!pszString || !pszFind || !pszReplace || !*pszString || !*pszFind)
        return 0;

    const std::size_t nFind = std::strlen(pszFind);
    const std::size_t nReplace = std::strlen(pszReplace);

    std::size_t nCount = 0;
    for (const char* p = FindNoCase(pszString, pszFind); p; p = FindNoCase(p + nFind, pszFind))
        ++nCount;
    if (nCount == 0)
        return 0;

    // Each occurrence takes nFind bytes of the source, so the result is exactly this long; the
    // product is formed on the size type so a growing replacement cannot wrap an int.
    const std::size_t nString = std::strlen(pszString);
    const std::size_t nResult = nString - nFind * nCount + nReplace * nCount;
    char* pszResult = static_cast<char*>(std::calloc(nResult + 2, 1));
    if (!pszResult)
        return 0;

    char* w = pszResult;
    const char* r = pszString;
    for (const char* p = FindNoCase(r, pszFind); p; p = FindNoCase(r, pszFind)) {
        std::memcpy(w, r, std::size_t(p - r));
        w += p - r;
        std::memcpy(w, pszReplace, nReplace);
        w += nReplace;
        r = p + nFind;
    }
    std::strcpy(w, r);

    if (pszOut)
        std::strcpy(pszOut, pszResult);
    const int nLength = int(std::strlen(pszResult));
    std::free(pszResult);
    return nLength;
}

char* DupString(const char* pszSource)
{
    if (!pszSource)
        return nullptr;
    const std::size_t n = std::strlen(pszSource);
    char* pszCopy = static_cast<char*>(std::calloc(n + 16, 1));
    if (!pszCopy)
        return nullptr;
    _mbsnbcpy(pszCopy, pszSource, n);
    return pszCopy;
}
