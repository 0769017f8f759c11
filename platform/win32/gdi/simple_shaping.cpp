#include "simple_shaping.h"

#include "face_table.h"
#include "verdict.h"

#include "win32/text.h"

#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace win32::gdi {

namespace {

// The characters shaped here, each with its index among them: printable ASCII, Latin-1 but the
// soft hyphen (which the layout hides), and the characters above U+00FF that the ANSI code page's
// bytes stand for (quotes, dashes, the ellipsis, the euro sign), which texts and entities bring as
// often as Latin-1. Also the control characters but the few the layout acts on (tab, line and
// page breaks): the layout shows them as the face's missing-glyph box, and random bytes bring them.
bool IsControl(char16_t c)
{
    return (c >= 0x01 && c < 0x20 && c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r') || c == 0x7F ||
           (c >= 0x80 && c <= 0x9F);
}

class SimpleCharacters
{
public:
    SimpleCharacters()
    {
        for (int byte = 0x80; byte <= 0x9F; ++byte) {
            const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(byte));
            if (c > 0xFF)
                m_above.push_back(char16_t(c));
        }
        std::sort(m_above.begin(), m_above.end());
    }

    // -1 for a character that is not one of them.
    int indexOf(char16_t c) const
    {
        if (c >= 0x20 && c <= 0x7E)
            return c - 0x20;
        if (c >= 0xA0 && c <= 0xFF)
            return c == 0xAD ? -1 : c - 0xA0 + 0x5F - (c > 0xAD ? 1 : 0);
        if (IsControl(c))
            return kLatin + int(m_above.size()) + (c < 0x20 ? c : c == 0x7F ? 0x20 : c - 0x80 + 0x21);
        if (c < 0x100 || c > m_above.back())
            return -1;
        const auto it = std::lower_bound(m_above.begin(), m_above.end(), c);
        return it != m_above.end() && *it == c ? kLatin + int(it - m_above.begin()) : -1;
    }

    int count() const { return kLatin + int(m_above.size()) + kControls; }

private:
    static constexpr int kLatin = 0x5F + 0x60 - 1;
    static constexpr int kControls = 0x20 + 1 + 0x20; // C0 (a few unused), DEL, C1
    std::vector<char16_t> m_above;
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

} // namespace

// What is known of a face (by family and style): which pairs of simple characters its layout
// shapes to the cmap's glyphs at their own advances. Pairs are checked as texts bring them, a
// handful of layouts in all: a text has few pairs, and texts share most of theirs.
struct FacePairs
{
    // False when some pair of the text is not shaped one for one; `index` holds each character's
    // IndexOf().
    bool check(const QRawFont& raw, const QFont& font, const QString& text, const int* index)
    {
        const int count = Simple().count();
        QString probe;
        std::vector<int> asked;
        for (qsizetype i = 1; i < text.size(); ++i) {
            const int pair = index[i - 1] * count + index[i];
            const State state = stateOf(pair);
            if (state == State::Differs)
                return false;
            if (state == State::Unknown && std::find(asked.begin(), asked.end(), pair) == asked.end()) {
                asked.push_back(pair);
                probe.append(text[i - 1]);
                probe.append(text[i]);
                probe.append(u' ');
            }
        }
        if (asked.empty())
            return true;
        const bool same = SameAsLayout(raw, font, probe, ShapeWithLayout(font, probe));
        for (int pair : asked)
            setState(pair, same ? State::Same : State::Differs);
        return same;
    }

    using State = Verdict;
    // Two bits a pair, four pairs a byte: a face's table is some 19 KB.
    State stateOf(int pair) const { return State((m_state[std::size_t(pair) / 4] >> (pair % 4 * 2)) & 3); }
    void setState(int pair, State state)
    {
        std::uint8_t& byte = m_state[std::size_t(pair) / 4];
        byte = std::uint8_t((byte & ~(3 << (pair % 4 * 2))) | (int(state) << (pair % 4 * 2)));
    }
    std::vector<std::uint8_t> m_state =
        std::vector<std::uint8_t>((std::size_t(Simple().count()) * std::size_t(Simple().count()) + 3) / 4, 0);
};

std::shared_ptr<FacePairs> SimpleShaper::pairsOf(const QRawFont& raw)
{
    std::shared_ptr<FacePairs>& pairs = m_pairs[raw.familyName() + u'\n' + raw.styleName()];
    if (!pairs)
        pairs = std::make_shared<FacePairs>();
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
    std::vector<Char> chars = std::vector<Char>(std::size_t(Simple().count()));

    // False when some character of `text` does not advance as the layout advances it; `index`
    // holds each character's IndexOf().
    bool check(const QFont& font, const QString& text, const int* index)
    {
        QString probe;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const State state = chars[std::size_t(index[i])].state;
            if (state == State::Differs)
                return false;
            if (state == State::Unknown && !probe.contains(text[i]))
                probe.append(text[i]);
        }
        if (probe.isEmpty())
            return measured;
        // Trailing spaces count in the advance too.
        probe.append(QStringLiteral("  "));
        const Shaped shaped = ShapeWithLayout(font, probe);
        bool same = SameAsLayout(raw, font, probe, shaped) &&
                    (!measured || (shaped.ascent == ascent && shaped.height == height));
        if (same && !measured) {
            ascent = shaped.ascent;
            height = shaped.height;
            measured = true;
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(probe);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        for (qsizetype i = 0; same && i < probe.size(); ++i) {
            const qreal advance = i < advances.size() ? advances[i].x() * 64 : 0.5;
            same = advance == std::floor(advance) && std::abs(advance) < qreal(1 << 30);
        }
        for (qsizetype i = 0; i < probe.size(); ++i) {
            Char& ch = chars[std::size_t(IndexOf(probe[i].unicode()))];
            ch.state = same ? State::Same : State::Differs;
            if (same) {
                ch.glyph = glyphs[i];
                ch.advance64 = std::int32_t(advances[i].x() * 64);
            }
        }
        return same;
    }
};

SimpleShaper::SimpleShaper(FaceTable& faces, std::size_t maxFaces, std::size_t maxFonts)
    : m_faces(faces), m_pairs(maxFaces), m_byFont(maxFonts), m_bySerial(8 * maxFonts)
{
}

SimpleShaper::~SimpleShaper() = default;

void SimpleShaper::setBounds(std::size_t maxFaces, std::size_t maxFonts)
{
    clear();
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
        const FontShaping::Char& ch = f.chars[std::size_t(index[std::size_t(i)])];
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
