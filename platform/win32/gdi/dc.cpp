// Device contexts: memory DCs, window DCs on surfaces, and their state.

#include "state.h"

#include <utility>

using namespace win32;
using namespace win32::gdi;

namespace {

// A window DC passes false for `withBitmap`, as it draws into its surface.
void SelectDefaults(HDC hdc, bool withBitmap)
{
    GdiState& s = State();
    if (withBitmap)
        SelectObject(hdc, s.stockBitmap);
    SelectObject(hdc, s.stock[SYSTEM_FONT]);
    SelectObject(hdc, s.stock[WHITE_BRUSH]);
    SelectObject(hdc, s.stock[BLACK_PEN]);
}

// Drops the DC's selections so that its objects can be deleted again.
void Unselect(Dc& dc)
{
    // The painter may be open on the selected bitmap's image, so it ends before the bitmap is let
    // go.
    EndPainter(dc);
    for (GdiObject* o : {dc.bitmapObj, dc.fontObj, dc.brushObj, dc.penObj})
        if (o)
            --o->selections;
    dc.bitmapObj = dc.fontObj = dc.brushObj = dc.penObj = nullptr;
}

// `surface` tells which kind of DC the caller may end: DeleteDC fails on a window DC,
// ReleaseSurfaceDC on a memory DC, and both on an unknown handle.
BOOL EndDc(HDC hdc, bool surface)
{
    GdiState& s = State();
    Dc* dc = s.dcs.find(hdc);
    if (!dc || (dc->surface != nullptr) != surface)
        return FALSE;
    // Comes before the removal, since the selection counts live in the objects, not in the DC, and
    // would otherwise stay raised.
    Unselect(*dc);
    s.dcs.remove(hdc);
    return TRUE;
}

} // namespace

// The reference DC is ignored, so null serves as well as any other.
HDC CreateCompatibleDC(HDC)
{
    HDC hdc = ToHandle<HDC>(State().dcs.add(std::make_unique<Dc>()));
    SelectDefaults(hdc, true);
    return hdc;
}

BOOL DeleteDC(HDC hdc)
{
    return EndDc(hdc, false);
}

namespace win32 {

HDC CreateSurfaceDC(HWND hwnd, WindowSurface* surface, const RECT& clip)
{
    // A DC without a surface would count as a memory DC, and ReleaseSurfaceDC would then refuse
    // it.
    if (!surface)
        return nullptr;
    auto dc = std::make_unique<Dc>();
    dc->hwnd = hwnd;
    dc->surface = surface;
    dc->surfaceClip = ToQRect(clip);
    HDC hdc = ToHandle<HDC>(State().dcs.add(std::move(dc)));
    SelectDefaults(hdc, false);
    return hdc;
}

// Only marks the DCs. They keep their handles and surface pointers, so each must still be ended
// with ReleaseSurfaceDC, which tells a window DC by that pointer.
void DetachSurfaceDCs(HWND hwnd)
{
    State().dcs.forEach([hwnd](std::uintptr_t, Dc& dc) {
        if (dc.surface && dc.hwnd == hwnd)
            dc.detached = true;
    });
}

BOOL ReleaseSurfaceDC(HDC hdc)
{
    return EndDc(hdc, true);
}

QImage* DcImage(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return nullptr;
    // A painter left open would keep writing into an image the caller may copy.
    EndPainter(*dc);
    return RealisedTargetImage(*dc);
}

} // namespace win32

HWND WindowFromDC(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    return dc ? dc->hwnd : nullptr;
}

int GetClipBox(HDC hdc, LPRECT lprect)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !lprect)
        return RGN_ERROR;
    // From target to logical coordinates: a clip of 100 x 50 at 0,0 with the origin at 10,5 gives
    // the box -10,-5,90,45. Right and bottom are exclusive, hence left plus width rather than
    // QRect's right(), which is one less.
    QRect clip = TargetClip(*dc).translated(-dc->origin.x, -dc->origin.y);
    if (clip.isEmpty()) {
        *lprect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    *lprect = RECT{clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()};
    return SIMPLEREGION;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    Dc* dc = FindDc(hdc);
    // The top byte is dropped, so a stored colour can't be mistaken for CLR_INVALID, the sign of
    // failure.
    return dc ? std::exchange(dc->textColor, color & 0x00FFFFFF) : CLR_INVALID;
}

COLORREF GetTextColor(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    Dc* dc = FindDc(hdc);
    return dc ? std::exchange(dc->bkColor, color & 0x00FFFFFF) : CLR_INVALID;
}

COLORREF GetBkColor(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    return dc ? dc->bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode)
{
    Dc* dc = FindDc(hdc);
    // 0 reports failure, as neither mode has that value; a refused mode leaves the old one in
    // place.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int GetBkMode(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    return dc ? dc->bkMode : 0;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = dc->origin;
    // Set after the old origin is handed out. GetViewportOrgEx later reports the clamped values,
    // not necessarily those passed in.
    dc->origin = POINT{ClampCoord(x), ClampCoord(y)};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !lppt)
        return FALSE;
    *lppt = dc->origin;
    return TRUE;
}
