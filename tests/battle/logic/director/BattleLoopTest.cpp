/*
 * Checks how the director's battle loop ends a fight: by time, by deaths, by a cancel during the
 * ticks or before the first one. The timed cases bar the fighters from striking, so only the clock
 * or damage dealt by a test's own CombatTime probe can decide them. Results are read from the
 * recorded outcomes, after those of cancelled idle waves have been dropped.
 */
#include <limits>
#include <string>
#include <vector>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "framework/profile/GameServices.h"
#include "tests/battle/logic/director/DirectorFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::BattleState;
using Define::IdTeam;
using Define::PassiveSkillType;

class BattleLoopTest : public Testing::DirectorTest {
protected:
    void KillTeam(IdTeam team) {
        // Fighters already dead are skipped. Half the int maximum is far more than any hit points
        // used here, yet leaves headroom for arithmetic on the amount.
        for (auto& [id, character] : core().GetCurrentCharacters())
            if (character->Model.TeamId == team && !character->IsDied())
                character->OnLostHp("", std::numeric_limits<int>::max() / 2, false, true);
    }
    // A boss fight at stage 1001 in which nobody strikes, ticked to its hand-over; `atTime` runs on
    // every tick with the fight time so far.
    void StillBossFight(std::function<void(double)> atTime = {}) {
        auto request = core().RequestBossBattleAsync(false);
        // The barring waits for StartBattle, when the boss fight's own fighters are in place. The
        // time scale is sampled here too, because it is back at 1 once the fight has ended.
        start = On(PassiveSkillType::StartBattle, [this](const EventTriggerPassiveSkill&) {
            BarEveryone();
            scaleInFight = world().time().timeScale;
        });
        // Each CombatTime event overwrites these values, so after the fight they hold its last
        // tick, from which the closing pause is measured.
        time = On(PassiveSkillType::CombatTime, [this, atTime](const EventTriggerPassiveSkill& e) {
            lastTime = static_cast<const EventCombatTime&>(e).CountTime;
            lastTickFrame = world().time().frameCount;
            if (atTime)
                atTime(lastTime);
        });
        // 6000 leaves ample room for the longest fight, about 2700 ticks, plus the walk in and the
        // closing pause.
        RunToHandOver(6000);
        handOverFrame = world().time().frameCount;
        DropIdleOutcomes();
    }
    // The outcomes of the idle waves the requests cancelled are not the fights looked at.
    void DropIdleOutcomes() {
        std::erase_if(outcomes,
                      [](const auto& outcome) { return outcome.stateBattle == BattleState::IdleLoop; });
    }

    std::shared_ptr<Testing::EventProbe> start;
    std::shared_ptr<Testing::EventProbe> time;
    float scaleInFight = 0;
    double lastTime = 0;
    int64_t lastTickFrame = 0;
    int64_t handOverFrame = 0;
};

TEST_F(BattleLoopTest, ABossFightRunsOutOfTimeAfterItsBattleTimeAtEitherSpeed) {
    struct Case {
        bool doubleSpeed;
        int ticks;
    };
    GameServices::Init();
    Start();
    // A tick advances the fight by 1/30 s at normal speed and 1/15 s at double speed, so 90 s
    // takes 90 * 30 = 2700 or 90 * 15 = 1350 ticks. Accumulated rounding may shift the end by one
    // tick.
    for (const Case& c : {Case{false, 2700}, Case{true, 1350}}) {
        SCOPED_TRACE(c.doubleSpeed);
        GameServices::ProfileData()->IsDoubleSpeed = c.doubleSpeed;
        outcomes.clear();
        StillBossFight();
        ASSERT_EQ(outcomes.size(), 1u);
        const auto& outcome = outcomes[0];
        EXPECT_TRUE(outcome.decided);
        EXPECT_TRUE(outcome.outOfTime);
        EXPECT_FALSE(outcome.isPlayerWin);
        EXPECT_NEAR(outcome.ticks, c.ticks, 1);
        // The fight stops at the first tick that reaches 90 s. The overshoot is less than one
        // tick, at most about 0.067 s at double speed, hence the 90.1 bound.
        EXPECT_GE(lastTime, 90.0);
        EXPECT_LT(lastTime, 90.1);
        EXPECT_FLOAT_EQ(scaleInFight, c.doubleSpeed ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
        // The closing pause is one second of real time at either speed.
        EXPECT_NEAR(static_cast<double>(handOverFrame - lastTickFrame), 31.0, 1.0);
    }
}

// All deaths happen inside one CombatTime event, so the loop judges them in that same tick. Losing
// both teams together is no win, while killing the last enemy at 90 s is a win even though
// outOfTime is set as well.
TEST_F(BattleLoopTest, TheOutcomeOfTheDecidingTick) {
    struct Case {
        const char* name;
        double at;  // fight time of the deaths
        bool killPlayers;
        bool killEnemies;
        bool isPlayerWin;
        bool outOfTime;
    };
    Start();
    for (const Case& c : {Case{"both teams fall in one tick", 1.0, true, true, false, false},
                          Case{"the last enemy falls as the time runs out", 90.0, false, true, true, true},
                          Case{"the last hero falls", 2.0, true, false, false, false}}) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        bool done = false;
        StillBossFight([&](double t) {
            // Acts once, on the first tick at or past the chosen time. For 90.0 that is also the
            // tick on which the time runs out.
            if (done || t < c.at)
                return;
            done = true;
            if (c.killPlayers)
                KillTeam(IdTeam::Player);
            if (c.killEnemies)
                KillTeam(IdTeam::Enemy);
        });
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_TRUE(outcomes[0].decided);
        EXPECT_EQ(outcomes[0].isPlayerWin, c.isPlayerWin);
        EXPECT_EQ(outcomes[0].outOfTime, c.outOfTime);
    }
}

