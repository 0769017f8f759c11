#pragma once

// Shaped text, cached by resolved font and bytes, so that measuring a run and drawing it shape it
// once. The same layout serves GetTextExtentPoint32A and DrawTextA, so what is measured is what is
// drawn.

#include "font_cache.h"

#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QTextLayout>

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace win32::gdi {

struct LayoutMasks; // layout_masks.h

struct TextLayout
{
    // The glyph runs, positioned with the baseline at y = ascent. A layout shaped without Qt's
    // text layout makes its one run on first use: most such layouts are blended from `glyphs`
    // and never need it.
    const QList<QGlyphRun>& runs() const;

    qreal ascent = 0; // the baseline of the shaped line
    int width = 0;    // advance width, rounded as QFontMetrics rounds
    QRectF ink;       // where the glyphs may put pixels, in the runs' coordinates
    qreal em = 0;     // the font's pixel size, a bound on how far a glyph reaches
    bool empty = true;
    bool decorated = false; // underline, overline or strike-out
    // Drawn by Qt's drawText of `text` only: its glyphs are not where drawText puts them
    // (text_layout.cpp).
    bool byDrawText = false;
    // Shaped by Qt's text layout, which costs tens of microseconds to do again.
    bool byQtLayout = false;

    // What drawText needs to draw the same line: the text as given (with a mnemonic, as shaped for
    // Qt's layout), and where its mnemonic underline is (-1: none).
    QString text;
    QFont font;
    int mnemonic = -1;

    // Every glyph of the runs in drawing order, with its face (FaceId, -1 when it has none) and
    // its pen position in 64ths of a pixel (positions of a shaped line are such fractions).
    struct Placed
    {
        quint32 glyph;
        int face;
        std::int64_t x64, y64;
    };
    std::vector<Placed> glyphs;
    bool placedExactly = false; // every position was a 64th of a pixel

    // Of a layout shaped without Qt's layout: the face of all its glyphs. The line's box: its
    // advance and height.
    QRawFont face;
    QRectF line;
    // What runs() hands out: set by Qt's layout, or made from `glyphs`.
    mutable QList<QGlyphRun> qtRuns;

    // The line's masks as last blended, made on first use by BlendLayout.
    mutable std::shared_ptr<LayoutMasks> masks;
};

// Lays the whole of the layout's text out as one line that never wraps; the line is invalid when
// the layout could not make one.
QTextLine LayOutOneLine(QTextLayout& layout);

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
