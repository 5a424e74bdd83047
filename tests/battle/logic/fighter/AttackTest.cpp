/*
 * Steps fighters through the attack cycle of plan, arrival, swing, blow and cooldown, and checks
 * states, view commands and raised events. Timing sets the lengths of the cycle. Tests that
 * measure frames mostly call Drive and then RunFrames, while those that look at single states call
 * UpdateBattle themselves, one call per tick. Three calls from a fresh start bring the hero into
 * its swing, and a fourth lands the blow when the damage moment is 0.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/ground/BattleRandom.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using State = Character::CharacterState;
using Strings = std::vector<std::string>;

// The hero stands next to foe 0, which has hit points to spare.
class AttackTest : public Testing::SkirmishTest {
protected:
    // The archer is barred from attacking, so hits on the foes come from the hero unless a test
    // lifts the bar.
    AttackTest() {
        Place(hero(), 3, 3);
        Place(foe(0), 3, 4);
        archer().CharacterComponentStatus().cantAttack = 1;
        Tough(foe(0));
        Tough(foe(1));
    }
    // A million hit points outlast the ordinary blows of a test. Tests that want a death take away
    // ten million or more, or set the hit points to 1.
    static void Tough(Character& c) {
        c.CharacterStat().baseStat.MaxHp = 1000000;
        c.CharacterStat().CurrentHp(1000000);
    }
    // The damage moment counts from the start of the swing and the delay from its end, so 1.0 and
    // 0.5 put swings 1.5 s, or 45 frames, apart. Critical is set to 0 to keep critical hits out of
    // the blows.
    void Timing(Character& c, float attackTime, float dealDamageTime, float delay) {
        auto& base = c.CharacterStat().baseStat;
        base.AttackTime = attackTime;
        base.AttackDealDamageTime = dealDamageTime;
        base.DelayAttack = delay;
        base.Critical = 0;
    }
};

TEST_F(AttackTest, TheChanceRuleFiresForRollsBelowTheChance) {
    // A roll runs from 0 to 99 and fires when it is below the chance times 100. At 0.25 a 24 fires
    // and a 25 does not. A negative chance or NaN does not fire even on a roll of 0.
    struct Case {
        int roll;
        float chance;
        bool fires;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{0, 0.01f, true}, Case{24, 0.25f, true}, Case{25, 0.25f, false},
          Case{89, 0.9f, true}, Case{90, 0.9f, false}, Case{99, 1, true}, Case{0, -1, false},
          Case{0, std::numeric_limits<float>::quiet_NaN(), false}}) {
        EXPECT_EQ(BattleRandom::Fires(c.roll, c.chance), c.fires) << c.roll << " against " << c.chance;
    }
    // A rate is the share of rolls that fire: 0 % never, 25 % a quarter, 100 % always.
    for (const float chance : {0.0f, 0.25f, 0.9f, 1.0f}) {
        int fired = 0;
        for (int roll = 0; roll < 100; ++roll)
            fired += BattleRandom::Fires(roll, chance);
        // Rounded because a product such as 0.9f * 100 need not be exactly 90.
        EXPECT_EQ(fired, std::lround(chance * 100)) << chance;
    }
}

TEST_F(AttackTest, ASwingLandsItsBlowAtItsDamageMomentAndTheNextFollowsAfterTheDelay) {
    Timing(hero(), 1.0f, 0.4f, 0.5f);
    Drive(200);
    // 120 frames are 4 s, room for swings at about 0, 45 and 90 frames after the first.
    RunFrames(120);
    const auto swings = Frames(ActionCharacter::NormalAttack, "Player_CB01");
    const auto hits = Frames(ActionCharacter::TakeDamage, "Enemy_CB01_0");
    const auto blows = view().Of(ActionCharacter::ActiveNormalAttack, "Player_CB01");
    ASSERT_GE(swings.size(), 3u);
    ASSERT_GE(hits.size(), 2u);
    ASSERT_GE(blows.size(), 2u);
    // 0.4 s is 12 frames of 1/30 s; the swing lasts 1.0 s and 0.5 s more pass before the next.
    EXPECT_NEAR(hits[0] - swings[0], 12, 1);
    EXPECT_EQ(blows[0].frame, hits[0]);
    EXPECT_FLOAT_EQ(blows[0].amount, 0);  // a melee blow has no flight
    EXPECT_EQ(blows[0].other, "Enemy_CB01_0");
    EXPECT_NEAR(swings[1] - swings[0], 45, 2);
    // Compared exactly, so that a cycle drifting by even one frame is noticed.
    EXPECT_EQ(swings[2] - swings[1], swings[1] - swings[0]);
}

TEST_F(AttackTest, WhatIsLeftOfABrokenOffSwingIsAddedToTheNext) {
    Timing(hero(), 1.0f, 0.1f, 0.5f);
    Drive(400);
    RunFrames(60);  // the second swing began at about 45
    const auto before = Frames(ActionCharacter::NormalAttack, "Player_CB01");
    ASSERT_EQ(before.size(), 2u);
    const int64_t regular = before[1] - before[0];
    // 0.7 s into the second swing, one tick barred from attacking: 0.3 s of the swing are left.
    RunFrames(static_cast<int>(before[1] + 21 - world().time().frameCount));
    // The blow fell at 0.1 s, so this breaks off only the rest of the swing. The bar lasts for one
    // tick.
    hero().CharacterComponentStatus().cantAttack = 1;
    RunFrames(1);
    EXPECT_EQ(hero().CurrentState(), State::None);
    hero().CharacterComponentStatus().cantAttack = 0;
    RunFrames(150);
    const auto swings = Frames(ActionCharacter::NormalAttack, "Player_CB01");
    ASSERT_GE(swings.size(), 4u);
    // swings[2] is the first swing after the break and carries the remainder, so the gap to
    // swings[3] grows from about 45 to about 54 frames.
    EXPECT_NEAR((swings[3] - swings[2]) - regular, 9, 1);  // 0.3 s longer
    // Broken off by the bar, not by reach: no stop command.
    EXPECT_TRUE(view().Of(ActionCharacter::StopAttack).empty());
}

TEST_F(AttackTest, ABlowDueAfterTheSwingsEndLeavesTheSwingInTheNextTick) {
    // The blow is due at 0.5 s although the swing ends at 0.2 s, so the fighter must keep waiting
    // for its blow beyond the end of the swing.
    Timing(hero(), 0.2f, 0.5f, 1.0f);
    for (int i = 0; i < 3; ++i)
        hero().UpdateBattle();
    ASSERT_EQ(hero().CurrentState(), State::WaitActiveAttack);
    int ticks = 0;
    while (view().Of(ActionCharacter::TakeDamage).empty() && ticks++ < 100) {
        RunFrames(1);
        hero().UpdateBattle();
    }
    EXPECT_EQ(hero().CurrentState(), State::WaitAttackComplete);
    // The swing time ran out long before the blow, so a single tick is enough to go on to the
    // cooldown.
    hero().UpdateBattle();
    EXPECT_EQ(hero().CurrentState(), State::WaitAttackCooldown);
}

TEST_F(AttackTest, BarredInTheMiddleOfASwingTheFighterGoesBackToNoneWithoutAStop) {
    Timing(hero(), 1.0f, 0.4f, 0.5f);
    for (int i = 0; i < 3; ++i)
        hero().UpdateBattle();
    ASSERT_EQ(hero().CurrentState(), State::WaitActiveAttack);
    hero().CharacterComponentStatus().cantAttack = 1;
    hero().UpdateBattle();
    EXPECT_EQ(hero().CurrentState(), State::None);
    EXPECT_TRUE(view().Of(ActionCharacter::StopAttack).empty());
    // A target that walks out of reach does send the stop.
    hero().CharacterComponentStatus().cantAttack = 0;
    for (int i = 0; i < 30 && hero().CurrentState() != State::WaitActiveAttack; ++i)
        hero().UpdateBattle();  // back in reach, after the delay
    ASSERT_EQ(hero().CurrentState(), State::WaitActiveAttack);
    // Three cells from the hero at 3, 3 is beyond melee reach. The foe moves during the swing,
    // before the blow is due, so the swing is broken off by reach this time.
    Place(foe(0), 3, 6);
    hero().UpdateBattle();
    EXPECT_EQ(hero().CurrentState(), State::None);
    EXPECT_EQ(view().Of(ActionCharacter::StopAttack).size(), 1u);
}

TEST_F(AttackTest, TheBlowRaisesFourEventsBeforeTheHitAndStopsWhenAReactionKillsTheTarget) {
    Timing(hero(), 1.0f, 0.0f, 0.5f);
    auto probe = ProbeAllEvents();
    for (int i = 0; i < 4; ++i)
        hero().UpdateBattle();
    // The first four come from the blow itself. The last two are raised as the target loses its
    // hit points.
    EXPECT_EQ(probe->seen, (Strings{"Attack:Player_CB01", "BeHit:Enemy_CB01_0",
                                    "AttackEnemyBelowHp:Player_CB01", "AttackEnemyNegativeStatus:Player_CB01",
                                    "ReceiveDamage:Enemy_CB01_0", "BelowHp:Enemy_CB01_0"}));
    EXPECT_EQ(hero().CurrentState(), State::WaitAttackComplete);

    // The next blow: a passive reaction to the attack kills the target before it is hit.
    probe->seen.clear();
    // Runs while the Attack event is being raised, so the target is already dead when the blow
    // continues. Ten million exceeds its million hit points.
    probe->onEvent = [&](const EventTriggerPassiveSkill& e) {
        if (e.PassiveType == Define::PassiveSkillType::Attack)
            foe(0).OnLostHp("Player_CH02", 10000000, false, true);
    };
    // Drops the commands of the first blow, so the counts below concern the second one alone.
    view().Clear();
    for (int i = 0; i < 60 && view().Of(ActionCharacter::Die).empty(); ++i) {
        RunFrames(1);
        hero().UpdateBattle();
    }
    EXPECT_EQ(probe->seen.front(), "Attack:Player_CB01");
    EXPECT_EQ(std::count(probe->seen.begin(), probe->seen.end(), "BeHit:Enemy_CB01_0"), 0);
    EXPECT_EQ(view().Of(ActionCharacter::TakeDamage).size(), 1u);  // the reaction's
    EXPECT_TRUE(view().Of(ActionCharacter::ActiveNormalAttack).empty());
    // The swing is not broken off by the death of its target and still runs to its end.
    EXPECT_EQ(hero().CurrentState(), State::WaitAttackComplete);
}

TEST_F(AttackTest, AKillingMeleeBlowShowsTheDeathButNoBlow) {
    Timing(hero(), 1.0f, 0.0f, 0.5f);
    foe(0).CharacterStat().CurrentHp(1);
    for (int i = 0; i < 4; ++i)
        hero().UpdateBattle();
    // The damage and the death are both shown, in this order. A blow the target survives would
    // also send ActiveNormalAttack.
    EXPECT_EQ(view().KindsFor("Enemy_CB01_0"), (Strings{"TakeDamage:Enemy_CB01_0", "Die:Enemy_CB01_0"}));
    EXPECT_TRUE(view().Of(ActionCharacter::ActiveNormalAttack).empty());
    EXPECT_EQ(hero().CurrentState(), State::WaitAttackComplete);
}

TEST_F(AttackTest, AMeleeAttackerKilledByTheDamageItsTargetReflectsActsNoMore) {
    Timing(hero(), 1.0f, 0.0f, 0.5f);
    auto reflect = std::make_shared<Model::ReflectDamageStatus>();
    reflect->IdStatus = "thorns";
    // The hero gets back as much as it deals, which is enough to kill it, while foe 0 has hit
    // points to spare.
    reflect->PercentReflect = 100;
    foe(0).CharacterStatus().dictCurrentStatus.Add(
        "thorns", std::make_shared<Model::LogicBaseStatus>(reflect, &foe(0)));
    for (int i = 0; i < 4; ++i)
        hero().UpdateBattle();
    EXPECT_TRUE(hero().IsDied());
    // Cleared after the death, so any command found later would come from a dead hero still
    // acting.
    view().Clear();
    for (int i = 0; i < 30; ++i)
        hero().UpdateBattle();
    EXPECT_TRUE(view().commands.empty());
}

TEST_F(AttackTest, ARangedBlowLandsOnWhateverTheArcherTargetsWhenItArrives) {
    archer().CharacterComponentStatus().cantAttack = 0;
    // The roles are swapped here: with the hero barred, damage to a foe can only come from the
    // archer.
    hero().CharacterComponentStatus().cantAttack = 1;
    Timing(archer(), 1.0f, 0.0f, 0.5f);
    archer().Model.ProjectileSpeed = 2;
    Place(archer(), 3, 1);
    Place(foe(0), 3, 4);
    Place(foe(1), 4, 4);
    Drive(400);
    RunFrames(4);  // plan, arrive, swing, blow
    const auto blows = view().Of(ActionCharacter::ActiveNormalAttack, "Player_CH02");
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_EQ(blows[0].other, "Enemy_CB01_0");
    // ActiveNormalAttack is sent when the projectile leaves, and its amount is the flight time:
    // the distance of three cells divided by the speed. The damage follows only on arrival.
    EXPECT_FLOAT_EQ(blows[0].amount, 3 * BattleGrid::CellHeight / 2);  // 6.6 at 2 a second
    EXPECT_TRUE(view().Of(ActionCharacter::TakeDamage).empty());

    // The first target falls meanwhile; by the time the blow lands the archer has finished its swing
    // and turned on foe 1.
    foe(0).OnLostHp("Player_CB01", 100000000, false, true);
    RunFrames(40);
    EXPECT_EQ(archer().CurrentTarget(), &foe(1));
    const int64_t fired = blows[0].frame;
    // Together with the 40 frames above this makes 110, enough for a flight of 3.3 s, which is 99
    // frames.
    RunFrames(70);
    const auto hits = view().Of(ActionCharacter::TakeDamage, "Enemy_CB01_1");
    ASSERT_FALSE(hits.empty());
    // The blow was fired at foe 0 but hurts foe 1, since the target is looked up on landing. The
    // flight time stays the one worked out at launch.
    EXPECT_NEAR(hits[0].frame - fired, 99, 1);  // 3.3 s
}

TEST_F(AttackTest, AProjectileWithoutSpeedLandsAtOnce) {
    archer().CharacterComponentStatus().cantAttack = 0;
    hero().CharacterComponentStatus().cantAttack = 1;
    Timing(archer(), 1.0f, 0.0f, 0.5f);
    // Dividing a distance by these speeds would give an infinite, a negative or an undefined
    // flight time. Each has to come out as 0, with the damage in the same frame.
    for (const float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        view().Clear();
        archer().Model.ProjectileSpeed = speed;
        archer().ResetTarget(true);
        // The cooldown from the previous pass may still be running. A full cycle is 45 frames, so
        // 80 leave room for it.
        for (int i = 0; i < 80 && view().Of(ActionCharacter::ActiveNormalAttack).empty(); ++i) {
            RunFrames(1);
            archer().UpdateBattle();
        }
        const auto blows = view().Of(ActionCharacter::ActiveNormalAttack, "Player_CH02");
        ASSERT_EQ(blows.size(), 1u) << speed;
        EXPECT_FLOAT_EQ(blows[0].amount, 0) << speed;
        const auto hits = view().Of(ActionCharacter::TakeDamage);
        ASSERT_EQ(hits.size(), 1u) << speed;
        EXPECT_EQ(hits[0].frame, blows[0].frame) << speed;
    }
}

TEST_F(AttackTest, AFighterGoneWhileItsBlowFliesLeavesNothingBehind) {
    archer().CharacterComponentStatus().cantAttack = 0;
    Timing(archer(), 1.0f, 0.0f, 0.5f);
    archer().Model.ProjectileSpeed = 1;
    Drive(400);
    RunFrames(4);
    // The hero is free to attack in this test as well, so the archer's blow is picked out by name.
    ASSERT_EQ(view().Of(ActionCharacter::ActiveNormalAttack, "Player_CH02").size(), 1u);
    core().RemoveAllCharacter();
    view().Clear();
    // At a speed of 1 the blow is still in the air when the fighters are removed. The 400 frames,
    // about 13 s, give it time to come due, and it must then do nothing.
    RunFrames(400);
    EXPECT_TRUE(view().commands.empty());
}

}  // namespace
}  // namespace Brennic::Game::Logic
