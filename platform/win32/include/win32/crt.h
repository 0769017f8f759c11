#pragma once

// The runtime's multibyte string functions, multibyte-aware for UTF-8 (see win32/text.h): letters
// compare without case (ASCII and the Latin letters of valid UTF-8 sequences), and a copy never
// splits a character.

#include <cstddef>

int _mbsnbicmp(const unsigned char* s1, const unsigned char* s2, std::size_t count);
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
inline char* _mbstok(char* s, const char* delim)
{
    return reinterpret_cast<char*>(
        _mbstok(reinterpret_cast<unsigned char*>(s), reinterpret_cast<const unsigned char*>(delim)));
}
