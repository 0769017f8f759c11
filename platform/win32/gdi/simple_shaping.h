#pragma once

// Shaping without Qt's text layout for the texts that need none: Latin-1 characters and the
// others of the ANSI code page (quotes, dashes, the euro sign) that one face maps to glyphs one for
// one, each advancing by its own width. A face is first checked to shape
// such texts exactly as Qt's layout does (every pair of such characters, and each character's
// advance at each size); texts of other faces, other characters or with a mnemonic go to the
// layout. The layout costs microseconds per run; this costs a table look-up per character.

#include <QFont>
#include <QGlyphRun>
#include <QString>

#include <cstdint>

namespace win32::gdi {

struct SimpleLine
{
    QGlyphRun run; // the glyphs with the baseline at y = ascent, flags from the font
    qreal ascent = 0;
    qreal height = 0;
    qreal advance = 0;
};

// `text` shaped in `font` (identified by `serial`, unique per font) as Qt's layout would; false
// when the layout must do it.
bool ShapeSimply(std::uint64_t serial, const QFont& font, const QString& text, SimpleLine* out);

} // namespace win32::gdi
