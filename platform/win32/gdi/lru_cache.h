#pragma once

// A map bounded by a cost (entries, bytes) that drops its least recently used entries first.
// Every drop advances generation(), so that a holder of raw pointers into the cache can tell
// when they may have gone stale.

#include <cstddef>
#include <cstdint>
#include <list>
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
    struct Node
    {
        Key key;
        Value value;
        std::size_t cost;
    };

public:
    // What each entry takes besides the blocks its value owns: its list node, its index node (a
    // link, the key, the list position, the hash) and its bucket. A cost in bytes adds it.
    static constexpr std::size_t kEntryBytes = HeapBlockBytes(sizeof(Node) + 2 * sizeof(void*)) +
                                               HeapBlockBytes(sizeof(Key) + 3 * sizeof(void*)) + sizeof(void*);

    explicit LruCache(std::size_t maxCost) : m_maxCost(maxCost) {}

    // The value for `key`, now the most recently used; nullptr when there is none.
    Value* find(const Key& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return &it->second->value;
    }

    // Adds `value` under `key` (which must not be present) at `cost`, dropping old entries to stay
    // within the bound. The returned pointer stays valid until the generation advances.
    Value* insert(const Key& key, Value value, std::size_t cost)
    {
        while (!m_order.empty() && m_cost + cost > m_maxCost)
            dropOldest();
        m_order.push_front(Node{key, std::move(value), cost});
        m_index.emplace(key, m_order.begin());
        m_cost += cost;
        return &m_order.front().value;
    }

    void clear()
    {
        if (m_order.empty())
            return;
        m_index.clear();
        m_order.clear();
        m_cost = 0;
        ++m_generation;
    }

    std::uint64_t generation() const { return m_generation; }
    std::size_t cost() const { return m_cost; }
    std::size_t size() const { return m_order.size(); }

private:
    void dropOldest()
    {
        m_cost -= m_order.back().cost;
        m_index.erase(m_order.back().key);
        m_order.pop_back();
        ++m_generation;
    }

    std::size_t m_maxCost;
    std::size_t m_cost = 0;
    std::uint64_t m_generation = 0;
    std::list<Node> m_order;
    std::unordered_map<Key, typename std::list<Node>::iterator, Hash> m_index;
};

} // namespace win32::gdi
