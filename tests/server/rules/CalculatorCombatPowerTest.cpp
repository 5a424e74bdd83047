/*
 * Checks the arithmetic that turns hero bases, team races and equipment rows into stats and combat
 * power, against numbers worked out by hand from RulesConfig. The tests build on one another:
 * level formulas first, then the weighted sum of three stats, then the race buffs, and then whole
 * enemy teams that use those steps together. The formulas get what they need as arguments, so a
 * local config is enough for them. The equipment test differs: its function reads the tables
 * through ConfigManager, so it needs a world and a started manager.
 */
#include "server/rules/CalculatorCombatPower.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/battle/ConfigManager.h"
#include "platform/core/GameObject.h"
#include "tests/server/rules/RulesConfig.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Game::Define::StatType;
using Brennic::Rpg::Utils::CalculatorCombatPower;
using Brennic::Rpg::Utils::ListCharacterInfo;
using Brennic::Server::ConfigAll;
using Brennic::Server::Enum::RaceCharacterType;
using Brennic::Testing::RulesConfig;

// The true asks for the long form, id-level-star-scale. An empty part between two semicolons stays
// in the list as an empty place.
ListCharacterInfo Enemies(const char* text) {
    return Brennic::Rpg::Utils::Utilities::ParseStringToListCharacter(text, true);
}

TEST(CalculatorCombatPowerTest, StatsByLevelAndStar) {
    const ConfigAll config = RulesConfig();  // every level divisor 100
    struct Case {
        int base, level, star;
        float growth;
        int attack, defence, hp;
    };
    // With level 10 and divisor 100 the exponent is 1 + 10 / 100 = 1.1. The star enters through
    // the base: star 3 with growth 10 gives 100 + 2 x 10 = 120.
    const Case cases[] = {
        // b 100, x 1.1, p 158.489...: 33 + 158, 33 + 158, 50 + 158.
        {100, 10, 1, 10, 191, 191, 208},
        // b 120, p 193.68...
        {100, 10, 3, 10, 226, 226, 243},
        // Level 0: the exponent is 1 and the level part 0, so truncate(base + (star - 1) x growth).
        {100, 0, 3, 10, 120, 120, 120},
        {100, 0, 1, 2.5f, 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " " << c.level << " " << c.star << " " << c.growth);
        EXPECT_EQ(CalculatorCombatPower::CalculatorAttackByLevel(config, c.base, c.level, c.star, c.growth),
                  c.attack);
        EXPECT_EQ(CalculatorCombatPower::CalculatorDefByLevel(config, c.base, c.level, c.star, c.growth),
                  c.defence);
        EXPECT_EQ(CalculatorCombatPower::CalculatorHpByLevel(config, c.base, c.level, c.star, c.growth),
                  c.hp);
    }
    // Values beyond the range of int stop at its end.
    EXPECT_EQ(CalculatorCombatPower::CalculatorAttackByLevel(config, 2000000000, 100, 1, 0), 2147483647);

    // Boss stats grow in a straight line with the level and leave out the star: 100 + 10 x 2.5 =
    // 125 even at star 99. The second case drops its fraction, 50 + 3 x 0.5 = 51.5 to 51.
    EXPECT_EQ(CalculatorCombatPower::CalculatorAttackBossByLevel(100, 10, 99, 2.5f), 125);
    EXPECT_EQ(CalculatorCombatPower::CalculatorDefBossByLevel(50, 3, 1, 0.5f), 51);

    // A config without a gameplay row has no level divisor to read, so the call throws instead of
    // assuming one.
    const ConfigAll empty;
    EXPECT_THROW(CalculatorCombatPower::CalculatorAttackByLevel(empty, 100, 1, 1, 1), std::out_of_range);
}

