// Resolving a layout at one origin and scale: which masks it is blended with, each step able to
// leave it to Qt.

#include "layout_masks.h"

#include "decoration_masks.h"
#include "quarter_scale.h"
#include "state.h"
#include "text_engine.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace win32::gdi {

namespace {

// Numbers the masks of every resolve in the process, engines before included.
std::uint64_t g_nextMasksSerial = 0;

// Whether a face's masks give Qt's pixels, per face and scale. Face ids are never reused, so a
// long session brings new ones without end; a verdict lost is found again.
Verdict& VerdictOf(LineBlendState& state, int face, int quarterScale)
{
    return state.verdicts[std::uint64_t(face) << 16 | std::uint64_t(quarterScale) << 8];
}

// Where a line is drawn to judge its masks against Qt's.
struct LineScratch
{
    QRect box;      // device pixels from the origin's whole pixel
    QPoint offset;  // where box.topLeft() is in the scratch
    QPointF origin; // the pen origin in the scratch, logical
    QSize size;
};

QList<QGlyphRun> Undecorated(const QList<QGlyphRun>& runs)
{
    QList<QGlyphRun> out = runs;
    for (QGlyphRun& run : out) {
        run.setUnderline(false);
        run.setOverline(false);
        run.setStrikeOut(false);
    }
    return out;
}

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A scratch in which the layout's ink box, seen from the origin's whole pixel, lies at a small
// offset: the pen moves by whole multiples of 4 logical pixels (whole device pixels at a quarter
// scale), so that the glyphs land on the same sub-pixel positions. Glyphs Qt fills as paths must
// be drawn at the very pixels of the DC (glyph_cache.h), so with `inPlace` the scratch is the DC's
// pixels from its top left, and the box is cut to the DC's pixels, `within`.
LineScratch ScratchFor(const TextLayout& layout, std::int64_t ox64, std::int64_t oy64, int qs,
                       bool inPlace, const QSize& within)
{
    const qreal scale = qs / 4.0;
    const std::int64_t dx = DeviceFraction(ox64, qs), dy = DeviceFraction(oy64, qs);
    const QPointF fraction((dx & 255) / 256.0, (dy & 255) / 256.0);
    const QRectF ink(layout.ink.x() * scale + fraction.x(), layout.ink.y() * scale + fraction.y(),
                     layout.ink.width() * scale, layout.ink.height() * scale);
    LineScratch s;
    s.box = ink.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (inPlace) {
        const QPoint whole(WholePixel(dx), WholePixel(dy));
        s.box.setLeft(std::max(s.box.left(), -whole.x()));
        s.box.setTop(std::max(s.box.top(), -whole.y()));
        s.box.setRight(std::min(s.box.right(), within.width() - 1 - whole.x()));
        s.box.setBottom(std::min(s.box.bottom(), within.height() - 1 - whole.y()));
        s.offset = whole + s.box.topLeft();
        s.origin = QPointF(ox64 / 64.0, oy64 / 64.0);
        s.size = QSize(std::max(0, s.offset.x() + s.box.width()), std::max(0, s.offset.y() + s.box.height()));
        return s;
    }
    const std::int64_t wholeX = WholePixel(dx) + s.box.left(), wholeY = WholePixel(dy) + s.box.top();
    const std::int64_t kx = -FloorDiv(wholeX, qs), ky = -FloorDiv(wholeY, qs);
    s.offset = QPoint(int(wholeX + kx * qs), int(wholeY + ky * qs));
    s.origin = QPointF(ox64 / 64.0 + 4 * kx, oy64 / 64.0 + 4 * ky);
    s.size = QSize(s.box.width() + qs, s.box.height() + qs);
    return s;
}

// How a line's masks compare with Qt's drawing of it on a varied background.
enum class Judged
{
    Nothing,   // Qt draws no pixel of the line (spaces), which says nothing of the face
    TooLittle, // too few pixels to tell Qt's blend from the masks' (below)
    Same,
    Differs,
};

// Qt blends some faces' glyphs otherwise than masks are blended (Comic Neue's: not in proportion
// to coverage, channel by channel): a line of a pixel or two can match by chance on the scratch's
// background and differ on the DC's. A verdict needs at least this many pixels Qt changed.
constexpr int kMinJudgedPixels = 24;

Judged SameAsQt(const TextLayout& layout, const LayoutMasks& m, const LineScratch& s, qreal scale)
{
    QImage byQt(s.size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < s.size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(byQt.scanLine(y));
        for (int x = 0; x < s.size.width(); ++x)
            line[x] = qRgb((x * 37 + y * 11) & 255, (x * 13 + y * 71) & 255, (x * 97 + y * 29) & 255);
    }
    QImage byMasks = byQt.copy();
    const COLORREF color = RGB(200, 30, 90);
    byQt.setDevicePixelRatio(scale);
    {
        QPainter painter(&byQt);
        painter.setPen(ToQColor(color));
        for (const QGlyphRun& run : Undecorated(layout.runs()))
            painter.drawGlyphRun(s.origin, run);
    }
    int touched = 0;
    for (int y = 0; y < s.size.height() && touched < kMinJudgedPixels; ++y) {
        const auto* q = reinterpret_cast<const quint32*>(byQt.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(byMasks.constScanLine(y));
        for (int x = 0; x < s.size.width(); ++x)
            touched += q[x] != b[x];
    }
    if (touched == 0)
        return Judged::Nothing;
    LayoutMasks plain;
    plain.glyphs = m.glyphs;
    BlendAll(byMasks, nullptr, plain, s.offset - s.box.topLeft(), byMasks.rect(), 0xFF000000u | qRgb(200, 30, 90));
    byMasks.setDevicePixelRatio(scale);
    if (byQt != byMasks)
        return Judged::Differs;
    return touched < kMinJudgedPixels ? Judged::TooLittle : Judged::Same;
}

// Qt fills the glyphs of a run as one path, in which glyphs whose outlines reach a common pixel
// cover it as their union does, not as masks blended one after the other: such glyphs are masked
// together. `m.glyphs` holds one mask per glyph of `layout` on entry; false when a group's mask
// cannot be made.
bool GroupPathGlyphs(GlyphCache& cache, const TextLayout& layout, LayoutMasks& m, std::int64_t ox64,
                     std::int64_t oy64, int qs)
{
    const std::size_t n = m.glyphs.size();
    std::vector<std::size_t> groupOf(n); // the first glyph of each one's group
    for (std::size_t i = 0; i < n; ++i)
        groupOf[i] = i;
    auto root = [&groupOf](std::size_t i) {
        while (groupOf[i] != i)
            i = groupOf[i] = groupOf[groupOf[i]];
        return i;
    };
    bool grouped = false;
    std::vector<std::size_t> order;
    std::size_t first = 0;
    for (const QGlyphRun& run : layout.runs()) {
        const std::size_t end = std::min(n, first + std::size_t(run.glyphIndexes().size()));
        order.clear();
        for (std::size_t i = first; i < end; ++i)
            if (!m.glyphs[i].mask->reach.isNull())
                order.push_back(i);
        first = end;
        auto reachOf = [&m](std::size_t i) { return m.glyphs[i].mask->reach.translated(m.glyphs[i].at); };
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return reachOf(a).left() < reachOf(b).left(); });
        for (std::size_t i = 0; i < order.size(); ++i) {
            const QRect a = reachOf(order[i]);
            for (std::size_t j = i + 1; j < order.size() && reachOf(order[j]).left() <= a.right(); ++j)
                if (a.intersects(reachOf(order[j]))) {
                    const std::size_t x = root(order[i]), y = root(order[j]);
                    groupOf[std::max(x, y)] = std::min(x, y);
                    grouped = true;
                }
        }
    }
    if (!grouped)
        return true;
    std::vector<std::vector<PlacedGlyph>> members(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TextLayout::Placed& g = layout.glyphs[i];
        members[root(i)].push_back({g.glyph, ox64 + g.x64, oy64 + g.y64});
    }
    const std::uint64_t generation = cache.generation();
    std::vector<LayoutMasks::Placed> placed;
    for (std::size_t i = 0; i < n; ++i) {
        if (root(i) != i)
            continue;
        if (members[i].size() == 1) {
            placed.push_back(m.glyphs[i]);
            continue;
        }
        const CoverageMask* mask = cache.pathGroupMask(layout.glyphs[i].face, qs, members[i]);
        if (!mask || cache.generation() != generation)
            return false;
        placed.push_back({mask, m.glyphs[i].at});
    }
    m.glyphs = std::move(placed);
    return true;
}

