#include "glyph_cache.h"

#include "lru_cache.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_map>

namespace win32::gdi {

namespace {

// A few hundred glyphs per face in a handful of faces and sizes fill most of it.
constexpr std::size_t kMaxGlyphBytes = 4 * 1024 * 1024;
// Larger glyphs than this are no text a line shows.
constexpr int kMaxGlyphSide = 1024;
// Every face in the table keeps its Qt font engine (and the glyphs Qt caches in it) alive, so the
// table is bounded and drops the least recently used: a dropped face lets Qt expire its engine.
// Ids are never reused, so that masks, verdicts and layouts that still name a dropped face never
// meet another face under its id; its masks age out of the glyph cache, and a glyph of it that is
// not there any more is left to Qt. A face asked for again after it was dropped has its engine
// made again, its glyphs rasterised and its masks checked against Qt anew under a new id, so the
// table holds a good part of the resolved fonts' faces (font_cache.cpp), not just a few dialogs'.
constexpr std::size_t kMaxFaces = 256;

// Faces are looked up by font at every shaping and by id whenever a line's masks are made: both
// through an index, since comparing a few hundred faces one by one at each look-up added up.
class FaceTable
{
public:
    int idOf(const QRawFont& font)
    {
        ++m_clock;
        if (const auto found = m_byFont.find(font); found != m_byFont.end()) {
            Face& face = m_faces[found->second];
            face.lastUse = m_clock;
            return face.id;
        }
        // Two billion faces would take days of nothing else; after them text goes to Qt.
        if (m_nextId == std::numeric_limits<int>::max())
            return -1;
        const Face added{font, m_nextId++, m_clock};
        std::size_t slot = m_faces.size();
        if (slot < kMaxFaces) {
            m_faces.push_back(added);
        } else {
            slot = std::size_t(std::min_element(m_faces.begin(), m_faces.end(),
                                                [](const Face& a, const Face& b) { return a.lastUse < b.lastUse; }) -
                               m_faces.begin());
            m_byFont.erase(m_faces[slot].font);
            m_byId.erase(m_faces[slot].id);
            m_faces[slot] = added;
        }
        m_byFont.emplace(font, slot);
        m_byId.emplace(added.id, slot);
        return added.id;
    }

    const QRawFont* find(int id) const
    {
        const auto found = m_byId.find(id);
        return found != m_byId.end() ? &m_faces[found->second].font : nullptr;
    }

