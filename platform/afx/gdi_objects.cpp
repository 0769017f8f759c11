/*
 * Creates fonts, brushes and pens as owned handles and wraps existing GDI handles, bitmaps
 * included, in temporary objects. The Create functions pass their new handle to Attach, which
 * accepts it only when the object is empty, so call DeleteObject before creating again. FromHandle
 * in each class goes through Temp and one shared map, whose wrappers give up their handles before
 * they are freed.
 */
#include "afx/gdi_objects.h"

#include "temp_objects.h"

#include "win32/user.h"

#include <cstring>

namespace {

afx::TempMap<CGdiObject, HGDIOBJ>& Temps()
{
    static afx::TempMap<CGdiObject, HGDIOBJ> temps;
    return temps;
}

template <typename T, typename H> T* Temp(H h)
{
    if (!h)
        return nullptr;
    CGdiObject* o = Temps().get(HGDIOBJ(h), [h] {
        auto* t = new T;
        t->m_hObject = HGDIOBJ(h);
        return t;
    });
    // A handle first wrapped as another class is still that object; callers only read the handle.
    return static_cast<T*>(o);
}

} // namespace

void afx::DeleteTempGdiObjects()
{
    // ~CGdiObject deletes the handle it holds, so a temporary wrapper must lose its handle before
    // it is destroyed.
    Temps().clear([](CGdiObject& o) { o.m_hObject = nullptr; });
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    if (!h || m_hObject)
        return FALSE;
    m_hObject = h;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // Stock objects need no deletion, and the DeleteObject from the destructor does them no harm.
    return Attach(::GetStockObject(index));
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    return Temp<CGdiObject>(h);
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lf)
{
    return Attach(::CreateFontIndirectA(lf));
}

BOOL CFont::CreatePointFont(int pointSize10, LPCSTR face, HDC hdc)
{
    LOGFONTA lf{};
    HDC dc = hdc ? hdc : ::CreateCompatibleDC(nullptr);
    // `pointSize10` is in tenths of a point and an inch has 72 points, hence 720: 120 at 96 dpi
    // gives -16. The minus sign asks for character height rather than cell height.
    lf.lfHeight = -MulDiv(pointSize10, ::GetDeviceCaps(dc, LOGPIXELSY), 720);
    if (!hdc)
        ::DeleteDC(dc);
    lf.lfWeight = FW_NORMAL;
    // Copies at most 31 characters into the zeroed structure, so the name ends in a NUL even when
    // cut.
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTA* lf) const
{
    return ::GetObjectA(m_hObject, sizeof(LOGFONTA), lf);
}

CFont* CFont::FromHandle(HFONT h)
{
    return Temp<CFont>(h);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    return Attach(::CreateSolidBrush(::GetSysColor(index)));
}

CBrush* CBrush::FromHandle(HBRUSH h)
{
    return Temp<CBrush>(h);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}

CPen* CPen::FromHandle(HPEN h)
{
    return Temp<CPen>(h);
}

CBitmap* CBitmap::FromHandle(HBITMAP h)
{
    return Temp<CBitmap>(h);
}
