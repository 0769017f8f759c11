#pragma once

// The masks a layout is blended with, shared by the steps that resolve them (layout_resolve.cpp)
// and those that blend them (mask_blend.cpp); line_blend.cpp puts the two together.

#include "coverage_mask.h"
#include "line_blend.h"
#include "pending_fill.h"
#include "text_layout.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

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
    // With glyphs Qt fills as paths, the masks are made in place: they hold at this origin only
    // (64ths of a logical pixel), and for DCs no larger than `within` (device pixels): glyphs
    // beyond are left out. Decorations start at the floor of the origin's logical x: they hold at
    // this origin only too.
    bool inPlace = false;
    bool decorated = false; // the last of `glyphs` are decoration masks
    QRect decorationBox;    // their device pixels in the DC, which must hold them whole
    std::uint64_t decorationGeneration = 0;
    std::int64_t ox64 = 0, oy64 = 0;
    bool translated = false; // the painter was, when resolved
    QSize within;
    std::uint64_t generation = 0;
    Mode mode = Mode::Qt;
    std::vector<Placed> glyphs;
    // Names these masks in the cache of kept lines; new at every resolve.
    std::uint64_t serial = 0;
    // Blends onto a bitmap's pending colour since the masks were resolved.
    int pendingBlends = 0;
    // The union of the masks' boxes, relative to the origin's whole pixel, once known.
    std::optional<QRect> ink;
    // The kept pixels last used, while the cache's generation is `keptGeneration`.
    const LineBlendState::KeptPixels* kept = nullptr;
    std::uint64_t keptGeneration = 0;
    quint32 keptColor = 0, keptBackground = 0;
};

// Blends the masks with the origin's whole pixel at `whole` (device pixels of `target`) within
// `visible`; `pending` (when not nullptr) prepares the line's box first, or takes the line's kept
// pixels instead.
void BlendAll(QImage& target, PendingFill* pending, LayoutMasks& m, const QPoint& whole, const QRect& visible,
              quint32 color);

// Decides how the layout is blended with its pen origin at `ox64`, `oy64` (64ths of a logical
// pixel) at the quarter scale `qs`, in a DC of `within` device pixels whose painter is
// `translated` or not: from masks, or by Qt (`m.mode`).
void Resolve(const TextLayout& layout, LayoutMasks& m, std::int64_t ox64, std::int64_t oy64, int qs,
             bool translated, const QSize& within);

} // namespace win32::gdi