TEST_F(BattleLoopTest, AnIdleFightNeverRunsOutOfTime) {
    Start();
    BarEveryone();
    // 3000 frames are about 100 s, longer than the 90 s that end a boss fight.
    RunFrames(3000);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(core().TimeBattle(), 0.0);
    EXPECT_FALSE(core().OutOfTime());
}

TEST_F(BattleLoopTest, AFightWhoseTokenIsAlreadyCancelledNeverTicks) {
    core().SpawnPlayerCharacter({"card-CB01"});
    Model::CharacterInfo enemy;
    enemy.CharacterId = "CB01";
    enemy.Level = 10;
    core().SpawnEnemyCharacter({enemy});
    core().InitDataCharacter();
    // Drops the commands recorded during spawning and set-up, so the empty list below speaks for
    // Battle alone.
    view().Clear();
    Engine::CancellationTokenSource source;
    source.Cancel();
    auto fight = core().Battle(source.Token());
    // The task is complete on return, without a frame having run.
    EXPECT_TRUE(fight.IsCompleted());
    EXPECT_TRUE(view().commands.empty());
    EXPECT_EQ(core().CancellationBattle(), nullptr);
    EXPECT_TRUE(core().IsCancelBattleComplete());
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(BattleLoopTest, ACancelDuringTheTicksStopsTheFightersWithoutEndAnimationsOrPause) {
    Start();
    auto request = core().RequestBossBattleAsync(false);
    // The state alone would not show that ticking has begun; a fight time above 0 does.
    RunUntil([&] { return core().StateBattle() == BattleState::BossLoop && core().TimeBattle() > 0; }, 100,
             "the boss fight's ticks");
    RunFrames(2);
    // With the idle outcomes gone, the empty list proves the boss fight is still undecided when
    // the cancel comes.
    DropIdleOutcomes();
    ASSERT_TRUE(outcomes.empty());
    core().CancelBattle();
    RunFrames(1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].decided);
    // The pause is 0 ms: the cancel is complete in the same frame, nothing handed over.
    EXPECT_TRUE(core().IsCancelBattleComplete());
    EXPECT_FALSE(core().IsSequenceRunning());
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(BattleLoopTest, ADungeonFightRecordsTheBossHitPointsOfItsEnd) {
    player.dungeon.formations["DB01"] = {"card-CB01", "card-CH02"};
    Start();
    auto request = core().RequestDungeonBattle("DB01");
    On(PassiveSkillType::StartBattle, [this](const EventTriggerPassiveSkill&) { BarEveryone(); });
    bool hit = false;
    On(PassiveSkillType::CombatTime, [&](const EventTriggerPassiveSkill&) {
        // The boss is hit on the first tick only. With everyone barred, that 1000 is all the
        // damage of the fight.
        if (hit)
            return;
        hit = true;
        core().GetListBoss().front()->OnLostHp("", 1000, false, true);
    });
    RunToHandOver(6000);
    DropIdleOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].outOfTime);
    Character& boss = *core().GetListBoss().front();
    // The hit points left are the maximum less 1000, and the request reports the difference as
    // damageDeal.
    EXPECT_EQ(core().BossDungeonCurrentHp(), boss.CharacterStat().MaxHp() - 1000);
    const auto body = core().MakeEndDungeonBattleRequest();
    EXPECT_EQ(body.damageDeal, 1000);
    EXPECT_EQ(body.levelReward, 0);
    EXPECT_EQ(body.bossId, "DB01");
}

}  // namespace
}  // namespace Brennic::Game::Logic