// Whether Qt fills a face's glyphs as paths, asked once per stretch of glyphs of one face (the
// answer takes a look-up of the face).
class PathFaces
{
public:
    explicit PathFaces(int quarterScale) : m_cache(TextEngine::get().glyphs), m_qs(quarterScale) {}
    bool operator()(int face)
    {
        if (face != m_face) {
            m_face = face;
            m_path = m_cache.filledAsPath(face, m_qs);
        }
        return m_path;
    }

private:
    const GlyphCache& m_cache;
    int m_qs;
    int m_face = INT_MIN;
    bool m_path = false;
};

const CoverageMask* MaskOf(GlyphCache& cache, const TextLayout::Placed& g, bool path, int qs, std::int64_t x64,
                          std::int64_t y64, const QSize& within)
{
    return path ? cache.pathGlyphMask(g.face, g.glyph, qs, x64, y64, within)
                : cache.glyphMask(g.face, g.glyph, qs, x64, y64);
}

// A scratch for a line's checks no larger than this many pixels.
constexpr qint64 kMaxScratchPixels = 1 << 20;

// The first step of a resolve: the masks are those of a line left to Qt, under a new serial (so
// that no kept line of before is found for them), with nothing of the last origin kept.
void StartOver(LayoutMasks& m, std::int64_t ox64, std::int64_t oy64, const QSize& within, std::uint64_t generation)
{
    m.generation = generation;
    m.serial = ++g_nextMasksSerial;
    m.kept = nullptr;
    m.pendingBlends = 0;
    m.ink.reset();
    m.glyphs.clear();
    m.mode = LayoutMasks::Mode::Qt;
    m.inPlace = false;
    m.decorated = false;
    m.ox64 = ox64;
    m.oy64 = oy64;
    m.within = within;
}

