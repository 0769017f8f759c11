// Filling, copying and pixels.

#include "dc_painter.h"
#include "state.h"
#include "win32/gdi_painter.h"
#include "win32/recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace win32;
using namespace win32::gdi;

namespace win32::gdi {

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
    *color = o->sysColor >= 0 ? GetSysColor(o->sysColor) : o->color;
    return true;
}

} // namespace win32::gdi

namespace {

bool IsPlainCopy(QImage::Format src, QImage::Format dst)
{
    using F = QImage::Format;
    return src == dst || (src == F::Format_RGB32 && dst == F::Format_ARGB32_Premultiplied);
}

// Copies rows between images of 1:1 pixels, the source's pending colour (if any) read through
// `pending`; `src` and `dst` may be the same image when nothing is pending.
void CopyRows(const QImage& src, const PendingFill* pending, QImage& dst, const QRect& from, const QPoint& to)
{
    const bool toOpaque = dst.format() == QImage::Format_RGB32 && src.format() != QImage::Format_RGB32;
    const int rows = from.height();
    // Rows go bottom-up when copying downwards within one image, so that no row is read after it
    // was overwritten.
    const bool upward = &src.constBits()[0] == &dst.constBits()[0] && to.y() > from.y();
    PendingFill none;
    const PendingFill& through = pending ? *pending : none;
    uchar* bits = dst.bits();
    const qsizetype stride = dst.bytesPerLine();
    for (int k = 0; k < rows; ++k) {
        int i = upward ? rows - 1 - k : k;
        auto* d = reinterpret_cast<quint32*>(bits + (to.y() + i) * stride) + to.x();
        through.copyRow(src, from.y() + i, from.x(), from.x() + from.width(), d, toOpaque);
    }
}

// The device pixels [begin, end) of logical pixels [from, to) at `ratio`: the raster engine
// rounds each logical edge to the nearest device pixel, and so do fills.
int DeviceEdge(int logical, qreal ratio)
{
    return int(std::lround(logical * ratio));
}

// For each device pixel of the logical span [to, to + n) at `dstRatio`, the device pixel of the
// source span [from, from + n) at `srcRatio` it copies.
// At one ratio, the source's device pixels in their order, moved by whole device pixels: at a
// fractional ratio the two spans' logical pixels may fall on the device grid unlike each other
// (at 1.5, two device pixels and one against one and two), and what was drawn off-screen, such as
// a line of text, keeps every row and column of its antialiasing; only the span's far edge gains
// or loses a device pixel to fit the destination's.
// Between ratios, the same logical pixel, and within it the same device pixel as far as the
// source has one: whole logical pixels, without resampling.
std::vector<int> DeviceMap(int from, int to, int n, qreal srcRatio, qreal dstRatio)
{
    std::vector<int> map;
    map.reserve(std::size_t(std::ceil(n * dstRatio)) + 1);
    if (srcRatio == dstRatio) {
        const int d0 = DeviceEdge(to, dstRatio), d1 = DeviceEdge(to + n, dstRatio);
        const int s0 = DeviceEdge(from, srcRatio), s1 = DeviceEdge(from + n, srcRatio);
        for (int d = d0; d < d1; ++d)
            map.push_back(std::min(s0 + (d - d0), s1 - 1));
        return map;
    }
    for (int i = 0; i < n; ++i) {
        const int d0 = DeviceEdge(to + i, dstRatio), d1 = DeviceEdge(to + i + 1, dstRatio);
        const int s0 = DeviceEdge(from + i, srcRatio), s1 = DeviceEdge(from + i + 1, srcRatio);
        for (int d = d0; d < d1; ++d)
            map.push_back(s1 > s0 ? std::min(s0 + (d - d0), s1 - 1) : s0);
    }
    return map;
}

// `src` and `dst` are different images.
void CopyMapped(const QImage& src, QImage& dst, const QRect& from, const QPoint& to)
{
    const qreal sr = src.devicePixelRatio(), dr = dst.devicePixelRatio();
    const std::vector<int> xs = DeviceMap(from.x(), to.x(), from.width(), sr, dr);
    const std::vector<int> ys = DeviceMap(from.y(), to.y(), from.height(), sr, dr);
    const int dx0 = DeviceEdge(to.x(), dr), dy0 = DeviceEdge(to.y(), dr);
    const bool toOpaque = dst.format() == QImage::Format_RGB32 && src.format() != QImage::Format_RGB32;
    for (std::size_t j = 0; j < ys.size(); ++j) {
        const int dy = dy0 + int(j), sy = ys[j];
        if (dy < 0 || dy >= dst.height() || sy < 0 || sy >= src.height())
            continue;
        const auto* sp = reinterpret_cast<const quint32*>(src.constScanLine(sy));
        auto* dp = reinterpret_cast<quint32*>(dst.scanLine(dy));
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const int dx = dx0 + int(i), sx = xs[i];
            if (dx < 0 || dx >= dst.width() || sx < 0 || sx >= src.width())
                continue;
            dp[dx] = toOpaque ? sp[sx] | 0xFF000000u : sp[sx];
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
    if (!r.isEmpty())
        p.fill(r, color);
    if (g_recorder)
        g_recorder->onFillRect(hdc, *lprc, color);
    return 1;
}

namespace win32::gdi {

void CopyImage(Dc* dst, int x, int y, int cx, int cy, QImage* srcImage, PendingFill* srcPending,
               const QPoint& srcOrg, int x1, int y1)
{
    PendingFill* dstPending;
    QImage* dstImage = TargetImage(*dst, &dstPending);
    if (!dstImage || !srcImage)
        return;
    // Within one image the colour goes in first: a copy reads what it writes.
    if (srcImage == dstImage && srcPending)
        srcPending->realise(*srcImage);
    // Everything in target coordinates: clip the destination, then the source, then map back.
    const QPoint dstOrg(dst->origin.x, dst->origin.y);
    QRect to = QRect(ClampCoord(x), ClampCoord(y), ClampCoord(cx), ClampCoord(cy)).translated(dstOrg) &
               TargetClip(*dst, *dstImage);
    const QPoint offset =
        QPoint(ClampCoord(x1), ClampCoord(y1)) + srcOrg - QPoint(ClampCoord(x), ClampCoord(y)) - dstOrg;
    const qreal srcDpr = srcImage->devicePixelRatio();
    QRect srcBounds(QPoint(0, 0), srcImage->deviceIndependentSize().toSize());
    QRect from = to.translated(offset) & srcBounds;
    to = from.translated(-offset);
    if (to.isEmpty())
        return;

    // Same formats at the same whole-number ratio copy row by row.
    const int ratio = int(srcDpr);
    if (srcDpr == dstImage->devicePixelRatio() && srcDpr == ratio && ratio >= 1 &&
        IsPlainCopy(srcImage->format(), dstImage->format())) {
        const QRect fromDevice(from.topLeft() * ratio, from.size() * ratio);
        const QRect deviceBounds(QPoint(0, 0), dstImage->size());
        const QRect toDevice = QRect(to.topLeft() * ratio, from.size() * ratio) & deviceBounds;
        const QRect read =
            QRect(fromDevice.topLeft(), toDevice.size()) & QRect(QPoint(0, 0), srcImage->size());
        if (dstPending)
            dstPending->prepare(*dstImage, QRect(toDevice.topLeft(), read.size()), true);
        CopyRows(*srcImage, srcPending, *dstImage, read, toDevice.topLeft());
        NotifySurface(*dst, to);
        return;
    }
    for (auto [pending, image] : {std::pair(srcPending, srcImage), std::pair(dstPending, dstImage)})
        if (pending)
            pending->realise(*image);
    // Fractional ratios, and copies between ratios, map device pixels as DeviceMap says.
    if (IsPlainCopy(srcImage->format(), dstImage->format())) {
        const QImage copy = srcImage == dstImage ? srcImage->copy() : QImage();
        CopyMapped(copy.isNull() ? *srcImage : copy, *dstImage, from, to.topLeft());
        NotifySurface(*dst, to);
        return;
    }
    // Other formats go through a painter, which converts.
    QImage copy = srcImage == dstImage ? srcImage->copy() : QImage();
    const QImage& source = copy.isNull() ? *srcImage : copy;
    const QRectF fromDevice(from.x() * srcDpr, from.y() * srcDpr, from.width() * srcDpr,
                            from.height() * srcDpr);
    DcPainter p(*dst);
    if (!p)
        return;
    const QRect logical = to.translated(-dstOrg);
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(QRectF(logical), source, fromDevice);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.changed(logical);
}

} // namespace win32::gdi

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    Dc* dst = FindDc(hdc);
    Dc* src = FindDc(hdcSrc);
    if (!dst || !src || rop != SRCCOPY)
        return FALSE;
    if (cx <= 0 || cy <= 0)
        return TRUE;
    PendingFill* srcPending;
    QImage* srcImage = TargetImage(*src, &srcPending);
    CopyImage(dst, x, y, cx, cy, srcImage, srcPending, QPoint(src->origin.x, src->origin.y), x1, y1);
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
    PendingFill* pending;
    QImage* image = TargetImage(*dc, &pending);
    if (!image)
        return CLR_INVALID;
    QPoint at = QPoint(x, y) + QPoint(dc->origin.x, dc->origin.y);
    if (!TargetClip(*dc).contains(at))
        return CLR_INVALID;
    // The first device pixel of the logical one, rounded as fills round its edges.
    const qreal dpr = image->devicePixelRatio();
    const int px = std::min(DeviceEdge(at.x(), dpr), image->width() - 1);
    const int py = std::min(DeviceEdge(at.y(), dpr), image->height() - 1);
    QRgb rgb = image->pixel(px, py);
    if (pending && pending->active()) {
        rgb = pending->at(*image, px, py);
        if (image->format() == QImage::Format_ARGB32_Premultiplied)
            rgb = qUnpremultiply(rgb);
    }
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
