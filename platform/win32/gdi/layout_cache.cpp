#include "layout_cache.h"

#include <QGlyphRun>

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
// the glyph runs, its place in the masks and its character; per run Qt's shared data.
std::size_t CostOf(const TextLayout* layout)
{
    if (!layout)
        return 0;
    constexpr std::size_t kPerGlyph =
        sizeof(TextLayout::Placed) + sizeof(quint32) + sizeof(QPointF) + 16 + sizeof(QChar);
    return sizeof(TextLayout) + 64 + std::size_t(layout->runs.size()) * 160 +
           layout->glyphs.capacity() * kPerGlyph + std::size_t(layout->text.capacity()) * sizeof(QChar);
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
    std::size_t nSlots = 2;
    while (nSlots < 2 * m_maxEntries)
        nSlots *= 2;
    m_slots.resize(nSlots);
}

LayoutEntry* LayoutCache::find(std::uint64_t serial, Prefix prefix, std::string_view bytes)
{
    // A run is measured and then drawn, often twice: the entry found last is asked for again at
    // once, and its bytes compare cheaper than they hash.
    if (m_last && Holds(*m_last, serial, prefix, bytes))
        return m_last;
    const std::size_t hash = HashOf(serial, prefix, bytes);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask; m_slots[i].entry; i = (i + 1) & mask) {
        LayoutEntry* entry = m_slots[i].entry;
        if (m_slots[i].hash != hash || !Holds(*entry, serial, prefix, bytes))
            continue;
        // Its list node moves to the front; the entry itself stays where it is.
        m_order.splice(m_order.begin(), m_order, m_slots[i].node);
        m_last = entry;
        return entry;
    }
    return nullptr;
}

LayoutEntry& LayoutCache::insert(std::uint64_t serial, Prefix prefix, std::string_view bytes,
                                 std::shared_ptr<const TextLayout> layout)
{
    LayoutEntry fresh;
    fresh.serial = serial;
    fresh.prefix = prefix;
    fresh.bytes = std::string(bytes);
    fresh.hash = HashOf(serial, prefix, bytes);
    fresh.layout = std::move(layout);
    fresh.cost = CostOf(fresh);
    while (!m_order.empty() && (m_order.size() >= m_maxEntries || m_bytes + fresh.cost > m_maxBytes))
        dropOldest();
    m_order.push_front(std::move(fresh));
    LayoutEntry& entry = m_order.front();
    m_bytes += entry.cost;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = entry.hash & mask;
    while (m_slots[i].entry)
        i = (i + 1) & mask;
    m_slots[i] = Slot{entry.hash, &entry, m_order.begin()};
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

std::size_t LayoutCache::slotOf(const LayoutEntry& entry) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = entry.hash & mask;
    while (m_slots[i].entry != &entry)
        i = (i + 1) & mask;
    return i;
}

void LayoutCache::dropOldest()
{
    LayoutEntry& oldest = m_order.back();
    // Take its slot out and move later slots of the same probe chain back into the gap, so that
    // every entry stays reachable from its hash's slot without tombstones.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t gap = slotOf(oldest);
    m_slots[gap] = Slot{};
    for (std::size_t i = (gap + 1) & mask; m_slots[i].entry; i = (i + 1) & mask) {
        const std::size_t home = m_slots[i].hash & mask;
        // The slot may move back when its home does not lie cyclically within (gap, i].
        const bool homeBetween = gap < i ? (home > gap && home <= i) : (home > gap || home <= i);
        if (homeBetween)
            continue;
        m_slots[gap] = m_slots[i];
        m_slots[i] = Slot{};
        gap = i;
    }
    if (m_last == &oldest)
        m_last = nullptr;
    m_bytes -= oldest.cost;
    m_order.pop_back();
}

} // namespace win32::gdi