// Whether masks can give Qt's pixels of the layout at all: every glyph placed exactly and with a
// face, and, where Qt fills glyphs as paths or draws decorations, a painter that is not
// translated (Qt computes their outlines and ends in its painter's coordinates). `*paths`: some
// glyph is filled as a path.
bool MasksCanServe(const TextLayout& layout, int qs, bool translated, bool* paths)
{
    *paths = false;
    if (!layout.placedExactly || (layout.decorated && translated))
        return false;
    PathFaces filledAsPath(qs);
    for (const TextLayout::Placed& g : layout.glyphs) {
        if (g.face < 0) {
            *paths = false;
            return false;
        }
        *paths = *paths || filledAsPath(g.face);
    }
    return !(*paths && translated);
}

// Whether the verdicts on the layout's faces allow masks: none found to differ, and at most one
// not judged yet (with two new faces a difference could not be put down to either), which is
// `*unjudged` (-1: none).
bool FacesAllowMasks(LineBlendState& state, const TextLayout& layout, int qs, int* unjudged)
{
    *unjudged = -1;
    int asked = INT_MIN;
    for (const TextLayout::Placed& g : layout.glyphs) {
        if (g.face == asked)
            continue;
        asked = g.face;
        const Verdict v = VerdictOf(state, g.face, qs);
        if (v == Verdict::Differs)
            return false;
        if (v == Verdict::Unknown && g.face != *unjudged) {
            if (*unjudged >= 0)
                return false;
            *unjudged = g.face;
        }
    }
    return true;
}

// Takes every glyph's mask. Making glyphs may drop others of this very line: then all are taken
// once more, and the line is left to Qt when that drops some again.
bool TakeGlyphMasks(GlyphCache& cache, const TextLayout& layout, LayoutMasks& m, std::int64_t ox64,
                    std::int64_t oy64, int qs, const QSize& within)
{
    PathFaces filledAsPath(qs);
    const QPoint originWhole(WholePixel(DeviceFraction(ox64, qs)), WholePixel(DeviceFraction(oy64, qs)));
    m.glyphs.reserve(layout.glyphs.size());
    for (const TextLayout::Placed& g : layout.glyphs) {
        const std::int64_t x64 = ox64 + g.x64, y64 = oy64 + g.y64;
        const CoverageMask* mask = MaskOf(cache, g, filledAsPath(g.face), qs, x64, y64, within);
        if (!mask)
            return false;
        const QPoint at(WholePixel(DeviceFraction(x64, qs)), WholePixel(DeviceFraction(y64, qs)));
        m.glyphs.push_back({mask, at - originWhole});
    }
    if (cache.generation() == m.generation)
        return true;
    m.generation = cache.generation();
    for (std::size_t i = 0; i < m.glyphs.size(); ++i) {
        const TextLayout::Placed& g = layout.glyphs[i];
        m.glyphs[i].mask = MaskOf(cache, g, filledAsPath(g.face), qs, ox64 + g.x64, oy64 + g.y64, within);
        if (!m.glyphs[i].mask || cache.generation() != m.generation)
            return false;
    }
    return true;
}

