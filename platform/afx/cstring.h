/*
 * Wraps std::string in a value type that converts implicitly from and to a C string, so it can be
 * passed where either is expected. Null pointers count as empty text, and an index out of range
 * reads as NUL or is ignored on writing. The free operators build on += for joining and on Compare
 * or the whole stored string for comparing.
 */
#pragma once

// CString: an 8-bit string with the members the program uses. Lengths and positions are in bytes.

#include "win32/types.h"
#include "win32/user.h"

#include <string>

using TCHAR = char;
using LPCTSTR = const char*;
using LPTSTR = char*;
#ifndef _T
#define _T(x) x
#endif

class CString
{
public:
    CString() = default;
    CString(const char* s) : m_str(s ? s : "") {}
    // Takes exactly length bytes, NULs among them, so s must have that many to read.
    CString(const char* s, int length)
        : m_str(s && length > 0 ? std::string(s, size_t(length)) : std::string())
    {
    }
    CString(char ch, int repeat = 1) : m_str(size_t(repeat > 0 ? repeat : 0), ch) {}
    CString(const std::string& s) : m_str(s) {}

    int GetLength() const { return int(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int i) const { return i >= 0 && i < GetLength() ? m_str[size_t(i)] : '\0'; }
    char operator[](int i) const { return GetAt(i); }
    // Cannot append: an index equal to the length is ignored too.
    void SetAt(int i, char ch)
    {
        if (i >= 0 && i < GetLength())
            m_str[size_t(i)] = ch;
    }

    // The pointer is into this object's storage: it is good only until the string is changed or
    // destroyed.
    operator LPCTSTR() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    CString& operator=(const char* s)
    {
        m_str = s ? s : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        m_str.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(const char* s)
    {
        if (s)
            m_str += s;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_str += ch;
        return *this;
    }

    // printf-style formatting; the result replaces the string.
    void Format(const char* format, ...);
    BOOL LoadString(UINT id);

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int Compare(const char* s) const;
    // Case is that of the ASCII letters, under any locale; other bytes are left as they are.
    int CompareNoCase(const char* s) const;
    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();
    int Replace(const char* from, const char* to);

    // A writable buffer of at least `minLength` bytes (plus the terminating NUL). ReleaseBuffer ends
    // the write: -1 takes the length up to the first NUL.
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);
    // The length is set at once, so no ReleaseBuffer is needed when all the bytes get written.
    char* GetBufferSetLength(int length);

private:
    std::string m_str;
};

inline CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}
inline CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
// Without this overload, adding a char would be ambiguous with pointer arithmetic on the converted
// C string.
inline CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}
// Compares all stored bytes, while the overloads taking a C string go through Compare, which stops
// at the first NUL.
inline bool operator==(const CString& a, const CString& b)
{
    return a.str() == b.str();
}
inline bool operator==(const CString& a, const char* b)
{
    return a.Compare(b) == 0;
}
inline bool operator==(const char* a, const CString& b)
{
    return b.Compare(a) == 0;
}
inline bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
inline bool operator!=(const CString& a, const char* b)
{
    return !(a == b);
}
inline bool operator!=(const char* a, const CString& b)
{
    return !(b == a);
}
// Orders by unsigned byte value, so "Z" comes before "a", and agrees with the == of two CStrings,
// as sorted containers need.
inline bool operator<(const CString& a, const CString& b)
{
    return a.str() < b.str();
}
