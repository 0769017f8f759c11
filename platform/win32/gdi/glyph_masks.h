#pragma once

// A laid-out line blended into a DC's pixels from cached coverage, without Qt's per-glyph work:
// one mask per glyph, both for glyphs Qt draws from its glyph cache and for the larger ones it
// fills as paths (where no two of a run share a pixel), and underlines and strike-outs as Qt's
// drawText draws them. The blend is Qt's own formula for glyphs, so the pixels are those Qt would
// draw; a face whose masks do not give Qt's pixels on a test background is left to Qt. A line
// drawn again and again onto a memory bitmap's pending colour copies the pixels it blended there
// before (kept within a bound of bytes, least recently used first).

#include "pending_fill.h"
#include "text_layout.h"
#include "win32/types.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>

namespace win32::gdi {

// Blends `layout` with its pen origin at `origin` (logical pixels of `target`) in `color`, within
// `visible` (device pixels of `target`); `pending` (when not nullptr) prepares each box blended;
// `translated`: Qt's painter on `target` is translated (by the DC's origin). False when Qt must
// draw it; nothing was drawn then.
bool BlendLayout(QImage& target, PendingFill* pending, const TextLayout& layout, const QPointF& origin,
                 const QRect& visible, COLORREF color, bool translated);

// Leaves a layout's masks as those of a layout never blended, for a layout that is shaped again
// into the same storage: they are made afresh at its next blend.
void ForgetMasks(LayoutMasks& masks);

// The layout drawn by Qt in white onto transparency with its pen origin at `origin` (logical
// pixels of an image of `size` device pixels at `scale`), decorations drawn as drawText draws
// them. Its alpha is the coverage Qt blends with.
const QImage& DrawLayoutWhite(const TextLayout& layout, const QPointF& origin, const QSize& size,
                              qreal scale);

// Draws a decorated layout as drawText draws the same text. (drawGlyphRun misplaces decorations on
// a scaled painter: it scales their position and length twice.)
void DrawDecoratedLayout(QPainter& painter, const TextLayout& layout, const QPointF& origin);

} // namespace win32::gdi
