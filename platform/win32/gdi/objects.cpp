// GDI objects: bitmaps, fonts, brushes and pens, and selecting them into DCs.

#include "state.h"

#include "win32/gdi_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace win32;
using namespace win32::gdi;

namespace {

// A side past this is no bitmap a screen program needs, and 16384 x 16384 x 4 bytes still fits
// comfortably in QImage's int byte count.
constexpr int kMaxBitmapSide = 16384;

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object)
{
    return ToHandle<HGDIOBJ>(State().objects.add(std::move(object)));
}

SpareObjects& Spares()
{
    return State().spares;
}

// Every field goes back to its default, so pixels, font and counts from the record's last use are
// released here and cannot leak into its next one.
void Blank(GdiObject& o)
{
    static const GdiObject s_blank{};
    o = s_blank;
}

// Looks for a record in order of what reuse costs: a blank one first, then the font spared
// longest, which loses its resolved font, and only then a new allocation. Whichever way it comes,
// all but `kind` is at its default, so callers set just the fields their kind needs.
std::unique_ptr<GdiObject> NewObject(ObjectKind kind)
{
    SpareObjects& spares = Spares();
    std::unique_ptr<GdiObject> o;
    if (!spares.blank.empty()) {
        o = std::move(spares.blank.back());
        spares.blank.pop_back();
    } else if (!spares.fonts.empty()) {
        o = std::move(spares.fonts.front());
        spares.fonts.erase(spares.fonts.begin());
        Blank(*o);
    } else {
        o = std::make_unique<GdiObject>();
    }
    o->kind = kind;
    return o;
}

// A spare with the same description comes back whole, its font already resolved, which saves the
// ResolveFont call. The match is on raw bytes, so descriptions that differ only after the end of
// the face name miss and are resolved anew. The search runs from the back, where KeepSpare puts
// the latest.
std::unique_ptr<GdiObject> NewFont(const LOGFONTA& lf)
{
    auto& fonts = Spares().fonts;
    for (std::size_t i = fonts.size(); i-- > 0;) {
        if (std::memcmp(&fonts[i]->lf, &lf, sizeof lf) == 0) {
            std::unique_ptr<GdiObject> o = std::move(fonts[i]);
            fonts.erase(fonts.begin() + std::ptrdiff_t(i));
            return o;
        }
    }
    std::unique_ptr<GdiObject> o = NewObject(ObjectKind::Font);
    o->lf = lf;
    o->font = ResolveFont(lf);
    return o;
}

void KeepBlank(std::unique_ptr<GdiObject> o)
{
    // A bitmap's pixels go now, not when the record is used again.
    Blank(*o);
    // With the pool full, the record is freed when `o` goes out of scope.
    if (Spares().blank.size() < SpareObjects::kMaxBlank)
        Spares().blank.push_back(std::move(o));
}

// Only a font that has been resolved is worth keeping as it is; anything else is kept blank.
void KeepSpare(std::unique_ptr<GdiObject> o)
{
    auto& fonts = Spares().fonts;
    if (o->kind != ObjectKind::Font || !o->font) {
        KeepBlank(std::move(o));
        return;
    }
    // The front is the oldest, as new spares go to the back. It makes room by becoming a blank
    // record.
    if (fonts.size() == SpareObjects::kMaxFonts) {
        KeepBlank(std::move(fonts.front()));
        fonts.erase(fonts.begin());
    }
    o->selections = 0;
    fonts.push_back(std::move(o));
}

// A null buffer asks for the record's size. Otherwise the copy is cut to the smaller of the two:
// for a 16-byte record, c = 8 copies and returns 8, c = 100 copies and returns 16.
int CopyOut(const void* record, int size, int c, LPVOID pv)
{
    if (!pv)
        return size;
    if (c <= 0)
        return 0;
    int n = std::min(c, size);
    std::memcpy(pv, record, std::size_t(n));
    return n;
}

// Swaps one selection slot of a DC and keeps the selection counts.
HGDIOBJ Swap(HGDIOBJ& slot, GdiObject*& slotObj, HGDIOBJ h, GdiObject* obj)
{
    HGDIOBJ previous = slot;
    // Dropping the old count before adding the new one leaves it unchanged when the same object is
    // selected again: 1, 0, 1.
    if (slotObj)
        --slotObj->selections;
    slot = h;
    slotObj = obj;
    ++obj->selections;
    return previous;
}

// The pixels of the last bitmap deleted, for the next one of the same size: a Draw makes and
// deletes a bitmap of its area every time, and allocating it costs more than filling it.
constexpr qsizetype kMaxSpareBytes = 4 * 1024 * 1024;

