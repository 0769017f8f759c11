#include "simple_shaping.h"

#include "face_table.h"
#include "verdict.h"

#include "win32/text.h"

#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace win32::gdi {

namespace {

// The control characters but the few the layout acts on (tab, line and page breaks): the layout
// shows them as the face's missing-glyph box, and random bytes bring them.
bool IsControl(char16_t c)
{
    return (c >= 0x01 && c < 0x20 && c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r') || c == 0x7F ||
           (c >= 0x80 && c <= 0x9F);
}

// Whether `c`, of the blocks taken past Latin-1, is a character of its own that Qt's layout gives
// the face's glyph for it unless the face lacks one: a letter, digit, punctuation or symbol,
// written left to right or neutral. Not a mark (composed with its base or placed over it), a space
// or format character (replaced, hidden, or a place to break or turn), nor a code point without a
// character. The fraction slash is left out too: the layout shapes the digits around it, however
// many, as a fraction when the face can.
bool StandsAlone(char16_t c)
{
    switch (QChar::category(char32_t(c))) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        break;
    default:
        return false;
    }
    if (c == 0x2044)
        return false;
    switch (QChar::direction(char32_t(c))) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
        return true;
    default:
        return false;
    }
}

// The blocks past Latin-1 whose characters that stand alone are shaped here.
struct Block
{
    char16_t first, last;
};

constexpr Block kBlocks[] = {
    {0x0100, 0x024F}, // Latin Extended-A and -B
    {0x0370, 0x03FF}, // Greek
    {0x0400, 0x052F}, // Cyrillic and its supplement
    {0x1E00, 0x1EFF}, // Latin Extended Additional: Vietnamese's letters with their tones
    {0x2010, 0x205E}, // general punctuation, from the hyphen on
};

// The characters shaped here, each with its index among them: printable ASCII, Latin-1 but the
// soft hyphen (which the layout hides), the blocks above, and the characters above U+00FF that the
// ANSI code page's bytes stand for (the euro sign, the trade mark), which texts and entities bring
// as often as Latin-1. Also the control characters of IsControl(). Characters of one script have
// indexes near each other, so that the pairs of a text fall in few tiles of a face's table.
class SimpleCharacters
{
public:
    SimpleCharacters() : m_table(kEnd, 0)
    {
        for (char16_t c = 0x20; c <= 0x7E; ++c)
            add(c);
        for (char16_t c = 0xA0; c <= 0xFF; ++c)
            if (c != 0xAD)
                add(c);
        for (const Block& block : kBlocks)
            for (char16_t c = block.first; c <= block.last; ++c)
                if (StandsAlone(c))
                    add(c);
        for (int byte = 0x80; byte <= 0x9F; ++byte) {
            const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(byte));
            if (c > 0xFF && c < kEnd)
                add(char16_t(c));
        }
        for (char16_t c = 0; c < 0xA0; ++c)
            if (IsControl(c))
                add(c);
    }

    // -1 for a character that is not one of them.
    int indexOf(char16_t c) const { return c < kEnd ? int(m_table[c]) - 1 : -1; }

    int count() const { return m_count; }

private:
    // Past the trade mark sign, the last character of the code page.
    static constexpr char16_t kEnd = 0x2123;

    void add(char16_t c)
    {
        if (m_table[c] == 0)
            m_table[c] = std::uint16_t(++m_count);
    }

    std::vector<std::uint16_t> m_table; // by character, its index + 1; 0 for none
    int m_count = 0;
};

const SimpleCharacters& Simple()
{
    static const SimpleCharacters* set = new SimpleCharacters;
    return *set;
}

int IndexOf(char16_t c)
{
    return Simple().indexOf(c);
}

// The line as Qt's layout shapes it: its glyphs in order, with their positions.
struct Shaped
{
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal ascent = 0, height = 0, advance = 0;
    bool oneFace = true;
};

Shaped ShapeWithLayout(const QFont& font, const QString& text)
{
    Shaped out;
    QTextLayout layout(text, font);
    const QTextLine line = LayOutOneLine(layout);
    if (!line.isValid())
        return out;
    const QList<QGlyphRun> runs = line.glyphRuns();
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (i == 0)
            out.font = runs[i].rawFont();
        out.oneFace = out.oneFace && runs[i].rawFont() == out.font;
        out.glyphs += runs[i].glyphIndexes();
        out.positions += runs[i].positions();
    }
    out.ascent = line.ascent();
    out.height = line.height();
    out.advance = line.horizontalAdvance();
    return out;
}

