#include "renderer/color_names.h"
#include "renderer/string_helpers.h"
#include "renderer/tag_scanner.h"
#include "win32/crt.h"

#include <climits>
#include <cstring>

namespace {

// At most 999 bytes of a tag's attribute text are read, and a value lies within that text.
constexpr std::size_t kAttributeRoom = 1000;

enum class ValueRead
{
    Stop, // no double quote at all: the rest of the tag is ignored
    None, // an opening quote without a closing one: the text after it is read as attributes
    Read,
};

// Reads a quoted value from the attribute text: whatever stands before the opening quote (normally
// "NAME=") is skipped, and the text then goes on behind the closing quote.
ValueRead ReadValue(char*& pszAttr, char (&szValue)[kAttributeRoom])
{
    char* pszOpen = std::strchr(pszAttr, '"');
    if (!pszOpen)
        return ValueRead::Stop;
    pszAttr = pszOpen + 1;
    char* pszClose = std::strchr(pszAttr, '"');
    if (!pszClose)
        return ValueRead::None;
    std::size_t n = std::size_t(pszClose - pszAttr);
    if (n > kAttributeRoom - 1)
        n = kAttributeRoom - 1;
    std::memcpy(szValue, pszAttr, n);
    szValue[n] = 0;
    pszAttr = pszClose + 1;
    return ValueRead::Read;
}

// atoi's reading (blanks, one optional sign, decimal digits), saturating at the int range where
// atoi itself would be undefined.
int ReadInteger(const char* p)
{
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (n <= INT_MAX)
            n = n * 10 + (*p - '0');
    if (bNegative)
        n = -n;
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : int(n);
}

COLORREF ColorOf(const char* pszValue)
{
    return CColorNames(pszValue).GetRGB();
}

bool StartsWith(const char* pszAttr, const char* pszName)
{
    const std::size_t n = std::strlen(pszName);
    return MayEqualNoCase(pszAttr, pszName, n) && _mbsnbicmp(pszAttr, pszName, n) == 0;
}

void ReadFontAttributes(MARKUP_DRAW_STATE& st, char* pszAttr)
{
    char szValue[kAttributeRoom];
    while (*pszAttr) {
        if (*pszAttr == ' ') {
            ++pszAttr;
            continue;
        }
        // Names are prefixes: COLORS counts as COLOR.
        enum
        {
            Color,
            BgColor,
            Face,
            Size,
            Other
        } eName = Other;
        if (StartsWith(pszAttr, "COLOR"))
            eName = Color;
        else if (StartsWith(pszAttr, "BGCOLOR"))
            eName = BgColor;
        else if (StartsWith(pszAttr, "FACE"))
            eName = Face;
        else if (StartsWith(pszAttr, "SIZE"))
            eName = Size;

        if (eName == Other) {
            char* pszSpace = std::strchr(pszAttr, ' ');
            pszAttr = pszSpace ? pszSpace : pszAttr + std::strlen(pszAttr);
            continue;
        }
        const ValueRead eRead = ReadValue(pszAttr, szValue);
        if (eRead == ValueRead::Stop)
            return;
        if (eRead == ValueRead::None)
            continue;
        switch (eName) {
        case Color: {
            const COLORREF cr = ColorOf(szValue);
            if (!st.pParams->m_bIgnoreColorTag)
                st.crCurText = cr;
            break;
        }
        case BgColor:
            st.crCurBack = ColorOf(szValue);
            break;
        case Face:
            std::memset(st.lfCur.lfFaceName, 0, sizeof(st.lfCur.lfFaceName));
            _mbsnbcpy(st.lfCur.lfFaceName, szValue, LF_FACESIZE - 1);
            break;
        case Size:
            st.lfCur.lfHeight = SaturatingAdd(st.lfCur.lfHeight, -(long long)ReadInteger(szValue));
            break;
        case Other:
            break;
        }
    }
}

} // namespace

char* ApplyFontTag(MARKUP_DRAW_STATE& st, char* pszPos)
{
    constexpr int nTagBytes = 5; // "<FONT"
    char* pszGt = std::strchr(pszPos, '>');
    if (!pszGt) {
        st.nRemain -= nTagBytes;
        return pszPos + nTagBytes;
    }
    // _mbsnbcpy pads what it leaves out with NULs, so the buffer needs no zero-filling first.
    char szAttr[kAttributeRoom];
    std::size_t n = std::size_t(pszGt - (pszPos + nTagBytes));
    if (n > kAttributeRoom - 1)
        n = kAttributeRoom - 1;
    _mbsnbcpy(szAttr, pszPos + nTagBytes, n);
    szAttr[n] = 0;
    st.nRemain = SaturatingAdd(st.nRemain, -((long long)(pszGt - pszPos) + 1));
    ReadFontAttributes(st, szAttr);
    return pszGt + 1;
}
