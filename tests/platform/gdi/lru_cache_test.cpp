// The bounded map under the glyph, font and blended-line caches: it stays within its cost, drops
// the least recently used first, and a found entry outlives most of the cache's next inserts.

#include "lru_cache.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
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
