/*
 * Builds the process-wide drawing state with its stock objects, and finds for a device context the
 * image it draws into and the area it may draw in. A window DC leads to its surface's image, a
 * memory DC to its selected bitmap, whose unwritten colour is either handed out beside the image
 * or written first. The clip is worked out from that same image. Changes to a window's image are
 * reported back to its surface.
 */
#include "state.h"

#include <cstring>

namespace win32::gdi {

namespace {

// Counts objects, not slots of `stock`: six brushes, three pens, five fonts and the placeholder
// bitmap make 15, as two font slots reuse another's handle.
HGDIOBJ AddStock(GdiState& s, std::unique_ptr<GdiObject> object)
{
    object->stock = true;
    ++s.stockCount;
    return ToHandle<HGDIOBJ>(s.objects.add(std::move(object)));
}

// A stock brush or pen of one colour and style.
HGDIOBJ StockDrawingObject(GdiState& s, ObjectKind kind, COLORREF color, int style)
{
    auto o = std::make_unique<GdiObject>();
    o->kind = kind;
    o->color = color;
    o->style = style;
    return AddStock(s, std::move(o));
}

HGDIOBJ StockBrush(GdiState& s, COLORREF color, int style)
{
    return StockDrawingObject(s, ObjectKind::Brush, color, style);
}

HGDIOBJ StockPen(GdiState& s, COLORREF color, int style)
{
    return StockDrawingObject(s, ObjectKind::Pen, color, style);
}

HGDIOBJ StockFont(GdiState& s, const char* face, LONG height, LONG weight, BYTE pitchAndFamily)
{
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Font;
    o->lf.lfHeight = height;
    o->lf.lfWeight = weight;
    o->lf.lfCharSet = ANSI_CHARSET;
    o->lf.lfPitchAndFamily = pitchAndFamily;
    // `lf` starts zeroed and its last byte is never written here, so a name cut short still ends
    // in a null.
    std::strncpy(o->lf.lfFaceName, face, LF_FACESIZE - 1);
    return AddStock(s, std::move(o));
}

GdiState* MakeState()
{
    auto* s = new GdiState;
    s->stock[WHITE_BRUSH] = StockBrush(*s, RGB(255, 255, 255), BS_SOLID);
    s->stock[LTGRAY_BRUSH] = StockBrush(*s, RGB(192, 192, 192), BS_SOLID);
    s->stock[GRAY_BRUSH] = StockBrush(*s, RGB(128, 128, 128), BS_SOLID);
    s->stock[DKGRAY_BRUSH] = StockBrush(*s, RGB(64, 64, 64), BS_SOLID);
    s->stock[BLACK_BRUSH] = StockBrush(*s, RGB(0, 0, 0), BS_SOLID);
    s->stock[NULL_BRUSH] = StockBrush(*s, 0, BS_NULL);
    s->stock[WHITE_PEN] = StockPen(*s, RGB(255, 255, 255), PS_SOLID);
    s->stock[BLACK_PEN] = StockPen(*s, RGB(0, 0, 0), PS_SOLID);
    s->stock[NULL_PEN] = StockPen(*s, 0, PS_NULL);
    s->stock[SYSTEM_FONT] = StockFont(*s, "System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    s->stock[DEVICE_DEFAULT_FONT] = s->stock[SYSTEM_FONT];
    s->stock[DEFAULT_GUI_FONT] = StockFont(*s, "MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    s->stock[ANSI_VAR_FONT] = StockFont(*s, "MS Sans Serif", -13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    s->stock[ANSI_FIXED_FONT] = StockFont(*s, "Courier New", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    s->stock[OEM_FIXED_FONT] = s->stock[ANSI_FIXED_FONT];
    s->stock[SYSTEM_FIXED_FONT] = StockFont(*s, "Courier New", 16, FW_BOLD, FIXED_PITCH | FF_MODERN);

    // The 1 x 1 placeholder every new memory DC starts with; it takes no drawing.
    auto bitmap = std::make_unique<GdiObject>();
    bitmap->kind = ObjectKind::Bitmap;
    bitmap->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so they are set to opaque black.
    bitmap->image.fill(0xFF000000);
    s->stockBitmap = AddStock(*s, std::move(bitmap));
    return s;
}

} // namespace

GdiState& State()
{
    // The helpers above take the state as a parameter: calling State() from them would re-enter
    // this initialisation.
    static GdiState* s = MakeState();
    return *s;
}

QImage* TargetImage(Dc& dc, PendingFill** pending)
{
    *pending = nullptr;
    if (dc.surface) {
        if (dc.detached)
            return nullptr;
        QImage* image = dc.surface->surfaceImage();
        return image && !image->isNull() ? image : nullptr;
    }
    // `*pending` is set only past this test, so a null image always comes with a null `*pending`.
    if (!dc.bitmapObj || dc.bitmapObj->stock)
        return nullptr;
    *pending = &dc.bitmapObj->pending;
    return &dc.bitmapObj->image;
}

QImage* RealisedTargetImage(Dc& dc)
{
    PendingFill* pending;
    QImage* image = TargetImage(dc, &pending);
    if (image && pending)
        pending->realise(*image);
    return image;
}

QRect TargetClip(Dc& dc)
{
    PendingFill* pending;
    QImage* image = TargetImage(dc, &pending);
    return image ? TargetClip(dc, *image) : QRect();
}

QRect TargetClip(const Dc& dc, const QImage& image)
{
    // Every text run and fill asks: at ratio 1 the size needs no division and rounding.
    const qreal ratio = image.devicePixelRatio();
    // Client coordinates are device-independent: an image of 300 x 200 pixels at ratio 2 gives
    // bounds of 150 x 100.
    const QRect bounds(QPoint(0, 0), ratio == 1 ? image.size() : image.deviceIndependentSize().toSize());
    return dc.surface ? dc.surfaceClip & bounds : bounds;
}

void EndPainter(Dc& dc)
{
    if (dc.painter) {
        dc.painter->end();
        dc.painter.reset();
    }
    // The flag describes the painter just ended; left set, it would vouch for a pen colour that
    // the next painter does not have.
    dc.painterPenSet = false;
}

void NotifySurface(Dc& dc, const QRect& target)
{
    if (dc.surface && !dc.detached && !target.isEmpty())
        dc.surface->surfaceChanged(target);
}

} // namespace win32::gdi
