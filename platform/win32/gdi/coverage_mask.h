#pragma once

// The coverage of one glyph (or of a line's decorations) at one scale and sub-pixel position, as
// Qt would blend it: what glyph masks are made of, and what a line is blended from.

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

// A glyph with its pen position in 64ths of a logical pixel.
struct PlacedGlyph
{
    quint32 glyph;
    std::int64_t x64, y64;
};

} // namespace win32::gdi
