#include "glyph_cache.h"

#include "quarter_scale.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace win32::gdi {

namespace {

// Larger glyphs than this are no text a line shows.
constexpr int kMaxGlyphSide = 1024;

// A mask's cost in the heap, with the cache's bookkeeping for it, so that blank glyphs count too.
template <typename Cache> std::size_t CostOf(const CoverageMask& mask)
{
    return HeapBlockBytes(mask.coverage.capacity()) + Cache::kEntryBytes;
}

GlyphCache::MaskKey KeyOf(int face, quint32 glyph, int quarterScale, std::int64_t dx, std::int64_t dy)
{
    return {face, 0, std::uint64_t(glyph) | std::uint64_t(quarterScale) << 32 | std::uint64_t(dx & 255) << 40 |
                      std::uint64_t(dy & 255) << 48};
}

// Keys of glyphs Qt fills as paths have this bit of glyphAt set.
constexpr std::uint64_t kPathKey = std::uint64_t(1) << 63;
// An axis class that is a whole pixel farther than this from the DC's top left is none a DC has.
constexpr int kMaxClassPixel = 0x7FFF;
constexpr std::uint16_t kNoClass = 0xFFFF;
// Where along one axis a path glyph's mask may be used: when the glyph's extent, logical and in
// device pixels, is positive and within one power of two, Qt's arithmetic on its outline rounds
// alike at every position of the same fraction, and the class is those magnitudes; else the
// class is the glyph's own whole device pixel. kNoClass for a whole pixel no DC has.
std::uint16_t AxisClass(std::int64_t pos64, qreal from, qreal to, int quarterScale)
{
    const qreal a = pos64 / 64.0 + from, b = pos64 / 64.0 + to, scale = quarterScale / 4.0;
    if (a >= 1) {
        int ea = 0, eb = 0, fa = 0, fb = 0;
        std::frexp(a, &ea);
        std::frexp(b, &eb);
        std::frexp(a * scale, &fa);
        std::frexp(b * scale, &fb);
        if (ea == eb && fa == fb && ea >= 0 && ea < 64 && fa >= 0 && fa < 64)
            return std::uint16_t(0x8000 | ea << 6 | fa);
    }
    const int whole = WholePixel(DeviceFraction(pos64, quarterScale));
    return whole >= 0 && whole <= kMaxClassPixel ? std::uint16_t(whole) : kNoClass;
}

// Every device pixel an outline with these control points can reach when its origin is at `dx, dy`
// (256ths of a device pixel): rounded out, and a pixel more for Qt's rounding of them to 64ths.
// A null rectangle when no mask should be made: too large, or cut at the DC's edge while the mask
// would serve other whole pixels than its own.
QRect PathReach(const QRectF& outline, qreal scale, std::int64_t dx, std::int64_t dy, std::uint32_t xClass,
                std::uint32_t yClass)
{
    const QRect reach = QRectF(outline.x() * scale + (dx & 255) / 256.0, outline.y() * scale + (dy & 255) / 256.0,
                               outline.width() * scale, outline.height() * scale)
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1);
    if (reach.width() + 2 > kMaxGlyphSide || reach.height() + 2 > kMaxGlyphSide)
        return QRect();
    const QPoint whole(WholePixel(dx), WholePixel(dy));
    if ((whole.x() + reach.left() <= 0 && xClass >> 15) || (whole.y() + reach.top() <= 0 && yClass >> 15))
        return QRect();
    return reach;
}

} // namespace

GlyphCache::GlyphCache(FaceTable& faces, GlyphRasterizer& rasterizer, std::size_t maxBytes,
                       std::size_t maxGroupBytes)
    : m_faces(faces), m_rasterizer(rasterizer), m_glyphs(maxBytes), m_groups(maxGroupBytes)
{
}

void GlyphCache::setMaxBytes(std::size_t glyphBytes, std::size_t groupBytes)
{
    m_glyphs.setBounds(glyphBytes);
    m_groups.setBounds(groupBytes);
}

void GlyphCache::clear()
{
    m_glyphs.clear();
    m_groups.clear();
}

const CoverageMask* GlyphCache::glyphMask(int face, quint32 glyph, int quarterScale, std::int64_t x64,
                                          std::int64_t y64)
{
    if (glyph >= (1u << 20) || face < 0)
        return nullptr;
    const MaskKey key =
        KeyOf(face, glyph, quarterScale, DeviceFraction(x64, quarterScale), DeviceFraction(y64, quarterScale));
    if (CoverageMask* found = m_glyphs.find(key))
        return found;
    const QRawFont* const known = m_faces.find(face);
    if (!known)
        return nullptr;
    const QRawFont& font = *known;
    const qreal scale = quarterScale / 4.0;
    const QRectF bounds = font.boundingRect(glyph);
    // Outline bounds do not hold hinted, antialiased or emboldened pixels: leave room, and more
    // when the glyph still reaches the edge.
    int margin = 2 + int(std::ceil(font.pixelSize() * scale / 8));
    CoverageMask mask;
    for (int attempt = 0;; ++attempt, margin *= 2) {
        const QRect estimate =
            QRectF(bounds.x() * scale, bounds.y() * scale, bounds.width() * scale, bounds.height() * scale)
                .toAlignedRect()
                .adjusted(-margin, -margin, margin, margin);
        if (estimate.width() > kMaxGlyphSide || estimate.height() > kMaxGlyphSide)
            return nullptr;
        if (m_rasterizer.rasterize(font, glyph, quarterScale, x64, y64, estimate, &mask))
            break;
        if (attempt == 3)
            return nullptr;
    }
    const std::size_t cost = CostOf<decltype(m_glyphs)>(mask);
    return m_glyphs.insert(key, std::move(mask), cost);
}

