/*
 * Does the longer work of a byte string kept in a std::string: formatting, slicing, searching,
 * changing case, trimming and replacing. Slices clamp their arguments and searches answer -1 for a
 * start out of range, so a bad position is no error. Direct writing goes through GetBuffer, which
 * exposes the string's own storage, and then ReleaseBuffer, which settles the length.
 */
#include "afx/cstring.h"

#include "win32/crt.h"
#include "win32/user.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

void CString::Format(const char* format, ...)
{
    if (!format) {
        m_str.clear();
        return;
    }
    va_list args;
    va_start(args, format);
    // The measuring pass uses up the argument list it is given, so it gets a copy and the real
    // pass gets the original.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(args);
        m_str.clear();
        return;
    }
    // One byte more for the NUL: "%d" with 42 measures 2, takes 3 bytes and assigns 2. As the text
    // is built apart from m_str, an argument may point into this very string.
    std::vector<char> buf(size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    va_end(args);
    m_str.assign(buf.data(), size_t(n));
}

BOOL CString::LoadString(UINT id)
{
    char buf[4096];
    int n = ::LoadStringA(nullptr, id, buf, int(sizeof buf));
    m_str.assign(buf, size_t(n > 0 ? n : 0));
    return n > 0;
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(0, size_t(count)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    // Needs the clamped first: on "abcdef", Mid(4, 9) becomes (4, 2) and gives "ef", and Mid(8, 1)
    // becomes (6, 0) and gives an empty string.
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_str.substr(size_t(first), size_t(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(m_str.size() - size_t(count)));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t p = m_str.find(ch, size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a character, a start equal to the length is allowed, since an empty
    // sub matches there.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t p = m_str.find(sub, size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::ReverseFind(char ch) const
{
    size_t p = m_str.rfind(ch);
    return p == std::string::npos ? -1 : int(p);
}

int CString::Compare(const char* s) const
{
    return std::strcmp(m_str.c_str(), s ? s : "");
}

// Case is ASCII case, whatever the C library's locale says: under a Turkish locale it folds "I"
// to a dotless i (or not at all in UTF-8), and under a single-byte one it would rewrite the bytes
// of UTF-8 characters. The renderer's names compare the same way.
int CString::CompareNoCase(const char* s) const
{
    return _mbsicmp(m_str.c_str(), s ? s : "");
}

void CString::MakeUpper()
{
    for (char& c : m_str)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
}

void CString::MakeLower()
{
    for (char& c : m_str)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}

void CString::TrimLeft()
{
    size_t i = 0;
    // isspace is undefined for negative values, which bytes above 127 are where char is signed.
    while (i < m_str.size() && std::isspace(static_cast<unsigned char>(m_str[i])))
        ++i;
    m_str.erase(0, i);
}

void CString::TrimRight()
{
    while (!m_str.empty() && std::isspace(static_cast<unsigned char>(m_str.back())))
        m_str.pop_back();
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    std::string with = to ? to : "";
    size_t len = std::strlen(from);
    int count = 0;
    // The search resumes after the inserted text, so a replacement that contains the sought text
    // cannot loop: "a" to "aa" turns "aba" into "aabaa" and counts 2.
    for (size_t p = m_str.find(from); p != std::string::npos; p = m_str.find(from, p + with.size())) {
        m_str.replace(p, len, with);
        ++count;
    }
    return count;
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_str.resize(size_t(minLength), '\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = int(strnlen(m_str.c_str(), m_str.size()));
    // Only ever shortens: 20 on a string of length 10 leaves 10.
    m_str.resize(size_t(std::min(newLength, GetLength())));
}

char* CString::GetBufferSetLength(int length)
{
    m_str.resize(size_t(std::max(length, 0)), '\0');
    return m_str.data();
}
