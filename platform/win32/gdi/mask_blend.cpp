// Blending a layout's masks into a DC's pixels, and the kept lines that stand in for a blend
// repeated on a bitmap's pending colour.

#include "layout_masks.h"

#include "coverage_blend.h"
#include "fast_rects.h"
#include "text_engine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace win32::gdi {

namespace {

// A line drawn this often onto pixels that still have a bitmap's pending colour keeps its pixels
// as blended there, so that a repeat copies rows instead of blending glyph by glyph, as a frame
// drawn again does, and as a run does that moves by whole device pixels when text before it
// changes (its masks are the same at every whole pixel); text that changes at every draw keeps
// none.
constexpr int kDrawsBeforeKeeping = 3;

using KeptPixels = LineBlendState::KeptPixels;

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
}

QRect InkOf(const LayoutMasks& m)
{
    QRect ink;
    for (const LayoutMasks::Placed& g : m.glyphs)
        if (!g.mask->coverage.empty())
            ink |= g.mask->box.translated(g.at);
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

} // namespace

void BlendAll(QImage& target, PendingFill* pending, LayoutMasks& m, const QPoint& whole, const QRect& visible,
              quint32 color)
{
    if (!pending || !pending->active()) {
        BlendMasks(target, m, whole, visible, color);
        return;
    }
    // A line drawn again and again onto pixels all of the pending colour: its kept pixels are those
    // the blend would make there.
    if (++m.pendingBlends >= kDrawsBeforeKeeping) {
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
    if (left <= right)
        pending->prepare(target, QRect(QPoint(left, top), QPoint(right, bottom)), false);
    BlendMasks(target, m, whole, visible, color);
}

} // namespace win32::gdi
