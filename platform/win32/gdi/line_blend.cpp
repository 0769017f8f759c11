#include "line_blend.h"

#include "coverage_blend.h"
#include "decoration_masks.h"
#include "quarter_scale.h"
#include "state.h"
#include "text_engine.h"

#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace win32::gdi {

// How a layout is blended at one scale and sub-pixel origin, made on first use.
struct LayoutMasks
{
    enum class Mode : std::uint8_t
    {
        Glyphs, // each glyph's mask, then the decorations
        Qt,     // Qt draws it
    };
    struct Placed
    {
        const CoverageMask* mask;
        QPoint at; // device pixels from the origin's whole pixel
    };

    int quarterScale = 0;
    std::int64_t subX = -1, subY = -1; // of the origin, in 256ths of a device pixel
    // With glyphs Qt fills as paths or decorations, the masks are made in place: they hold at this
    // origin only (64ths of a logical pixel), and for DCs no larger than `within` (device pixels):
    // glyphs beyond are left out.
    bool inPlace = false;
    std::int64_t ox64 = 0, oy64 = 0;
    QSize within;
    std::uint64_t generation = 0;
    Mode mode = Mode::Qt;
    std::vector<Placed> glyphs;
    CoverageMask decorations; // box relative to the origin's whole pixel
    std::size_t counted = 0;
    int draws = 0;      // BlendLayout calls so far (since it last moved, when in place), this one included
    bool later = false; // left to Qt until it has been drawn more often
    // Names these masks in the cache of kept lines; new at every resolve.
    std::uint64_t serial = 0;
    // Where the masks were last blended, and how many blends in a row were there.
    QPoint lastPlace;
    int drawsInPlace = 0;
    // The union of the masks' boxes, relative to the origin's whole pixel, once known.
    std::optional<QRect> ink;
    // The kept pixels last used, while the cache's generation is `keptGeneration`.
    const LineBlendState::KeptPixels* kept = nullptr;
    std::uint64_t keptGeneration = 0;
    quint32 keptColor = 0, keptBackground = 0;

    ~LayoutMasks();
};

LineBlendState::LineBlendState(std::size_t maxVerdicts, std::size_t maxKeptBytes,
                               std::size_t maxDecorationBytes)
    : verdicts(maxVerdicts), kept(maxKeptBytes), maxDecorationBytes(maxDecorationBytes)
{
}

void LineBlendState::setBounds(std::size_t maxVerdicts, std::size_t maxKeptBytes, std::size_t maxDecorationBytes_)
{
    verdicts.setMaxEntries(maxVerdicts);
    kept.setBounds(maxKeptBytes);
    maxDecorationBytes = maxDecorationBytes_;
}

void LineBlendState::clear()
{
    verdicts.clear();
    kept.clear();
    keptScratch = QImage();
}

