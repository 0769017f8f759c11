#pragma once

// Whole drawings kept for their next exact repeat: a caller that composes an area in a memory
// bitmap and copies it out in one piece (as a markup Draw does) keeps the finished pixels, and a
// note of what it reported about them, under a key that holds every input they depend on; drawn
// again with the same inputs, the area is one copy of rows. The layer adds to the key what it
// knows of: the bitmap's pixel format and device-pixel ratio. Only a drawing asked for again among
// the last few drawings missed is kept (a frame drawn again, a few labels repainted in turn), so
// that text that changes at every draw, or lines drawn in turn by the thousand, copy nothing.

#include "lru_cache.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace win32::gdi {

class KeptDrawings
{
public:
    KeptDrawings(std::size_t maxBytes, std::size_t maxCount, std::size_t maxMisses);
    void setBounds(std::size_t maxBytes, std::size_t maxCount, std::size_t maxMisses);
    void clear();

    struct Drawing
    {
        QImage pixels; // every pixel its own: nothing pending
        std::string note;
    };
    // The drawing kept under `key`; nullptr when there is none, and the miss is noted.
    const Drawing* find(std::string_view key);
    // Whether the last miss found its key among the recent ones (most draws end here, without
    // hashing their key again); then whether that key was `key`.
    bool lastMissRepeated() const { return m_lastMissRepeated; }
    bool worthKeeping(std::string_view key) const;
    // Keeps the pixels and note under `key` (not present); nothing when they alone are over the bound.
    void keep(std::string_view key, QImage pixels, std::string_view note);

    std::size_t bytes() const { return m_kept.cost(); }
    std::size_t size() const { return m_kept.size(); }

private:
    struct KeyHash
    {
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    LruCache<std::string, Drawing, KeyHash> m_kept;
    // The hashes of the keys missed last, and whether the last miss was among them: a collision
    // only keeps a drawing early.
    LruCache<std::size_t, bool> m_missed;
    std::size_t m_lastMiss = 0;
    bool m_lastMissRepeated = false;
};

} // namespace win32::gdi
