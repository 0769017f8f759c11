#include "glyph_rasterizer.h"

#include "quarter_scale.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace win32::gdi {

namespace {

// Keeps the pixels of the scratch within `area` (device pixels of the scratch) as the mask of a
// glyph whose position's whole pixel is `whole`, and clears `area` and `pad` pixels around it.
// False when some pixels lie on the edge of `area` where it has one (not at the scratch's own).
bool TakeMask(GlyphRasterizer::Scratch& r, const QRect& area, const QPoint& whole, int pad, bool openLeft,
              bool openTop, CoverageMask* out)
{
    int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
    bool edge = false;
    // Each row's first and last covered pixels bound it; most rows of the area have none.
    const auto covered = [](quint32 pixel) { return pixel != 0; };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const quint32* from = r.row(y) + area.left();
        const quint32* to = r.row(y) + area.right() + 1;
        const quint32* first = std::find_if(from, to, covered);
        if (first == to)
            continue;
        const quint32* last = std::find_if(std::make_reverse_iterator(to), std::make_reverse_iterator(first),
                                           covered).base() - 1;
        const int x1 = area.left() + int(first - from), x2 = area.left() + int(last - from);
        left = std::min(left, x1);
        right = std::max(right, x2);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        edge = edge || (x1 == area.left() && !openLeft) || x2 == area.right() ||
               (y == area.top() && !openTop) || y == area.bottom();
    }
    *out = CoverageMask();
    if (right >= left) {
        out->reset(QRect(QPoint(left, top), QPoint(right, bottom)).translated(-whole));
        for (int y = top; y <= bottom; ++y) {
            const quint32* line = r.row(y);
            std::transform(line + left, line + right + 1, out->row(y - top),
                           [](quint32 pixel) { return quint8(pixel >> 24); });
        }
    }
    // Qt may draw beyond what the glyph's bounds promise (a margin it leaves): clear all it could
    // have touched.
    const int from = std::max(0, area.left() - pad);
    for (int y = std::max(0, area.top() - pad); y <= area.bottom() + pad; ++y)
        std::memset(r.row(y) + from, 0, std::size_t(area.right() + pad + 1 - from) * 4);
    return !edge;
}

} // namespace

bool GlyphRasterizer::Scratch::prepare(const QSize& size, int quarterScale)
{
    const bool same = !m_image.isNull() && m_quarterScale == quarterScale;
    if (same && m_image.width() >= size.width() && m_image.height() >= size.height())
        return true;
    m_painter.reset();
    const QSize now = same ? m_image.size() : QSize(128, 128);
    // Growing in both directions would keep the widest and the tallest DC seen at once for the
    // rest of the session: past a megapixel, only what is asked for.
    QSize grown = now.expandedTo(size);
    if (qint64(grown.width()) * grown.height() > 1024 * 1024)
        grown = size;
    m_image = QImage(grown, QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull())
        return false;
    m_image.fill(0);
    m_image.setDevicePixelRatio(quarterScale / 4.0);
    m_quarterScale = quarterScale;
    m_bits = m_image.bits();
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setPen(Qt::white);
    return true;
}

bool GlyphRasterizer::rasterizeInPlace(const QRawFont& font, const std::vector<PlacedGlyph>& glyphs,
                                       int quarterScale, const QRect& estimate, CoverageMask* out)
{
    Scratch& r = m_inPlace;
    const int pad = quarterScale + 1;
    const std::int64_t x64 = glyphs.front().x64, y64 = glyphs.front().y64;
    const QPoint whole(WholePixel(DeviceFraction(x64, quarterScale)), WholePixel(DeviceFraction(y64, quarterScale)));
    const QRect placed = estimate.translated(whole);
    const QRect area(QPoint(std::max(0, placed.left()), std::max(0, placed.top())), placed.bottomRight());
    const QSize size(area.right() + 1 + 2 * pad, area.bottom() + 1 + 2 * pad);
    if (area.isEmpty() || qint64(size.width()) * size.height() > kMaxPathScratchPixels ||
        !r.prepare(size, quarterScale))
        return false;
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (const PlacedGlyph& g : glyphs) {
        indexes.append(g.glyph);
        positions.append(QPointF(g.x64 / 64.0, g.y64 / 64.0));
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    r.painter().drawGlyphRun(QPointF(0, 0), run);
    return TakeMask(r, area, whole, pad, placed.left() < 0, placed.top() < 0, out);
}

bool GlyphRasterizer::rasterize(const QRawFont& font, quint32 glyph, int quarterScale, std::int64_t x64,
                                std::int64_t y64, const QRect& estimate, CoverageMask* out)
{
    Scratch& r = m_glyph;
    // The pen moves by whole multiples of 4 logical pixels, which are whole device pixels at a
    // quarter scale, so the glyph lands on the same sub-pixel position as in the text.
    const int pad = quarterScale + 1;
    const int side = std::max(estimate.width(), estimate.height()) + 4 * pad;
    if (!r.prepare(QSize(side, side), quarterScale))
        return false;
    auto place = [&](std::int64_t pos64, int boxStart) {
        const int whole = WholePixel(DeviceFraction(pos64, quarterScale));
        const int target = pad - boxStart;
        const std::int64_t steps = (std::int64_t(target) - whole) / quarterScale;
        return pos64 + steps * 4 * 64;
    };
    const std::int64_t px = place(x64, estimate.left()), py = place(y64, estimate.top());
    const QPoint whole(WholePixel(DeviceFraction(px, quarterScale)), WholePixel(DeviceFraction(py, quarterScale)));
    const QRect area = estimate.translated(whole);

    QGlyphRun one;
    one.setRawFont(font);
    one.setGlyphIndexes({glyph});
    one.setPositions({QPointF(px / 64.0, py / 64.0)});
    r.painter().drawGlyphRun(QPointF(0, 0), one);
    return TakeMask(r, area, whole, pad, false, false, out);
}

} // namespace win32::gdi
