#include "text_layout.h"

#include "line_blend.h"
#include "text_engine.h"

#include "win32/text.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <cmath>
#include <string_view>

namespace win32::gdi {

namespace {

// The text with mnemonic markers taken out: "&&" is '&', "&x" is x (the first such x underlined);
// a lone '&' at the end is dropped.
QString StripPrefixes(const QString& text, int* mnemonic)
{
    *mnemonic = -1;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out.append(text[i]);
            continue;
        }
        if (++i >= text.size())
            break;
        if (text[i] != u'&' && *mnemonic < 0)
            *mnemonic = int(out.size());
        out.append(text[i]);
    }
    return out;
}

// Qt's layout shows a soft hyphen that ends its line as a hyphen, as where a paragraph breaks
// there; a single line never breaks at one, and drawText shows none.
QString WithoutTrailingSoftHyphens(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QChar(0xAD))
        --n;
    return n == text.size() ? text : text.left(n);
}

// Shapes `given` into `out`, a new layout or one the cache dropped: its storage is used again.
void ShapeInto(const ResolvedFont& resolved, const QString& given, int mnemonic, TextLayout* out)
{
    const QString text = WithoutTrailingSoftHyphens(given);
    if (mnemonic >= text.size())
        mnemonic = -1;
    const QFont& font = resolved.font;
    TextLayout& result = *out;
    result.qtRuns.clear();
    // A QRawFont or QFont made anew costs an allocation or a look-up of the application's font:
    // the face is set once, from an empty one unless shaped simply, the font at once.
    TextEngine& engine = TextEngine::get();
    const QRawFont* const noFace = &engine.emptyFace;
    result.font = font;
    result.empty = true;
    result.decorated = false;
    result.width = 0;
    result.ascent = 0;
    result.ink = QRectF();
    result.em = 0;
    result.text = text;
    result.mnemonic = -1;
    result.placedExactly = false;
    // The cache holds thousands of layouts: room beyond what this text needs would add up.
    const std::size_t needed = std::size_t(text.size());
    if (result.glyphs.capacity() > needed + needed / 8 + 2)
        std::vector<TextLayout::Placed>().swap(result.glyphs);
    result.glyphs.clear();
    if (result.masks.use_count() > 1)
        result.masks.reset();
    else if (result.masks)
        ForgetMasks(*result.masks);
    if (text.isEmpty()) {
        result.face = *noFace;
        return;
    }
    qreal advance = 0, height = 0;
    SimpleLine simple;
    if (mnemonic < 0 && engine.shaping.shape(resolved.serial, font, text, &simple, &result.glyphs)) {
        result.face = *simple.face;
        result.ascent = simple.ascent;
        advance = simple.advance;
        height = simple.height;
        // The line's box bounds the run made from the glyphs, as Qt's layout bounds its runs.
        result.line = QRectF(0, 0, advance, height);
        result.ink = result.line;
        result.decorated = font.underline() || font.overline() || font.strikeOut();
        result.placedExactly = simple.exact;
    } else {
        result.face = *noFace;
        result.glyphs.clear();
        QTextLayout layout(text, font);
        if (mnemonic >= 0) {
            QTextLayout::FormatRange range;
            range.start = mnemonic;
            range.length = text[mnemonic].isHighSurrogate() ? 2 : 1;
            range.format.setFontUnderline(true);
            layout.setFormats({range});
        }
        const QTextLine line = LayOutOneLine(layout);
        if (!line.isValid())
            return;
        result.qtRuns = line.glyphRuns();
        result.ascent = line.ascent();
        advance = line.horizontalAdvance();
        height = line.height();
        // Decorations (underlines of trailing spaces) reach as far as the advance. drawText draws
        // them also for a line without glyphs (control characters), as a dot where it starts.
        result.ink = QRectF(0, 0, advance, height);
        result.decorated = font.underline() || font.overline() || font.strikeOut();
        for (const QGlyphRun& run : result.qtRuns) {
            result.ink |= run.boundingRect();
            result.decorated = result.decorated || run.underline() || run.overline() || run.strikeOut();
        }
        result.placedExactly = true;
        qsizetype glyphCount = 0;
        for (const QGlyphRun& run : result.qtRuns)
            glyphCount += run.glyphIndexes().size();
        result.glyphs.reserve(std::size_t(glyphCount));
        for (const QGlyphRun& run : result.qtRuns) {
            const int face = engine.faces.idOf(run.rawFont());
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                const qreal x = positions[i].x() * 64, y = positions[i].y() * 64;
                const std::int64_t x64 = std::llround(x), y64 = std::llround(y);
                result.placedExactly = result.placedExactly && x == qreal(x64) && y == qreal(y64);
                result.glyphs.push_back({glyphs[i], face, x64, y64});
            }
        }
    }
    // Outline bounds do not hold hinted, antialiased or emboldened pixels: leave room.
    const qreal margin = 2 + font.pixelSize() / 8.0;
    result.ink.adjust(-margin, -margin, margin, margin);
    result.em = font.pixelSize();
    result.mnemonic = mnemonic;
    // QFontMetrics::horizontalAdvance rounds the same way.
    result.width = qRound(advance);
    result.empty = false;
}

