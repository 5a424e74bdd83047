/*
 * Sorts pointers to hero rows with FollowerCharacterSort and checks the order that results: null
 * entries first, then the higher rarity, then the id in character order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/config/HeroTables.h"
#include "server/rules/FollowerCharacterSort.h"

namespace {

using Brennic::Game::Inventory::FollowerCharacterSort;
using Brennic::Server::ConfigModel::FollowerCharacter;
using Brennic::Server::Enum::RarityCharacter;

// std::sort asks whether a goes before b, so a three-way result below zero counts as yes.
template <class T, class Comparer>
void Sort(std::vector<T>& list, const Comparer& comparer) {
    std::sort(list.begin(), list.end(), [&](const T& a, const T& b) { return comparer.Compare(a, b) < 0; });
}

TEST(HeroOrderingTest, WishListRowsByRarityThenId) {
    std::vector<FollowerCharacter> rows = {
        {"CH02", RarityCharacter::Common},    {"LB01", RarityCharacter::Legendary},
        {"EH01", RarityCharacter::Elite},     {"CH10", RarityCharacter::Common},
        {"LA09", RarityCharacter::Legendary}, {"CH1", RarityCharacter::Common},
    };
    std::vector<const FollowerCharacter*> list;
    for (const auto& row : rows)
        list.push_back(&row);
    // One null goes into the middle and one to the end, so both have to move to reach the front.
    list.insert(list.begin() + 2, nullptr);
    list.push_back(nullptr);
    Sort(list, FollowerCharacterSort());
    std::vector<std::string> order;
    for (const FollowerCharacter* row : list)
        order.push_back(row ? row->followerId : "-");
    // Ids compare character by character, not as numbers: CH02 precedes CH1 because 0 is below 1,
    // and CH1 precedes CH10 as its prefix.
    EXPECT_EQ(order, (std::vector<std::string>{"-", "-", "LA09", "LB01", "EH01", "CH02", "CH1", "CH10"}));

    const FollowerCharacterSort sort;
    EXPECT_EQ(sort.Compare(nullptr, nullptr), 0);
    EXPECT_EQ(sort.Compare(nullptr, &rows[0]), -1);
    EXPECT_EQ(sort.Compare(&rows[0], nullptr), 1);
    EXPECT_EQ(sort.Compare(&rows[0], &rows[0]), 0);
}

}  // namespace
