/*
 * Checks the small value types and lookups that battle code builds on: the text keys of tower
 * types, the defaults of new records, the reading of a stat from text, and the area position that
 * is kept per world. The first three need no world; the last one uses a fixture so that it can
 * restart it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "model/battle/AreaManager.h"
#include "model/battle/BattleDefine.h"
#include "model/battle/CharacterInfo.h"
#include "model/skills/SkillModel.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Game::Define::StatType;
using Brennic::Game::Define::TowerType;
using Brennic::Game::Model::BonusStat;

TEST(BattleRecordsTest, TowerKeysAreTheLowerCaseNames) {
    EXPECT_EQ(TowerTypeKey(TowerType::All), "all");
    EXPECT_EQ(TowerTypeKey(TowerType::Human), "human");
    EXPECT_EQ(TowerTypeKey(TowerType::Beast), "beast");
    EXPECT_EQ(TowerTypeKey(TowerType::Machine), "machine");
    // A value without a name falls back to its number as text instead of failing.
    EXPECT_EQ(TowerTypeKey(static_cast<TowerType>(-7)), "-7");
}

TEST(BattleRecordsTest, NewRecordsHoldTheirDefaults) {
    const Brennic::Game::Model::CharacterInfo info;
    EXPECT_EQ(info.Star, 1);
    EXPECT_EQ(info.ScaleBoss, 1.0f);
    EXPECT_FALSE(info.IsMain);
    const BonusStat empty;
    // The default type is a real stat, not a mark for "unset".
    EXPECT_EQ(empty.Type, StatType::Attack);
    EXPECT_EQ(empty.Value, 0.0f);
}

TEST(BattleRecordsTest, BonusStatNamesIgnoreCaseAndAcceptNumbers) {
    struct Case {
        std::string_view name;
        StatType type;
    };
    // A name may come in any letter case or as the number of the enum value: "5" and "hpPercent"
    // mean the same stat.
    const Case cases[] = {
        {"Attack", StatType::Attack},
        {"attack", StatType::Attack},
        {"DEFENCE", StatType::Defence},
        {"hpPercent", StatType::HpPercent},
        {"5", StatType::HpPercent},
        {"8", StatType::CurrentHp},
        {"criticaldamage", StatType::CriticalDamage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BonusStat bonus(c.name, 0.25f);
        EXPECT_EQ(bonus.Type, c.type);
        EXPECT_EQ(bonus.Value, 0.25f);
    }
    // Near misses must throw: another spelling, a trailing blank, empty text, and the numbers just
    // outside the range, -1 and 9.
    for (std::string_view unknown : {"Defense", "Speed", "", "9", "-1", "Attack "}) {
        SCOPED_TRACE(unknown);
        EXPECT_THROW(BonusStat(unknown, 1.0f), std::invalid_argument);
    }
}

class AreaManagerTest : public Engine::Testing::WorldTest {};

TEST_F(AreaManagerTest, SplitsThePositionAndBelongsToItsWorld) {
    using Brennic::Game::Logic::AreaManager;
    EXPECT_EQ(AreaManager::Instance().NextAreaStage(), 0);
    // Area and stage share one number, area times 1000 plus stage: 3007 is area 3, stage 7.
    AreaManager::Instance().SetNextAreaStage(3007);
    EXPECT_EQ(AreaManager::Instance().NextArea(), 3);
    EXPECT_EQ(AreaManager::Instance().NextStage(), 7);
    RestartWorld();
    // Instance() is called anew after the restart, since the position set before must not carry
    // over into the new world.
    EXPECT_EQ(AreaManager::Instance().NextAreaStage(), 0);
}

}  // namespace
