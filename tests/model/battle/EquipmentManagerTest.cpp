/*
 * Checks how stat texts become ordered stat tables and how the equipment manager turns
 * configuration rows into models. The first test runs the parser alone over good and bad texts,
 * counting warnings. The others build a small indexed configuration, hand it to the manager and
 * look models up by id. A failed second load must leave the models of the first in place.
 */
#include "model/battle/EquipmentManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "model/config/ConfigAll.h"
#include "platform/core/Log.h"

namespace {

using Brennic::Game::Model::EquipmentManager;
using Brennic::Game::Model::EquipmentModel;
using Brennic::Server::Enum::EquipType;
using Brennic::Server::Enum::RaceCharacterType;
using Brennic::Server::Enum::RarityEquipment;
using Brennic::Server::Enum::WeaponStatType;
using Brennic::Server::Enum::WeaponType;

// Copies the table in its own iteration order, so a comparison of the result checks the order of
// the stats as well as their values.
std::vector<std::pair<WeaponStatType, float>> Entries(const EquipmentModel::StatTable& table) {
    std::vector<std::pair<WeaponStatType, float>> entries;
    for (const auto& [stat, value] : table)
        entries.emplace_back(stat, value);
    return entries;
}

TEST(EquipmentModelTest, StatTextsKeepTheirOrderAndSkipBadEntries) {
    using Stats = std::vector<std::pair<WeaponStatType, float>>;
    struct Case {
        const char* text;
        Stats stats;
        // The number of entries dropped with a warning. Empty parts between separators do not
        // count: ";Defense-3;;" gives one stat and 0 warnings.
        size_t warnings;
    };
    const Case cases[] = {
        {"Attack-12;Hp-150", {{WeaponStatType::Attack, 12}, {WeaponStatType::Hp, 150}}, 0},
        {"Hp-1.5 Critical-0.02", {{WeaponStatType::Hp, 1.5f}, {WeaponStatType::Critical, 0.02f}}, 0},
        {";Defense-3;;", {{WeaponStatType::Defense, 3}}, 0},
        {"", {}, 0},
        // The names keep their exact case; an entry that cannot be read goes, the others stay.
        {"attack-1;Defence-2;Hp-x;Hp;CriticalDamage-0.5", {{WeaponStatType::CriticalDamage, 0.5f}}, 4},
        {"Attack-1;Attack-2", {{WeaponStatType::Attack, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps the warnings of earlier texts out of the count.
        Engine::Log::Capture log;
        EXPECT_EQ(Entries(EquipmentModel::ParseStats(c.text, "W0101")), c.stats);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
        if (c.warnings) {
            EXPECT_TRUE(log.Contains("Equipment W0101: stat entry"));
        }
    }
}

Brennic::Server::ConfigAll EquipmentConfig() {
    Brennic::Server::ConfigAll config;
    config.EquipmentConfig = {
        {"W0101", EquipType::Weapon, WeaponType::Bow, RarityEquipment::Rare, "Attack-20;Critical-0.02",
         "W01-A1", "Attack-2", RaceCharacterType::Human},
        {"H0101", EquipType::Headgear, WeaponType::GreatSword, RarityEquipment::Relic, "Hp-50", "", "Hp-5",
         RaceCharacterType::Machine},
    };
    // Relic has no row here, so H0101 exercises the path where no cap is found: a log entry and a
    // MaxLevel of 0, with the model still built.
    config.EquipmentMaxLvlConfig = {{RarityEquipment::Rare, 20}};
    config.PrepareData();
    return config;
}

TEST(EquipmentManagerTest, BuildsOneModelPerRowWithTheLevelCapOfItsRarity) {
    const Brennic::Server::ConfigAll config = EquipmentConfig();
    EquipmentManager manager;
    Engine::Log::Capture log;
    manager.AttackListData(config);
    EXPECT_TRUE(log.Contains("Equipment H0101: no maximum level for rarity Relic"));
    ASSERT_EQ(manager.dictEquipmentModels.Count(), 2u);
    const EquipmentModel* weapon = manager.GetEquipmentModelByID("W0101");
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Type, EquipType::Weapon);
    EXPECT_EQ(weapon->DetailWeaponType, WeaponType::Bow);
    EXPECT_EQ(weapon->RarityEquipment, RarityEquipment::Rare);
    EXPECT_EQ(weapon->SkillId, "W01-A1");
    EXPECT_EQ(weapon->MaxLevel, 20);
    EXPECT_EQ(weapon->RaceCharacter, RaceCharacterType::Human);
    EXPECT_EQ(Entries(weapon->DictStatPerLevel),
              (std::vector<std::pair<WeaponStatType, float>>{{WeaponStatType::Attack, 2}}));
    EXPECT_EQ(manager.GetEquipmentModelByID("H0101")->MaxLevel, 0);

    // An unknown id gives null and a log entry, not an exception.
    EXPECT_EQ(manager.GetEquipmentModelByID("X9999"), nullptr);
    EXPECT_TRUE(log.Contains("X9999 equipment not found"));
}

TEST(EquipmentManagerTest, ARepeatedIdFailsAndKeepsTheRegistry) {
    EquipmentManager manager;
    manager.AttackListData(EquipmentConfig());
    Brennic::Server::ConfigAll repeated;  // not indexed: the rows come as the document has them
    // Two rows with one id make the second load throw. The registry must then still hold the two
    // models of the first load, not a part of the new rows.
    repeated.EquipmentConfig = {{"A0101"}, {"A0101"}};
    EXPECT_THROW(manager.AttackListData(repeated), std::invalid_argument);
    EXPECT_EQ(manager.dictEquipmentModels.Count(), 2u);
    EXPECT_NE(manager.dictEquipmentModels.Find("W0101"), nullptr);
}

}  // namespace
