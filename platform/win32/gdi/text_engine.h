#pragma once

// The text engine of the process: every cache and memo of the text path (fonts, faces, glyph
// masks, shaping, layouts, decorations, kept lines, kept drawings), owned by one object. It is
// made on first use and destroyed in order when the application ends (while Qt's font database
// still exists); reset() drops all it holds, for tests that need a cold start. Each cache's
// contract (what it holds, its key, its bound, when an entry goes stale) is in its own header;
// README.md lists them all in one table. One thread: the GUI thread.

#include "bounded_memo.h"
#include "decoration_masks.h"
#include "face_table.h"
#include "font_cache.h"
#include "glyph_cache.h"
#include "glyph_rasterizer.h"
#include "kept_drawings.h"
#include "layout_cache.h"
#include "line_blend.h"
#include "simple_shaping.h"
#include "verdict.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace win32::gdi {

class TextEngine
{
public:
    // Every bound of every cache and memo.
    struct Bounds
    {
        std::size_t fonts, faceSizes;         // resolved fonts; faces at sizes measured
        std::size_t faces;                    // faces with ids
        std::size_t glyphBytes, groupBytes;   // glyph masks; masks of path glyphs drawn together
        std::size_t shapingFaces, shapingFonts; // faces' pairs and fonts' characters checked
        std::size_t shapingPairTiles;         // all faces' pair tables, in tiles of 1 KB
        std::size_t layouts, layoutBytes;     // shaped runs, elided forms included
        std::size_t qtLayouts, qtLayoutBytes; // runs shaped by Qt's layout, kept apart as well
        std::size_t verdicts;                 // whether a face's masks give Qt's pixels
        std::size_t decorationBytes;          // decoration masks by phase
        std::size_t keptBytes;                // kept lines' pixels
        std::size_t drawingBytes, drawings;   // kept drawings' pixels and their count
        std::size_t drawingMisses;            // keys of the drawings missed last

        static Bounds Defaults();
        // A few entries or a few kilobytes each, so that a line of text drops entries while it
        // is drawn: for tests.
        static Bounds Tiny();
    };

    // The process's engine, made on first use.
    static TextEngine& get() { return s_engine ? *s_engine : make(); }
    // The engine when there is one; nullptr before the first use and after the end.
    static TextEngine* existing() { return s_engine; }

    // Drops every entry of every cache and memo. Numbers handed out (font serials, face ids) are
    // never handed out again, so that anything that still holds one never meets another thing
    // under it.
    void reset();
    // Bounds every cache anew, dropping what is over the new bounds.
    void setBounds(const Bounds& bounds);
    const Bounds& bounds() const { return m_bounds; }

    explicit TextEngine(const Bounds& bounds);
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

private:
    static TextEngine& make();
    static void destroy();
    // Read at every step of the text path: a plain pointer, not a function's static.
    static inline TextEngine* s_engine = nullptr;

    Bounds m_bounds;

public:
    // In the order they are made; destroyed the other way round, layouts (which point into the
    // mask caches) first.
    FontCache fonts;
    FaceTable faces;
    GlyphRasterizer rasterizer;
    GlyphCache glyphs;
    SimpleShaper shaping;
    DecorationMasks decorations;
    LineBlendState lineBlend;
    const QRawFont emptyFace; // of layouts shaped by Qt's layout, set without making a new one
    LayoutCache layouts;
    LayoutCache qtShaped; // the runs of `layouts` shaped by Qt's layout, kept longer
    KeptDrawings drawings;
    std::string drawingKey; // a kept drawing's key is built here, without allocating
};

} // namespace win32::gdi
