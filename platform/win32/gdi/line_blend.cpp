#include "line_blend.h"

#include "layout_masks.h"
#include "quarter_scale.h"
#include "text_engine.h"

#include <cmath>
#include <memory>

namespace win32::gdi {

LineBlendState::LineBlendState(std::size_t maxVerdicts, std::size_t maxKeptBytes)
    : verdicts(maxVerdicts), kept(maxKeptBytes)
{
}

void LineBlendState::setBounds(std::size_t maxVerdicts, std::size_t maxKeptBytes)
{
    verdicts.setMaxEntries(maxVerdicts);
    kept.setBounds(maxKeptBytes);
}

void LineBlendState::clear()
{
    verdicts.clear();
    kept.clear();
    keptScratch = QImage();
}

void ForgetMasks(LayoutMasks& m)
{
    m.quarterScale = 0;
    m.subX = m.subY = -1;
    m.inPlace = false;
    m.decorated = false;
    m.generation = 0;
    m.mode = LayoutMasks::Mode::Qt;
    // Made again to the new layout's size: the room of a longer one would be kept for nothing.
    std::vector<LayoutMasks::Placed>().swap(m.glyphs);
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
    TextEngine& engine = TextEngine::get();
    const bool masksGone = m.mode == LayoutMasks::Mode::Glyphs &&
                           (m.generation != engine.glyphs.generation() ||
                            (m.decorated && m.decorationGeneration != engine.decorations.generation()));
    // Masks made in place, and decorations, hold for the painter they were resolved for.
    const bool moved = (m.inPlace || layout.decorated) &&
                       (m.ox64 != ox64 || m.oy64 != oy64 || m.within.expandedTo(target.size()) != m.within ||
                        m.translated != translated);
    if (m.quarterScale != qs || m.subX != (dx & 255) || m.subY != (dy & 255) || masksGone || moved) {
        Resolve(layout, m, ox64, oy64, qs, translated, target.size());
        m.quarterScale = qs;
        m.subX = dx & 255;
        m.subY = dy & 255;
    }
    // A DC smaller than the one they were made in may cut the decorations.
    if (m.decorated && !target.rect().contains(m.decorationBox))
        return false;
    if (m.mode == LayoutMasks::Mode::Qt)
        return false;
    BlendAll(target, pending, m, QPoint(WholePixel(dx), WholePixel(dy)), visible,
             0xFF000000u | qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
    return true;
}

} // namespace win32::gdi
