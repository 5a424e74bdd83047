#include "battle/logic/director/HeadlessFight.h"

#include <optional>
#include <string>
#include <vector>

#include "framework/profile/GameServices.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::BattleState;
using Define::TowerType;
using Strings = std::vector<std::string>;

const Strings kThree = {"main00", "card-CB01", "card-CH02"};
const Strings kTrio = {"card-CB01", "card-CH02", "card-CB02"};

class HeadlessFightTest : public Engine::Testing::WorldTest {
protected:
    static HeadlessFight::Setup Setup(BattleState mode, Strings formation) {
        HeadlessFight::Setup setup;
        setup.mode = mode;
        setup.formation = std::move(formation);
        return setup;
    }
    HeadlessFight::Result Run(const HeadlessFight::Setup& setup) {
        HeadlessFight fight(Testing::SampleConfig(), Testing::SampleSkills(), Testing::SamplePlayer());
        fight.Player().other.battleId = "battle-7";
        return fight.Run(setup);
    }
};

// Seeded fights of every mode replayed headless through the director, each to its hand-over.
TEST_F(HeadlessFightTest, SeededFightsOfEveryModeEndAsTheirSeedsDecide) {
    struct Case {
        const char* name;
        HeadlessFight::Setup setup;
        std::vector<int> ticks;  // of each fight
        bool isPlayerWin;
        bool outOfTime;
        std::optional<int> bossStage;          // the won boss fight's report
        std::optional<int64_t> dungeonDamage;  // the dungeon fight's report
        std::optional<int> towerFloor;         // the won tower fight's report
    };
    auto boss = [](int stage, Strings formation) {
        auto setup = Setup(BattleState::BossLoop, std::move(formation));
        setup.areaStage = stage;
        return setup;
    };
    auto tower = [](TowerType type, int floor, Strings formation) {
        auto setup = Setup(BattleState::Tower, std::move(formation));
        setup.towerType = type;
        setup.floor = floor;
        return setup;
    };
    auto idle = Setup(BattleState::IdleLoop, kThree);
    idle.waves = 3;
    auto dungeon = Setup(BattleState::Dungeon, kThree);
    dungeon.dungeonBossId = "DB01";
    auto stillDungeon = dungeon;
    stillDungeon.stillFighters = true;
    const Case cases[] = {
        {"three idle waves", idle, {98, 98, 98}, true, false, {}, {}, {}},
        {"a boss fight won", boss(1005, {"card-CB02"}), {207}, true, false, 1005, {}, {}},
        {"a boss fight lost", boss(2010, {"card-CB02"}), {93}, false, false, {}, {}, {}},
        {"a dungeon fight lost", dungeon, {1081}, false, false, {}, 429792, {}},
        {"a dungeon fight out of time", stillDungeon, {2700}, false, true, {}, 0, {}},
        {"a tower floor won", tower(TowerType::All, 5, kTrio), {138}, true, false, {}, {}, 5},
        {"a tower floor lost", tower(TowerType::All, 5, {"card-CB01-b"}), {35}, false, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadlessFight::Result result = Run(c.setup);
        ASSERT_TRUE(result.finished);
        ASSERT_EQ(result.fights.size(), c.ticks.size());
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            const auto& outcome = result.fights[i].outcome;
            EXPECT_EQ(outcome.stateBattle, c.setup.mode);
            EXPECT_TRUE(outcome.decided);
            EXPECT_EQ(outcome.ticks, c.ticks[i]) << "fight " << i;
            EXPECT_EQ(outcome.isPlayerWin, c.isPlayerWin);
            EXPECT_EQ(outcome.outOfTime, c.outOfTime);
        }
        // What one team dealt, the other took (no reflection or healing in these fights).
        int64_t dealt[2] = {}, taken[2] = {};
        for (const auto& fighter : result.fights.back().fighters) {
            dealt[static_cast<int>(fighter.team)] += fighter.report.TotalDamageDeal;
            taken[static_cast<int>(fighter.team)] += fighter.report.TotalDamageTaken;
        }
        if (c.setup.mode != BattleState::IdleLoop) {
            EXPECT_EQ(dealt[0], taken[1]);
            EXPECT_EQ(dealt[1], taken[0]);
        }
        EXPECT_EQ(result.endBossBattle.has_value(), c.bossStage.has_value());
        if (result.endBossBattle && c.bossStage) {
            EXPECT_EQ(result.endBossBattle->battleAreaStage, *c.bossStage);
            EXPECT_EQ(result.endBossBattle->battleId, "battle-7");
        }
        EXPECT_EQ(result.endDungeonBattle.has_value(), c.dungeonDamage.has_value());
        if (result.endDungeonBattle && c.dungeonDamage) {
            EXPECT_EQ(result.endDungeonBattle->damageDeal, *c.dungeonDamage);
            EXPECT_EQ(result.endDungeonBattle->bossId, "DB01");
            EXPECT_EQ(result.endDungeonBattle->battleId, "battle-7");
        }
        EXPECT_EQ(result.endTowerBattle.has_value(), c.towerFloor.has_value());
        if (result.endTowerBattle && c.towerFloor) {
            EXPECT_TRUE(result.endTowerBattle->isWin);
            EXPECT_EQ(result.endTowerBattle->towerType, "all");
            EXPECT_EQ(result.endTowerBattle->floor, *c.towerFloor);
        }
    }
}

TEST_F(HeadlessFightTest, TheSameSeedsReplayTheSameFight) {
    auto setup = Setup(BattleState::BossLoop, {"card-CB02", "card-CH02"});
    setup.areaStage = 1010;
    const auto first = Run(setup);
    const auto again = Run(setup);
    ASSERT_TRUE(first.finished && again.finished);
    EXPECT_EQ(first.Ticks(), again.Ticks());
    EXPECT_EQ(first.fights.back().fighters, again.fights.back().fighters);
    setup.battleSeed = 99;
    const auto other = Run(setup);
    EXPECT_NE(first.fights.back().fighters, other.fights.back().fighters);
}

TEST_F(HeadlessFightTest, TheTimeScaleStretchesTheFightOverMoreTicks) {
    GameServices::Init();
    auto dungeon = Setup(BattleState::Dungeon, kThree);
    dungeon.dungeonBossId = "DB01";
    dungeon.stillFighters = true;
    dungeon.doubleSpeed = true;
    const auto fast = Run(dungeon);
    ASSERT_TRUE(fast.finished);
    EXPECT_NEAR(fast.Ticks(), 1350, 1);
    // Half speed from the second second on: the 90 s take 30 ticks at full speed, the rest twice
    // as many.
    dungeon.doubleSpeed = false;
    dungeon.timeScaleSchedule = {{45, 0.5f}};
    const auto slow = Run(dungeon);
    ASSERT_TRUE(slow.finished);
    EXPECT_NEAR(slow.Ticks(), 2 * 2700 - 30, 2);
}

TEST_F(HeadlessFightTest, ASetupTheDocumentsCannotServeIsRefused) {
    HeadlessFight fight(Testing::SampleConfig(), Testing::SampleSkills(), Testing::SamplePlayer());
    auto stage = Setup(BattleState::BossLoop, kThree);
    stage.areaStage = 9999;
    EXPECT_THROW(fight.Run(stage), std::invalid_argument);
    auto floor = Setup(BattleState::Tower, kThree);
    floor.floor = 99;
    EXPECT_THROW(fight.Run(floor), std::invalid_argument);
}

}  // namespace
}  // namespace Brennic::Game::Logic
