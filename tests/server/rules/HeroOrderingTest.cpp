#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/config/HeroTables.h"
#include "model/save/User.h"
#include "server/rules/FollowerCharacterSort.h"
#include "server/rules/InventoryCharacterCardSort.h"
#include "server/rules/InventoryManager.h"
#include "tests/server/rules/RulesConfig.h"

namespace {

using Brennic::Game::Inventory::FollowerCharacterSort;
using Brennic::Game::Inventory::InventoryCharacterCardSort;
using Brennic::Game::Inventory::InventoryManager;
using Brennic::Server::ConfigModel::FollowerCharacter;
using Brennic::Server::Enum::RarityCharacter;
using Brennic::Server::SaveModel::InventoryCharacterCard;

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
    list.insert(list.begin() + 2, nullptr);
    list.push_back(nullptr);
    Sort(list, FollowerCharacterSort());
    std::vector<std::string> order;
    for (const FollowerCharacter* row : list)
        order.push_back(row ? row->followerId : "-");
    EXPECT_EQ(order, (std::vector<std::string>{"-", "-", "LA09", "LB01", "EH01", "CH02", "CH1", "CH10"}));

    const FollowerCharacterSort sort;
    EXPECT_EQ(sort.Compare(nullptr, nullptr), 0);
    EXPECT_EQ(sort.Compare(nullptr, &rows[0]), -1);
    EXPECT_EQ(sort.Compare(&rows[0], nullptr), 1);
    EXPECT_EQ(sort.Compare(&rows[0], &rows[0]), 0);
}

TEST(HeroOrderingTest, HeroCardsByLevelStarRarityThenId) {
    const Brennic::Server::ConfigAll config = Brennic::Testing::RulesConfig();  // LH01 Legendary, EI01 Elite
    Brennic::Server::SaveModel::User user;
    auto& cards = user.inventory.characterCards;
    // genId, characterId, star, level
    cards["a9"] = {"a9", "CH01", 5, 60};
    cards["a10"] = {"a10", "CH01", 5, 60};
    cards["b"] = {"b", "CH01", 6, 60};  // a higher star first
    cards["c"] = {"c", "LH01", 5, 60};  // Legendary before Elite before Common
    cards["d"] = {"d", "EI01", 5, 60};
    cards["e"] = {"e", "CH01", 1, 61};  // the level counts before the star
    cards["f"] = {"f", "LH01", 9, 1};

    std::vector<const InventoryCharacterCard*> list = InventoryManager::GetAllCharacterCards(user);
    ASSERT_EQ(list.size(), cards.size());
    EXPECT_EQ(list.front(), &cards["a10"]);  // the dictionary's order, pointing into the document
    list.push_back(nullptr);
    Sort(list, InventoryCharacterCardSort(config));
    std::vector<std::string> order;
    for (const InventoryCharacterCard* card : list)
        order.push_back(card ? card->genId : "-");
    // a10 before a9: ordinal order puts "1" before "9".
    EXPECT_EQ(order, (std::vector<std::string>{"-", "e", "b", "c", "d", "a10", "a9", "f"}));

    const InventoryCharacterCardSort sort(config);
    EXPECT_EQ(sort.Compare(nullptr, nullptr), 0);
    EXPECT_EQ(sort.Compare(&cards["a9"], &cards["a9"]), 0);
    InventoryCharacterCard unknown{"z", "XX01", 5, 60};
    EXPECT_THROW(sort.Compare(&unknown, &cards["a9"]), std::out_of_range);
}

}  // namespace
