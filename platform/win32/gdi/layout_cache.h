#pragma once

// Shaped runs kept for later draws, by resolved font, prefix mode and bytes, on the bounded LRU
// map: a look-up views the caller's bytes in place and allocates nothing; the entries stay within
// a count and a byte bound after every call (a run's elided form counts with it), the least
// recently used dropped first. The layout of the run dropped last is handed back for the next run
// to be shaped into.

#include "lru_cache.h"
#include "text_layout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace win32::gdi {

struct LayoutEntry
{
    std::shared_ptr<const TextLayout> layout;
    // The last elided form asked for, with the width it was asked for.
    int elidedWidth = -1;
    std::shared_ptr<const TextLayout> elided;
};

class LayoutCache
{
public:
    LayoutCache(std::size_t maxEntries, std::size_t maxBytes);

    // The entry of these bytes in this font; nullptr when there is none. Valid until the next
    // insert(), setElided() or clear().
    LayoutEntry* find(std::uint64_t serial, Prefix prefix, std::string_view bytes);

    // Adds the layout of bytes that find() did not know, dropping old entries to stay within the
    // bounds; nothing is added when it alone is over the byte bound.
    void insert(std::uint64_t serial, Prefix prefix, std::string_view bytes, std::shared_ptr<const TextLayout> layout);

    // Keeps `elided` as the entry's elided form at `width`, within the bounds: when the two
    // together are over the byte bound, the entry keeps none.
    void setElided(std::uint64_t serial, Prefix prefix, std::string_view bytes, int width,
                   std::shared_ptr<const TextLayout> elided);

    // The layout of the entry dropped last, when nothing else holds it, for the caller to shape
    // another run into (layouts are made mutable and handed out as const); nullptr when there is
    // none. Taking it leaves none.
    std::shared_ptr<TextLayout> takeSpare();

    std::size_t size() const { return m_cache.size(); }
    std::size_t bytes() const { return m_cache.cost(); }
    void setBounds(std::size_t maxEntries, std::size_t maxBytes);
    void clear();

    // What an entry of `bytes` with these layouts costs the byte bound.
    static std::size_t CostOf(std::size_t bytes, const TextLayout* layout, const TextLayout* elided);

    static constexpr std::size_t kKeptKeyRoom = 64;
    struct KeyView
    {
        std::uint64_t serial;
        Prefix prefix;
        std::string_view bytes;
    };
    struct Key
    {
        std::uint64_t serial = 0;
        Prefix prefix = Prefix::Literal;
        std::string bytes;
        Key& operator=(const KeyView& view)
        {
            serial = view.serial;
            prefix = view.prefix;
            bytes.assign(view.bytes);
            return *this;
        }
        bool operator==(const KeyView& view) const
        {
            return serial == view.serial && prefix == view.prefix && bytes == view.bytes;
        }
        bool operator==(const Key& other) const = default;
        // Keeps the room of a short text for the next key (the cost counts it).
        void forget()
        {
            if (bytes.capacity() > kKeptKeyRoom)
                std::string().swap(bytes);
            else
                bytes.clear();
        }
    };
    struct KeyHash
    {
        std::size_t operator()(const KeyView& key) const noexcept;
        std::size_t operator()(const Key& key) const noexcept { return (*this)(KeyView{key.serial, key.prefix, key.bytes}); }
    };

private:
    LruCache<Key, LayoutEntry, KeyHash, true> m_cache;
    // A run is measured and then drawn, often twice: the entry found last is asked for again at
    // once, and its bytes compare cheaper than they hash. Valid while the cache's generation is
    // the one it was found at.
    const Key* m_lastKey = nullptr;
    LayoutEntry* m_last = nullptr;
    std::uint64_t m_lastGeneration = 0;
};

} // namespace win32::gdi
