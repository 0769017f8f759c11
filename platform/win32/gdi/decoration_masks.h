#pragma once

// Underlines and strike-outs as Qt's drawText draws them after a line's glyphs: each one line,
// drawn with a pen of the face's line thickness and flat caps, from the floor of the pen's x to
// the floor of the line's end (logical pixels), antialiased at every ratio but 1. Such a line's
// coverage depends only on where it starts within a device pixel, its length, its height within a
// pixel and its thickness: one mask serves every line decorated alike at that phase, wherever it
// is drawn (a strike-out, whose height is a third of the ascent, only where it is).

#include "coverage_mask.h"
#include "lru_cache.h"
#include "text_layout.h"

#include <QImage>
#include <QPoint>

#include <cstddef>
#include <cstdint>

namespace win32::gdi {

// A decoration line in the painter's logical pixels: whole ends, the pen's centre at `y`.
struct DecorationLine
{
    std::int64_t x1 = 0, x2 = 0;
    qreal y = 0, thickness = 0;
};

// The decorations of `layout` with its pen origin at `ox64`, `oy64` (64ths of a logical pixel), in
// the order drawText draws them; their count, or -1 when the line is not one whose decorations are
// known to be these: several faces or script items (each decorated on its own), a mnemonic, an
// overline, a line of no length.
int DecorationLinesOf(const TextLayout& layout, std::int64_t ox64, std::int64_t oy64, DecorationLine out[2]);

// The masks of decoration lines, by quarter scale and phase (LRU, bounded in bytes): made by
// drawing the line with Qt's painter as drawText does, moved by whole device pixels. Every drop
// advances generation().
class DecorationMasks
{
public:
    explicit DecorationMasks(std::size_t maxBytes);
    void setBounds(std::size_t maxBytes);
    void clear();

    // The mask of `line` at the quarter scale `qs`, its box relative to `*at` (device pixels of
    // the painter's image); nullptr when it cannot be kept.
    const CoverageMask* mask(const DecorationLine& line, int qs, QPoint* at);
    std::uint64_t generation() const { return m_masks.generation(); }

private:
    struct Key
    {
        // Where the line starts and how high it is, in logical pixels of the scratch: within 4,
        // after a margin of 4 across and 2 down (a strike-out: where it is drawn).
        int qs = 0;
        int phase = 0;
        std::int64_t length = 0;
        qreal y = 0, thickness = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const;
    };
    LruCache<Key, CoverageMask, KeyHash> m_masks;
    QImage m_scratch; // where masks are drawn, kept for the next
};

} // namespace win32::gdi
