#include "win32/crt.h"

#include "utf8.h"
#include "win32/text.h"

#include <cstdint>
#include <cstring>

namespace {

inline unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Byte against byte at the same offset: only 'A'..'Z' fold, so no character of another script
// can stand in for an ASCII letter ("\xC5\xBF", long s, is not "S"), and every byte of both
// counts is compared.
int CompareBytes(const unsigned char* s1, const unsigned char* s2, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char f1 = FoldAscii(s1[i]), f2 = FoldAscii(s2[i]);
        if (f1 != f2)
            return f1 < f2 ? -1 : 1;
        if (f1 == 0)
            return 0;
    }
    return 0;
}

// The length of the character at `s` in a NUL-terminated string: a valid sequence, else one byte.
inline int UnitLength(const unsigned char* s)
{
    if (s[0] < 0x80)
        return 1;
    char32_t cp;
    int len = win32::detail::Utf8SequenceLengthUnbounded(s, cp);
    return len ? len : 1;
}

bool IsDelimiter(const unsigned char* s, int len, const unsigned char* delim)
{
    for (const unsigned char* d = delim; *d;) {
        int dl = UnitLength(d);
        if (dl == len && std::memcmp(d, s, std::size_t(len)) == 0)
            return true;
        d += dl;
    }
    return false;
}

} // namespace

int win32::detail::CompareNoCase(const unsigned char* s1, const unsigned char* s2, std::size_t count)
{
    if (!s1 || !s2)
        return s1 == s2 ? 0 : (s1 ? 1 : -1);
    return CompareBytes(s1, s2, count);
}

int _mbsicmp(const unsigned char* s1, const unsigned char* s2)
{
    return _mbsnbicmp(s1, s2, std::size_t(-1) / 2);
}

unsigned char* _mbsnbcpy(unsigned char* dest, const unsigned char* src, std::size_t count)
{
    if (!dest || !src)
        return dest;
    // A string shorter than the count is copied whole: a valid sequence never reaches past the
    // NUL, so no character can be cut.
    const std::size_t n = strnlen(reinterpret_cast<const char*>(src), count);
    if (n < count) {
        std::memcpy(dest, src, n);
        std::memset(dest + n, 0, count - n);
        return dest;
    }
    // Up to the first byte that is not ASCII, every byte is a character of its own.
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, src + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    std::memcpy(dest, src, i);
    while (i < count && src[i]) {
        if (src[i] < 0x80) {
            dest[i] = src[i];
            ++i;
            continue;
        }
        int len = UnitLength(src + i);
        // A character that the count would cut is left out whole.
        if (i + std::size_t(len) > count)
            break;
        std::memcpy(dest + i, src + i, std::size_t(len));
        i += std::size_t(len);
    }
    if (i < count)
        std::memset(dest + i, 0, count - i);
    return dest;
}

unsigned char* _mbschr(const unsigned char* s, unsigned int c)
{
    if (!s)
        return nullptr;
    // ASCII bytes never occur inside a valid sequence, so the byte search is exact for them.
    if (c < 0x80)
        return reinterpret_cast<unsigned char*>(
            const_cast<char*>(std::strchr(reinterpret_cast<const char*>(s), int(c))));
    for (const unsigned char* p = s; *p;) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        char32_t cp;
        int len = win32::detail::Utf8SequenceLengthUnbounded(p, cp);
        if (len == 0) {
            cp = win32::Cp1252ToUnicode(*p);
            len = 1;
        }
        if (cp == c)
            return const_cast<unsigned char*>(p);
        p += len;
    }
    return nullptr;
}

unsigned char* _mbsstr(const unsigned char* s, const unsigned char* find)
{
    if (!s || !find)
        return nullptr;
    std::size_t n = std::strlen(reinterpret_cast<const char*>(find));
    if (n == 0)
        return const_cast<unsigned char*>(s);
    // Matches start on character boundaries only, never inside a sequence.
    for (const unsigned char* p = s; *p; p += UnitLength(p)) {
        if (*p == *find &&
            std::strncmp(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(find), n) == 0)
            return const_cast<unsigned char*>(p);
    }
    return nullptr;
}

unsigned char* _mbstok(unsigned char* s, const unsigned char* delim)
{
    static unsigned char* s_next = nullptr;
    if (!delim)
        return nullptr;
    unsigned char* p = s ? s : s_next;
    if (!p)
        return nullptr;
    while (*p) {
        int len = UnitLength(p);
        if (!IsDelimiter(p, len, delim))
            break;
        p += len;
    }
    if (!*p) {
        s_next = nullptr;
        return nullptr;
    }
    unsigned char* token = p;
    while (*p) {
        int len = UnitLength(p);
        if (IsDelimiter(p, len, delim)) {
            std::memset(p, 0, std::size_t(len));
            s_next = p + len;
            return token;
        }
        p += len;
    }
    s_next = nullptr;
    return token;
}