QImage& SpareImage()
{
    return State().spareImage;
}

} // namespace

namespace win32::gdi {

// Without a DC or a target image the defaults stand: ratio 1 and premultiplied ARGB. A target of
// any format but RGB32 also gives premultiplied ARGB.
void CompatibleFormat(HDC hdc, qreal* dpr, QImage::Format* format)
{
    *dpr = 1;
    *format = QImage::Format_ARGB32_Premultiplied;
    if (Dc* dc = FindDc(hdc)) {
        PendingFill* pending;
        if (QImage* target = TargetImage(*dc, &pending)) {
            *dpr = target->devicePixelRatio();
            if (target->format() == QImage::Format_RGB32)
                *format = QImage::Format_RGB32;
        }
    }
}

} // namespace win32::gdi

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || cx > kMaxBitmapSide || cy > kMaxBitmapSide)
        return nullptr;
    qreal dpr;
    QImage::Format format;
    CompatibleFormat(hdc, &dpr, &format);
    // The device-pixel ratio multiplies the side; check again before allocating.
    qreal w = std::ceil(cx * dpr), h = std::ceil(cy * dpr);
    // The product is taken in floating point, where it cannot overflow. 16384 x 16384 at ratio 1
    // needs 1073741824 bytes and passes; at 1.5 it is 24576 x 24576, 2415919104 bytes, and is
    // refused.
    if (w > kMaxBitmapSide * 4 || h > kMaxBitmapSide * 4 || w * h * 4 > qreal(INT32_MAX))
        return nullptr;
    auto o = NewObject(ObjectKind::Bitmap);
    QImage& spare = SpareImage();
    // The spare must be detached: if another QImage still shared its pixels, the first write would
    // copy them all. The exchange leaves a null image behind, so no two bitmaps get the same
    // spare.
    if (spare.width() == int(w) && spare.height() == int(h) && spare.format() == format && spare.isDetached())
        o->image = std::exchange(spare, QImage());
    else
        o->image = QImage(int(w), int(h), format);
    if (o->image.isNull())
        return nullptr;
    o->image.setDevicePixelRatio(dpr);
    // Neither a spare nor a fresh QImage has defined pixels, so the bitmap starts with opaque
    // black as its pending colour, which GetPixel and CopyImage read in place of the image's
    // memory.
    o->pending.reset(o->image, 0xFF000000u);
    return static_cast<HBITMAP>(AddObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto o = NewObject(ObjectKind::Brush);
    o->color = color & 0x00FFFFFF;
    o->style = BS_SOLID;
    return static_cast<HBRUSH>(AddObject(std::move(o)));
}

namespace win32 {

HBRUSH SystemColorBrush(int index)
{
    // One per index for the process, like the stock objects: never counted, never deleted, and
    // always of the colour the scheme has now.
    static std::array<HBRUSH, COLOR_MENUBAR + 1> brushes{};
    if (index < 0 || index > COLOR_MENUBAR)
        return nullptr;
    if (!brushes[index]) {
        GdiState& s = State();
        auto o = std::make_unique<GdiObject>();
        o->kind = ObjectKind::Brush;
        o->style = BS_SOLID;
        // The index is stored, not a colour; BrushColor and GetObjectA look the colour up at each
        // use.
        o->sysColor = index;
        // DeleteObject leaves stock objects in the table, which keeps the handle cached in
        // `brushes` valid.
        o->stock = true;
        ++s.stockCount;
        brushes[index] = ToHandle<HBRUSH>(s.objects.add(std::move(o)));
    }
    return brushes[index];
}

} // namespace win32

// A solid width is held to 1 to 1024, so -3 gives 1 and 5000 gives 1024. A dashed pen asked for at
// width 5 is stored, and reported by GetObjectA, as 1.
HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL)
        return nullptr;
    auto o = NewObject(ObjectKind::Pen);
    o->color = color & 0x00FFFFFF;
    o->style = style;
    // Styled pens are one pixel wide in GDI; 0 means one pixel too.
    o->width = (style == PS_SOLID) ? std::clamp(width, 1, 1024) : 1;
    return static_cast<HPEN>(AddObject(std::move(o)));
}

HFONT CreateFontIndirectA(const LOGFONTA* lplf)
{
    if (!lplf)
        return nullptr;
    return static_cast<HFONT>(AddObject(NewFont(*lplf)));
}

