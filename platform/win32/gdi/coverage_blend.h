#pragma once

// Coverage blended onto premultiplied pixels in an opaque colour, with Qt's own formula for
// glyphs (colour x coverage + pixel x (255 - coverage), each product rounded as Qt's byte
// multiplication rounds it), so that the pixels are those Qt would draw.

#include <QtGlobal>

namespace win32::gdi {

// Blends `n` coverages onto `row`; `color` is 0xFFRRGGBB.
void BlendCoverage(quint32* row, const quint8* coverage, int n, quint32 color);
// The same for `height` rows of `n` coverages: pixel rows lie `stride` bytes apart, coverage rows
// `coverageStride` bytes apart.
void BlendCoverageBox(quint32* pixels, qsizetype stride, const quint8* coverage, qsizetype coverageStride, int n,
                      int height, quint32 color);

} // namespace win32::gdi
