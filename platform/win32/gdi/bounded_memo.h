#pragma once

// What was found out once and is cheap to find out again (a face's line height at a size, whether
// a face's masks give Qt's pixels), kept by key up to a count of entries. Full, it forgets
// everything at once rather than keeping track of use: an entry forgotten is found out again, and
// keys without end (face ids are never reused) cannot make it grow.

#include <cstddef>
#include <unordered_map>

namespace win32::gdi {

template <typename Key, typename Value, typename Hash = std::hash<Key>> class BoundedMemo
{
public:
    explicit BoundedMemo(std::size_t maxEntries) : m_maxEntries(maxEntries < 1 ? 1 : maxEntries) {}

    // The value of `key`, a default one added when there is none (forgetting all first when the
    // memo is full). A reference stays valid until the next call that adds or clears.
    Value& operator[](const Key& key)
    {
        if (const auto found = m_entries.find(key); found != m_entries.end())
            return found->second;
        if (m_entries.size() >= m_maxEntries)
            m_entries.clear();
        return m_entries[key];
    }

    // The value of `key`; nullptr when there is none.
    Value* find(const Key& key)
    {
        const auto found = m_entries.find(key);
        return found != m_entries.end() ? &found->second : nullptr;
    }

    bool full() const { return m_entries.size() >= m_maxEntries; }
    std::size_t size() const { return m_entries.size(); }
    std::size_t maxEntries() const { return m_maxEntries; }
    void setMaxEntries(std::size_t maxEntries)
    {
        m_maxEntries = maxEntries < 1 ? 1 : maxEntries;
        if (m_entries.size() > m_maxEntries)
            m_entries.clear();
    }
    void clear() { m_entries.clear(); }

private:
    std::size_t m_maxEntries;
    std::unordered_map<Key, Value, Hash> m_entries;
};

} // namespace win32::gdi
