#pragma once

// Glyph coverage kept with a laid-out line, blended into a DC's pixels without Qt's per-glyph
// work. The blend is Qt's own formula for glyphs, so the pixels are those Qt would draw; a line
// whose masks do not reproduce Qt's pixels on a test background is left to Qt.

#include "text_layout.h"
#include "win32/types.h"

#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

namespace win32::gdi {

// The masks of a line drawn with its ink box at `inkBox` (target pixels), made on first use; null
// when the line must be drawn by Qt: at a fractional position (glyphs land on whole pixels only
// when pen and baseline do), too large to keep, or not drawn by Qt through coverage masks.
const std::vector<TextLayout::GlyphMask>* MasksOf(const TextLayout& layout, const QPointF& origin,
                                                  const QRect& inkBox, COLORREF color);

// Blends the masks in order within `visible` (target pixels), the ink box's top left at `at`.
void BlendMasks(QImage& target, const std::vector<TextLayout::GlyphMask>& masks, const QPoint& at,
                const QRect& visible, COLORREF color);

} // namespace win32::gdi
