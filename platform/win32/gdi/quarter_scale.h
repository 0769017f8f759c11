#pragma once

// The scales glyph masks are made at, and positions on them. Qt places glyphs in 64ths of a
// logical pixel; at a multiple of 1/4 such a position is an exact 256th of a device pixel.

#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace win32::gdi {

// A scale that is a multiple of 1/4 (1, 1.25, 1.5, 2...), as 4 x scale; 0 for any other, whose
// glyphs are left to Qt.
inline int QuarterScale(qreal scale)
{
    const qreal q = scale * 4;
    const int rounded = int(std::lround(q));
    return rounded >= 1 && rounded < 256 && std::abs(q - rounded) < 1e-9 ? rounded : 0;
}

// A position in 64ths of a logical pixel at a quarter scale, in 256ths of a device pixel.
inline std::int64_t DeviceFraction(std::int64_t pos64, int quarterScale)
{
    return pos64 * quarterScale;
}
inline int WholePixel(std::int64_t device256)
{
    return int(device256 >> 8);
}

} // namespace win32::gdi
