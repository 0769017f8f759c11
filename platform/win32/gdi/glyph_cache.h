#pragma once

// Coverage masks of single glyphs as Qt rasterises them, kept per face, glyph, scale and
// sub-pixel position, so that a text in a face already seen is blended without Qt's per-glyph
// work and a new text pays only for the glyphs it adds. Each mask is made within the glyph's own
// box. Bounded: the least recently used glyphs go first, and every drop advances
// GlyphGeneration().

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win32::gdi {

struct CoverageMask
{
    QRect box; // device pixels, relative to the whole-pixel position it was made for
    // Row by row, each `stride` bytes: the width rounded up to 8 and the rest 0, so that a row
    // blends in whole vectors. Empty for a blank.
    int stride = 0;
    std::vector<quint8> coverage;
    // Of a glyph Qt fills as a path: every pixel its outline can touch, relative as `box` is.
    QRect reach;

    // Makes it transparent over `area`.
    void reset(const QRect& area)
    {
        box = area;
        stride = (area.width() + 7) & ~7;
        coverage.assign(std::size_t(stride) * std::size_t(area.height()), 0);
    }
    quint8* row(int y) { return coverage.data() + std::size_t(y) * std::size_t(stride); }
    const quint8* row(int y) const { return coverage.data() + std::size_t(y) * std::size_t(stride); }
};

// A number that stands for `font` in the glyph cache, never reused for another face; -1 when
// there is none (the caller then leaves the text to Qt). The cache keeps a bounded number of
// faces, the most recently asked for; glyphs of a face it has dropped are not made again.
int FaceId(const QRawFont& font);
// How many faces the cache holds.
std::size_t CachedFaceCount();

// Scales the glyph cache works at: a multiple of 1/4 (1, 1.25, 1.5, 2...), as 4 x scale; 0 for
// any other, whose glyphs are left to Qt.
int QuarterScale(qreal scale);

// A position in 64ths of a logical pixel (Qt's fixed point) at a quarter scale, in 256ths of a
// device pixel; exact, since positions and scales are such fractions.
inline std::int64_t DeviceFraction(std::int64_t pos64, int quarterScale)
{
    return pos64 * quarterScale;
}
inline int WholePixel(std::int64_t device256)
{
    return int(device256 >> 8);
}

// The mask of `glyph` of `face` drawn with its pen at `x64, y64` (64ths of a logical pixel) at
// the quarter scale; made on first use. nullptr when it cannot be made (too large, or its face
// dropped). Its box is relative to the whole device pixel of the position. Valid until GlyphGeneration() changes.
const CoverageMask* GlyphMask(int face, quint32 glyph, int quarterScale, std::int64_t x64, std::int64_t y64);
std::uint64_t GlyphGeneration();

// Whether Qt fills the glyphs of `face` at the quarter scale as one path per run instead of taking
// them from its glyph cache (pixel size x scale above 64).
bool FilledAsPath(int face, int quarterScale);

// The mask of such a glyph, as Qt fills it where no other glyph of its run shares a pixel of its
// `reach`. Qt builds the outline in logical coordinates, with the pen there, and its rounding
// follows the binary magnitude of each coordinate: a mask serves any position of the same
// sub-pixel fraction along an axis on which the glyph stays within one power of two, and only
// its own whole pixel along the other. Qt's painter must not be translated. Made on first use. A
// glyph wholly outside `within` (device pixels of the DC) is one the DC cannot show: its mask is
// empty.
const CoverageMask* PathGlyphMask(int face, quint32 glyph, int quarterScale, std::int64_t x64, std::int64_t y64,
                                  const QSize& within);

// A glyph with its pen position in 64ths of a logical pixel.
struct PlacedGlyph
{
    quint32 glyph;
    std::int64_t x64, y64;
};

// The mask of glyphs of one run of `face` that Qt fills as paths and whose outlines reach common
// pixels: Qt covers those as the union of the outlines, so they are drawn together, and the mask
// serves where their first glyph's would (see PathGlyphMask). Relative to the whole device pixel
// of the first glyph's position; its `reach` is that of them all. Made on first use.
const CoverageMask* PathGroupMask(int face, int quarterScale, const std::vector<PlacedGlyph>& group);

// Draws glyph runs with Qt in white onto a transparent scratch image of `size` device pixels at
// `scale`, with `at` (logical) as the pen position, and hands back the image: its alpha is the
// coverage Qt blends with. The image is reused by the next call.
const QImage& DrawWhite(const QList<QGlyphRun>& runs, const QPointF& at, const QSize& size, qreal scale);
// The same scratch, transparent, for drawing of the caller's.
QImage& ClearedScratch(const QSize& size, qreal scale);

} // namespace win32::gdi
