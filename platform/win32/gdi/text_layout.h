#pragma once

// Shaped text, cached by resolved font and bytes, so that measuring a run and drawing it shape it
// once. The same layout serves GetTextExtentPoint32A and DrawTextA, so what is measured is what is
// drawn.

#include "font_cache.h"

#include <QGlyphRun>
#include <QList>
#include <QRect>

#include <memory>
#include <vector>

namespace win32::gdi {

struct TextLayout
{
    QList<QGlyphRun> runs; // positioned with the baseline at y = ascent
    qreal ascent = 0;      // the baseline of the shaped line
    int width = 0;         // advance width, rounded as QFontMetrics rounds
    QRectF ink;            // where the glyphs may put pixels, in the runs' coordinates
    qreal em = 0;          // the font's pixel size, a bound on how far a glyph reaches
    bool empty = true;

    // Each glyph's coverage as Qt rasterises it, at a whole-pixel offset from the ink box, so
    // that the line can be blended again without Qt's per-glyph work. Made on first use.
    struct GlyphMask
    {
        QRect box; // relative to the ink box's top left
        std::vector<quint8> coverage;
    };
    mutable std::vector<GlyphMask> masks;
    mutable int masksState = -1; // -1 not made yet, 0 cannot be made, 1 made
    bool decorated = false;      // underline, overline or strike-out
};

// The glyph runs of `layout` with the glyphs left out that cannot reach the band [left, right)
// (layout coordinates), so that a clipped line does not pay for glyphs nobody sees.
QList<QGlyphRun> RunsWithin(const TextLayout& layout, qreal left, qreal right);

enum class Prefix : std::uint8_t
{
    Literal,  // '&' is a character
    Mnemonic, // "&&" is '&', "&x" is x underlined
};

// The layout of `length` bytes in `font`. Never null.
std::shared_ptr<const TextLayout> LayoutText(const ResolvedFont& font, const char* bytes, int length,
                                             Prefix prefix);

// The same text shortened from its end with an ellipsis so that it is at most `maxWidth` wide;
// an empty layout when not even the ellipsis fits. Never null.
std::shared_ptr<const TextLayout> ElidedLayout(const ResolvedFont& font, const char* bytes, int length,
                                               Prefix prefix, int maxWidth);

} // namespace win32::gdi
