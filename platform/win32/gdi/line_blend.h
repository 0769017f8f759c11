#pragma once

// A laid-out line blended into a DC's pixels from cached coverage, without Qt's per-glyph work:
// one mask per glyph, both for glyphs Qt draws from its glyph cache and for the larger ones it
// fills as paths (where no two of a run share a pixel), and underlines and strike-outs as Qt's
// drawText draws them (decoration_masks.h). The blend is Qt's own formula for glyphs, so the
// pixels are those Qt would draw; a face whose masks do not give Qt's pixels on a test background
// is left to Qt. A line drawn again and again onto a memory bitmap's pending colour copies the
// pixels it blended there before (kept within a bound of bytes, least recently used first).

#include "bounded_memo.h"
#include "lru_cache.h"
#include "pending_fill.h"
#include "text_layout.h"
#include "verdict.h"
#include "win32/types.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace win32::gdi {

// What blending lines keeps beside the layouts' own masks (the text engine owns it): whether each
// face's masks give Qt's pixels, by face and scale; the pixels of lines kept as blended on a
// bitmap's pending colour, by the masks' serial and the two colours.
class LineBlendState
{
public:
    LineBlendState(std::size_t maxVerdicts, std::size_t maxKeptBytes);
    void setBounds(std::size_t maxVerdicts, std::size_t maxKeptBytes);
    // Forgets the verdicts and the kept lines.
    void clear();

    struct KeptKey
    {
        std::uint64_t serial; // of the masks (LayoutMasks), new at every resolve
        quint32 color, background;
        bool operator==(const KeptKey&) const = default;
    };
    struct KeptKeyHash
    {
        std::size_t operator()(const KeptKey& k) const
        {
            const std::uint64_t colors = quint64(k.color) << 32 | k.background;
            return std::hash<std::uint64_t>()(k.serial * 0x9E3779B97F4A7C15ULL ^ colors);
        }
    };
    // Row by row, each as wide as the line's ink box; shared with the bitmaps that show them
    // until they are copied out.
    using KeptPixels = std::shared_ptr<const std::vector<quint32>>;

    BoundedMemo<std::uint64_t, Verdict> verdicts;
    LruCache<KeptKey, KeptPixels, KeptKeyHash> kept;
    QImage keptScratch; // where a line to keep is blended, kept for the next
};

// Blends `layout` with its pen origin at `origin` (logical pixels of `target`) in `color`, within
// `visible` (device pixels of `target`); `pending` (when not nullptr) prepares each box blended;
// `translated`: Qt's painter on `target` is translated (by the DC's origin). False when Qt must
// draw it; nothing was drawn then.
bool BlendLayout(QImage& target, PendingFill* pending, const TextLayout& layout, const QPointF& origin,
                 const QRect& visible, COLORREF color, bool translated);

// Leaves a layout's masks as those of a layout never blended, for a layout that is shaped again
// into the same storage: they are made afresh at its next blend.
void ForgetMasks(LayoutMasks& masks);

} // namespace win32::gdi