bool GlyphCache::filledAsPath(int face, int quarterScale) const
{
    const QRawFont* const font = m_faces.find(face);
    if (!font)
        return false;
    // Qt's own test: the pixel size squared times the transform's determinant against the
    // largest glyph its cache holds.
    static const qreal largest = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return qreal(set ? set : 64);
    }();
    const qreal size = font->pixelSize(), scale = quarterScale / 4.0;
    return size * size * (scale * scale) > largest * largest;
}

const CoverageMask* GlyphCache::pathGlyphMask(int face, quint32 glyph, int quarterScale, std::int64_t x64,
                                              std::int64_t y64, const QSize& within)
{
    const QRawFont* const known = glyph < (1u << 20) ? m_faces.find(face) : nullptr;
    if (!known)
        return nullptr;
    const QRawFont& font = *known;
    const qreal scale = quarterScale / 4.0;
    const QRectF bounds = font.boundingRect(glyph);
    const qreal margin = 2 + font.pixelSize() / 8;
    const QRectF device((x64 / 64.0 + bounds.left() - margin) * scale, (y64 / 64.0 + bounds.top() - margin) * scale,
                        (bounds.width() + 2 * margin) * scale, (bounds.height() + 2 * margin) * scale);
    if (!device.intersects(QRectF(QPointF(0, 0), QSizeF(within))))
        return &m_none;
    const std::uint16_t xClass = AxisClass(x64, bounds.left() - margin, bounds.right() + margin, quarterScale);
    const std::uint16_t yClass = AxisClass(y64, bounds.top() - margin, bounds.bottom() + margin, quarterScale);
    if (xClass == kNoClass || yClass == kNoClass)
        return nullptr;
    const std::int64_t dx = DeviceFraction(x64, quarterScale), dy = DeviceFraction(y64, quarterScale);
    MaskKey key = KeyOf(face, glyph, quarterScale, dx, dy);
    key.glyphAt |= kPathKey;
    key.place = std::uint32_t(xClass) << 16 | yClass;
    if (CoverageMask* found = m_glyphs.find(key))
        return found;
    const QRect reach = PathReach(font.pathForGlyph(glyph).controlPointRect(), scale, dx, dy, xClass, yClass);
    if (reach.isNull())
        return nullptr;
    CoverageMask mask;
    if (!m_rasterizer.rasterizeInPlace(font, {{glyph, x64, y64}}, quarterScale, reach.adjusted(-1, -1, 1, 1), &mask))
        return nullptr;
    mask.reach = reach;
    const std::size_t cost = CostOf<decltype(m_glyphs)>(mask);
    return m_glyphs.insert(key, std::move(mask), cost);
}

const CoverageMask* GlyphCache::pathGroupMask(int face, int quarterScale, const std::vector<PlacedGlyph>& group)
{
    const QRawFont* const font = group.empty() ? nullptr : m_faces.find(face);
    if (!font)
        return nullptr;
    const qreal scale = quarterScale / 4.0, margin = 2 + font->pixelSize() / 8;
    const PlacedGlyph& first = group.front();
    GroupKey key{face, quarterScale, 0, 0, 0, {}};
    key.glyphs.reserve(group.size() * 3);
    qreal left = 0, right = 0, top = 0, bottom = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const PlacedGlyph& g = group[i];
        const qreal x = (g.x64 - first.x64) / 64.0, y = (g.y64 - first.y64) / 64.0;
        const QRectF bounds = font->boundingRect(g.glyph).translated(x, y);
        left = i ? std::min(left, bounds.left()) : bounds.left();
        right = i ? std::max(right, bounds.right()) : bounds.right();
        top = i ? std::min(top, bounds.top()) : bounds.top();
        bottom = i ? std::max(bottom, bounds.bottom()) : bounds.bottom();
        key.glyphs.insert(key.glyphs.end(), {std::int64_t(g.glyph), g.x64 - first.x64, g.y64 - first.y64});
    }
    key.xClass = AxisClass(first.x64, left - margin, right + margin, quarterScale);
    key.yClass = AxisClass(first.y64, top - margin, bottom + margin, quarterScale);
    if (key.xClass == kNoClass || key.yClass == kNoClass)
        return nullptr;
    const std::int64_t dx = DeviceFraction(first.x64, quarterScale), dy = DeviceFraction(first.y64, quarterScale);
    key.fraction = (dx & 255) << 8 | (dy & 255);
    if (CoverageMask* found = m_groups.find(key))
        return found;
    QPainterPath outlines;
    for (const PlacedGlyph& g : group)
        outlines.addPath(font->pathForGlyph(g.glyph).translated((g.x64 - first.x64) / 64.0, (g.y64 - first.y64) / 64.0));
    const QRect reach = PathReach(outlines.controlPointRect(), scale, dx, dy, key.xClass, key.yClass);
    if (reach.isNull())
        return nullptr;
    CoverageMask mask;
    if (!m_rasterizer.rasterizeInPlace(*font, group, quarterScale, reach.adjusted(-1, -1, 1, 1), &mask))
        return nullptr;
    mask.reach = reach;
    // The cache's index holds a copy of the key.
    const std::size_t cost = CostOf<decltype(m_groups)>(mask) + HeapBlockBytes(key.glyphs.size() * sizeof(std::int64_t));
    return m_groups.insert(std::move(key), std::move(mask), cost);
}

} // namespace win32::gdi
