// Filling, copying, lines and pixels.

#include "state.h"
#include "win32/gdi_painter.h"
#include "win32/recorder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace win32;
using namespace win32::gdi;

namespace {

// A brush's colour; false for a stale, hollow or non-brush handle. (HBRUSH)(COLOR_x + 1) is the
// system colour's brush, as Win32 accepts it in FillRect and window classes.
bool BrushColor(HBRUSH hbr, COLORREF* color)
{
    auto value = reinterpret_cast<std::uintptr_t>(hbr);
    if (value >= 1 && value <= std::uintptr_t(COLOR_MENUBAR) + 1) {
        *color = GetSysColor(int(value - 1));
        return true;
    }
    GdiObject* o = FindObject(hbr);
    if (!o || o->kind != ObjectKind::Brush || o->style == int(BS_NULL))
        return false;
    *color = o->color;
    return true;
}

bool IsPlainCopy(QImage::Format src, QImage::Format dst)
{
    using F = QImage::Format;
    return src == dst || (src == F::Format_RGB32 && dst == F::Format_ARGB32_Premultiplied);
}

// Copies rows between images of 1:1 pixels; `src` and `dst` may be the same image.
void CopyRows(const QImage& src, QImage& dst, const QRect& from, const QPoint& to)
{
    const bool toOpaque = dst.format() == QImage::Format_RGB32 && src.format() != QImage::Format_RGB32;
    const std::size_t bytes = std::size_t(from.width()) * 4;
    const int rows = from.height();
    // Rows go bottom-up when copying downwards within one image, so that no row is read after it
    // was overwritten.
    const bool upward = &src.constBits()[0] == &dst.constBits()[0] && to.y() > from.y();
    for (int k = 0; k < rows; ++k) {
        int i = upward ? rows - 1 - k : k;
        const uchar* s = src.constScanLine(from.y() + i) + std::size_t(from.x()) * 4;
        uchar* d = dst.scanLine(to.y() + i) + std::size_t(to.x()) * 4;
        if (toOpaque) {
            auto* dp = reinterpret_cast<quint32*>(d);
            const auto* sp = reinterpret_cast<const quint32*>(s);
            for (int x = 0; x < from.width(); ++x)
                dp[x] = sp[x] | 0xFF000000u;
        } else {
            std::memmove(d, s, bytes);
        }
    }
}

struct PenPattern
{
    int on, off;
};

PenPattern PatternOf(const GdiObject& pen)
{
    switch (pen.style) {
    case PS_DOT:
        return {1, 1};
    case PS_DASH:
        return {18, 6};
    default:
        return {1, 0};
    }
}

// Draws a line from (x0, y0) up to, not including, (x1, y1), with the DC's pen, by Bresenham's
// steps so that pixels fall where GDI puts them.
void StrokeLine(Dc& dc, DcPainter& p, int x0, int y0, int x1, int y1)
{
    GdiObject* pen = dc.penObj;
    if (!pen || pen->style == PS_NULL)
        return;
    const QColor color = ToQColor(pen->color);
    const QColor gap = ToQColor(dc.bkColor);
    const bool fillGaps = dc.bkMode == OPAQUE;
    const PenPattern pattern = PatternOf(*pen);
    const int w = pen->width, half = (w - 1) / 2;
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    if (pattern.off == 0 && (dx == 0 || dy == 0)) {
        // Straight solid lines are one rectangle.
        if (x0 == x1 && y0 == y1)
            return;
        const int xe = x1 - (dy == 0 ? sx : 0), ye = y1 - (dx == 0 ? sy : 0);
        QRect r(QPoint(std::min(x0, xe), std::min(y0, ye)), QPoint(std::max(x0, xe), std::max(y0, ye)));
        r.adjust(-half, -half, w - 1 - half, w - 1 - half);
        p->fillRect(r, color);
        p.changed(r);
        return;
    }
    int err = dx + dy, x = x0, y = y0, step = 0;
    const int period = pattern.on + pattern.off;
    while (x != x1 || y != y1) {
        bool on = step % period < pattern.on;
        if (on || fillGaps) {
            QRect r(x - half, y - half, w, w);
            p->fillRect(r, on ? color : gap);
            p.changed(r);
        }
        ++step;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !lprc || !hbr)
        return 0;
    COLORREF color;
    if (!BrushColor(hbr, &color))
        return FindObject(hbr) ? 1 : 0;
    QRect r = ToQRect(*lprc);
    DcPainter p(*dc);
    if (!p)
        return 1;
    if (!r.isEmpty()) {
        p->fillRect(r, ToQColor(color));
        p.changed(r);
    }
    if (g_recorder)
        g_recorder->onFillRect(hdc, *lprc, color);
    return 1;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    Dc* dst = FindDc(hdc);
    Dc* src = FindDc(hdcSrc);
    if (!dst || !src || rop != SRCCOPY)
        return FALSE;
    if (cx <= 0 || cy <= 0)
        return TRUE;
    QImage* dstImage = TargetImage(*dst);
    QImage* srcImage = TargetImage(*src);
    if (!dstImage || !srcImage)
        return TRUE;
    // Everything in target coordinates: clip the destination, then the source, then map back.
    const QPoint dstOrg(dst->origin.x, dst->origin.y), srcOrg(src->origin.x, src->origin.y);
    QRect to = QRect(ClampCoord(x), ClampCoord(y), ClampCoord(cx), ClampCoord(cy)).translated(dstOrg) &
               TargetClip(*dst);
    const QPoint offset =
        QPoint(ClampCoord(x1), ClampCoord(y1)) + srcOrg - QPoint(ClampCoord(x), ClampCoord(y)) - dstOrg;
    const qreal srcDpr = srcImage->devicePixelRatio();
    QRect srcBounds(QPoint(0, 0), srcImage->deviceIndependentSize().toSize());
    QRect from = to.translated(offset) & srcBounds;
    to = from.translated(-offset);
    if (to.isEmpty())
        return TRUE;

    // Same formats at the same whole-number ratio copy row by row.
    const int ratio = int(srcDpr);
    if (srcDpr == dstImage->devicePixelRatio() && srcDpr == ratio && ratio >= 1 &&
        IsPlainCopy(srcImage->format(), dstImage->format())) {
        const QRect fromDevice(from.topLeft() * ratio, from.size() * ratio);
        const QRect deviceBounds(QPoint(0, 0), dstImage->size());
        const QRect toDevice = QRect(to.topLeft() * ratio, from.size() * ratio) & deviceBounds;
        CopyRows(*srcImage, *dstImage,
                 QRect(fromDevice.topLeft(), toDevice.size()) & QRect(QPoint(0, 0), srcImage->size()),
                 toDevice.topLeft());
        NotifySurface(*dst, to);
        return TRUE;
    }
    // Other formats and ratios go through a painter, which scales and converts.
    QImage copy = srcImage == dstImage ? srcImage->copy() : QImage();
    const QImage& source = copy.isNull() ? *srcImage : copy;
    const QRectF fromDevice(from.x() * srcDpr, from.y() * srcDpr, from.width() * srcDpr,
                            from.height() * srcDpr);
    DcPainter p(*dst);
    if (!p)
        return TRUE;
    const QRect logical = to.translated(-dstOrg);
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(QRectF(logical), source, fromDevice);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.changed(logical);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    // GDI orders the corners itself.
    const int l = std::min(ClampCoord(left), ClampCoord(right)),
              r0 = std::max(ClampCoord(left), ClampCoord(right));
    const int t = std::min(ClampCoord(top), ClampCoord(bottom)),
              b0 = std::max(ClampCoord(top), ClampCoord(bottom));
    const QRect r(l, t, r0 - l, b0 - t);
    if (r.isEmpty())
        return TRUE;
    DcPainter p(*dc);
    if (!p)
        return TRUE;
    COLORREF fill;
    const bool hasPen = dc->penObj && dc->penObj->style != PS_NULL;
    const int w = hasPen ? dc->penObj->width : 0;
    if (dc->brushObj && BrushColor(static_cast<HBRUSH>(dc->brush), &fill)) {
        // Without a pen GDI fills one pixel less on the right and bottom.
        QRect inside = hasPen ? r.adjusted(w, w, -w, -w) : r.adjusted(0, 0, -1, -1);
        if (!inside.isEmpty()) {
            p->fillRect(inside, ToQColor(fill));
            p.changed(inside);
        }
    }
    if (hasPen) {
        const int o = (w - 1) / 2; // strokes are centred on their pixels; keep them inside
        const int x0 = r.left() + o, y0 = r.top() + o, x1 = r.right() - (w - 1 - o),
                  y1 = r.bottom() - (w - 1 - o);
        StrokeLine(*dc, p, x0, y0, x1, y0);
        StrokeLine(*dc, p, x1, y0, x1, y1);
        StrokeLine(*dc, p, x1, y1, x0, y1);
        StrokeLine(*dc, p, x0, y1, x0, y0);
    }
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = dc->position;
    dc->position = POINT{ClampCoord(x), ClampCoord(y)};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    x = ClampCoord(x);
    y = ClampCoord(y);
    {
        DcPainter p(*dc);
        if (p)
            StrokeLine(*dc, p, dc->position.x, dc->position.y, x, y);
    }
    dc->position = POINT{x, y};
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    DcPainter p(*dc);
    if (!p || !p.clipRect().contains(x, y))
        return CLR_INVALID;
    color &= 0x00FFFFFF;
    p->fillRect(QRect(x, y, 1, 1), ToQColor(color));
    p.changed(QRect(x, y, 1, 1));
    return color;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    QImage* image = TargetImage(*dc);
    if (!image)
        return CLR_INVALID;
    QPoint at = QPoint(x, y) + QPoint(dc->origin.x, dc->origin.y);
    if (!TargetClip(*dc).contains(at))
        return CLR_INVALID;
    qreal dpr = image->devicePixelRatio();
    QRgb rgb = image->pixel(int(at.x() * dpr), int(at.y() * dpr));
    return RGB(BYTE(qRed(rgb)), BYTE(qGreen(rgb)), BYTE(qBlue(rgb)));
}

namespace win32 {

bool PaintOnDC(HDC hdc, const std::function<void(QPainter&)>& paint, const RECT* changed)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !paint)
        return false;
    DcPainter p(*dc);
    if (!p)
        return false;
    p->save();
    paint(p.painter());
    p->restore();
    p.changed(changed ? ToQRect(*changed) : p.clipRect());
    return true;
}

} // namespace win32