std::shared_ptr<const TextLayout> ShapeNew(const ResolvedFont& resolved, const QString& text, int mnemonic)
{
    auto layout = std::make_shared<TextLayout>();
    ShapeInto(resolved, text, mnemonic, layout.get());
    return layout;
}

} // namespace

QTextLine LayOutOneLine(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // Every caller asks for the line's glyph runs next: without the cache, ending the layout
    // throws the shaped glyphs away and they are shaped again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(layout.text().size()));
    layout.endLayout();
    return line;
}

const QList<QGlyphRun>& TextLayout::runs() const
{
    if (qtRuns.isEmpty() && face.isValid() && !glyphs.empty()) {
        QList<quint32> indexes;
        QList<QPointF> positions;
        indexes.reserve(qsizetype(glyphs.size()));
        positions.reserve(qsizetype(glyphs.size()));
        for (const Placed& g : glyphs) {
            indexes.append(g.glyph);
            positions.append(QPointF(qreal(g.x64) / 64, qreal(g.y64) / 64));
        }
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        run.setUnderline(font.underline());
        run.setStrikeOut(font.strikeOut());
        run.setOverline(font.overline());
        run.setBoundingRect(line);
        qtRuns = {run};
    }
    return qtRuns;
}

QList<QGlyphRun> RunsWithin(const TextLayout& layout, qreal left, qreal right)
{
    // A glyph starts at its position and reaches at most about an em each way (wide letters,
    // italic overhang); keep a generous margin so that nothing visible is lost.
    const qreal reachLeft = 2 * layout.em + 2, reachRight = layout.em + 2;
    QList<QGlyphRun> out;
    for (const QGlyphRun& run : layout.runs()) {
        const QRectF bounds = run.boundingRect();
        if (bounds.right() < left || bounds.left() >= right)
            continue;
        if (bounds.left() >= left - reachLeft && bounds.right() < right + reachRight) {
            out.append(run);
            continue;
        }
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> keptGlyphs;
        QList<QPointF> keptPositions;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const qreal x = positions[i].x();
            if (x > left - reachLeft && x < right + reachRight) {
                keptGlyphs.append(glyphs[i]);
                keptPositions.append(positions[i]);
            }
        }
        if (keptGlyphs.isEmpty())
            continue;
        QGlyphRun part = run;
        part.setGlyphIndexes(keptGlyphs);
        part.setPositions(keptPositions);
        out.append(part);
    }
    return out;
}

std::shared_ptr<const TextLayout> LayoutText(const ResolvedFont& font, const char* bytes, int length,
                                             Prefix prefix)
{
    if (length < 0)
        length = 0;
    const std::string_view key(bytes, std::size_t(length));
    LayoutCache& cache = TextEngine::get().layouts;
    if (LayoutEntry* entry = cache.find(font.serial, prefix, key))
        return entry->layout;
    QString text = DecodeAnsi(bytes, length);
    int mnemonic = -1;
    if (prefix != Prefix::Literal)
        text = StripPrefixes(text, &mnemonic);
    std::shared_ptr<TextLayout> layout = cache.takeSpare();
    if (!layout)
        layout = std::make_shared<TextLayout>();
    ShapeInto(font, text, mnemonic, layout.get());
    cache.insert(font.serial, prefix, key, layout);
    return layout;
}

std::shared_ptr<const TextLayout> ElidedLayout(const ResolvedFont& font, const char* bytes, int length,
                                               Prefix prefix, int maxWidth)
{
    if (length < 0)
        length = 0;
    std::shared_ptr<const TextLayout> full = LayoutText(font, bytes, length, prefix);
    if (full->width <= maxWidth)
        return full;
    // The full layout was just found or made, so its entry is at hand.
    LayoutCache& cache = TextEngine::get().layouts;
    const std::string_view key(bytes, std::size_t(length));
    const LayoutEntry* entry = cache.find(font.serial, prefix, key);
    if (entry && entry->elided && entry->elidedWidth == maxWidth)
        return entry->elided;
    QString text = DecodeAnsi(bytes, length);
    int mnemonic = -1;
    if (prefix != Prefix::Literal)
        text = StripPrefixes(text, &mnemonic);
    QString elided =
        maxWidth > 0 ? QFontMetrics(font.font).elidedText(text, Qt::ElideRight, maxWidth) : QString();
    auto layout = ShapeNew(font, elided, -1);
    // elidedText measures without our rounding; never hand back more than was asked for.
    while (layout->width > maxWidth && elided.size() > 1) {
        elided.remove(elided.size() - 2, 1);
        layout = ShapeNew(font, elided, -1);
    }
    if (layout->width > maxWidth)
        layout = ShapeNew(font, QString(), -1);
    if (entry)
        cache.setElided(font.serial, prefix, key, maxWidth, layout);
    return layout;
}

} // namespace win32::gdi