TEST(CalculatorCombatPowerTest, CombatPowerRoundsHalvesToEven) {
    const ConfigAll config = RulesConfig();  // attack 1, defence 0.8, hit points 0.1
    // 2 x 1 + 5 x 0.1 lies halfway between 2 and 3 and goes to the even 2. Rounding halves upward
    // would give 3.
    EXPECT_EQ(CalculatorCombatPower::FormalCombatPower(config, 2, 0, 5), 2);  // 2.5
    EXPECT_EQ(CalculatorCombatPower::FormalCombatPower(config, 3, 0, 5), 4);  // 3.5
    // 100 + 0.8 x 50 + 0.1 x 1000.
    EXPECT_EQ(CalculatorCombatPower::FormalCombatPower(config, 100, 50, 1000), 240);
}

TEST(CalculatorCombatPowerTest, TeamBuffsByRace) {
    const ConfigAll config = RulesConfig();
    constexpr auto H = RaceCharacterType::Human, B = RaceCharacterType::Beast, M = RaceCharacterType::Machine,
                   I = RaceCharacterType::Immortal, T = RaceCharacterType::Transcended;
    using Ids = std::vector<std::string>;
    struct Case {
        std::vector<RaceCharacterType> races;
        Ids buffs;
    };
    // Transcended heroes are counted apart, and their buffs are listed before the composition
    // buff. The other races yield at most one buff: four Humans give SAME_RACE_4 without
    // SAME_RACE_3. An Immortal joins the largest group, and on a tie the race that came first
    // takes it.
    const Case cases[] = {
        {{H, H, H, B, B}, {"FULL_HOUSE"}},
        {{H, B, H, B, H}, {"FULL_HOUSE"}},
        {{B, B, B, B, I}, {"SAME_RACE_5"}},
        {{H, H, B, B, I}, {"FULL_HOUSE"}},  // the Immortal joins the Humans, who came first
        {{T, T, M, M, M}, {"TRANSCENDED_1", "TRANSCENDED_2", "SAME_RACE_3"}},
        {{H, H, H, H}, {"SAME_RACE_4"}},
        {{H, H, H, B}, {"SAME_RACE_3"}},
        {{T}, {"TRANSCENDED_1"}},
        {{I}, {}},
        {{I, H, B, M}, {}},  // two Humans
        // No race left after the Immortal step: no composition buff.
        {{I, T}, {"TRANSCENDED_1"}},
        {{I, I}, {}},
        {{}, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CalculatorCombatPower::GetListIdTeamBuff(config, cases[i].races), cases[i].buffs);
    }

    ConfigAll noFullHouse = RulesConfig();
    // Three Humans and two Beasts still count as a full house when its row is gone: the result is
    // empty and does not fall back to SAME_RACE_3. PrepareData runs again because the table
    // changed after RulesConfig had prepared it.
    std::erase_if(noFullHouse.TeamBuff, [](const auto& row) { return row.id == "FULL_HOUSE"; });
    noFullHouse.PrepareData();
    EXPECT_TRUE(CalculatorCombatPower::GetListIdTeamBuff(noFullHouse, {H, H, H, B, B}).empty());
}

