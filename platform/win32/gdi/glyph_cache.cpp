#include "glyph_cache.h"

#include "lru_cache.h"

#include <QPainter>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace win32::gdi {

namespace {

// A few hundred glyphs per face in a handful of faces and sizes fill most of it.
constexpr std::size_t kMaxGlyphBytes = 4 * 1024 * 1024;
// Room for each glyph's bookkeeping, so that blank glyphs count too.
constexpr std::size_t kGlyphOverhead = 64;
// Larger glyphs than this are no text a line shows.
constexpr int kMaxGlyphSide = 1024;
// Every face in the table keeps its Qt font engine (and the glyphs Qt caches in it) alive, so the
// table holds the faces of a few dialogs and drops the least recently used: a dropped face lets
// Qt expire its engine. Ids are never reused, so that masks, verdicts and layouts that still name
// a dropped face never meet another face under its id; its masks age out of the glyph cache, and
// a glyph of it that is not there any more is left to Qt.
constexpr std::size_t kMaxFaces = 64;

class FaceTable
{
public:
    int idOf(const QRawFont& font)
    {
        ++m_clock;
        Face* oldest = nullptr;
        for (Face& face : m_faces) {
            if (face.font == font) {
                face.lastUse = m_clock;
                return face.id;
            }
            if (!oldest || face.lastUse < oldest->lastUse)
                oldest = &face;
        }
        // Two billion faces would take days of nothing else; after them text goes to Qt.
        if (m_nextId == std::numeric_limits<int>::max())
            return -1;
        const Face added{font, m_nextId++, m_clock};
        if (m_faces.size() < kMaxFaces)
            m_faces.push_back(added);
        else
            *oldest = added;
        return added.id;
    }

    const QRawFont* find(int id) const
    {
        for (const Face& face : m_faces)
            if (face.id == id)
                return &face.font;
        return nullptr;
    }

    std::size_t size() const { return m_faces.size(); }

private:
    struct Face
    {
        QRawFont font;
        int id;
        std::uint64_t lastUse;
    };
    std::vector<Face> m_faces;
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
    std::uint64_t glyphAt;
    bool operator==(const MaskKey&) const = default;
};

struct MaskKeyHash
{
    std::size_t operator()(const MaskKey& key) const noexcept
    {
        return std::hash<std::uint64_t>()(key.glyphAt ^ std::uint64_t(key.face) * 0x9E3779B97F4A7C15ull);
    }
};

using GlyphCache = LruCache<MaskKey, CoverageMask, MaskKeyHash>;

GlyphCache& Glyphs()
{
    static auto* cache = new GlyphCache(kMaxGlyphBytes);
    return *cache;
}

MaskKey KeyOf(int face, quint32 glyph, int quarterScale, std::int64_t dx, std::int64_t dy)
{
    return {face, std::uint64_t(glyph) | std::uint64_t(quarterScale) << 32 | std::uint64_t(dx & 255) << 40 |
                      std::uint64_t(dy & 255) << 48};
}

// One scratch image that glyphs are drawn into one at a time, its painter kept open: each glyph
// is read back and its box cleared again, so the image is transparent between glyphs.
class Rasterizer
{
public:
    // The scratch at `quarterScale`, at least `side` device pixels square.
    bool prepare(int side, int quarterScale)
    {
        if (!m_image.isNull() && m_quarterScale == quarterScale && m_image.width() >= side)
            return true;
        m_painter.reset();
        const int size = std::max(side, 128);
        m_image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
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

// Draws the glyph alone and keeps the pixels it covered. `estimate` is where they should lie,
// relative to the whole device pixel of the pen; false when some reach its edge.
bool Rasterize(const QRawFont& font, quint32 glyph, int quarterScale, std::int64_t x64, std::int64_t y64,
               const QRect& estimate, CoverageMask* out)
{
    Rasterizer& r = Scratch();
    // The pen moves by whole multiples of 4 logical pixels, which are whole device pixels at a
    // quarter scale, so the glyph lands on the same sub-pixel position as in the text.
    const int pad = quarterScale + 1;
    if (!r.prepare(std::max(estimate.width(), estimate.height()) + 4 * pad, quarterScale))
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

    int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
    bool edge = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const quint32* line = r.row(y);
        for (int x = area.left(); x <= area.right(); ++x)
            if (line[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                edge = edge || x == area.left() || x == area.right() || y == area.top() || y == area.bottom();
            }
    }
    *out = CoverageMask();
    if (right >= left) {
        out->reset(QRect(QPoint(left, top), QPoint(right, bottom)).translated(-whole));
        for (int y = top; y <= bottom; ++y) {
            const quint32* line = r.row(y);
            quint8* cov = out->row(y - top);
            for (int x = left; x <= right; ++x)
                *cov++ = quint8(line[x] >> 24);
        }
    }
    // Qt may draw beyond what the glyph's bounds promise (a margin it leaves): clear all it could
    // have touched.
    for (int y = std::max(0, area.top() - pad); y <= area.bottom() + pad; ++y)
        std::memset(r.row(y) + std::max(0, area.left() - pad), 0, std::size_t(area.width() + 2 * pad) * 4);
    return !edge;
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
    const std::size_t cost = mask.coverage.size() + kGlyphOverhead;
    return cache.insert(key, std::move(mask), cost);
}

std::uint64_t GlyphGeneration()
{
    return Glyphs().generation();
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
