#pragma once

// What Qt's own drawing makes of recorded calls: each fill a QPainter::fillRect, each text a
// QPainter::drawText of its characters (the bytes read as the platform reads them) in the font the
// platform picks for its LOGFONT, placed in its rectangle by its format and clipped to it. This is
// the reference Draw's pixels are held to, however Draw gets there.
//
// Texts are single lines (DT_SINGLELINE) without mnemonics (DT_NOPREFIX), as the renderer draws
// them; DT_LEFT, DT_CENTER, DT_RIGHT, DT_TOP, DT_VCENTER, DT_BOTTOM, DT_NOCLIP, DT_END_ELLIPSIS and
// the OPAQUE background mode are drawn as DrawTextA documents them.

#include "tools/qt_drawing/call_recorder.h"

#include <QImage>
#include <QSize>

#include <vector>

namespace qt_drawing {

// Draws `calls` onto `image` (logical coordinates, at the image's device-pixel ratio), in order.
void DrawCalls(QImage& image, const std::vector<Call>& calls);

// `calls` drawn onto a black image of `size` logical pixels at `ratio`, as RGB32.
QImage QtDrawing(const std::vector<Call>& calls, QSize size, qreal ratio);

} // namespace qt_drawing