    std::size_t size() const { return m_faces.size(); }

private:
    struct Face
    {
        QRawFont font;
        int id;
        std::uint64_t lastUse;
    };
    struct FontHash
    {
        std::size_t operator()(const QRawFont& font) const noexcept { return qHash(font); }
    };
    std::vector<Face> m_faces;
    std::unordered_map<QRawFont, std::size_t, FontHash> m_byFont; // slot in m_faces
    std::unordered_map<int, std::size_t> m_byId;
    std::uint64_t m_clock = 0;
    int m_nextId = 0;
};

FaceTable& Faces()
{
    static auto* faces = new FaceTable;
    return *faces;
}

// A glyph of a face at a scale and sub-pixel position.
struct MaskKey
{
    int face;
    std::uint32_t place = 0; // of glyphs Qt fills as paths: their axis classes (AxisClass), x then y
    std::uint64_t glyphAt;
    bool operator==(const MaskKey&) const = default;
};

struct MaskKeyHash
{
    std::size_t operator()(const MaskKey& key) const noexcept
    {
        return std::hash<std::uint64_t>()(key.glyphAt ^ std::uint64_t(key.face) * 0x9E3779B97F4A7C15ull ^
                                          std::uint64_t(key.place) * 0xC2B2AE3D27D4EB4Full);
    }
};

using GlyphCache = LruCache<MaskKey, CoverageMask, MaskKeyHash>;

// A mask's cost in the heap, with the cache's bookkeeping for it, so that blank glyphs count too.
std::size_t CostOf(const CoverageMask& mask)
{
    return HeapBlockBytes(mask.coverage.capacity()) + GlyphCache::kEntryBytes;
}

GlyphCache& Glyphs()
{
    static auto* cache = new GlyphCache(kMaxGlyphBytes);
    return *cache;
}

MaskKey KeyOf(int face, quint32 glyph, int quarterScale, std::int64_t dx, std::int64_t dy)
{
    return {face, 0, std::uint64_t(glyph) | std::uint64_t(quarterScale) << 32 | std::uint64_t(dx & 255) << 40 |
                      std::uint64_t(dy & 255) << 48};
}

// A group of path glyphs (PathGroupMask): the face, scale, the first glyph's sub-pixel fraction
// and axis classes, and each glyph with its offset from the first.
struct GroupKey
{
    int face;
    int quarterScale;
    std::uint32_t xClass, yClass;
    std::int64_t fraction; // 256ths of a device pixel, x then y
    std::vector<std::int64_t> glyphs; // glyph, x64, y64 offsets, for each
    bool operator==(const GroupKey&) const = default;
};

struct GroupKeyHash
{
    std::size_t operator()(const GroupKey& key) const noexcept
    {
        std::uint64_t h = std::uint64_t(key.face) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(key.quarterScale) ^
                          (std::uint64_t(key.xClass) << 32 | key.yClass) ^ std::uint64_t(key.fraction) << 17;
        for (std::int64_t v : key.glyphs)
            h = (h ^ std::uint64_t(v)) * 0x100000001B3ull;
        return std::size_t(h);
    }
};

// Groups are a line's tight pairs and clusters in large text: few, but each large.
constexpr std::size_t kMaxGroupBytes = 512 * 1024;

using GroupCache = LruCache<GroupKey, CoverageMask, GroupKeyHash>;

GroupCache& Groups()
{
    static auto* cache = new GroupCache(kMaxGroupBytes);
    return *cache;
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

// One scratch image that glyphs are drawn into one at a time, its painter kept open: each glyph
// is read back and its box cleared again, so the image is transparent between glyphs.
class Rasterizer
{
public:
    // The scratch at `quarterScale`, at least `size` device pixels.
    bool prepare(const QSize& size, int quarterScale)
    {
        const bool same = !m_image.isNull() && m_quarterScale == quarterScale;
        if (same && m_image.width() >= size.width() && m_image.height() >= size.height())
            return true;
        m_painter.reset();
        const QSize now = same ? m_image.size() : QSize(128, 128);
        // Growing in both directions would keep the widest and the tallest DC seen at once for
        // the rest of the session: past a megapixel, only what is asked for.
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
    QPainter& painter() { return *m_painter; }
    quint32* row(int y)
    {
        return reinterpret_cast<quint32*>(m_bits + std::size_t(y) * m_image.bytesPerLine());
    }

private:
    QImage m_image;
    uchar* m_bits = nullptr;
    int m_quarterScale = 0;
    std::unique_ptr<QPainter> m_painter;
};

Rasterizer& Scratch()
{
    static auto* r = new Rasterizer;
    return *r;
}

// Path glyphs are drawn at the device pixels they have in the DC: Qt's rounding of their outline
// follows the magnitude of its coordinates, so the scratch is as large as the DCs they are drawn
// in, up to this.
constexpr qint64 kMaxPathScratchPixels = 1024 * 1024;

Rasterizer& PathScratch()
{
    static auto* r = new Rasterizer;
    return *r;
}

// Keeps the pixels of the scratch within `area` (device pixels of the scratch) as the mask of a
// glyph whose position's whole pixel is `whole`, and clears `area` and `pad` pixels around it.
// False when some pixels lie on the edge of `area` where it has one (not at the scratch's own).
bool TakeMask(Rasterizer& r, const QRect& area, const QPoint& whole, int pad, bool openLeft, bool openTop,
              CoverageMask* out)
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

// Draws a glyph Qt fills as a path where it lies in the DC, at `x64, y64`, and keeps the pixels
// it covered within `estimate` (relative to the whole device pixel of the pen). Pixels left of or
// above the DC's are none a DC shows.
bool RasterizeInPlace(const QRawFont& font, const std::vector<PlacedGlyph>& glyphs, int quarterScale,
                      const QRect& estimate, CoverageMask* out)
{
    Rasterizer& r = PathScratch();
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

// Draws the glyph alone and keeps the pixels it covered. `estimate` is where they should lie,
// relative to the whole device pixel of the pen; false when some reach its edge.
bool Rasterize(const QRawFont& font, quint32 glyph, int quarterScale, std::int64_t x64, std::int64_t y64,
               const QRect& estimate, CoverageMask* out)
{
    Rasterizer& r = Scratch();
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
    const QPoint whole(WholePixel(DeviceFraction(px, quarterScale)),
                       WholePixel(DeviceFraction(py, quarterScale)));
    const QRect area = estimate.translated(whole);

    QGlyphRun one;
    one.setRawFont(font);
    one.setGlyphIndexes({glyph});
    one.setPositions({QPointF(px / 64.0, py / 64.0)});
    r.painter().drawGlyphRun(QPointF(0, 0), one);
    return TakeMask(r, area, whole, pad, false, false, out);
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

int FaceId(const QRawFont& font)
{
    return Faces().idOf(font);
}

std::size_t CachedFaceCount()
{
    return Faces().size();
}

int QuarterScale(qreal scale)
{
    const qreal q = scale * 4;
    const int rounded = int(std::lround(q));
    return rounded >= 1 && rounded < 256 && std::abs(q - rounded) < 1e-9 ? rounded : 0;
}

const CoverageMask* GlyphMask(int face, quint32 glyph, int quarterScale, std::int64_t x64, std::int64_t y64)
{
    if (glyph >= (1u << 20) || face < 0)
        return nullptr;
    const MaskKey key = KeyOf(face, glyph, quarterScale, DeviceFraction(x64, quarterScale),
                                    DeviceFraction(y64, quarterScale));
    GlyphCache& cache = Glyphs();
    if (CoverageMask* found = cache.find(key))
        return found;
    const QRawFont* const known = Faces().find(face);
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
        if (Rasterize(font, glyph, quarterScale, x64, y64, estimate, &mask))
            break;
        if (attempt == 3)
            return nullptr;
    }
    const std::size_t cost = CostOf(mask);
    return cache.insert(key, std::move(mask), cost);
}

bool FilledAsPath(int face, int quarterScale)
{
    const QRawFont* const font = Faces().find(face);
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

const CoverageMask* PathGlyphMask(int face, quint32 glyph, int quarterScale, std::int64_t x64, std::int64_t y64,
                                  const QSize& within)
{
    const QRawFont* const known = glyph < (1u << 20) ? Faces().find(face) : nullptr;
    if (!known)
        return nullptr;
    const QRawFont& font = *known;
    const qreal scale = quarterScale / 4.0;
    const QRectF bounds = font.boundingRect(glyph);
    const qreal margin = 2 + font.pixelSize() / 8;
    const QRectF device((x64 / 64.0 + bounds.left() - margin) * scale, (y64 / 64.0 + bounds.top() - margin) * scale,
                        (bounds.width() + 2 * margin) * scale, (bounds.height() + 2 * margin) * scale);
    if (!device.intersects(QRectF(QPointF(0, 0), QSizeF(within)))) {
        static const CoverageMask* const none = new CoverageMask;
        return none;
    }
    const std::uint16_t xClass = AxisClass(x64, bounds.left() - margin, bounds.right() + margin, quarterScale);
    const std::uint16_t yClass = AxisClass(y64, bounds.top() - margin, bounds.bottom() + margin, quarterScale);
    if (xClass == kNoClass || yClass == kNoClass)
        return nullptr;
    const std::int64_t dx = DeviceFraction(x64, quarterScale), dy = DeviceFraction(y64, quarterScale);
    MaskKey key = KeyOf(face, glyph, quarterScale, dx, dy);
    key.glyphAt |= kPathKey;
    key.place = std::uint32_t(xClass) << 16 | yClass;
    GlyphCache& cache = Glyphs();
    if (CoverageMask* found = cache.find(key))
        return found;
    const QRect reach = PathReach(font.pathForGlyph(glyph).controlPointRect(), scale, dx, dy, xClass, yClass);
    if (reach.isNull())
        return nullptr;
    CoverageMask mask;
    if (!RasterizeInPlace(font, {{glyph, x64, y64}}, quarterScale, reach.adjusted(-1, -1, 1, 1), &mask))
        return nullptr;
    mask.reach = reach;
    const std::size_t cost = CostOf(mask);
    return cache.insert(key, std::move(mask), cost);
}

const CoverageMask* PathGroupMask(int face, int quarterScale, const std::vector<PlacedGlyph>& group)
{
    const QRawFont* const font = group.empty() ? nullptr : Faces().find(face);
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
    auto& cache = Groups();
    if (CoverageMask* found = cache.find(key))
        return found;
    QPainterPath outlines;
    for (const PlacedGlyph& g : group)
        outlines.addPath(font->pathForGlyph(g.glyph).translated((g.x64 - first.x64) / 64.0, (g.y64 - first.y64) / 64.0));
    const QRect reach = PathReach(outlines.controlPointRect(), scale, dx, dy, key.xClass, key.yClass);
    if (reach.isNull())
        return nullptr;
    CoverageMask mask;
    if (!RasterizeInPlace(*font, group, quarterScale, reach.adjusted(-1, -1, 1, 1), &mask))
        return nullptr;
    mask.reach = reach;
    // The cache's index holds a copy of the key.
    const std::size_t cost = HeapBlockBytes(mask.coverage.capacity()) + GroupCache::kEntryBytes +
                             HeapBlockBytes(key.glyphs.size() * sizeof(std::int64_t));
    return cache.insert(std::move(key), std::move(mask), cost);
}

std::uint64_t GlyphGeneration()
{
    return Glyphs().generation() + Groups().generation();
}

QImage& ClearedScratch(const QSize& size, qreal scale)
{
    static auto* image = new QImage;
    if (image->size() != size || image->devicePixelRatio() != scale) {
        *image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image->setDevicePixelRatio(scale);
    }
    image->fill(0);
    return *image;
}

const QImage& DrawWhite(const QList<QGlyphRun>& runs, const QPointF& at, const QSize& size, qreal scale)
{
    QImage& image = ClearedScratch(size, scale);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setPen(Qt::white);
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(at, run);
    return image;
}

} // namespace win32::gdi
