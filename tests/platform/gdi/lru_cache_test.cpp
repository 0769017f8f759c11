// The bounded map under the glyph, font, layout and kept-line caches: it stays within its cost and
// its count after every call, drops the least recently used first, and a found entry outlives
// most of the cache's next inserts.

#include "lru_cache.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using win32::gdi::LruCache;

TEST(LruCacheTest, DropsTheOldestFirstWithinTheCost)
{
    LruCache<int, int> cache(10);
    for (int key = 0; key < 5; ++key)
        cache.insert(key, key * 10, 2);
    EXPECT_EQ(cache.cost(), 10u);
    const std::uint64_t before = cache.generation();
    cache.insert(5, 50, 3); // needs two entries' room
    EXPECT_EQ(cache.generation(), before + 2);
    EXPECT_EQ(cache.find(0), nullptr);
    EXPECT_EQ(cache.find(1), nullptr);
    ASSERT_NE(cache.find(2), nullptr);
    EXPECT_EQ(*cache.find(2), 20);
    EXPECT_EQ(cache.cost(), 9u);
    EXPECT_EQ(cache.size(), 4u);
}

TEST(LruCacheTest, AFoundOldEntryGoesToTheFront)
{
    LruCache<int, int> cache(16);
    for (int key = 0; key < 16; ++key)
        cache.insert(key, key, 1);
    ASSERT_NE(cache.find(0), nullptr);
    for (int key = 16; key < 31; ++key)
        cache.insert(key, key, 1);
    EXPECT_NE(cache.find(0), nullptr);
    for (int key = 1; key < 16; ++key)
        EXPECT_EQ(cache.find(key), nullptr) << key;
}

// Keys that share few hashes make long probe chains, which every drop must keep whole.
struct FewHashes
{
    std::size_t operator()(int key) const { return std::size_t(key % 5); }
};

TEST(LruCacheTest, KeepsExactlyTheNewestWhenHashesCollide)
{
    LruCache<int, int, FewHashes> cache(40);
    for (int key = 0; key < 1000; ++key)
        cache.insert(key, -key, 1);
    cache.insert(1000, -1000, 20); // drops 20 at once, leaving gaps no insert fills
    EXPECT_EQ(cache.size(), 21u);
    for (int key = 0; key <= 1000; ++key) {
        const int* const value = cache.find(key);
        if (key < 980) {
            EXPECT_EQ(value, nullptr) << key;
        } else {
            ASSERT_NE(value, nullptr) << key;
            EXPECT_EQ(*value, -key);
        }
    }
}

TEST(LruCacheTest, StaysWithinTheCountAndTheCostAfterEveryCall)
{
    LruCache<int, int> cache(100, 3);
    for (int key = 0; key < 5; ++key)
        cache.insert(key, key, 10);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.find(1), nullptr);
    EXPECT_NE(cache.find(2), nullptr);
    // One over the cost alone is not kept, and takes nothing else.
    EXPECT_EQ(cache.insert(9, 9, 101), nullptr);
    EXPECT_EQ(cache.size(), 3u);
    // A cost grown makes room among the others, never by dropping the entry itself.
    ASSERT_TRUE(cache.recost(2, 90));
    EXPECT_LE(cache.cost(), 100u);
    EXPECT_NE(cache.find(2), nullptr);
    EXPECT_NE(cache.find(4), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_FALSE(cache.recost(2, 101));
    EXPECT_EQ(cache.cost(), 100u);
    // Bounds made smaller drop the least recently used until they hold.
    cache.setBounds(50, 3);
    EXPECT_EQ(cache.cost(), 10u);
    EXPECT_EQ(cache.find(2), nullptr);
    EXPECT_NE(cache.find(4), nullptr);
}

// Keys looked up by a view of their bytes, found as the keys they equal.
struct Text
{
    std::string bytes;
    Text& operator=(std::string_view view)
    {
        bytes.assign(view);
        return *this;
    }
    bool operator==(std::string_view view) const { return bytes == view; }
    bool operator==(const Text&) const = default;
};
struct TextHash
{
    std::size_t operator()(std::string_view view) const { return std::hash<std::string_view>()(view); }
    std::size_t operator()(const Text& text) const { return (*this)(std::string_view(text.bytes)); }
};

TEST(LruCacheTest, FindsByAViewAndHandsBackTheValueDroppedLast)
{
    LruCache<Text, std::vector<int>, TextHash, true> cache(2);
    const std::string line = "one two";
    cache.insert(std::string_view(line).substr(0, 3), std::vector<int>{1}, 1);
    cache.insert(std::string_view(line).substr(4), std::vector<int>{2}, 1);
    ASSERT_NE(cache.find(std::string_view("two")), nullptr);
    EXPECT_EQ(cache.find(std::string_view("one"))->front(), 1);
    EXPECT_EQ(cache.find(std::string_view("on")), nullptr);
    EXPECT_TRUE(cache.takeSpare().empty());
    cache.insert(std::string_view("three"), std::vector<int>{3}, 1);
    EXPECT_EQ(cache.takeSpare(), std::vector<int>{2}) << "two was used least recently";
    EXPECT_TRUE(cache.takeSpare().empty());
    EXPECT_EQ(cache.find(std::string_view("two")), nullptr);
}

TEST(LruCacheTest, ClearEmptiesAndAdvancesTheGeneration)
{
    LruCache<int, int> cache(4);
    cache.insert(1, 1, 1);
    const std::uint64_t before = cache.generation();
    cache.clear();
    EXPECT_EQ(cache.generation(), before + 1);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.cost(), 0u);
    EXPECT_EQ(cache.find(1), nullptr);
    cache.insert(2, 2, 4);
    EXPECT_NE(cache.find(2), nullptr);
}

// Random finds and inserts: an entry found is dropped only after at least three quarters of a full
// cache's worth of other entries have been inserted or used since. (Exactly least-recently-used
// would keep it for all but one of them.)
TEST(LruCacheTest, AFoundEntryOutlivesThreeQuartersOfTheCacheInOtherUse)
{
    constexpr int kBound = 64;
    constexpr std::size_t kOutlives = kBound * 3 / 4 - 1;
    LruCache<int, int> cache(kBound);
    struct Promise
    {
        int key;
        std::set<int> since;
    };
    std::vector<Promise> open;
    std::mt19937 random(11);
    int next = 0;
    // Counts a use of `key` towards every open promise, and checks (a use too) those it closes.
    const auto use = [&](int first) {
        std::vector<int> uses{first};
        while (!uses.empty()) {
            const int key = uses.back();
            uses.pop_back();
            for (auto it = open.begin(); it != open.end();) {
                if (it->key != key)
                    it->since.insert(key);
                if (it->since.size() < kOutlives) {
                    ++it;
                    continue;
                }
                const int kept = it->key;
                it = open.erase(it);
                ASSERT_NE(cache.find(kept), nullptr) << kept << " at " << next;
                uses.push_back(kept);
            }
        }
    };
    for (int step = 0; step < 6000; ++step) {
        if (next > 0 && random() % 3 == 0) {
            // Mostly recent keys, and now and then an old one.
            const int span = random() % 4 == 0 ? next : std::min(next, 40);
            const int key = next - 1 - int(random() % unsigned(span));
            const int* const value = cache.find(key);
            if (value) {
                EXPECT_EQ(*value, key);
                open.push_back({key, {}});
            }
            use(key);
        } else {
            cache.insert(next, next, 1);
            ASSERT_EQ(cache.size(), std::size_t(std::min(next + 1, kBound)));
            use(next++);
        }
    }
}

} // namespace
