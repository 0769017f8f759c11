#pragma once

// The runtime's multibyte string functions, multibyte-aware for UTF-8 (see win32/text.h): names
// compare without regard to ASCII case, and a copy never splits a character.
//
// _mbsnbicmp: at most `count` bytes, stopping at a NUL; 'A'..'Z' fold to 'a'..'z', every other
// byte compares as an unsigned byte, each against the byte at the same offset. The result is -1, 0
// or 1.
// _mbsnbcpy: at most `count` bytes, never the first bytes of a character that would be cut; pads
// with NULs up to `count` (and, like strncpy, writes no NUL when the source fills the count).
// _mbschr: `c` is a character (a Unicode code point; a byte outside a valid sequence is its code
// page 1252 character); ASCII goes the byte way.
// _mbsstr, _mbstok: matches start on character boundaries only; _mbstok keeps its state in one
// static, as the runtime's does.

#include <cstddef>

namespace win32::detail {
int CompareNoCase(const unsigned char* s1, const unsigned char* s2, std::size_t count);
} // namespace win32::detail

// A search tries the comparison at every position and the first bytes settle almost every try,
// so that case is decided inline.
inline int _mbsnbicmp(const unsigned char* s1, const unsigned char* s2, std::size_t count)
{
    if (count != 0 && s1 && s2) {
        unsigned a = s1[0], b = s2[0];
        if ((a | b) < 0x80) {
            a = (a - 'A' < 26u) ? a + 32 : a;
            b = (b - 'A' < 26u) ? b + 32 : b;
            if (a != b)
                return a < b ? -1 : 1;
        }
    }
    return win32::detail::CompareNoCase(s1, s2, count);
}
int _mbsicmp(const unsigned char* s1, const unsigned char* s2);
unsigned char* _mbsnbcpy(unsigned char* dest, const unsigned char* src, std::size_t count);
unsigned char* _mbschr(const unsigned char* s, unsigned int c);
unsigned char* _mbsstr(const unsigned char* s, const unsigned char* find);
unsigned char* _mbstok(unsigned char* s, const unsigned char* delim);

// Overloads for plain char strings, which is how the program holds its text.
inline int _mbsnbicmp(const char* s1, const char* s2, std::size_t count)
{
    return _mbsnbicmp(reinterpret_cast<const unsigned char*>(s1), reinterpret_cast<const unsigned char*>(s2),
                      count);
}
inline int _mbsicmp(const char* s1, const char* s2)
{
    return _mbsicmp(reinterpret_cast<const unsigned char*>(s1), reinterpret_cast<const unsigned char*>(s2));
}
inline char* _mbsnbcpy(char* dest, const char* src, std::size_t count)
{
    return reinterpret_cast<char*>(_mbsnbcpy(reinterpret_cast<unsigned char*>(dest),
                                             reinterpret_cast<const unsigned char*>(src), count));
}
inline char* _mbschr(char* s, unsigned int c)
{
    return reinterpret_cast<char*>(_mbschr(reinterpret_cast<const unsigned char*>(s), c));
}
inline const char* _mbschr(const char* s, unsigned int c)
{
    return reinterpret_cast<const char*>(_mbschr(reinterpret_cast<const unsigned char*>(s), c));
}
inline char* _mbsstr(char* s, const char* find)
{
    return reinterpret_cast<char*>(
        _mbsstr(reinterpret_cast<const unsigned char*>(s), reinterpret_cast<const unsigned char*>(find)));
}
inline const char* _mbsstr(const char* s, const char* find)
{
    return reinterpret_cast<const char*>(
        _mbsstr(reinterpret_cast<const unsigned char*>(s), reinterpret_cast<const unsigned char*>(find)));
}
inline char* _mbstok(char* s, const char* delim)
{
    return reinterpret_cast<char*>(
        _mbstok(reinterpret_cast<unsigned char*>(s), reinterpret_cast<const unsigned char*>(delim)));
}
