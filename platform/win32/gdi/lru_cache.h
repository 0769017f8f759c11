#pragma once

// A map bounded by a cost (entries, bytes) that drops its least recently used entries first.
// Every drop advances generation(), so that a holder of raw pointers into the cache can tell
// when they may have gone stale.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace win32::gdi {

// What malloc takes for a block of `bytes`: its header, rounded up to 16, and nothing for none.
constexpr std::size_t HeapBlockBytes(std::size_t bytes)
{
    return bytes == 0 ? 0 : (bytes + sizeof(std::size_t) + 15) / 16 * 16;
}

template <typename Key, typename Value, typename Hash = std::hash<Key>> class LruCache
{
    struct Entry;
    using Item = std::pair<const Key, Entry>;
    // The use order is linked through the index's own nodes, so that a look-up reads one node.
    struct Entry
    {
        Value value;
        std::size_t cost;
        std::uint64_t moved; // the clock when it last went to the front
        Item* newer = nullptr;
        Item* older = nullptr;
    };

public:
    // What each entry takes besides the blocks its value owns: its index node (a link, the key,
    // the entry, the hash) and its bucket. A cost in bytes adds it.
    static constexpr std::size_t kEntryBytes =
        HeapBlockBytes(sizeof(void*) + sizeof(Item) + sizeof(std::size_t)) + sizeof(void*);

    explicit LruCache(std::size_t maxCost) : m_maxCost(maxCost) {}

    // The value for `key`; nullptr when there is none. It is then among the most recently used
    // quarter of the entries: one already there keeps its place, which spares a look-up of a hot
    // entry the writes to its neighbours in the order.
    Value* find(const Key& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        Item* const item = &*it;
        if (m_clock - item->second.moved > m_index.size() / 4) {
            unlink(item);
            pushNewest(item);
        }
        return &item->second.value;
    }

    // Adds `value` under `key` (which must not be present) at `cost`, dropping old entries to stay
    // within the bound. The returned pointer stays valid until the generation advances.
    Value* insert(const Key& key, Value value, std::size_t cost)
    {
        while (m_oldest && m_cost + cost > m_maxCost)
            dropOldest();
        Item* const item = &*m_index.emplace(key, Entry{std::move(value), cost, 0}).first;
        pushNewest(item);
        m_cost += cost;
        return &item->second.value;
    }

    void clear()
    {
        if (m_index.empty())
            return;
        m_index.clear();
        m_newest = m_oldest = nullptr;
        m_cost = 0;
        ++m_generation;
    }

    std::uint64_t generation() const { return m_generation; }
    std::size_t cost() const { return m_cost; }
    std::size_t size() const { return m_index.size(); }

private:
    // Every move to the front advances the clock, so an entry moved within the last n ticks has
    // at most n entries before it.
    void pushNewest(Item* item)
    {
        Entry& entry = item->second;
        entry.moved = ++m_clock;
        entry.newer = nullptr;
        entry.older = m_newest;
        if (m_newest)
            m_newest->second.newer = item;
        else
            m_oldest = item;
        m_newest = item;
    }

    void unlink(Item* item)
    {
        Entry& entry = item->second;
        (entry.newer ? entry.newer->second.older : m_newest) = entry.older;
        (entry.older ? entry.older->second.newer : m_oldest) = entry.newer;
    }

    void dropOldest()
    {
        Item* const item = m_oldest;
        unlink(item);
        m_cost -= item->second.cost;
        m_index.erase(m_index.find(item->first));
        ++m_generation;
    }

    std::size_t m_maxCost;
    std::size_t m_cost = 0;
    std::uint64_t m_generation = 0;
    std::uint64_t m_clock = 0;
    std::unordered_map<Key, Entry, Hash> m_index;
    Item* m_newest = nullptr;
    Item* m_oldest = nullptr;
};

} // namespace win32::gdi