namespace {

// Masks of decorations cost some of Qt's drawing to make: they are made for a line drawn this
// often, as a line that is drawn again usually is, and not for text that changes at every draw.
constexpr int kDrawsBeforeDecorations = 3;

// A line drawn this often in a row at one place onto pixels that still have a bitmap's pending
// colour keeps its pixels as blended there, so that a repeat copies rows instead of blending
// glyph by glyph, as a frame drawn again does; text that changes at every draw keeps none.
constexpr int kDrawsBeforeKeeping = 3;

using KeptPixels = LineBlendState::KeptPixels;

// Numbers the masks of every resolve in the process, engines before included.
std::uint64_t g_nextMasksSerial = 0;

// Whether a face's masks give Qt's pixels, per face and scale. Face ids are never reused, so a
// long session brings new ones without end; a verdict lost is found again.
Verdict& VerdictOf(LineBlendState& state, int face, int quarterScale)
{
    return state.verdicts[std::uint64_t(face) << 16 | std::uint64_t(quarterScale) << 8];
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
        const QRect uncut = s.box;
        s.box.setLeft(std::max(s.box.left(), -whole.x()));
        s.box.setTop(std::max(s.box.top(), -whole.y()));
        s.box.setRight(std::min(s.box.right(), within.width() - 1 - whole.x()));
        s.box.setBottom(std::min(s.box.bottom(), within.height() - 1 - whole.y()));
        s.cut = s.box != uncut;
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

// The device pixels that blending a mask reads and writes: its box within `visible`. Rows
// unclipped on the right blend in whole vectors: the padding's coverage 0 leaves the pixels past
// the glyph as they are.
QRect BlendArea(const QImage& target, const CoverageMask& mask, const QPoint& at, const QRect& visible)
{
    // Integer bounds rather than QRect's intersection: this runs twice for every glyph drawn.
    const int boxLeft = mask.box.left() + at.x(), boxRight = mask.box.right() + at.x();
    const int left = std::max(boxLeft, visible.left()), right = std::min(boxRight, visible.right());
    const int top = std::max(mask.box.top() + at.y(), visible.top());
    const int bottom = std::min(mask.box.bottom() + at.y(), visible.bottom());
    if (left > right || top > bottom)
        return {};
    const int skip = left - boxLeft;
    int n = right - left + 1;
    const int padded = (n + 7) & ~7;
    if (right == boxRight && skip + padded <= mask.stride && left + padded <= target.width())
        n = padded;
    return QRect(left, top, n, bottom - top + 1);
}

void BlendMask(QImage& target, const CoverageMask& mask, const QPoint& at, const QRect& visible, quint32 color)
{
    const QRect r = BlendArea(target, mask, at, visible);
    if (r.isEmpty())
        return;
    const qsizetype stride = target.bytesPerLine();
    const QPoint box = mask.box.topLeft() + at;
    auto* pixels = reinterpret_cast<quint32*>(target.bits() + r.top() * stride) + r.left();
    BlendCoverageBox(pixels, stride, mask.row(r.top() - box.y()) + (r.left() - box.x()), mask.stride, r.width(),
                     r.height(), color);
}

void BlendMasks(QImage& target, const LayoutMasks& m, const QPoint& whole, const QRect& visible, quint32 color)
{
    for (const LayoutMasks::Placed& g : m.glyphs)
        if (!g.mask->coverage.empty())
            BlendMask(target, *g.mask, whole + g.at, visible, color);
    if (!m.decorations.coverage.empty())
        BlendMask(target, m.decorations, whole, visible, color);
}

QRect InkOf(const LayoutMasks& m)
{
    QRect ink;
    for (const LayoutMasks::Placed& g : m.glyphs)
        if (!g.mask->coverage.empty())
            ink |= g.mask->box.translated(g.at);
    if (!m.decorations.coverage.empty())
        ink |= m.decorations.box;
    return ink;
}

// The line blended onto `background` over its ink box, as kept pixels; nullptr when they would
// not be kept.
const KeptPixels* KeptLine(LayoutMasks& m, quint32 color, quint32 background)
{
    LineBlendState& state = TextEngine::get().lineBlend;
    // Found again without a look-up while nothing has been dropped since.
    if (m.kept && m.keptGeneration == state.kept.generation() && m.keptColor == color &&
        m.keptBackground == background)
        return m.kept;
    const auto remember = [&](const KeptPixels* kept) {
        m.kept = kept;
        m.keptGeneration = state.kept.generation();
        m.keptColor = color;
        m.keptBackground = background;
        return kept;
    };
    const LineBlendState::KeptKey key{m.serial, color, background};
    if (const KeptPixels* kept = state.kept.find(key))
        return remember(kept);
    const QRect ink = *m.ink;
    const std::size_t bytes = std::size_t(ink.width()) * std::size_t(ink.height()) * 4;
    // The blend of the masks themselves, with room on the right for whole vectors, in a scratch
    // kept for the next line: no larger than a quarter of the bound, as no line kept is.
    const QSize size(ink.width() + 8, ink.height());
    const auto small = [&state](const QSize& s) {
        return qint64(s.width()) * s.height() * 4 <= qint64(state.kept.maxCost() / 4);
    };
    if (!small(size))
        return nullptr;
    QImage& scratch = state.keptScratch;
    if (scratch.width() < size.width() || scratch.height() < size.height()) {
        const QSize grown = scratch.size().expandedTo(size);
        scratch = QImage(small(grown) ? grown : size, QImage::Format_ARGB32_Premultiplied);
    }
    if (scratch.isNull())
        return nullptr;
    const QRect area(QPoint(0, 0), size);
    for (int y = 0; y < size.height(); ++y)
        FillPixels(reinterpret_cast<quint32*>(scratch.scanLine(y)), size.width(), background);
    BlendMasks(scratch, m, -ink.topLeft(), area, color);
    auto pixels =
        std::make_shared<std::vector<quint32>>(std::size_t(ink.width()) * std::size_t(ink.height()));
    for (int y = 0; y < ink.height(); ++y)
        std::memcpy(pixels->data() + std::size_t(y) * std::size_t(ink.width()), scratch.constScanLine(y),
                    std::size_t(ink.width()) * 4);
    return remember(state.kept.insert(key, KeptPixels(std::move(pixels)), bytes));
}

void BlendAll(QImage& target, PendingFill* pending, LayoutMasks& m, const QPoint& whole, const QRect& visible,
              quint32 color)
{
    if (!pending || !pending->active()) {
        BlendMasks(target, m, whole, visible, color);
        return;
    }
    // A line drawn again and again onto pixels all of the pending colour: its kept pixels are those
    // the blend would make there.
    if (m.drawsInPlace == 0 || whole != m.lastPlace) {
        m.lastPlace = whole;
        m.drawsInPlace = 0;
    }
    if (++m.drawsInPlace >= kDrawsBeforeKeeping) {
        if (!m.ink)
            m.ink = InkOf(m);
        const QRect box = m.ink->translated(whole);
        const QRect shown = Intersected(Intersected(box, visible), target.rect());
        quint32 background;
        if (!shown.isEmpty() && pending->uniform(shown, &background)) {
            if (const KeptPixels* pixels = KeptLine(m, color, background)) {
                const QPoint skip = shown.topLeft() - box.topLeft();
                pending->defer(shown, *pixels,
                               (*pixels)->data() + std::size_t(skip.y()) * std::size_t(box.width()) +
                                   std::size_t(skip.x()),
                               box.width());
                return;
            }
        }
    }
    // The pending colour goes in once for the line's box rather than glyph by glyph.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    const auto add = [&](const QRect& r) {
        if (r.isEmpty())
            return;
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    };
    for (const LayoutMasks::Placed& g : m.glyphs)
        if (!g.mask->coverage.empty())
            add(BlendArea(target, *g.mask, whole + g.at, visible));
    if (!m.decorations.coverage.empty())
        add(BlendArea(target, m.decorations, whole, visible));
    if (left <= right)
        pending->prepare(target, QRect(QPoint(left, top), QPoint(right, bottom)), false);
    BlendMasks(target, m, whole, visible, color);
}

// Qt's pixels and the masks' on a varied background must be the same. None when Qt draws no pixel
// of the line (spaces), which says nothing of the face.
std::optional<bool> SameAsQt(const TextLayout& layout, const LayoutMasks& m, const LineScratch& s, qreal scale)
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
    if (byQt == byMasks)
        return std::nullopt;
    LayoutMasks plain;
    plain.glyphs = m.glyphs;
    BlendAll(byMasks, nullptr, plain, s.offset - s.box.topLeft(), byMasks.rect(), 0xFF000000u | qRgb(200, 30, 90));
    byMasks.setDevicePixelRatio(scale);
    return byQt == byMasks;
}