// Whether the cmap and the advances give what the layout gives for `text`.
bool SameAsLayout(const QRawFont& raw, const QFont& font, const QString& text, const Shaped& shaped)
{
    if (!shaped.oneFace || !(shaped.font == raw))
        return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs != shaped.glyphs)
        return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    qreal x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if ((glyphs[i] == 0 && !IsControl(text[i].unicode())) ||
            shaped.positions[i] != QPointF(x, shaped.ascent))
            return false;
        x += advances[i].x();
    }
    (void)font;
    return x == shaped.advance;
}

// Tables of characters and of pairs come in tiles of this many characters (a side), made as texts
// bring their characters: a script's letters fill a few.
constexpr int kTile = 64;

int TilesPerSide()
{
    return (Simple().count() + kTile - 1) / kTile;
}

} // namespace

// What is known of a face (by family and style): which pairs of simple characters its layout
// shapes to the cmap's glyphs at their own advances. Pairs are checked as texts bring them, a
// handful of layouts in all: a text has few pairs, and texts share most of theirs.
class FacePairs
{
public:
    explicit FacePairs(PairRoom& room)
        : m_room(room), m_tiles(std::size_t(TilesPerSide()) * std::size_t(TilesPerSide()))
    {
    }
    ~FacePairs() { m_room.used -= m_held; }
    FacePairs(const FacePairs&) = delete;
    FacePairs& operator=(const FacePairs&) = delete;

    // False when some pair of the text is not shaped one for one, or when the room left for
    // tables does not hold the tiles its pairs need; `index` holds each character's IndexOf().
    bool check(const QRawFont& raw, const QFont& font, const QString& text, const int* index)
    {
        std::vector<qsizetype> asked; // the second character of each pair, once a pair
        std::size_t missing = 0;      // tiles to make for them
        for (qsizetype i = 1; i < text.size(); ++i) {
            const int a = index[i - 1], b = index[i];
            const Tile* tile = m_tiles[tileOf(a, b)].get();
            const State state = tile ? stateOf(*tile, a, b) : State::Unknown;
            if (state == State::Differs)
                return false;
            if (state != State::Unknown)
                continue;
            const bool seen = std::any_of(asked.begin(), asked.end(), [&](qsizetype k) {
                return index[k - 1] == a && index[k] == b;
            });
            if (seen)
                continue;
            if (!tile && std::none_of(asked.begin(), asked.end(), [&](qsizetype k) {
                    return tileOf(index[k - 1], index[k]) == tileOf(a, b);
                }))
                ++missing;
            asked.push_back(i);
        }
        if (asked.empty())
            return true;
        if (missing > m_room.max - std::min(m_room.max, m_room.used)) {
            // The tables start over at the next text, unless this one alone needs more.
            m_room.spent = missing <= m_room.max;
            return false;
        }
        for (qsizetype k : asked) {
            std::unique_ptr<Tile>& tile = m_tiles[tileOf(index[k - 1], index[k])];
            if (!tile) {
                tile = std::make_unique<Tile>();
                ++m_held;
                ++m_room.used;
            }
        }
        return settle(raw, font, text, index, asked, 0, asked.size());
    }

private:
    using State = Verdict;
    // Two bits a pair, four pairs a byte.
    using Tile = std::array<std::uint8_t, kTile * kTile / 4>;

    static std::size_t tileOf(int a, int b)
    {
        return std::size_t(a / kTile) * std::size_t(TilesPerSide()) + std::size_t(b / kTile);
    }
    static int bitOf(int a, int b) { return (a % kTile * kTile + b % kTile) * 2; }
    static State stateOf(const Tile& tile, int a, int b)
    {
        const int bit = bitOf(a, b);
        return State((tile[std::size_t(bit / 8)] >> (bit % 8)) & 3);
    }
    void setState(int a, int b, State state)
    {
        const int bit = bitOf(a, b);
        std::uint8_t& byte = (*m_tiles[tileOf(a, b)])[std::size_t(bit / 8)];
        byte = std::uint8_t((byte & ~(3 << (bit % 8))) | (int(state) << (bit % 8)));
    }

