#include "simple_shaping.h"
#include "text_layout.h"

#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace win32::gdi {

namespace {

// Printable ASCII and Latin-1, but the soft hyphen (which the layout hides).
bool IsSimple(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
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
        if (glyphs[i] == 0 || shaped.positions[i] != QPointF(x, shaped.ascent))
            return false;
        x += advances[i].x();
    }
    (void)font;
    return x == shaped.advance;
}

// The index of a simple character among them in the order of their code points; -1 for any other.
int IndexOf(char16_t c)
{
    if (!IsSimple(c))
        return -1;
    return c <= 0x7E ? c - 0x20 : c - 0xA0 + 0x5F - (c > 0xAD ? 1 : 0);
}

constexpr int kSimpleCount = 0x5F + 0x60 - 1;

// What is known of a face (by family and style): which pairs of simple characters its layout
// shapes to the cmap's glyphs at their own advances. Pairs are checked as texts bring them, a
// handful of layouts in all: a text has few pairs, and texts share most of theirs.
class FacePairs
{
public:
    // False when some pair of the text is not shaped one for one.
    bool check(const QRawFont& raw, const QFont& font, const QString& text)
    {
        QString probe;
        std::vector<int> asked;
        for (qsizetype i = 1; i < text.size(); ++i) {
            const int pair = IndexOf(text[i - 1].unicode()) * kSimpleCount + IndexOf(text[i].unicode());
            if (m_state[std::size_t(pair)] == State::Differs)
                return false;
            if (m_state[std::size_t(pair)] == State::Unknown &&
                std::find(asked.begin(), asked.end(), pair) == asked.end()) {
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
            m_state[std::size_t(pair)] = same ? State::Same : State::Differs;
        return same;
    }

private:
    enum class State : std::uint8_t
    {
        Unknown,
        Same,
        Differs,
    };
    std::vector<State> m_state = std::vector<State>(std::size_t(kSimpleCount) * kSimpleCount, State::Unknown);
};

FacePairs& PairsOf(const QRawFont& raw)
{
    static auto* faces = new std::unordered_map<QString, FacePairs>;
    const QString key = raw.familyName() + u'\n' + raw.styleName();
    auto it = faces->find(key);
    if (it != faces->end())
        return it->second;
    if (faces->size() >= 256)
        faces->clear();
    return (*faces)[key];
}

// What is known of a font at its size: its characters' advances are checked against the layout
// as texts bring them, so that a new size costs the glyphs it shows, not all of them.
struct FontShaping
{
    QRawFont raw;
    bool measured = false; // ascent and height known
    qreal ascent = 0, height = 0;
    enum class State : std::uint8_t
    {
        Unknown,
        Same,
        Differs,
    };
    std::vector<State> chars = std::vector<State>(kSimpleCount, State::Unknown);

    // False when some character of `text` does not advance as the layout advances it.
    bool check(const QFont& font, const QString& text)
    {
        QString probe;
        for (QChar c : text) {
            const State state = chars[std::size_t(IndexOf(c.unicode()))];
            if (state == State::Differs)
                return false;
            if (state == State::Unknown && !probe.contains(c))
                probe.append(c);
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
        for (QChar c : probe)
            chars[std::size_t(IndexOf(c.unicode()))] = same ? State::Same : State::Differs;
        return same;
    }
};

FontShaping* ShapingOf(std::uint64_t serial, const QFont& font)
{
    static auto* fonts = new std::unordered_map<std::uint64_t, FontShaping>;
    auto it = fonts->find(serial);
    if (it != fonts->end())
        return it->second.raw.isValid() ? &it->second : nullptr;
    if (fonts->size() > 1024)
        fonts->clear();
    FontShaping& f = (*fonts)[serial];
    f.raw = QRawFont::fromFont(font);
    return f.raw.isValid() ? &f : nullptr;
}

} // namespace

bool ShapeSimply(std::uint64_t serial, const QFont& font, const QString& text, SimpleLine* out)
{
    for (QChar c : text)
        if (!IsSimple(c.unicode()))
            return false;
    FontShaping* shaping = ShapingOf(serial, font);
    if (!shaping || !shaping->check(font, text) || !PairsOf(shaping->raw).check(shaping->raw, font, text))
        return false;
    const FontShaping& f = *shaping;
    const QList<quint32> glyphs = f.raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size())
        return false;
    const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == 0)
            return false;
        positions.append(QPointF(x, f.ascent));
        x += advances[i].x();
    }
    out->run = QGlyphRun();
    out->run.setRawFont(f.raw);
    out->run.setGlyphIndexes(glyphs);
    out->run.setPositions(positions);
    out->run.setUnderline(font.underline());
    out->run.setStrikeOut(font.strikeOut());
    out->run.setOverline(font.overline());
    out->ascent = f.ascent;
    out->height = f.height;
    out->advance = x;
    return true;
}

} // namespace win32::gdi