// Whether the masks, decorations included, give Qt's drawText pixels of a decorated line on a
// varied background, in black, white and two colours: the decorations were found from Qt's
// coverage in white, where over a glyph's pixel two coverages can give the same value and a colour
// then tells them apart.
bool DecoratedAsQt(const TextLayout& layout, const LayoutMasks& m, const LineScratch& s, qreal scale)
{
    QImage background(s.size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < s.size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(background.scanLine(y));
        for (int x = 0; x < s.size.width(); ++x)
            line[x] = qRgb((x * 37 + y * 11) & 255, (x * 13 + y * 71) & 255, (x * 97 + y * 29) & 255);
    }
    LayoutMasks all;
    all.glyphs = m.glyphs;
    all.decorations = m.decorations;
    for (const COLORREF color : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(200, 30, 90), RGB(17, 133, 241)}) {
        QImage byQt = background.copy();
        byQt.setDevicePixelRatio(scale);
        {
            QPainter painter(&byQt);
            painter.setPen(ToQColor(color));
            DrawDecoratedLayout(painter, layout, s.origin);
        }
        QImage byMasks = background.copy();
        BlendAll(byMasks, nullptr, all, s.offset - s.box.topLeft(), byMasks.rect(),
                 0xFF000000u | qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
        byMasks.setDevicePixelRatio(scale);
        if (byQt != byMasks)
            return false;
    }
    return true;
}