HGDIOBJ GetStockObject(int i)
{
    GdiState& s = State();
    if (i < 0 || i >= int(s.stock.size()))
        return nullptr;
    return s.stock[std::size_t(i)];
}

// Returns the handle the slot held before, or null with the DC unchanged when the selection is
// refused.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    Dc* dc = FindDc(hdc);
    GdiObject* obj = FindObject(h);
    if (!dc || !obj)
        return nullptr;
    switch (obj->kind) {
    case ObjectKind::Bitmap:
        // Only memory DCs take bitmaps, and a bitmap lives in one DC at a time.
        if (dc->surface)
            return nullptr;
        // Has to come before the count check, which would refuse this bitmap for being selected
        // here.
        if (h == dc->bitmap)
            return h;
        if (!obj->stock && obj->selections > 0)
            return nullptr;
        // The DC's painter works on the old bitmap, so it must end before the slot changes.
        EndPainter(*dc);
        return Swap(dc->bitmap, dc->bitmapObj, h, obj);
    case ObjectKind::Font:
        if (!obj->font)
            obj->font = ResolveFont(obj->lf);
        return Swap(dc->font, dc->fontObj, h, obj);
    case ObjectKind::Brush:
        return Swap(dc->brush, dc->brushObj, h, obj);
    case ObjectKind::Pen:
        return Swap(dc->pen, dc->penObj, h, obj);
    }
    return nullptr;
}

// A selected object stays alive and gives FALSE, as DCs hold plain pointers to it. A stock object
// gives TRUE but is not deleted.
BOOL DeleteObject(HGDIOBJ h)
{
    GdiObject* obj = FindObject(h);
    if (!obj)
        return FALSE;
    if (obj->stock)
        return TRUE;
    if (obj->selections > 0)
        return FALSE;
    // The pixels must be taken before KeepSpare blanks the record. 1024 x 1024 pixels are exactly
    // 4 MiB and are still kept.
    if (obj->kind == ObjectKind::Bitmap && obj->image.sizeInBytes() <= kMaxSpareBytes)
        SpareImage() = std::move(obj->image);
    KeepSpare(State().objects.remove(h));
    return TRUE;
}

int GetObjectA(HGDIOBJ h, int c, LPVOID pv)
{
    GdiObject* obj = FindObject(h);
    if (!obj)
        return 0;
    switch (obj->kind) {
    case ObjectKind::Font:
        return CopyOut(&obj->lf, int(sizeof(LOGFONTA)), c, pv);
    case ObjectKind::Bitmap: {
        qreal dpr = obj->image.devicePixelRatio();
        BITMAP bm{};
        // Sizes are reported in logical pixels, rounded down to undo the rounding up at creation:
        // 101 at ratio 1.5 is stored as 152, and 152 / 1.5 gives 101 again. The row's byte count
        // stays that of the device pixels.
        bm.bmWidth = LONG(obj->image.width() / dpr);
        bm.bmHeight = LONG(obj->image.height() / dpr);
        bm.bmWidthBytes = LONG(obj->image.bytesPerLine());
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        return CopyOut(&bm, int(sizeof bm), c, pv);
    }
    case ObjectKind::Brush: {
        LOGBRUSH lb{UINT(obj->style), obj->sysColor >= 0 ? GetSysColor(obj->sysColor) : obj->color, 0};
        return CopyOut(&lb, int(sizeof lb), c, pv);
    }
    case ObjectKind::Pen: {
        LOGPEN lp{UINT(obj->style), POINT{obj->width, 0}, obj->color};
        return CopyOut(&lp, int(sizeof lp), c, pv);
    }
    }
    return 0;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->pen;
    case OBJ_BRUSH:
        return dc->brush;
    case OBJ_FONT:
        return dc->font;
    case OBJ_BITMAP:
        return dc->bitmap;
    default:
        return nullptr;
    }
}

namespace win32 {

GdiCounts LiveGdiCounts()
{
    GdiState& s = State();
    // A system brush adds one to both numbers when it is made, so it never shows in the count.
    // Spare records have left the table and are not counted either.
    return GdiCounts{s.objects.live() - s.stockCount, s.dcs.live()};
}

} // namespace win32

namespace win32 {

// A null handle or one of another kind gives a default QFont. A font not resolved yet is resolved
// here and kept, as in SelectObject.
QFont QtFontOf(HFONT font)
{
    GdiObject* obj = FindObject(font);
    if (!obj || obj->kind != ObjectKind::Font)
        return QFont();
    if (!obj->font)
        obj->font = ResolveFont(obj->lf);
    return obj->font->font;
}

} // namespace win32
