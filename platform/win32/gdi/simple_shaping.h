#pragma once

// Shaping without Qt's text layout for the texts that need none: Latin-1 characters and the
// others of the ANSI code page (quotes, dashes, the euro sign) that one face maps to glyphs one for
// one, each advancing by its own width. A face is first checked to shape
// such texts exactly as Qt's layout does (every pair of such characters, and each character's
// advance at each size); texts of other faces, other characters or with a mnemonic go to the
// layout. The layout costs microseconds per run; this costs a table look-up per character.

#include "text_layout.h"

#include <QFont>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <vector>

namespace win32::gdi {

struct SimpleLine
{
    const QRawFont* face = nullptr; // of every glyph, valid until the next call
    qreal ascent = 0;
    qreal height = 0;
    qreal advance = 0;
    bool exact = true; // every pen position is a whole 64th of a pixel
};

// `text` shaped in `font` (identified by `serial`, unique per font) as Qt's layout would: `glyphs`
// becomes its glyphs in order with their pen positions, the baseline at y = ascent. False when
// the layout must do it; `glyphs` is then left in no particular state.
bool ShapeSimply(std::uint64_t serial, const QFont& font, const QString& text, SimpleLine* out,
                 std::vector<TextLayout::Placed>* glyphs);

} // namespace win32::gdi
