#pragma once

// A map bounded by a cost (bytes, or 1 an entry) and by a count of entries, that drops its least
// recently used entries first. Both bounds hold after every call: an entry that could not be kept
// within them is not added. Every drop advances generation(), so that a holder of raw pointers
// into the cache can tell when they may have gone stale.
//
// A look-up may be made with another type than Key (a view of its bytes, say) when Hash hashes
// it as it hashes the Key it equals and `Key == K` compares them; an insert with such a type
// assigns it to the Key. With kKeepsSpare, the value of the entry dropped last is kept, not
// destroyed, for takeSpare() to hand back: its storage then serves the next value.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace win32::gdi {

// What malloc takes for a block of `bytes`: its header, rounded up to 16, and nothing for none.
constexpr std::size_t HeapBlockBytes(std::size_t bytes)
{
    return bytes == 0 ? 0 : (bytes + sizeof(std::size_t) + 15) / 16 * 16;
}

template <typename Key, typename Value, typename Hash = std::hash<Key>, bool kKeepsSpare = false> class LruCache
{
    // A look-up reads the key, the clock and the start of the value: they share the first cache
    // line.
    struct alignas(64) Entry
    {
        Key key{};
        std::uint64_t moved = 0; // the clock when it last went to the front
        Value value{};
        std::size_t cost = 0;
        std::size_t hash = 0; // its slot's, so that a drop does not hash the key again
        Entry* newer = nullptr;
        Entry* older = nullptr;
    };

    // The index: open addressing over a power-of-two table at most half full, each slot with its
    // entry's hash, so that a look-up reads one slot and, mostly, only the entry it finds.
    struct Slot
    {
        std::size_t hash = 0;
        Entry* entry = nullptr;
    };

public:
    // What each entry takes besides the blocks its value owns: its place in the pool and up to
    // four slots of the index. A cost in bytes adds it.
    static constexpr std::size_t kEntryBytes = sizeof(Entry) + 4 * sizeof(Slot);

    explicit LruCache(std::size_t maxCost, std::size_t maxCount = std::numeric_limits<std::size_t>::max())
        : m_maxCost(maxCost), m_maxCount(maxCount)
    {
    }

    // The value for `key`; nullptr when there is none. It is then among the most recently used
    // quarter of the entries: one already there keeps its place, which spares a look-up of a hot
    // entry the writes to its neighbours in the order.
    template <typename K> Value* find(const K& key)
    {
        Entry* const entry = entryOf(key);
        if (!entry)
            return nullptr;
        touch(entry);
        return &entry->value;
    }

    // The same, with the key it is kept under (valid as long as the value).
    template <typename K> std::pair<const Key*, Value*> findWithKey(const K& key)
    {
        Entry* const entry = entryOf(key);
        if (!entry)
            return {nullptr, nullptr};
        touch(entry);
        return {&entry->key, &entry->value};
    }

    // Adds `value` under `key` (which must not be present) at `cost`, dropping old entries to stay
    // within the bounds; nullptr, and nothing added, when it alone is over the cost bound. The
    // returned pointer stays valid until the generation advances.
    template <typename K> Value* insert(const K& key, Value value, std::size_t cost)
    {
        if (cost > m_maxCost || m_maxCount == 0)
            return nullptr;
        while (m_oldest && (m_cost + cost > m_maxCost || m_count >= m_maxCount))
            dropOldest();
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        Entry* entry;
        if (!m_free.empty()) {
            entry = m_free.back();
            m_free.pop_back();
        } else {
            entry = &m_pool.emplace_back();
        }
        entry->key = key;
        entry->value = std::move(value);
        entry->cost = cost;
        entry->hash = HashOf(key);
        pushNewest(entry);
        place(entry->hash, entry);
        ++m_count;
        m_cost += cost;
        return &entry->value;
    }

    // The entry of `key` (present) now costs `cost`: it becomes the most recently used and older
    // entries go to make room. False, with its cost left as it was, when it alone is over the
    // bound.
    template <typename K> bool recost(const K& key, std::size_t cost)
    {
        Entry* const entry = entryOf(key);
        if (!entry)
            return false;
        if (cost > m_maxCost)
            return false;
        unlink(entry);
        pushNewest(entry);
        m_cost = m_cost - entry->cost + cost;
        entry->cost = cost;
        while (m_cost > m_maxCost && m_oldest != entry)
            dropOldest();
        return true;
    }

    // Drops entries, the least recently used first, until both bounds hold again.
    void setBounds(std::size_t maxCost, std::size_t maxCount = std::numeric_limits<std::size_t>::max())
    {
        m_maxCost = maxCost;
        m_maxCount = maxCount;
        while (m_oldest && (m_cost > m_maxCost || m_count > m_maxCount))
            dropOldest();
    }

    // The value of the entry dropped last, when there is one not taken yet; a default value else.
    Value takeSpare() { return std::exchange(m_spare, Value()); }

    void clear()
    {
        m_spare = Value();
        if (m_count == 0)
            return;
        m_pool.clear();
        m_free.clear();
        m_slots.assign(m_slots.size(), Slot{});
        m_newest = m_oldest = nullptr;
        m_count = 0;
        m_cost = 0;
        ++m_generation;
    }

    std::uint64_t generation() const { return m_generation; }
    std::size_t cost() const { return m_cost; }
    std::size_t size() const { return m_count; }
    std::size_t maxCost() const { return m_maxCost; }
    std::size_t maxCount() const { return m_maxCount; }

private:
    // Fibonacci hashing: the top bits of the product depend on all of the key's hash, so that
    // hashes that differ only in high bits (positions beside a glyph index) spread too.
    template <typename K> static std::size_t HashOf(const K& key) { return Hash()(key) * 0x9E3779B97F4A7C15ull; }

    void touch(Entry* entry)
    {
        if (m_clock - entry->moved > m_count / 4) {
            unlink(entry);
            pushNewest(entry);
        }
    }

    template <typename K> Entry* entryOf(const K& key) const
    {
        if (m_count == 0)
            return nullptr;
        const std::size_t hash = HashOf(key);
        for (std::size_t i = hash >> m_shift;; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (!slot.entry)
                return nullptr;
            if (slot.hash == hash && slot.entry->key == key)
                return slot.entry;
        }
    }

    void place(std::size_t hash, Entry* entry)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash >> m_shift;
        while (m_slots[i].entry)
            i = (i + 1) & mask;
        m_slots[i] = Slot{hash, entry};
    }

    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        const std::size_t size = old.empty() ? 16 : 2 * old.size();
        m_slots.assign(size, Slot{});
        m_shift = 64;
        for (std::size_t n = size; n > 1; n /= 2)
            --m_shift;
        for (const Slot& slot : old)
            if (slot.entry)
                place(slot.hash, slot.entry);
    }

    // Every move to the front advances the clock, so an entry moved within the last n ticks has
    // at most n entries before it.
    void pushNewest(Entry* entry)
    {
        entry->moved = ++m_clock;
        entry->newer = nullptr;
        entry->older = m_newest;
        (m_newest ? m_newest->newer : m_oldest) = entry;
        m_newest = entry;
    }

    void unlink(Entry* entry)
    {
        (entry->newer ? entry->newer->older : m_newest) = entry->older;
        (entry->older ? entry->older->newer : m_oldest) = entry->newer;
    }

    void dropOldest()
    {
        Entry* const entry = m_oldest;
        unlink(entry);
        // Take its slot out and move later slots of the same probe chain back into the gap, so
        // that every entry stays reachable from its hash's slot without tombstones.
        const std::size_t mask = m_slots.size() - 1;
        std::size_t gap = entry->hash >> m_shift;
        while (m_slots[gap].entry != entry)
            gap = (gap + 1) & mask;
        m_slots[gap] = Slot{};
        for (std::size_t i = (gap + 1) & mask; m_slots[i].entry; i = (i + 1) & mask) {
            const std::size_t home = m_slots[i].hash >> m_shift;
            // The slot may move back when its home does not lie cyclically within (gap, i].
            const bool homeBetween = gap < i ? (home > gap && home <= i) : (home > gap || home <= i);
            if (homeBetween)
                continue;
            m_slots[gap] = m_slots[i];
            m_slots[i] = Slot{};
            gap = i;
        }
        // Its blocks go now, as the cost says; a key that keeps a little room for the next one
        // says so (forget()), and its cost counts that room.
        if constexpr (requires { entry->key.forget(); })
            entry->key.forget();
        else
            entry->key = Key();
        if constexpr (kKeepsSpare)
            m_spare = std::move(entry->value);
        entry->value = Value();
        m_free.push_back(entry);
        --m_count;
        m_cost -= entry->cost;
        ++m_generation;
    }

    std::size_t m_maxCost;
    std::size_t m_maxCount;
    std::size_t m_cost = 0;
    std::size_t m_count = 0;
    std::uint64_t m_generation = 0;
    std::uint64_t m_clock = 0;
    std::deque<Entry> m_pool; // entries never move
    std::vector<Entry*> m_free;
    std::vector<Slot> m_slots;
    int m_shift = 64;
    Entry* m_newest = nullptr;
    Entry* m_oldest = nullptr;
    Value m_spare{};
};

} // namespace win32::gdi
