#include "text_layout.h"

#include "line_blend.h"
#include "text_engine.h"

#include "win32/text.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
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

// Soft hyphens show nothing in drawText's line and take no room, wherever they stand. Qt's layout
// shows one that ends its line as a hyphen, as where a paragraph breaks there: they are left out.
// `mnemonic` follows the text.
QString WithoutSoftHyphens(const QString& text, int* mnemonic)
{
    if (!text.contains(QChar(0xAD)))
        return text;
    QString out;
    out.reserve(text.size());
    int kept = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == *mnemonic)
            kept = text[i] == QChar(0xAD) ? -1 : int(out.size());
        if (text[i] != QChar(0xAD))
            out.append(text[i]);
    }
    *mnemonic = kept;
    return out;
}

// Line feed, form feed, carriage return and the line and paragraph separators: drawText draws each
// as nothing that takes no room, the line going on after it. Qt's layout ends its line at a line
// separator, and places the glyphs around any of them otherwise than drawText next to a glyph of
// another face and in right-to-left and joining scripts. A line with one is drawn by drawText and
// measured as drawText measures it; shaped (for a mnemonic, which Qt's layout underlines), a line
// separator is a zero-width non-joiner.
bool IsSeparator(QChar c)
{
    return c == u'\n' || c == u'\f' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

int DrawTextAdvance(const QFont& font, QString text)
{
    // QFontMetrics measures only up to a U+009C (a separator of alternative texts to it), which
    // drawText draws as the other C1 controls.
    text.replace(QChar(0x9C), QChar(0x9B));
    return QFontMetrics(font).horizontalAdvance(text);
}

// Qt's layout hands a line's runs over in visual order, and drawText draws the runs of a right-to-
// left stretch in an order the runs do not show (those of one item, a word in several faces, in the
// order of its text; the items in visual order). Where glyphs of two runs of such a stretch may
// share a pixel (tiny text, another face's punctuation beside a letter), the run drawn last is
// blended over the other, so the line is drawn by drawText. `margin`: how far pixels reach beyond
// a glyph's outline.
bool RightToLeftRunsMeet(const QList<QGlyphRun>& runs, qreal margin)
{
    std::vector<QRectF> inks;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (!runs[i].isRightToLeft()) {
            inks.clear();
            continue;
        }
        QRectF ink;
        const QRawFont font = runs[i].rawFont();
        const QList<quint32> glyphs = runs[i].glyphIndexes();
        const QList<QPointF> positions = runs[i].positions();
        for (qsizetype k = 0; k < glyphs.size() && k < positions.size(); ++k)
            if (const QRectF bounds = font.boundingRect(glyphs[k]); !bounds.isEmpty())
                ink |= bounds.translated(positions[k]).adjusted(-margin, -margin, margin, margin);
        if (ink.isEmpty())
            continue;
        if (std::any_of(inks.begin(), inks.end(), [&](const QRectF& other) { return other.intersects(ink); }))
            return true;
        inks.push_back(ink);
    }
    return false;
}

// Shapes `given` into `out`, a new layout or one the cache dropped: its storage is used again.
void ShapeInto(const ResolvedFont& resolved, const QString& given, int mnemonic, TextLayout* out)
{
    QString text = WithoutSoftHyphens(given, &mnemonic);
    // Of a line of soft hyphens alone drawText shows what it shows of a line without glyphs (its
    // decorations, as a dot): it is shaped as such a line.
    if (text.isEmpty() && !given.isEmpty())
        text = QString(QChar(0x200B));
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
    result.byDrawText = false;
    result.byQtLayout = false;
    result.width = 0;
    result.ascent = 0;
    result.ink = QRectF();
    result.line = QRectF();
    result.em = 0;
    result.text = given;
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
        result.byQtLayout = true;
        const bool separators = std::any_of(text.begin(), text.end(), IsSeparator);
        if (separators)
            std::replace(text.begin(), text.end(), QChar(QChar::LineSeparator), QChar(0x200C));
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
        result.line = QRectF(0, 0, advance, height);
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
        // Around soft hyphens, left out above, the same holds for the scripts and faces that Qt's
        // layout is needed for.
        if ((separators || given.contains(QChar(0xAD)) ||
             RightToLeftRunsMeet(result.qtRuns, 2 + font.pixelSize() / 8.0)) &&
            mnemonic < 0) {
            result.byDrawText = true;
            result.placedExactly = false;
            advance = DrawTextAdvance(font, given);
            const qreal em = font.pixelSize();
            result.ink = QRectF(-2 * em, -em, advance + 4 * em, height + 2 * em);
        }
    }
    // Outline bounds do not hold hinted, antialiased or emboldened pixels: leave room.
    const qreal margin = 2 + font.pixelSize() / 8.0;
    result.ink.adjust(-margin, -margin, margin, margin);
    result.em = font.pixelSize();
    result.mnemonic = mnemonic;
    // drawText, which draws decorated lines, draws the characters above as they are given; Qt's
    // layout, which draws a mnemonic's underline, needs them as shaped.
    if (mnemonic >= 0)
        result.text = text;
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
        // A run's box is where its pens are: its glyphs reach as far beyond it as any glyph.
        const QRectF bounds = run.boundingRect();
        if (bounds.right() <= left - reachLeft || bounds.left() >= right + reachRight)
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
    TextEngine& engine = TextEngine::get();
    LayoutCache& cache = engine.layouts;
    if (LayoutEntry* entry = cache.find(font.serial, prefix, key))
        return entry->layout;
    if (LayoutEntry* kept = engine.qtShaped.find(font.serial, prefix, key)) {
        std::shared_ptr<const TextLayout> layout = kept->layout;
        cache.insert(font.serial, prefix, key, layout);
        return layout;
    }
    QString text = DecodeAnsi(bytes, length);
    int mnemonic = -1;
    if (prefix != Prefix::Literal)
        text = StripPrefixes(text, &mnemonic);
    std::shared_ptr<TextLayout> layout = cache.takeSpare();
    if (!layout)
        layout = std::make_shared<TextLayout>();
    ShapeInto(font, text, mnemonic, layout.get());
    // Runs that only Qt's layout shapes (right-to-left words, characters of other faces) are
    // kept apart as well, so that the many runs shaped simply, which cost little to shape again,
    // do not push them out; the same layout is in both, so neither hands it back as a spare.
    if (layout->byQtLayout)
        engine.qtShaped.insert(font.serial, prefix, key, layout);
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
    // Without TextLongestVariant, elidedText reads U+009C as a separator between alternative
    // texts and gives one of them: a line is one text, whatever its characters.
    QString elided = maxWidth > 0 ? QFontMetrics(font.font).elidedText(text, Qt::ElideRight, maxWidth,
                                                                        Qt::TextLongestVariant)
                                  : QString();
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