// Whether some glyph of `face` has a pixel in the line's masks, taken one per glyph.
bool PutsPixels(const TextLayout& layout, const LayoutMasks& m, int face)
{
    for (std::size_t i = 0; i < layout.glyphs.size() && i < m.glyphs.size(); ++i)
        if (layout.glyphs[i].face == face && !m.glyphs[i].mask->coverage.empty())
            return true;
    return false;
}

// Judges the one face not judged yet by the line's pixels against Qt's; false when they differ.
// A line the face puts no pixel in (spaces, alone or beside another face's letters) says nothing
// of it and leaves it unjudged (`inked` false), as does a line of too few pixels, which goes to Qt;
// a line Qt draws no pixel of (spaces) is blended.
bool JudgeFace(LineBlendState& state, const TextLayout& layout, const LayoutMasks& m, const LineScratch& s,
               int face, bool inked, int qs)
{
    const Judged judged = SameAsQt(layout, m, s, qs / 4.0);
    if (inked && (judged == Judged::Same || judged == Judged::Differs))
        VerdictOf(state, face, qs) = judged == Judged::Same ? Verdict::Same : Verdict::Differs;
    return judged == Judged::Same || judged == Judged::Nothing;
}

// Takes the masks of the `n` decoration lines, after the glyphs', with their box in the DC (which
// must hold them whole: where its edge cuts a line, Qt's ends are not a mask's). Making one may
// drop another of this very line: then all are taken once more, and the line is left to Qt when
// that drops some again.
bool TakeDecorationMasks(DecorationMasks& cache, const DecorationLine* lines, int n, LayoutMasks& m,
                         std::int64_t ox64, std::int64_t oy64, int qs, const QSize& within)
{
    const QPoint originWhole(WholePixel(DeviceFraction(ox64, qs)), WholePixel(DeviceFraction(oy64, qs)));
    const std::size_t glyphs = m.glyphs.size();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t generation = cache.generation();
        m.glyphs.resize(glyphs);
        m.decorationBox = QRect();
        for (int i = 0; i < n; ++i) {
            QPoint at;
            const CoverageMask* mask = cache.mask(lines[i], qs, &at);
            if (!mask)
                return false;
            m.glyphs.push_back({mask, at - originWhole});
            m.decorationBox |= mask->box.translated(at);
        }
        if (cache.generation() == generation) {
            m.decorated = true;
            m.decorationGeneration = generation;
            return QRect(QPoint(0, 0), within).contains(m.decorationBox);
        }
    }
    return false;
}

} // namespace

// Decides how the layout is blended at this origin and scale: from masks, each step below able to
// leave it to Qt, or by Qt.
void Resolve(const TextLayout& layout, LayoutMasks& m, std::int64_t ox64, std::int64_t oy64, int qs,
             bool translated, const QSize& within)
{
    TextEngine& engine = TextEngine::get();
    StartOver(m, ox64, oy64, within, engine.glyphs.generation());
    m.translated = translated;
    bool paths;
    if (!MasksCanServe(layout, qs, translated, &paths))
        return;
    m.inPlace = paths;
    DecorationLine lines[2];
    const int decorations = layout.decorated ? DecorationLinesOf(layout, ox64, oy64, lines) : 0;
    if (decorations < 0)
        return;
    const LineScratch s = ScratchFor(layout, ox64, oy64, qs, m.inPlace, within);
    if (s.box.isEmpty() || qint64(s.size.width()) * s.size.height() > kMaxScratchPixels)
        return;
    int unjudged;
    if (!FacesAllowMasks(engine.lineBlend, layout, qs, &unjudged))
        return;
    bool masked = TakeGlyphMasks(engine.glyphs, layout, m, ox64, oy64, qs, within);
    // Asked before path glyphs are grouped, while there is one mask per glyph.
    const bool inked = masked && unjudged >= 0 && PutsPixels(layout, m, unjudged);
    masked = masked && (!paths || GroupPathGlyphs(engine.glyphs, layout, m, ox64, oy64, qs)) &&
             (unjudged < 0 || JudgeFace(engine.lineBlend, layout, m, s, unjudged, inked, qs)) &&
             (!layout.decorated ||
              TakeDecorationMasks(engine.decorations, lines, decorations, m, ox64, oy64, qs, within)) &&
             engine.glyphs.generation() == m.generation;
    if (!masked) {
        m.glyphs.clear();
        m.decorated = false;
        return;
    }
    m.mode = LayoutMasks::Mode::Glyphs;
}

} // namespace win32::gdi
