#include "layout_cache.h"

#include <QGlyphRun>

#include <algorithm>

namespace win32::gdi {

namespace {

// What a layout holds on the heap, roughly: per glyph its place here, its index and position in
// the glyph runs (made on first use by a layout shaped without Qt's), its place in the masks and
// its character; per run Qt's shared data.
std::size_t LayoutBytes(const TextLayout* layout)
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

} // namespace

std::size_t LayoutCache::KeyHash::operator()(const KeyView& key) const noexcept
{
    const std::size_t h = std::hash<std::string_view>()(key.bytes);
    return h ^ (std::size_t(key.serial) << 1 | std::size_t(key.prefix)) * 0x9E3779B97F4A7C15ull;
}

std::size_t LayoutCache::CostOf(std::size_t bytes, const TextLayout* layout, const TextLayout* elided)
{
    return decltype(m_cache)::kEntryBytes + HeapBlockBytes(std::max(bytes, kKeptKeyRoom) + 1) + LayoutBytes(layout) +
           LayoutBytes(elided);
}

LayoutCache::LayoutCache(std::size_t maxEntries, std::size_t maxBytes) : m_cache(maxBytes, maxEntries) {}

LayoutEntry* LayoutCache::find(std::uint64_t serial, Prefix prefix, std::string_view bytes)
{
    const KeyView key{serial, prefix, bytes};
    if (m_last && m_lastGeneration == m_cache.generation() && *m_lastKey == key)
        return m_last;
    const auto [kept, entry] = m_cache.findWithKey(key);
    if (entry) {
        m_lastKey = kept;
        m_last = entry;
        m_lastGeneration = m_cache.generation();
    }
    return entry;
}

void LayoutCache::insert(std::uint64_t serial, Prefix prefix, std::string_view bytes,
                         std::shared_ptr<const TextLayout> layout)
{
    const std::size_t cost = CostOf(bytes.size(), layout.get(), nullptr);
    m_cache.insert(KeyView{serial, prefix, bytes}, LayoutEntry{std::move(layout), -1, nullptr}, cost);
}

void LayoutCache::setElided(std::uint64_t serial, Prefix prefix, std::string_view bytes, int width,
                            std::shared_ptr<const TextLayout> elided)
{
    const KeyView key{serial, prefix, bytes};
    LayoutEntry* const entry = m_cache.find(key);
    if (!entry)
        return;
    entry->elidedWidth = width;
    entry->elided = std::move(elided);
    if (!m_cache.recost(key, CostOf(bytes.size(), entry->layout.get(), entry->elided.get()))) {
        entry->elidedWidth = -1;
        entry->elided.reset();
        m_cache.recost(key, CostOf(bytes.size(), entry->layout.get(), nullptr));
    }
}

std::shared_ptr<TextLayout> LayoutCache::takeSpare()
{
    LayoutEntry spare = m_cache.takeSpare();
    if (spare.layout.use_count() != 1)
        return nullptr;
    // Every layout the cache is given was made as a TextLayout, not a const one.
    return std::const_pointer_cast<TextLayout>(std::move(spare.layout));
}

void LayoutCache::setBounds(std::size_t maxEntries, std::size_t maxBytes)
{
    m_cache.setBounds(maxBytes, maxEntries);
}

void LayoutCache::clear()
{
    m_cache.clear();
    m_last = nullptr;
}

} // namespace win32::gdi
