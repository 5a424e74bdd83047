#include "platform/math/SlotMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Table = SlotMap<std::string, int>;

std::vector<std::string> Keys(const Table& t) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : t)
        keys.push_back(key);
    return keys;
}

using KeyList = std::vector<std::string>;

TEST(SlotMapTest, WalksInInsertionOrderWithoutRemovals) {
    Table t;
    for (const char* k : {"Player_main00", "Enemy_E1_0", "Player_H2", "Enemy_E1_1"})
        t.Add(k, 0);
    EXPECT_EQ(Keys(t), (KeyList{"Player_main00", "Enemy_E1_0", "Player_H2", "Enemy_E1_1"}));
    EXPECT_EQ(t.Count(), 4u);
}

TEST(SlotMapTest, ReAddedEntriesTakeTheMostRecentlyFreedSlotsFirst) {
    Table t;
    for (const char* k : {"a", "b", "c", "d", "e"})
        t.Add(k, 0);
    EXPECT_TRUE(t.Remove("b"));
    EXPECT_TRUE(t.Remove("d"));
    EXPECT_EQ(Keys(t), (KeyList{"a", "c", "e"}));
    t.Add("x", 1);  // takes d's slot, freed last
    EXPECT_EQ(Keys(t), (KeyList{"a", "c", "x", "e"}));
    t.Add("y", 2);  // then b's
    EXPECT_EQ(Keys(t), (KeyList{"a", "y", "c", "x", "e"}));
    t.Add("z", 3);  // no free slot: at the end
    EXPECT_EQ(Keys(t), (KeyList{"a", "y", "c", "x", "e", "z"}));
}

TEST(SlotMapTest, RemoveThenAddUnderTheSameKeyKeepsThePlace) {
    // The path search replaces an open entry by removing it and adding the neighbour under its key.
    Table t;
    for (const char* k : {"1_1", "1_2", "2_1"})
        t.Add(k, 9);
    t.Remove("1_2");
    t.Add("1_2", 4);
    EXPECT_EQ(Keys(t), (KeyList{"1_1", "1_2", "2_1"}));
    t.Set("1_1", 5);  // replacing a value keeps its place too
    EXPECT_EQ(Keys(t), (KeyList{"1_1", "1_2", "2_1"}));
    EXPECT_EQ(t.At("1_1"), 5);
    EXPECT_EQ(t.At("1_2"), 4);
}

TEST(SlotMapTest, ClearForgetsFreedSlots) {
    Table t;
    for (const char* k : {"a", "b", "c"})
        t.Add(k, 0);
    t.Remove("a");
    t.Clear();
    EXPECT_TRUE(t.Empty());
    for (const char* k : {"p", "q"})
        t.Add(k, 0);
    EXPECT_EQ(Keys(t), (KeyList{"p", "q"}));
}

TEST(SlotMapTest, DuplicateAndMissingKeysAreFailures) {
    Table t;
    t.Add("a", 1);
    EXPECT_THROW(t.Add("a", 2), std::invalid_argument);
    EXPECT_FALSE(t.TryAdd("a", 3));
    EXPECT_EQ(t.At("a"), 1);
    EXPECT_THROW(t.At("missing"), std::out_of_range);
    EXPECT_EQ(t.Find(std::string_view("missing")), nullptr);
    EXPECT_FALSE(t.Remove("missing"));
    EXPECT_TRUE(t.ContainsKey(std::string("a")));
}

TEST(SlotMapTest, AWalkMayRemoveAndAdd) {
    SlotMap<std::string, std::unique_ptr<int>> t;
    for (int i = 0; i < 6; ++i)
        t.Add("k" + std::to_string(i), std::make_unique<int>(i));
    std::vector<int> visited;
    for (auto& [key, value] : t) {
        const int v = *value;
        visited.push_back(v);
        if (v == 1)
            t.Remove("k1");  // the current entry
        if (v == 2)
            t.Remove("k4");  // one ahead
        if (v == 3) {
            for (int i = 0; i < 50; ++i)
                t.Add("n" + std::to_string(i), std::make_unique<int>(100 + i));
            break;  // the table grew: references are gone
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(t.Count(), 54u);
    auto it = t.begin();
    EXPECT_EQ(it->first, "k0");
    EXPECT_EQ((++it)->first, "n1");  // k4 was freed last, so n0 took its slot and n1 took k1's
}

// An allocator that counts the blocks it hands out and has not had back.
int liveBlocks = 0;
template <class T>
struct CountingAllocator {
    using value_type = T;
    CountingAllocator() = default;
    template <class U>
    CountingAllocator(const CountingAllocator<U>&) {}
    T* allocate(size_t n) {
        ++liveBlocks;
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        --liveBlocks;
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const CountingAllocator<U>&) const {
        return true;
    }
};

TEST(SlotMapTest, AGivenAllocatorHoldsAllOfTheTable) {
    {
        SlotMap<std::string, int, StringKeyHash, std::equal_to<>,
                CountingAllocator<std::pair<const std::string, int>>>
            t;
        for (const char* k : {"a", "b", "c"})
            t.Add(k, 1);
        t.Remove("b");
        t.Add("d", 2);
        EXPECT_GT(liveBlocks, 0);
        std::vector<std::string> keys;
        for (const auto& [key, value] : t)
            keys.push_back(key);
        EXPECT_EQ(keys, (KeyList{"a", "d", "c"}));
        EXPECT_EQ(*t.Find(std::string_view("d")), 2);
    }
    EXPECT_EQ(liveBlocks, 0);  // slots and index alike went back through it
}

}  // namespace
}  // namespace Engine