    // Shapes the pairs asked[first, last) in one line, each followed by a space. When they differ
    // from the cmap's glyphs, each half is shaped again, so that a pair that differs does not
    // condemn the pairs that came with it (n pairs cost at most 2n - 1 layouts, once); a
    // difference that no pair alone shows condemns them all.
    bool settle(const QRawFont& raw, const QFont& font, const QString& text, const int* index,
                const std::vector<qsizetype>& asked, std::size_t first, std::size_t last)
    {
        QString probe;
        probe.reserve(qsizetype(3 * (last - first)));
        for (std::size_t k = first; k < last; ++k) {
            probe.append(text[asked[k] - 1]);
            probe.append(text[asked[k]]);
            probe.append(u' ');
        }
        bool same = SameAsLayout(raw, font, probe, ShapeWithLayout(font, probe));
        if (!same && last - first > 1) {
            const std::size_t middle = first + (last - first) / 2;
            const bool left = settle(raw, font, text, index, asked, first, middle);
            const bool right = settle(raw, font, text, index, asked, middle, last);
            if (left && right)
                same = false;
            else
                return false;
        }
        for (std::size_t k = first; k < last; ++k)
            setState(index[asked[k] - 1], index[asked[k]], same ? State::Same : State::Differs);
        return same;
    }

    PairRoom& m_room;
    std::size_t m_held = 0; // tiles
    std::vector<std::unique_ptr<Tile>> m_tiles; // by pair of tiles of characters; nullptr for none
};

std::shared_ptr<FacePairs> SimpleShaper::pairsOf(const QRawFont& raw)
{
    std::shared_ptr<FacePairs>& pairs = m_pairs[raw.familyName() + u'\n' + raw.styleName()];
    if (!pairs)
        pairs = std::make_shared<FacePairs>(m_room);
    return pairs;
}

// What is known of a font at its size: its characters' advances are checked against the layout
// as texts bring them, so that a new size costs the glyphs it shows, not all of them. A character
// found to shape as the layout shapes it keeps its glyph and advance, so that shaping it again is
// a look-up.
struct FontShaping
{
    QRawFont raw;
    std::shared_ptr<FacePairs> pairs; // of its face, taken on first use
    bool measured = false;            // ascent and height known
    qreal ascent = 0, height = 0;
    using State = Verdict;
    // A character's advance is kept in 64ths of a pixel, as Qt's layout adds advances; one that
    // is no such fraction is left to the layout.
    struct Char
    {
        State state = State::Unknown;
        quint32 glyph = 0;
        std::int32_t advance64 = 0;
    };
    using CharTile = std::array<Char, kTile>;
    std::vector<std::unique_ptr<CharTile>> chars = std::vector<std::unique_ptr<CharTile>>(std::size_t(TilesPerSide()));

    // The character of `index`; nullptr while none of its tile is known.
    const Char* find(int index) const
    {
        const std::unique_ptr<CharTile>& tile = chars[std::size_t(index / kTile)];
        return tile ? &(*tile)[std::size_t(index % kTile)] : nullptr;
    }
    Char& at(int index)
    {
        std::unique_ptr<CharTile>& tile = chars[std::size_t(index / kTile)];
        if (!tile)
            tile = std::make_unique<CharTile>();
        return (*tile)[std::size_t(index % kTile)];
    }

    // False when some character of `text` does not advance as the layout advances it; `index`
    // holds each character's IndexOf().
    bool check(const QFont& font, const QString& text, const int* index)
    {
        QString asked;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const Char* ch = find(index[i]);
            const State state = ch ? ch->state : State::Unknown;
            if (state == State::Differs)
                return false;
            if (state == State::Unknown && !asked.contains(text[i]))
                asked.append(text[i]);
        }
        return asked.isEmpty() ? measured : settle(font, asked);
    }

private:
    // Shapes the characters `asked` in one line, each followed by a space (so that no two of them
    // meet, which their pairs' check is for), and keeps what is found of each. When they differ,
    // each half is shaped again, so that one character does not condemn those that came with it;
    // a difference that no character alone shows condemns them all.
    bool settle(const QFont& font, QStringView asked)
    {
        QString probe;
        probe.reserve(2 * asked.size() + 1);
        for (QChar c : asked) {
            probe.append(c);
            probe.append(u' ');
        }
        // Trailing spaces count in the advance too.
        probe.append(u' ');
        const Shaped shaped = ShapeWithLayout(font, probe);
        bool same = SameAsLayout(raw, font, probe, shaped) &&
                    (!measured || (shaped.ascent == ascent && shaped.height == height));
        const QList<quint32> glyphs = raw.glyphIndexesForString(probe);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        for (qsizetype i = 0; same && i < probe.size(); ++i) {
            const qreal advance = i < advances.size() ? advances[i].x() * 64 : 0.5;
            same = advance == std::floor(advance) && std::abs(advance) < qreal(1 << 30);
        }
        if (!same && asked.size() > 1) {
            const bool left = settle(font, asked.first(asked.size() / 2));
            const bool right = settle(font, asked.sliced(asked.size() / 2));
            if (!left || !right)
                return false;
        }
        if (same && !measured) {
            ascent = shaped.ascent;
            height = shaped.height;
            measured = true;
        }
        // Found the same, the spaces are known too; found to differ, only the characters asked.
        for (qsizetype i = 0; i < probe.size(); ++i) {
            if (!same && !asked.contains(probe[i]))
                continue;
            Char& ch = at(IndexOf(probe[i].unicode()));
            ch.state = same ? State::Same : State::Differs;
            if (same) {
                ch.glyph = glyphs[i];
                ch.advance64 = std::int32_t(advances[i].x() * 64);
            }
        }
        return same;
    }
};

