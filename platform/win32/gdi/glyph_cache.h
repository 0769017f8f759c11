#pragma once

// Coverage masks of single glyphs as Qt rasterises them, kept per face, glyph, scale and
// sub-pixel position, so that a text in a face already seen is blended without Qt's per-glyph
// work and a new text pays only for the glyphs it adds. Each mask is made within the glyph's own
// box. Bounded in bytes: the least recently used glyphs go first, and every drop advances
// generation(), so that a holder of mask pointers knows when they may have gone stale.

#include "coverage_mask.h"
#include "face_table.h"
#include "glyph_rasterizer.h"
#include "lru_cache.h"

#include <QRawFont>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win32::gdi {

class GlyphCache
{
public:
    GlyphCache(FaceTable& faces, GlyphRasterizer& rasterizer, std::size_t maxBytes, std::size_t maxGroupBytes);

    // The mask of `glyph` of `face` drawn with its pen at `x64, y64` (64ths of a logical pixel)
    // at the quarter scale; made on first use. nullptr when it cannot be made (too large, or its
    // face dropped). Its box is relative to the whole device pixel of the position. Valid until
    // generation() changes.
    const CoverageMask* glyphMask(int face, quint32 glyph, int quarterScale, std::int64_t x64, std::int64_t y64);

    // Whether Qt fills the glyphs of `face` at the quarter scale as one path per run instead of
    // taking them from its glyph cache (pixel size x scale above 64).
    bool filledAsPath(int face, int quarterScale) const;

    // The mask of such a glyph, as Qt fills it where no other glyph of its run shares a pixel of
    // its `reach`. Qt builds the outline in logical coordinates, with the pen there, and its
    // rounding follows the binary magnitude of each coordinate: a mask serves any position of the
    // same sub-pixel fraction along an axis on which the glyph stays within one power of two, and
    // only its own whole pixel along the other. Qt's painter must not be translated. Made on first
    // use. A glyph wholly outside `within` (device pixels of the DC) is one the DC cannot show:
    // its mask is empty.
    const CoverageMask* pathGlyphMask(int face, quint32 glyph, int quarterScale, std::int64_t x64,
                                      std::int64_t y64, const QSize& within);

    // The mask of glyphs of one run of `face` that Qt fills as paths and whose outlines reach
    // common pixels: Qt covers those as the union of the outlines, so they are drawn together, and
    // the mask serves where their first glyph's would (see pathGlyphMask). Relative to the whole
    // device pixel of the first glyph's position; its `reach` is that of them all. Made on first
    // use.
    const CoverageMask* pathGroupMask(int face, int quarterScale, const std::vector<PlacedGlyph>& group);

    std::uint64_t generation() const { return m_glyphs.generation() + m_groups.generation(); }
    std::size_t bytes() const { return m_glyphs.cost() + m_groups.cost(); }
    void setMaxBytes(std::size_t glyphBytes, std::size_t groupBytes);
    void clear();

    // A glyph of a face at a scale and sub-pixel position.
    struct MaskKey
    {
        int face;
        std::uint32_t place = 0; // of glyphs Qt fills as paths: their axis classes, x then y
        std::uint64_t glyphAt;
        bool operator==(const MaskKey&) const = default;
    };
    struct MaskKeyHash
    {
        std::size_t operator()(const MaskKey& key) const noexcept
        {
            return std::hash<std::uint64_t>()(key.glyphAt ^ std::uint64_t(key.face) * 0x9E3779B97F4A7C15ull ^
                                              std::uint64_t(key.place) * 0xC2B2AE3D27D4EB4Full);
        }
    };
    // A group of path glyphs: the face, scale, the first glyph's sub-pixel fraction and axis
    // classes, and each glyph with its offset from the first.
    struct GroupKey
    {
        int face;
        int quarterScale;
        std::uint32_t xClass, yClass;
        std::int64_t fraction;            // 256ths of a device pixel, x then y
        std::vector<std::int64_t> glyphs; // glyph, x64, y64 offsets, for each
        bool operator==(const GroupKey&) const = default;
    };
    struct GroupKeyHash
    {
        std::size_t operator()(const GroupKey& key) const noexcept
        {
            std::uint64_t h = std::uint64_t(key.face) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(key.quarterScale) ^
                              (std::uint64_t(key.xClass) << 32 | key.yClass) ^ std::uint64_t(key.fraction) << 17;
            for (std::int64_t v : key.glyphs)
                h = (h ^ std::uint64_t(v)) * 0x100000001B3ull;
            return std::size_t(h);
        }
    };

private:
    FaceTable& m_faces;
    GlyphRasterizer& m_rasterizer;
    LruCache<MaskKey, CoverageMask, MaskKeyHash> m_glyphs;
    LruCache<GroupKey, CoverageMask, GroupKeyHash> m_groups;
    CoverageMask m_none; // of glyphs no DC shows
};

} // namespace win32::gdi
