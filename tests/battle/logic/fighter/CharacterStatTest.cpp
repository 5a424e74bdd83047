/*
 * Checks how a fighter's stats are derived from base values and modifiers, and how current hit
 * points follow the maximum. Modifiers are kept apart from the base in two sets, by instance and
 * by status, which are summed when a stat is read and then clamped to its range. Team buffs are
 * different: they are folded into the base itself. Adding or removing a modifier of maximum hit
 * points also moves the current ones by the same difference, so additions and removals must be
 * paired for a fighter to return to its former stats.
 */
#include "battle/logic/fighter/CharacterStat.h"

#include <functional>
#include <typeinfo>

#include <gtest/gtest.h>

#include "model/skills/BaseStatus.h"

namespace Brennic::Game::Logic {
namespace {

using Define::StatType;
using Model::BonusStat;

TEST(CharacterStatTest, DerivedStatsAreSinglePrecisionProductsTruncatedThenClamped) {
    // Each case prepares a fresh CharacterStat through set, then reads one stat. Whole-number
    // stats are compared as floats too, since GetStatByTypeStat serves both kinds.
    struct Case {
        const char* what;
        std::function<void(CharacterStat&)> set;
        StatType stat;
        float expected;
    } cases[] = {
        {"critical is scaled, not raised",
         [](CharacterStat& s) {
             // 0.2 x (1 + 0.5) = 0.3; adding the modifier to the base would give 0.7.
             s.baseStat.Critical = 0.2f;
             s.modifierStatByInstance.Critical(0.5f);
         },
         StatType::Critical, 0.3f},
        {"critical stops at 0.9",
         [](CharacterStat& s) {
             s.baseStat.Critical = 0.2f;
             s.modifierStatByInstance.Critical(1.5f);
             s.modifierStatByStatus.Critical(2.5f);
         },
         StatType::Critical, 0.9f},
        {"critical damage stops at 5",
         [](CharacterStat& s) {
             // 1.5 x (1 + 3) = 6, above the limit of 5.
             s.baseStat.CriticalDamage = 1.5f;
             s.modifierStatByStatus.CriticalDamage(3);
         },
         StatType::CriticalDamage, 5},
        {"delay stops at 0.1",
         [](CharacterStat& s) {
             // A positive percentage shortens the delay: 1.2 x (1 - 0.95) = 0.06, raised to 0.1.
             // The two sets are summed first; applied one after the other they would give 0.33 and
             // miss the limit.
             s.baseStat.DelayAttack = 1.2f;
             s.modifierStatByStatus.PercentDelayAttack(0.5f);
             s.modifierStatByInstance.PercentDelayAttack(0.45f);
         },
         StatType::DelayAttack, 0.1f},
        {"delay stops at 5",
         [](CharacterStat& s) {
             // A negative percentage lengthens the delay: 1.2 x (1 + 4) = 6, cut to 5.
             s.baseStat.DelayAttack = 1.2f;
             s.modifierStatByInstance.PercentDelayAttack(-4);
         },
         StatType::DelayAttack, 5},
        {"attack 115.5 truncates",
         [](CharacterStat& s) {
             s.baseStat.Attack = 105;
             s.modifierStatByInstance.PercentAttack(0.1f);
         },
         StatType::Attack, 115},
        {"attack stops at 0",
         [](CharacterStat& s) {
             // 105 x (1 - 1.5) is -52.5, so without the clamp the attack would be negative.
             s.baseStat.Attack = 105;
             s.modifierStatByStatus.PercentAttack(-1.5f);
         },
         StatType::Attack, 0},
        {"defence stops at 0",
         [](CharacterStat& s) {
             s.baseStat.Defence = 40;
             s.modifierStatByStatus.PercentDefence(-3);
         },
         StatType::Defence, 0},
        {"max hp stops at 1",
         [](CharacterStat& s) {
             // -0.6 and -0.4 sum to -1, which leaves 0, raised to 1. Multiplied in turn they would
             // leave 216.
             s.baseStat.MaxHp = 900;
             s.modifierStatByStatus.PercentMaxHp(-0.6f);
             s.modifierStatByInstance.PercentMaxHp(-0.4f);
         },
         StatType::MaxHp, 1},
        {"cooldown stops at 0",
         [](CharacterStat& s) {
             // Cooldown modifiers are seconds, not percentages: 8 - 4 - 6 = -2, raised to 0.
             s.baseStat.Cooldown = 8;
             s.modifierStatByInstance.Cooldown(-4);
             s.modifierStatByStatus.Cooldown(-6);
         },
         StatType::Cooldown, 0},
        {"cooldown adds seconds",
         [](CharacterStat& s) {
             s.baseStat.Cooldown = 8;
             s.modifierStatByInstance.Cooldown(1.5f);
         },
         StatType::Cooldown, 9.5f},
        {"hit-point fraction is not a stat here",
         [](CharacterStat& s) {
             s.baseStat.MaxHp = 900;
             s.CurrentHp(450);
         },
         StatType::HpPercent, 0},
        {"current hit points as stored", [](CharacterStat& s) { s.CurrentHp(-7); }, StatType::CurrentHp, -7},
    };
    for (const Case& c : cases) {
        CharacterStat stat;
        c.set(stat);
        EXPECT_FLOAT_EQ(stat.GetStatByTypeStat(c.stat), c.expected) << c.what;
    }
    // A value the lookup does not handle reads as 0 and does not throw, even with a base stat set.
    CharacterStat unread;
    unread.baseStat.Attack = 50;
    EXPECT_EQ(unread.GetStatByTypeStat(static_cast<StatType>(42)), 0);
}

TEST(CharacterStatTest, TeamBuffsFoldIntoTheBaseRoundingHalvesToEven) {
    CharacterStat stat;
    stat.baseStat.Attack = 200;
    stat.baseStat.Defence = 3;
    stat.baseStat.MaxHp = 5;
    stat.baseStat.Critical = 0.1f;
    stat.baseStat.DelayAttack = 1.2f;
    // Buffs of one stat are summed before they are applied: 200 x 1.15 = 230, where compounding
    // would give 231. Critical is added as it is, 0.1 + 0.05. Hit points are raised through
    // HpPercent, while the DelayAttack and MaxHp entries change nothing.
    stat.UpdateStatByTeamBuff({{StatType::Attack, 0.1f},
                               {StatType::Attack, 0.05f},
                               {StatType::Defence, 0.5f},
                               {StatType::HpPercent, 0.5f},
                               {StatType::Critical, 0.05f},
                               {StatType::DelayAttack, 0.5f},
                               {StatType::MaxHp, 3}});
    EXPECT_EQ(stat.baseStat.Attack, 230);
    EXPECT_EQ(stat.baseStat.Defence, 4);  // 4.5
    EXPECT_EQ(stat.baseStat.MaxHp, 8);    // 7.5
    EXPECT_FLOAT_EQ(stat.baseStat.Critical, 0.15f);
    EXPECT_FLOAT_EQ(stat.baseStat.DelayAttack, 1.2f);
}

TEST(CharacterStatTest, MaximumHitPointsCarryTheCurrentOnesAlong) {
    CharacterStat stat;
    stat.baseStat.MaxHp = 1000;
    stat.CurrentHp(600);
    // The maximum rises by 500 and the current hit points by the same 500, not by half of
    // themselves, which would give 900.
    stat.AddModifyStatCharacter({{StatType::HpPercent, 0.5f}});
    EXPECT_EQ(stat.MaxHp(), 1500);
    EXPECT_EQ(stat.CurrentHp(), 1100);
    stat.SubModifyStatCharacter({{StatType::MaxHp, 0.5f}});  // MaxHp moves the same modifier
    EXPECT_EQ(stat.MaxHp(), 1000);
    EXPECT_EQ(stat.CurrentHp(), 600);
    // Neither a CurrentHp entry nor an unhandled type moves anything; both are passed over without
    // an error.
    stat.AddModifyStatCharacter({{StatType::CurrentHp, 0.5f}, {static_cast<StatType>(42), 1}});
    EXPECT_EQ(stat.CurrentHp(), 600);
    EXPECT_EQ(stat.MaxHp(), 1000);
}

TEST(CharacterStatTest, LoweringTheMaximumNeverLeavesALivingFighterBelowOneHitPoint) {
    Model::DebuffMaxHpStatus debuff;
    debuff.PercentDecrease = 0.9f;
    CharacterStat stat;
    stat.baseStat.MaxHp = 1000;
    stat.CurrentHp(600);
    // The maximum drops by 900, which would take 600 to -300; a fighter that was alive is held at
    // 1.
    stat.ChangeStatWhenAddStatus(debuff);
    EXPECT_EQ(stat.MaxHp(), 100);
    EXPECT_EQ(stat.CurrentHp(), 1);
    // Removal adds the full 900 back to the 1 that was left. The amount held back by the floor is
    // not remembered, so the result is 901 and not 600.
    stat.ChangeStatusWhenRemoveStat(debuff);
    EXPECT_EQ(stat.MaxHp(), 1000);
    EXPECT_EQ(stat.CurrentHp(), 901);

    // A fallen fighter is moved by the plain difference.
    CharacterStat fallen;
    fallen.baseStat.MaxHp = 1000;
    fallen.CurrentHp(0);
    fallen.AddModifyStatCharacter({{StatType::MaxHp, -0.5f}});
    EXPECT_EQ(fallen.CurrentHp(), -500);

    // A move at the end of the range saturates.
    CharacterStat huge;
    huge.baseStat.MaxHp = 2'000'000'000;
    huge.CurrentHp(2'147'483'647);
    // Doubling gives 4,000,000,000, beyond a 32-bit int. Both the new maximum and the current
    // value moved by the difference must stop at the top of the range, not wrap to a negative
    // number.
    huge.AddModifyStatCharacter({{StatType::HpPercent, 1}});
    EXPECT_EQ(huge.MaxHp(), 2'147'483'647);
    EXPECT_EQ(huge.CurrentHp(), 2'147'483'647);
}

TEST(CharacterStatTest, StatusChangesAreUndoneExactlyAndMismatchedClassesThrow) {
    Model::BuffAttackStatus attack;
    attack.PercentIncrease = 0.25f;
    Model::BuffMaxHpStatus maxHp;
    maxHp.PercentIncrease = 0.2f;
    Model::DebuffSpeedAtkStatus slow;
    // Slower attack speed means a longer wait between attacks, so this decrease turns the delay of
    // 1 into 1.5.
    slow.PercentDecrease = 0.5f;
    Model::BuffCriticalDamageStatus critDamage;
    critDamage.PercentIncrease = 0.3f;
    Model::StunStatus stun;  // changes no stat

    CharacterStat stat;
    stat.baseStat.Attack = 100;
    stat.baseStat.MaxHp = 1000;
    stat.baseStat.DelayAttack = 1;
    stat.baseStat.CriticalDamage = 1.5f;
    stat.CurrentHp(1000);
    for (const Model::BaseStatus* status :
         std::initializer_list<const Model::BaseStatus*>{&attack, &maxHp, &slow, &critDamage, &stun})
        stat.ChangeStatWhenAddStatus(*status);
    EXPECT_EQ(stat.Attack(), 125);
    EXPECT_EQ(stat.MaxHp(), 1200);
    EXPECT_EQ(stat.CurrentHp(), 1200);
    EXPECT_FLOAT_EQ(stat.DelayAttack(), 1.5f);
    EXPECT_FLOAT_EQ(stat.CriticalDamage(), 1.95f);
    // Removed in the order they were added, not in reverse. That works because each status only
    // adds to or subtracts from a sum, so the order of undoing does not matter.
    for (const Model::BaseStatus* status :
         std::initializer_list<const Model::BaseStatus*>{&attack, &maxHp, &slow, &critDamage, &stun})
        stat.ChangeStatusWhenRemoveStat(*status);
    EXPECT_EQ(stat.Attack(), 100);
    EXPECT_EQ(stat.MaxHp(), 1000);
    EXPECT_EQ(stat.CurrentHp(), 1000);
    EXPECT_FLOAT_EQ(stat.DelayAttack(), 1);
    EXPECT_FLOAT_EQ(stat.CriticalDamage(), 1.5f);

    // StatusType selects the class that the status is cast to, so a stun labelled as an attack
    // buff fails the cast. The attack of 100 afterwards shows that no stat was touched before the
    // throw.
    Model::StunStatus mislabelled;
    mislabelled.StatusType = Define::SkillStatusType::BuffAttack;
    EXPECT_THROW(stat.ChangeStatWhenAddStatus(mislabelled), std::bad_cast);
    EXPECT_EQ(stat.Attack(), 100);
}

}  // namespace
}  // namespace Brennic::Game::Logic
