#pragma once

// Underlines, strike-outs and overlines of a laid-out line as one coverage mask which, blended
// after the glyphs' masks, gives the pixels Qt's drawText gives. They are found by drawing the
// line with and without them at the DC's very pixels, which costs two of Qt's drawings: Qt rounds
// their ends and edges in its painter's coordinates, so a mask made anywhere else, or predicted
// from another line's, is a level off here and there.

#include "coverage_mask.h"
#include "text_layout.h"

#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace win32::gdi {

// Where a line is drawn to find what its masks must hold.
struct LineScratch
{
    QRect box;      // device pixels from the origin's whole pixel
    QPoint offset;  // where box.topLeft() is in the scratch
    QPointF origin; // the pen origin in the scratch, logical
    QSize size;
    bool cut = false; // the box was cut to the DC's pixels
};

// The runs with their decorations taken off.
QList<QGlyphRun> Undecorated(const QList<QGlyphRun>& runs);

// Makes the decorations of `layout`, with its pen origin at `ox64` (64ths of a logical pixel) at
// the quarter scale, drawn into `scratch`, relative to the origin's whole pixel. False when the
// drawn pixels do not follow from horizontal bands of one coverage a row (a mask of their own
// could not give Qt's pixels).
bool FindDecorations(const TextLayout& layout, const LineScratch& scratch, std::int64_t ox64, int qs,
                     CoverageMask* out);

} // namespace win32::gdi
