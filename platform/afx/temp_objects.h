#pragma once

// The temporary wrappers FromHandle hands out for handles no object owns: one per handle, kept until
// the framework's next clean-up after a message.

#include <memory>
#include <unordered_map>

namespace afx {

// Asks for the temporaries to be freed once the event loop runs with no message being handled
// (the class library's idle time), so a handler may keep using what FromHandle gave it, also
// across a nested modal loop.
void RequestTempCleanup();

template <typename Object, typename Handle> class TempMap
{
public:
    // The temporary for `h`, made by `make` the first time.
    template <typename Make> Object* get(Handle h, Make&& make)
    {
        auto it = m_map.find(h);
        if (it != m_map.end())
            return it->second.get();
        Object* o = make();
        m_map[h] = std::unique_ptr<Object>(o);
        RequestTempCleanup();
        return o;
    }
    template <typename Release> void clear(Release&& release)
    {
        auto map = std::move(m_map);
        m_map.clear();
        for (auto& [h, o] : map)
            release(*o);
    }
    Object* find(Handle h) const
    {
        auto it = m_map.find(h);
        return it == m_map.end() ? nullptr : it->second.get();
    }

private:
    std::unordered_map<Handle, std::unique_ptr<Object>> m_map;
};

} // namespace afx
