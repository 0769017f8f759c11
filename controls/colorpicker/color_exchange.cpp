// Moving colours and custom colours between colour buttons and a dialog's members, and the
// custom-colour text both directions use.

#include "controls/colorpicker/color_exchange.h"

#include "controls/colorpicker/tintabel.h"

#include "win32/crt.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// strtoul(text, nullptr, 16) with the 32-bit unsigned long of the platform the format comes from:
// a magnitude beyond 32 bits gives 0xFFFFFFFF (also after a minus sign), a minus sign negates
// modulo 2^32. The 64-bit runtime here would keep more bits and then lose them in the cast.
COLORREF ParseHex32(const char* pszText)
{
    const char* p = pszText;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    // Nothing may stand between the sign and the number; strtoull would take more white space or
    // a second sign.
    if (*p == '+' || *p == '-' || *p == ' ' || (*p >= '\t' && *p <= '\r'))
        return 0;
    errno = 0;
    unsigned long long nMagnitude = std::strtoull(p, nullptr, 16);
    if (errno == ERANGE || nMagnitude > 0xFFFFFFFFull)
        return 0xFFFFFFFF;
    std::uint32_t nValue = std::uint32_t(nMagnitude);
    return bNegative ? std::uint32_t(0u - nValue) : nValue;
}

CTintabel* ColorButtonOf(CDataExchange* pDX, int nIDC)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Only the object the dialog subclassed counts: a temporary wrapper is no colour button.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndCtrl);
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CTintabel)) ? static_cast<CTintabel*>(pWnd) : nullptr;
}

} // namespace

CString CTintabel::GetCustomColors() const
{
    CString strColors;
    for (COLORREF cr : m_crCustom) {
        char szEntry[16];
        std::snprintf(szEntry, sizeof szEntry, "%06X", unsigned(cr));
        if (!strColors.IsEmpty())
            strColors += " ";
        strColors += szEntry;
    }
    return strColors;
}

void CTintabel::SetCustomColors(const char* pszText)
{
    for (COLORREF& cr : m_crCustom)
        cr = RGB(255, 255, 255);
    if (!pszText)
        return;

    // 254 bytes and a zero-filled buffer of 256: the copy is always terminated.
    char szBuffer[256];
    std::memset(szBuffer, 0, sizeof szBuffer);
    _mbsnbcpy(szBuffer, pszText, 254);

    int k = 0;
    for (char* pszToken = _mbstok(szBuffer, " "); pszToken && k < 16; pszToken = _mbstok(nullptr, " "))
        m_crCustom[k++] = ParseHex32(pszToken);
}

void DDX_ColorButton(CDataExchange* pDX, int nIDC, COLORREF& value)
{
    CTintabel* pButton = ColorButtonOf(pDX, nIDC);
    if (!pButton)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pButton->GetColor();
    else
        pButton->SetColor(value);
}

void DDX_CustomColors(CDataExchange* pDX, int nIDC, CString& value)
{
    CTintabel* pButton = ColorButtonOf(pDX, nIDC);
    if (!pButton)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pButton->GetCustomColors();
    else
        pButton->SetCustomColors(value);
}
