#pragma once

// Shaped runs kept for later draws, by resolved font, prefix mode and bytes. A look-up views the
// caller's bytes in place and allocates nothing; the entries stay within a count and a byte bound,
// the least recently used dropped first. Entries live in a pool made once, so that a run new to
// the cache costs no allocation of its own beyond its layout, and the layout of the run it
// displaces is handed back for the next one to be shaped into.

#include "text_layout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win32::gdi {

struct LayoutEntry
{
    std::uint64_t serial = 0; // of the resolved font
    Prefix prefix = Prefix::Literal;
    std::string bytes;
    std::size_t hash = 0;
    std::shared_ptr<const TextLayout> layout;
    // The last elided form asked for, with the width it was asked for.
    int elidedWidth = -1;
    std::shared_ptr<const TextLayout> elided;
    std::size_t cost = 0; // bytes, as the bound counts them

    // Its place in the use order (pool indices, kNone at either end) and in the index.
    std::uint32_t newer = 0, older = 0;
    std::size_t slot = 0;
};

class LayoutCache
{
public:
    LayoutCache(std::size_t maxEntries, std::size_t maxBytes);

    // The entry of these bytes in this font, now the most recently used; nullptr when there is none.
    LayoutEntry* find(std::uint64_t serial, Prefix prefix, std::string_view bytes);

    // Adds the layout of bytes that find() did not know, dropping old entries to stay within the
    // bounds. The entry stays valid until the next insert().
    LayoutEntry& insert(std::uint64_t serial, Prefix prefix, std::string_view bytes,
                        std::shared_ptr<const TextLayout> layout);

    void setElided(LayoutEntry& entry, int width, std::shared_ptr<const TextLayout> elided);

    // The layout of the entry dropped last, when nothing else holds it, for the caller to shape
    // another run into (layouts are made mutable and handed out as const); nullptr when there is
    // none. Taking it leaves none.
    std::shared_ptr<TextLayout> takeSpare();

    std::size_t size() const { return m_count; }
    std::size_t bytes() const { return m_bytes; }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Open addressing over a power-of-two table at most half full, so that a look-up compares the
    // slot's hash before it reads an entry.
    struct Slot
    {
        std::size_t hash = 0;
        std::uint32_t entry = kNone; // kNone: the slot is free
    };

    void unlink(std::uint32_t index);
    void pushNewest(std::uint32_t index);
    void dropOldest();

    std::size_t m_maxEntries, m_maxBytes;
    std::size_t m_bytes = 0;
    std::size_t m_count = 0;
    std::vector<LayoutEntry> m_pool; // reserved once: entries never move
    std::vector<std::uint32_t> m_free;
    std::uint32_t m_newest = kNone, m_oldest = kNone;
    std::vector<Slot> m_slots;
    LayoutEntry* m_last = nullptr;
    std::shared_ptr<const TextLayout> m_spare;
};

} // namespace win32::gdi