// Holds the decoration masks of all layouts to their bound; false when these are over it.
bool CountDecorationBytes(LineBlendState& state, LayoutMasks& m)
{
    const std::size_t bytes = m.decorations.coverage.size();
    if (state.decorationBytes + bytes > state.maxDecorationBytes)
        return false;
    state.decorationBytes += bytes;
    m.counted = bytes;
    return true;
}

void UncountDecorationBytes(LayoutMasks& m)
{
    if (TextEngine* engine = TextEngine::existing())
        engine->lineBlend.decorationBytes -= m.counted;
    m.counted = 0;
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
    UncountDecorationBytes(m);
    m.generation = generation;
    m.serial = ++g_nextMasksSerial;
    m.kept = nullptr;
    m.drawsInPlace = 0;
    m.ink.reset();
    m.glyphs.clear();
    m.decorations = CoverageMask();
    m.mode = LayoutMasks::Mode::Qt;
    m.later = false;
    m.inPlace = false;
    m.ox64 = ox64;
    m.oy64 = oy64;
    m.within = within;
}

// Whether masks can give Qt's pixels of the layout at all: every glyph placed exactly and with a
// face, no mnemonic underline among decorations, and, where Qt fills glyphs as paths, a painter
// that is not translated (Qt computes their outlines in its painter's coordinates). `*paths`:
// some glyph is filled as a path.
bool MasksCanServe(const TextLayout& layout, int qs, bool translated, bool* paths)
{
    *paths = false;
    if (!layout.placedExactly || (layout.decorated && layout.mnemonic >= 0))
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
// of it and leaves it unjudged (`inked` false).
bool JudgeFace(LineBlendState& state, const TextLayout& layout, const LayoutMasks& m, const LineScratch& s,
               int face, bool inked, int qs)
{
    const std::optional<bool> same = SameAsQt(layout, m, s, qs / 4.0);
    if (same && inked)
        VerdictOf(state, face, qs) = *same ? Verdict::Same : Verdict::Differs;
    return same.value_or(true);
}

// Decides how the layout is blended at this origin and scale: from masks, each step below able to
// leave it to Qt, or by Qt; or by Qt for now and from masks once it has been drawn more often
// (`later`).
void Resolve(const TextLayout& layout, LayoutMasks& m, std::int64_t ox64, std::int64_t oy64, int qs,
             bool translated, const QSize& within)
{
    TextEngine& engine = TextEngine::get();
    StartOver(m, ox64, oy64, within, engine.glyphs.generation());
    bool paths;
    if (!MasksCanServe(layout, qs, translated, &paths))
        return;
    // Qt rounds the ends and edges of decorations in its painter's coordinates too: their masks
    // are made at the DC's very pixels and hold there, for an untranslated painter, only.
    m.inPlace = paths || layout.decorated;
    if (m.inPlace && translated)
        return;
    const LineScratch s = ScratchFor(layout, ox64, oy64, qs, m.inPlace, within);
    if (s.box.isEmpty() || qint64(s.size.width()) * s.size.height() > kMaxScratchPixels)
        return;
    // Where the DC's edge cuts a decoration, Qt's pixels of it there are not those of the scratch.
    if (layout.decorated && s.cut)
        return;
    int unjudged;
    if (!FacesAllowMasks(engine.lineBlend, layout, qs, &unjudged))
        return;
    // Decorations cost two of Qt's drawings: they are made for a line drawn again.
    if (layout.decorated && m.draws < kDrawsBeforeDecorations) {
        m.later = true;
        return;
    }
    bool masked = TakeGlyphMasks(engine.glyphs, layout, m, ox64, oy64, qs, within);
    // Asked before path glyphs are grouped, while there is one mask per glyph.
    const bool inked = masked && unjudged >= 0 && PutsPixels(layout, m, unjudged);
    masked = masked && (!paths || GroupPathGlyphs(engine.glyphs, layout, m, ox64, oy64, qs)) &&
             (!layout.decorated || (FindDecorations(layout, s, ox64, qs, &m.decorations) &&
                                    DecoratedAsQt(layout, m, s, qs / 4.0))) &&
             (unjudged < 0 || JudgeFace(engine.lineBlend, layout, m, s, unjudged, inked, qs)) &&
             CountDecorationBytes(engine.lineBlend, m);
    if (!masked) {
        m.glyphs.clear();
        m.decorations = CoverageMask();
        return;
    }
    m.mode = LayoutMasks::Mode::Glyphs;
}

} // namespace

