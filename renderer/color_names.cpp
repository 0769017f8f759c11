#include "renderer/color_names.h"

#include "renderer/string_helpers.h"
#include "win32/crt.h"
#include "win32/gdi.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

inline bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A number as atoi (base 10) or strtoul (base 16) reads it: blanks, one optional sign, digits. Only
// the low 8 bits are used, so it is accumulated modulo 2^32: exact for those bits even where the
// runtime's result would be out of range.
BYTE ReadNumberLowByte(const char* p, int nBase)
{
    while (IsBlank(*p))
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    DWORD dwValue = 0;
    for (int d; (d = nBase == 16 ? HexDigit(*p) : (*p >= '0' && *p <= '9' ? *p - '0' : -1)) >= 0; ++p)
        dwValue = dwValue * DWORD(nBase) + DWORD(d);
    if (bNegative)
        dwValue = 0u - dwValue;
    return BYTE(dwValue & 0xFF);
}

// The rows of the names table by the folded first byte of their names, each list in table order,
// with the names' lengths. Only ASCII letters fold, byte for byte, so a text can equal only the
// names that begin as it does and are as long.
struct NAME_ROW
{
    int nRow;
    std::size_t nLength;
};

const std::vector<NAME_ROW>& RowsBeginningWith(unsigned char c)
{
    static const auto* s_aRows = [] {
        auto* aRows = new std::array<std::vector<NAME_ROW>, 256>;
        for (int i = 0; i < g_nNamedColors; ++i) {
            const char* pszName = g_aNamedColors[i].pszName;
            (*aRows)[FoldAscii(static_cast<unsigned char>(pszName[0]))].push_back({i, std::strlen(pszName)});
        }
        return aRows;
    }();
    return (*s_aRows)[FoldAscii(c)];
}

} // namespace

CColorNames::CColorNames(const char* pszColor)
{
    ParseColor(pszColor);
}

CColorNames::~CColorNames() = default;

void CColorNames::ParseColor(const char* pszColor)
{
    m_dwColor = 0;
    if (!pszColor)
        return;

    // A comma anywhere makes a decimal triple, even beside a '#'.
    if (const char* pszComma = std::strchr(pszColor, ',')) {
        const char* pszSecond = std::strchr(pszComma + 1, ',');
        const BYTE r = ReadNumberLowByte(pszColor, 10);
        const BYTE g = ReadNumberLowByte(pszComma + 1, 10);
        const BYTE b = pszSecond ? ReadNumberLowByte(pszSecond + 1, 10) : 0;
        m_dwColor = RGB(r, g, b);
        return;
    }

    if (const char* pszHash = std::strchr(pszColor, '#')) {
        const std::size_t nLength = std::strlen(pszColor);
        if (nLength != 7)
            return;
        // The '#' need not come first; positions past the end read as the end of the text.
        BYTE abPairs[3];
        const std::size_t nFirst = std::size_t(pszHash - pszColor) + 1;
        for (int i = 0; i < 3; ++i) {
            const std::size_t n = nFirst + std::size_t(2 * i);
            char szPair[3] = {0, 0, 0};
            if (n < nLength) {
                szPair[0] = pszColor[n];
                if (n + 1 < nLength)
                    szPair[1] = pszColor[n + 1];
            }
            abPairs[i] = ReadNumberLowByte(szPair, 16);
        }
        m_dwColor = RGB(abPairs[0], abPairs[1], abPairs[2]);
        return;
    }

    const std::size_t nLength = std::strlen(pszColor);
    for (const NAME_ROW& row : RowsBeginningWith(static_cast<unsigned char>(*pszColor))) {
        if (row.nLength != nLength)
            continue;
        const char* pszName = g_aNamedColors[row.nRow].pszName;
        if (MayEqualNoCase(pszColor, pszName, nLength) && _mbsicmp(pszColor, pszName) == 0) {
            m_dwColor = g_aNamedColors[row.nRow].dwValue;
            return;
        }
    }
}

COLORREF CColorNames::GetRGB() const
{
    if (m_dwColor & SYSTEM_COLOR_FLAG)
        return GetSysColor(int(m_dwColor & ~SYSTEM_COLOR_FLAG));
    return m_dwColor;
}
