#pragma once

// Shaped runs kept for later draws, by resolved font, prefix mode and bytes. A look-up views the
// caller's bytes in place and allocates nothing; the entries stay within a count and a byte bound,
// the least recently used dropped first.

#include "text_layout.h"

#include <cstddef>
#include <cstdint>
#include <list>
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

    std::size_t size() const { return m_order.size(); }
    std::size_t bytes() const { return m_bytes; }

private:
    // Open addressing over a power-of-two table at most half full, so that a look-up compares the
    // slot's hash before it reads an entry.
    struct Slot
    {
        std::size_t hash = 0;
        LayoutEntry* entry = nullptr; // nullptr: the slot is free
        std::list<LayoutEntry>::iterator node;
    };

    std::size_t slotOf(const LayoutEntry& entry) const;
    void dropOldest();

    std::size_t m_maxEntries, m_maxBytes;
    std::size_t m_bytes = 0;
    std::list<LayoutEntry> m_order; // most recently used first
    std::vector<Slot> m_slots;
    LayoutEntry* m_last = nullptr;
};

} // namespace win32::gdi