LayoutMasks::~LayoutMasks()
{
    UncountDecorationBytes(*this);
}

void ForgetMasks(LayoutMasks& m)
{
    UncountDecorationBytes(m);
    m.quarterScale = 0;
    m.subX = m.subY = -1;
    m.inPlace = false;
    m.generation = 0;
    m.mode = LayoutMasks::Mode::Qt;
    // Made again to the new layout's size: the room of a longer one would be kept for nothing.
    std::vector<LayoutMasks::Placed>().swap(m.glyphs);
    m.decorations = CoverageMask();
    m.draws = 0;
    m.later = false;
}

bool BlendLayout(QImage& target, PendingFill* pending, const TextLayout& layout, const QPointF& origin,
                 const QRect& visible, COLORREF color, bool translated)
{
    const int qs = QuarterScale(target.devicePixelRatio());
    if (!qs || layout.empty)
        return false;
    const qreal x = origin.x() * 64, y = origin.y() * 64;
    const std::int64_t ox64 = std::llround(x), oy64 = std::llround(y);
    if (x != qreal(ox64) || y != qreal(oy64))
        return false;
    if (!layout.masks)
        layout.masks = std::make_shared<LayoutMasks>();
    LayoutMasks& m = *layout.masks;
    const std::int64_t dx = DeviceFraction(ox64, qs), dy = DeviceFraction(oy64, qs);
    const bool glyphsGone =
        m.mode == LayoutMasks::Mode::Glyphs && m.generation != TextEngine::get().glyphs.generation();
    const bool moved =
        m.inPlace && (m.ox64 != ox64 || m.oy64 != oy64 || m.within.expandedTo(target.size()) != m.within);
    m.draws = moved ? 1 : m.draws + 1;
    if (m.quarterScale != qs || m.subX != (dx & 255) || m.subY != (dy & 255) || glyphsGone || m.later || moved) {
        Resolve(layout, m, ox64, oy64, qs, translated, target.size());
        m.quarterScale = qs;
        m.subX = dx & 255;
        m.subY = dy & 255;
    }
    if (m.mode == LayoutMasks::Mode::Qt)
        return false;
    BlendAll(target, pending, m, QPoint(WholePixel(dx), WholePixel(dy)), visible,
             0xFF000000u | qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
    return true;
}

const QImage& DrawLayoutWhite(const TextLayout& layout, const QPointF& origin, const QSize& size, qreal scale)
{
    if (!layout.decorated)
        return TextEngine::get().rasterizer.drawWhite(layout.runs(), origin, size, scale);
    QImage& image = TextEngine::get().rasterizer.clearedScratch(size, scale);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    DrawDecoratedLayout(painter, layout, origin);
    return image;
}

void DrawDecoratedLayout(QPainter& painter, const TextLayout& layout, const QPointF& origin)
{
    if (layout.mnemonic < 0) {
        painter.setFont(layout.font);
        painter.drawText(origin + QPointF(0, layout.ascent), layout.text);
        return;
    }
    QTextLayout text(layout.text, layout.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    text.setTextOption(option);
    QTextLayout::FormatRange range;
    range.start = layout.mnemonic;
    range.length = layout.text[layout.mnemonic].isHighSurrogate() ? 2 : 1;
    range.format.setFontUnderline(true);
    text.setFormats({range});
    text.beginLayout();
    QTextLine line = text.createLine();
    if (line.isValid())
        line.setNumColumns(int(layout.text.size()));
    text.endLayout();
    text.draw(&painter, origin);
}

} // namespace win32::gdi
