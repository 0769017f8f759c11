// The cache of shaped runs: found by font, prefix mode and bytes alone, and kept within its count
// and byte bounds with the least recently used dropped first.

#include "layout_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using win32::gdi::LayoutCache;
using win32::gdi::Prefix;
using win32::gdi::TextLayout;

// The glyphs are left at their defaults; the tests look only at which layout comes back and how
// much room it takes.
std::shared_ptr<const TextLayout> LayoutOf(std::size_t glyphs)
{
    auto layout = std::make_shared<TextLayout>();
    layout->glyphs.resize(glyphs);
    return layout;
}

TEST(LayoutCacheTest, FindsARunByFontPrefixAndBytesOnly)
{
    LayoutCache cache(16, 1 << 20);
    const auto layout = LayoutOf(3);
    cache.insert(7, Prefix::Literal, "abc", layout);
    // The same bytes at another address and inside a longer string, so the lookup has to compare
    // contents and length, not pointers.
    const std::string elsewhere = "xabc";
    const auto* found = cache.find(7, Prefix::Literal, std::string_view(elsewhere).substr(1));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->layout, layout);
    EXPECT_EQ(cache.find(8, Prefix::Literal, "abc"), nullptr);
    EXPECT_EQ(cache.find(7, Prefix::Mnemonic, "abc"), nullptr);
    EXPECT_EQ(cache.find(7, Prefix::Literal, "abd"), nullptr);
    EXPECT_EQ(cache.find(7, Prefix::Literal, "ab"), nullptr);
    // Four bytes, the literal's closing NUL included: the length is part of the key, and a NUL
    // does not end it.
    EXPECT_EQ(cache.find(7, Prefix::Literal, std::string_view("abc", 4)), nullptr);
}

TEST(LayoutCacheTest, DropsTheLeastRecentlyUsedAtTheCountBound)
{
    LayoutCache cache(4, 1 << 20);
    for (const char* text : {"a", "b", "c", "d"})
        cache.insert(1, Prefix::Literal, text, LayoutOf(1));
    // This lookup counts as a use. It makes "b" the oldest, so inserting "e" drops "b" and not
    // "a".
    ASSERT_NE(cache.find(1, Prefix::Literal, "a"), nullptr);
    cache.insert(1, Prefix::Literal, "e", LayoutOf(1));
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_NE(cache.find(1, Prefix::Literal, "a"), nullptr);
    EXPECT_EQ(cache.find(1, Prefix::Literal, "b"), nullptr);
    EXPECT_NE(cache.find(1, Prefix::Literal, "e"), nullptr);
}

// Many more runs than it holds, through every probe chain: what it still holds is exactly the
// most recent ones, each found.
TEST(LayoutCacheTest, KeepsEveryRecentRunFindableThroughManyDrops)
{
    constexpr int kHeld = 64, kRuns = 5000;
    // The byte bound is set far too high to matter here, so only the count decides what is
    // dropped.
    LayoutCache cache(kHeld, std::size_t(1) << 30);
    for (int i = 0; i < kRuns; ++i)
        cache.insert(std::uint64_t(i % 3), Prefix::Literal, std::to_string(i), LayoutOf(1));
    EXPECT_EQ(cache.size(), std::size_t(kHeld));
    for (int i = 0; i < kRuns; ++i) {
        // Runs 4936 to 4999 are held. The lookups insert nothing, so checking does not disturb
        // what is kept.
        const bool held = i >= kRuns - kHeld;
        EXPECT_EQ(cache.find(std::uint64_t(i % 3), Prefix::Literal, std::to_string(i)) != nullptr, held)
            << "run " << i;
    }
}

TEST(LayoutCacheTest, LongRunsStayWithinTheByteBound)
{
    // The bound is 262144 bytes. Fifty runs never reach the count of 2048, and their texts come to
    // only about 50000 bytes, so dropping any depends on the layouts being counted as well.
    constexpr std::size_t kBound = 256 << 10;
    LayoutCache cache(2048, kBound);
    for (int i = 0; i < 50; ++i)
        cache.insert(1, Prefix::Literal, std::string(1000, char('a' + i % 26)) + std::to_string(i),
                     LayoutOf(1000));
    EXPECT_LE(cache.bytes(), kBound);
    EXPECT_GT(cache.size(), 1u);
    EXPECT_LT(cache.size(), 50u);
    // The newest run must survive its own insertion; 49 % 26 is 23, so its text is a thousand "x"
    // followed by "49".
    EXPECT_NE(cache.find(1, Prefix::Literal, std::string(1000, char('a' + 49 % 26)) + "49"), nullptr);
}

// An elided form counts with its run: the byte bound holds after it is set, older runs going to
// make room, and a form too large to keep beside its run is not kept.
TEST(LayoutCacheTest, ElidedFormsStayWithinTheByteBound)
{
    const std::size_t one = LayoutCache::CostOf(4, LayoutOf(100).get(), nullptr);
    const std::size_t bound = 4 * one;
    LayoutCache cache(64, bound);
    for (const char* text : {"run0", "run1", "run2", "run3"})
        cache.insert(1, Prefix::Literal, text, LayoutOf(100));
    ASSERT_EQ(cache.size(), 4u);
    cache.setElided(1, Prefix::Literal, "run3", 40, LayoutOf(100));
    EXPECT_LE(cache.bytes(), bound);
    EXPECT_LT(cache.size(), 4u);
    const auto* entry = cache.find(1, Prefix::Literal, "run3");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->elidedWidth, 40);
    EXPECT_EQ(cache.find(1, Prefix::Literal, "run0"), nullptr) << "the oldest run goes first";

    cache.setElided(1, Prefix::Literal, "run3", 30, LayoutOf(1000));
    EXPECT_LE(cache.bytes(), bound);
    entry = cache.find(1, Prefix::Literal, "run3");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->elided, nullptr);
    EXPECT_EQ(entry->elidedWidth, -1);

    cache.insert(1, Prefix::Literal, "huge", LayoutOf(10000));
    EXPECT_LE(cache.bytes(), bound);
    EXPECT_EQ(cache.find(1, Prefix::Literal, "huge"), nullptr);
}

// The layout of a dropped run is handed back for the next run to be shaped into, but only when
// nobody else still holds it.
TEST(LayoutCacheTest, HandsBackADroppedLayoutNobodyElseHolds)
{
    LayoutCache cache(2, 1 << 20);
    EXPECT_EQ(cache.takeSpare(), nullptr);
    auto held = LayoutOf(1);
    const TextLayout* dropped = nullptr;
    cache.insert(1, Prefix::Literal, "held", held);
    {
        auto layout = LayoutOf(1);
        dropped = layout.get();
        cache.insert(1, Prefix::Literal, "dropped", std::move(layout));
    }
    cache.insert(1, Prefix::Literal, "c", LayoutOf(1));
    EXPECT_EQ(cache.takeSpare(), nullptr) << "the first run's layout is still held";
    cache.insert(1, Prefix::Literal, "d", LayoutOf(1));
    const auto spare = cache.takeSpare();
    EXPECT_EQ(spare.get(), dropped);
    EXPECT_EQ(cache.takeSpare(), nullptr);
    EXPECT_EQ(cache.find(1, Prefix::Literal, "dropped"), nullptr);
    EXPECT_NE(cache.find(1, Prefix::Literal, "d"), nullptr);
}

} // namespace