TEST(CalculatorCombatPowerTest, EnemyTeamsSumFilledPlacesAndCompoundTheirBuffs) {
    const ConfigAll config = RulesConfig();  // heroes at level 0: attack 100, defence 50, hit points 1000
    // Two different races, no buff: 200 + 0.1 x 2000 + 0.8 x 100.
    EXPECT_EQ(
        CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(config, Enemies("CH01-0-1-1;;CB01-0-1-1")),
        480);
    // Full house: attack 500 x 1.1, hit points 5000 x 1.1, then 550 + 550 + 0.8 x 250.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(
                  config, Enemies("CH01-0-1-1;LH01-0-1-1;CH01-0-1-1;CB01-0-1-1;CB01-0-1-1")),
              1300);
    // An empty text holds no hero, so the sums stay at zero.
    EXPECT_EQ(CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(config, Enemies("")), 0);
    // A hero id without a row stops the whole calculation, unlike an empty place.
    EXPECT_THROW(CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(config, Enemies("XX01-1-1-1")),
                 std::out_of_range);

    // Each bonus rounds before the next: 25 x 1.1 = 27.5 -> 28 (half to even), 28 x 1.1 = 30.8 -> 31,
    // where one summed +20 % would give 30.
    ConfigAll compound = RulesConfig();
    // The hero table now has just these two rows, whose attacks of 12 and 13 sum to 25 before the
    // buffs.
    compound.FollowerCharacter = {{"LT12"}, {"LT13"}};
    for (auto& hero : compound.FollowerCharacter) {
        hero.race = RaceCharacterType::Transcended;
        hero.attack = hero.followerId == "LT12" ? 12 : 13;
    }
    // A team of two Transcended reaches both counts, 1 and 2, so the two bonuses apply one after
    // the other.
    compound.TeamBuff = {{"T1", 1, Brennic::Server::Enum::TeamBuffCondition::Transcended, "Attack-0.1"},
                         {"T2", 2, Brennic::Server::Enum::TeamBuffCondition::Transcended, "Attack-0.1"}};
    compound.PrepareData();
    EXPECT_EQ(
        CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(compound, Enemies("LT12-0-1-1;LT13-0-1-1")),
        31);
}

// Gives the equipment test a world and a config that the manager reads by pointer. The config is a
// member so that it lives through the whole test body; a local in StartConfigManager would leave
// the source with a dangling pointer.
class EquipmentBonusTest : public Engine::Testing::WorldTest {
protected:
    void StartConfigManager() {
        // The source is set before the component is added and the frame is run, so the manager can
        // find its data when it starts.
        Brennic::Game::Model::ConfigManager::SetDataConfigsSource([this] { return &config; });
        world().CreateObject("ConfigManager").AddComponent<Brennic::Game::Model::ConfigManager>();
        RunFrames(1);
    }

    ConfigAll config = RulesConfig();
};

TEST_F(EquipmentBonusTest, PiecesGiveTheirStatsByLevelAsHeroStats) {
    // This must come before StartConfigManager: with no manager to supply the tables, even a known
    // id throws.
    EXPECT_THROW(CalculatorCombatPower::GetListBonusStatsEquipment("W0101", 5), std::out_of_range);
    StartConfigManager();
    // W0101: Attack-20;Critical-0.02, per level Attack-2 (Critical has no per-level value).
    const auto weapon = CalculatorCombatPower::GetListBonusStatsEquipment("W0101", 5);
    // Level 5 adds five times the per-level value, 20 + 5 x 2 = 30. A stat with no per-level value
    // keeps its base.
    ASSERT_EQ(weapon.size(), 2u);
    EXPECT_EQ(weapon[0].Type, StatType::Attack);
    EXPECT_FLOAT_EQ(weapon[0].Value, 30.0f);
    EXPECT_EQ(weapon[1].Type, StatType::Critical);
    EXPECT_FLOAT_EQ(weapon[1].Value, 0.02f);
    // A0101: Defense-10;Hp-0.05, per level Defense-1;Hp-0.01.
    const auto armour = CalculatorCombatPower::GetListBonusStatsEquipment("A0101", 3);
    ASSERT_EQ(armour.size(), 2u);
    // The table's names Defense and Hp come out as Defence and HpPercent. At level 3 they reach 10
    // + 3 x 1 and 0.05 + 3 x 0.01.
    EXPECT_EQ(armour[0].Type, StatType::Defence);
    EXPECT_FLOAT_EQ(armour[0].Value, 13.0f);
    EXPECT_EQ(armour[1].Type, StatType::HpPercent);
    EXPECT_FLOAT_EQ(armour[1].Value, 0.08f);
    EXPECT_THROW(CalculatorCombatPower::GetListBonusStatsEquipment("X0101", 1), std::out_of_range);
}

}  // namespace
