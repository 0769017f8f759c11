#pragma once

// A table of live objects addressed by opaque handle values. A freed slot's generation moves on,
// so a stale handle finds nothing, and freed slots are reused oldest first so that a value does not
// come back soon.

#include "win32/types.h"

#include <deque>
#include <memory>
#include <vector>

namespace win32 {

template <typename T> class HandleTable
{
public:
    explicit HandleTable(HandleKind kind) : m_kind(kind) {}

    // Takes ownership; the returned value is never 0.
    std::uintptr_t add(std::unique_ptr<T> object)
    {
        std::uint32_t index;
        if (m_free.size() > kMinFreeBeforeReuse) {
            index = m_free.front();
            m_free.pop_front();
        } else {
            index = std::uint32_t(m_slots.size());
            m_slots.push_back(Slot{});
        }
        Slot& slot = m_slots[index];
        slot.object = std::move(object);
        ++m_live;
        // Index 0 with generation 0 would make a null-looking value; start generations at 1.
        return MakeHandleValue(m_kind, index, slot.generation);
    }

    // The object for a live handle, or nullptr for a null, stale or foreign value.
    T* find(std::uintptr_t value) const
    {
        if (value == 0 || HandleKindOf(value) != m_kind)
            return nullptr;
        std::uint32_t index = HandleIndexOf(value);
        if (index >= m_slots.size())
            return nullptr;
        const Slot& slot = m_slots[index];
        if (!slot.object || (slot.generation & 0xFFFFFF) != HandleGenerationOf(value))
            return nullptr;
        return slot.object.get();
    }
    T* find(const void* handle) const { return find(reinterpret_cast<std::uintptr_t>(handle)); }

    // Removes and returns the object; nullptr when the handle is not live.
    std::unique_ptr<T> remove(std::uintptr_t value)
    {
        if (!find(value))
            return nullptr;
        std::uint32_t index = HandleIndexOf(value);
        Slot& slot = m_slots[index];
        std::unique_ptr<T> object = std::move(slot.object);
        ++slot.generation;
        if ((slot.generation & 0xFFFFFF) == 0)
            slot.generation = 1;
        m_free.push_back(index);
        --m_live;
        return object;
    }
    std::unique_ptr<T> remove(const void* handle) { return remove(reinterpret_cast<std::uintptr_t>(handle)); }

    int live() const { return m_live; }

    template <typename F> void forEach(F&& f) const
    {
        for (std::uint32_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].object)
                f(MakeHandleValue(m_kind, i, m_slots[i].generation), *m_slots[i].object);
    }

private:
    static constexpr std::size_t kMinFreeBeforeReuse = 64;

    struct Slot
    {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };

    HandleKind m_kind;
    std::vector<Slot> m_slots;
    std::deque<std::uint32_t> m_free;
    int m_live = 0;
};

template <typename H> H ToHandle(std::uintptr_t value) { return reinterpret_cast<H>(value); }

} // namespace win32
