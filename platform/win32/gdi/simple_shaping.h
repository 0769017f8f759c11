#pragma once

// Shaping without Qt's text layout for the texts that need none: characters that one face maps to
// glyphs one for one, each advancing by its own width. They are Latin-1 and the others of the ANSI
// code page (quotes, dashes, the euro sign), and the letters, digits, punctuation and symbols of
// the Latin Extended blocks, Greek, Cyrillic and general punctuation. A face is first checked to
// shape such texts exactly as Qt's layout does (each pair of characters that texts bring, and each
// character's advance at each size); texts with a character the face lacks, any other character
// (combining marks, right-to-left and complex scripts, spaces and format characters of their own)
// or a mnemonic go to the layout. The layout costs microseconds per run; this costs a table
// look-up per character.

#include "bounded_memo.h"
#include "text_layout.h"

#include <QFont>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <memory>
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

class FaceTable;
class FacePairs;    // simple_shaping.cpp
struct FontShaping; // simple_shaping.cpp

// Room for the pair tables of all faces together, counted in tiles of 64 x 64 pairs (1 KB each).
// When a text needs more than is left, it goes to the layout and the next text starts the tables
// over.
struct PairRoom
{
    std::size_t used = 0;
    std::size_t max = 0;
    bool spent = false; // a text found no room
};

// What is known of faces and fonts for shaping simply: per face, which pairs of characters shape
// one for one; per font, each character's glyph and advance once checked against the layout.
class SimpleShaper
{
public:
    // `maxPairTiles`: the pair tables' room, in tiles of 1 KB.
    SimpleShaper(FaceTable& faces, std::size_t maxFaces, std::size_t maxFonts, std::size_t maxPairTiles);
    ~SimpleShaper();

    // `text` shaped in `font` (identified by `serial`, unique per font) as Qt's layout would:
    // `glyphs` becomes its glyphs in order with their pen positions, the baseline at y = ascent.
    // False when the layout must do it; `glyphs` is then left in no particular state.
    bool shape(std::uint64_t serial, const QFont& font, const QString& text, SimpleLine* out,
               std::vector<TextLayout::Placed>* glyphs);

    void setBounds(std::size_t maxFaces, std::size_t maxFonts, std::size_t maxPairTiles);
    void clear();

    // The pair tables' tiles held now, for tests of the bound.
    std::size_t pairTiles() const { return m_room.used; }

private:
    FontShaping* shapingOf(std::uint64_t serial, const QFont& font);
    std::shared_ptr<FacePairs> pairsOf(const QRawFont& raw);

    FaceTable& m_faces;
    // Counted down by every face's pairs as they go: made before them, so that it outlives them.
    PairRoom m_room;
    // By family and style. Each one holds a tile for each pair of blocks of 64 characters its
    // texts brought, within the room above.
    BoundedMemo<QString, std::shared_ptr<FacePairs>> m_pairs;
    // By the font's key without decorations, and by the serials that name those. Each record's raw
    // font keeps Qt's engine for its face and size alive: the records go all together, with the
    // serials that name them, so that Qt can let the engines go.
    BoundedMemo<QString, std::shared_ptr<FontShaping>> m_byFont;
    BoundedMemo<std::uint64_t, std::shared_ptr<FontShaping>> m_bySerial;
    // Runs of one font often come in a row.
    std::uint64_t m_lastSerial = 0;
    std::shared_ptr<FontShaping> m_last;
    // Each character's index, kept between runs (but not the room of a very long text).
    std::vector<int> m_index;
};

} // namespace win32::gdi
