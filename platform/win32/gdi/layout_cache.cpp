#include "layout_cache.h"

#include <QGlyphRun>

#include <algorithm>

namespace win32::gdi {

namespace {

std::size_t HashOf(std::uint64_t serial, Prefix prefix, std::string_view bytes)
{
    const std::size_t h = std::hash<std::string_view>()(bytes);
    return h ^ (std::size_t(serial) << 1 | std::size_t(prefix)) * 0x9E3779B97F4A7C15ull;
}

bool Holds(const LayoutEntry& entry, std::uint64_t serial, Prefix prefix, std::string_view bytes)
{
    return entry.serial == serial && entry.prefix == prefix && entry.bytes == bytes;
}

// What a layout holds on the heap, roughly: per glyph its place here, its index and position in
// the glyph runs (made on first use by a layout shaped without Qt's), its place in the masks and
// its character; per run Qt's shared data.
std::size_t CostOf(const TextLayout* layout)
{
    if (!layout)
        return 0;
    constexpr std::size_t kPerGlyph =
        sizeof(TextLayout::Placed) + sizeof(quint32) + sizeof(QPointF) + 16 + sizeof(QChar);
    const std::size_t runs =
        std::max<std::size_t>(std::size_t(layout->qtRuns.size()), layout->glyphs.empty() ? 0 : 1);
    return sizeof(TextLayout) + 64 + runs * 160 + layout->glyphs.capacity() * kPerGlyph +
           std::size_t(layout->text.capacity()) * sizeof(QChar);
}

std::size_t CostOf(const LayoutEntry& entry)
{
    return sizeof(LayoutEntry) + 64 + entry.bytes.capacity() + CostOf(entry.layout.get()) +
           CostOf(entry.elided.get());
}

} // namespace

LayoutCache::LayoutCache(std::size_t maxEntries, std::size_t maxBytes)
    : m_maxEntries(maxEntries < 1 ? 1 : maxEntries), m_maxBytes(maxBytes)
{
    m_pool.reserve(m_maxEntries);
    std::size_t nSlots = 2;
    while (nSlots < 2 * m_maxEntries)
        nSlots *= 2;
    m_slots.resize(nSlots);
}

void LayoutCache::unlink(std::uint32_t index)
{
    LayoutEntry& e = m_pool[index];
    (e.newer == kNone ? m_newest : m_pool[e.newer].older) = e.older;
    (e.older == kNone ? m_oldest : m_pool[e.older].newer) = e.newer;
}

void LayoutCache::pushNewest(std::uint32_t index)
{
    LayoutEntry& e = m_pool[index];
    e.newer = kNone;
    e.older = m_newest;
    (m_newest == kNone ? m_oldest : m_pool[m_newest].newer) = index;
    m_newest = index;
}

LayoutEntry* LayoutCache::find(std::uint64_t serial, Prefix prefix, std::string_view bytes)
{
    // A run is measured and then drawn, often twice: the entry found last is asked for again at
    // once, and its bytes compare cheaper than they hash.
    if (m_last && Holds(*m_last, serial, prefix, bytes))
        return m_last;
    const std::size_t hash = HashOf(serial, prefix, bytes);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask; m_slots[i].entry != kNone; i = (i + 1) & mask) {
        if (m_slots[i].hash != hash)
            continue;
        const std::uint32_t index = m_slots[i].entry;
        LayoutEntry* entry = &m_pool[index];
        if (!Holds(*entry, serial, prefix, bytes))
            continue;
        if (m_newest != index) {
            unlink(index);
            pushNewest(index);
        }
        m_last = entry;
        return entry;
    }
    return nullptr;
}

LayoutEntry& LayoutCache::insert(std::uint64_t serial, Prefix prefix, std::string_view bytes,
                                 std::shared_ptr<const TextLayout> layout)
{
    const std::size_t cost = sizeof(LayoutEntry) + 64 + bytes.size() + CostOf(layout.get());
    while (m_count > 0 && (m_count >= m_maxEntries || m_bytes + cost > m_maxBytes))
        dropOldest();
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = std::uint32_t(m_pool.size());
        m_pool.emplace_back();
    }
    LayoutEntry& entry = m_pool[index];
    entry.serial = serial;
    entry.prefix = prefix;
    // A pooled entry keeps its string's room, unless a long text left far more than this needs.
    if (entry.bytes.capacity() > 4 * bytes.size() + 64)
        std::string().swap(entry.bytes);
    entry.bytes.assign(bytes);
    entry.hash = HashOf(serial, prefix, bytes);
    entry.layout = std::move(layout);
    entry.elidedWidth = -1;
    entry.elided.reset();
    entry.cost = CostOf(entry);
    m_bytes += entry.cost;
    ++m_count;
    pushNewest(index);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = entry.hash & mask;
    while (m_slots[i].entry != kNone)
        i = (i + 1) & mask;
    m_slots[i] = Slot{entry.hash, index};
    entry.slot = i;
    m_last = &entry;
    return entry;
}

void LayoutCache::setElided(LayoutEntry& entry, int width, std::shared_ptr<const TextLayout> elided)
{
    m_bytes -= entry.cost;
    entry.elidedWidth = width;
    entry.elided = std::move(elided);
    entry.cost = CostOf(entry);
    m_bytes += entry.cost;
}

std::shared_ptr<TextLayout> LayoutCache::takeSpare()
{
    // Every layout the cache is given was made as a TextLayout, not a const one.
    auto spare = std::const_pointer_cast<TextLayout>(std::move(m_spare));
    m_spare.reset();
    return spare;
}

void LayoutCache::dropOldest()
{
    const std::uint32_t index = m_oldest;
    LayoutEntry& oldest = m_pool[index];
    // Take its slot out and move later slots of the same probe chain back into the gap, so that
    // every entry stays reachable from its hash's slot without tombstones.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t gap = oldest.slot;
    m_slots[gap] = Slot{};
    for (std::size_t i = (gap + 1) & mask; m_slots[i].entry != kNone; i = (i + 1) & mask) {
        const std::size_t home = m_slots[i].hash & mask;
        // The slot may move back when its home does not lie cyclically within (gap, i].
        const bool homeBetween = gap < i ? (home > gap && home <= i) : (home > gap || home <= i);
        if (homeBetween)
            continue;
        m_slots[gap] = m_slots[i];
        m_pool[m_slots[gap].entry].slot = gap;
        m_slots[i] = Slot{};
        gap = i;
    }
    if (m_last == &oldest)
        m_last = nullptr;
    m_bytes -= oldest.cost;
    if (oldest.layout.use_count() == 1)
        m_spare = std::move(oldest.layout);
    oldest.layout.reset();
    oldest.elided.reset();
    unlink(index);
    m_free.push_back(index);
    --m_count;
}

} // namespace win32::gdi