SimpleShaper::SimpleShaper(FaceTable& faces, std::size_t maxFaces, std::size_t maxFonts, std::size_t maxPairTiles)
    : m_faces(faces), m_pairs(maxFaces), m_byFont(maxFonts), m_bySerial(8 * maxFonts)
{
    m_room.max = maxPairTiles;
}

SimpleShaper::~SimpleShaper() = default;

void SimpleShaper::setBounds(std::size_t maxFaces, std::size_t maxFonts, std::size_t maxPairTiles)
{
    clear();
    m_room.max = maxPairTiles;
    m_pairs.setMaxEntries(maxFaces);
    m_byFont.setMaxEntries(maxFonts);
    m_bySerial.setMaxEntries(8 * maxFonts);
}

void SimpleShaper::clear()
{
    m_pairs.clear();
    m_byFont.clear();
    m_bySerial.clear();
    m_last.reset();
    m_lastSerial = 0;
    m_room.spent = false;
}

// Fonts that differ only in their decorations shape alike, so they share one record, whichever
// resolved font (serial) they come from: a font made again after the font cache dropped it, or
// the same face underlined, knows at once what was checked before.
FontShaping* SimpleShaper::shapingOf(std::uint64_t serial, const QFont& font)
{
    if (m_last && m_lastSerial == serial)
        return m_last.get();
    std::shared_ptr<FontShaping>* bySerial = m_bySerial.find(serial);
    if (!bySerial) {
        QFont plain = font;
        plain.setUnderline(false);
        plain.setStrikeOut(false);
        plain.setOverline(false);
        const QString key = plain.key() + u'/' + QString::number(int(font.kerning())) + u'/' +
                            QString::number(int(font.hintingPreference()));
        std::shared_ptr<FontShaping>* shared = m_byFont.find(key);
        if (!shared) {
            if (m_byFont.full()) {
                m_byFont.clear();
                m_bySerial.clear();
            }
            auto f = std::make_shared<FontShaping>();
            f->raw = QRawFont::fromFont(font);
            shared = &(m_byFont[key] = std::move(f));
        }
        const std::shared_ptr<FontShaping> found = *shared;
        bySerial = &(m_bySerial[serial] = found);
    }
    if (!(*bySerial)->raw.isValid())
        return nullptr;
    m_lastSerial = serial;
    m_last = *bySerial;
    return m_last.get();
}

bool SimpleShaper::shape(std::uint64_t serial, const QFont& font, const QString& text, SimpleLine* out,
                         std::vector<TextLayout::Placed>* glyphs)
{
    if (m_room.spent)
        clear();
    std::vector<int> own;
    std::vector<int>& index = text.size() <= 1024 ? m_index : own;
    index.resize(std::size_t(text.size()));
    const SimpleCharacters& simple = Simple();
    for (qsizetype i = 0; i < text.size(); ++i)
        if ((index[std::size_t(i)] = simple.indexOf(text[i].unicode())) < 0)
            return false;
    FontShaping* shaping = shapingOf(serial, font);
    if (!shaping || !shaping->check(font, text, index.data()))
        return false;
    if (!shaping->pairs)
        shaping->pairs = pairsOf(shaping->raw);
    if (!shaping->pairs->check(shaping->raw, font, text, index.data()))
        return false;
    const FontShaping& f = *shaping;
    const int face = m_faces.idOf(f.raw);
    const qreal y = f.ascent * 64;
    const std::int64_t y64 = std::llround(y);
    out->exact = y == qreal(y64);
    glyphs->resize(std::size_t(text.size()));
    std::int64_t x64 = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const FontShaping::Char& ch = *f.find(index[std::size_t(i)]);
        if (ch.glyph == 0 && !IsControl(text[i].unicode()))
            return false;
        (*glyphs)[std::size_t(i)] = {ch.glyph, face, x64, y64};
        x64 += ch.advance64;
    }
    out->face = &f.raw;
    out->ascent = f.ascent;
    out->height = f.height;
    out->advance = qreal(x64) / 64;
    return true;
}

} // namespace win32::gdi
