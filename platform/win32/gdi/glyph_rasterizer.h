#pragma once

// Glyphs drawn by Qt onto scratch images and read back as coverage masks: one glyph alone at its
// sub-pixel position, or glyphs Qt fills as paths at the very device pixels they have in a DC
// (Qt's rounding of an outline follows the magnitude of its coordinates). Its scratch images are
// kept for the next call.

#include "coverage_mask.h"

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

namespace win32::gdi {

class GlyphRasterizer
{
public:
    // Draws `glyph` alone with its pen at `x64, y64` (64ths of a logical pixel) at the quarter
    // scale and keeps the pixels it covered in `out`, relative to the whole device pixel of the
    // pen. `estimate` is where they should lie; false when some reach its edge.
    bool rasterize(const QRawFont& font, quint32 glyph, int quarterScale, std::int64_t x64, std::int64_t y64,
                   const QRect& estimate, CoverageMask* out);
    // Draws glyphs Qt fills as paths where they lie in a DC, and keeps the pixels they covered
    // within `estimate` (relative to the whole device pixel of the first pen). Pixels left of or
    // above the DC's are none a DC shows. False when they cannot be drawn so, or reach the edge.
    bool rasterizeInPlace(const QRawFont& font, const std::vector<PlacedGlyph>& glyphs, int quarterScale,
                          const QRect& estimate, CoverageMask* out);

    // Scratch images of at most this many pixels are kept between calls.
    static constexpr qint64 kMaxPathScratchPixels = 1024 * 1024;

    // One scratch image that glyphs are drawn into one at a time, its painter kept open: each
    // glyph is read back and its box cleared again, so the image is transparent between glyphs.
    class Scratch
    {
    public:
        // The scratch at `quarterScale`, at least `size` device pixels.
        bool prepare(const QSize& size, int quarterScale);
        QPainter& painter() { return *m_painter; }
        quint32* row(int y) { return reinterpret_cast<quint32*>(m_bits + std::size_t(y) * m_image.bytesPerLine()); }

    private:
        QImage m_image;
        uchar* m_bits = nullptr;
        int m_quarterScale = 0;
        std::unique_ptr<QPainter> m_painter;
    };

private:
    Scratch m_glyph, m_inPlace;
};

} // namespace win32::gdi
