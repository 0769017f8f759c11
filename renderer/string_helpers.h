#pragma once

// 8-bit string helpers: a case-insensitive search, a case-insensitive replace-all and a heap copy.
// Case is ignored as the runtime's _mbsnbicmp ignores it (see win32/crt.h).

#include <cstddef>

// The first place in `pszString` at which the bytes of `pszFind` follow, compared without regard to
// case; NULL when there is none or `pszString` is NULL; `pszString` itself when `pszFind` is NULL or
// empty. A match needs strlen(pszFind) bytes before the terminating NUL.
const char* FindNoCase(const char* pszString, const char* pszFind);
char* FindNoCase(char* pszString, const char* pszFind);

// Replaces every occurrence of `pszFind` (found as FindNoCase finds them, never overlapping) by
// `pszReplace`, writes the result with its NUL to `pszOut` (when not NULL; the caller provides the
// room) and returns its length. Returns 0 and leaves `pszOut` untouched when nothing was replaced,
// and when any argument is NULL or `pszString` or `pszFind` is empty.
int ReplaceAllNoCase(const char* pszString, const char* pszFind, const char* pszReplace, char* pszOut);

// 'A'..'Z' as 'a'..'z'; every other byte as it is.
constexpr unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// A quick look before a full _mbsnbicmp over `n` bytes: false only when that comparison would
// certainly find them different, which it decides at the first pair of ASCII bytes that differ
// without case while every byte before was ASCII. A non-ASCII byte leaves it to the comparison.
inline bool MayEqualNoCase(const char* psz, const char* pszFind, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(psz[i]);
        const auto b = static_cast<unsigned char>(pszFind[i]);
        if ((a | b) >= 0x80)
            return true;
        if (FoldAscii(a) != FoldAscii(b))
            return false;
        if (a == 0)
            return true;
    }
    return true;
}

// A heap copy of `pszSource` followed by at least 16 zero bytes; NULL for NULL. The caller owns it
// and releases it with free().
char* DupString(const char* pszSource);
