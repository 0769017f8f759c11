#pragma once

// Lines that masks cannot serve, drawn by Qt's painter as Qt draws the same text.

#include "text_layout.h"

#include <QPainter>
#include <QPointF>

namespace win32::gdi {

// Draws a decorated layout (or one with line breaks) as drawText draws the same text, a mnemonic
// underlined as Qt's layout underlines a format range. (drawGlyphRun misplaces decorations on a
// scaled painter: it scales their position and length twice.)
void DrawDecoratedLayout(QPainter& painter, const TextLayout& layout, const QPointF& origin);

} // namespace win32::gdi
