/*
 * Checks what a skill's instances do when ActiveSkillDetail applies them, from damage, healing and
 * cleansing to bounces and self-destruction, and then the chance-on-hit and aura statuses that
 * carry instances. A test builds definitions, passes them through Apply with the hero as the
 * default caster, and reads the outcome from hit points, reports, statuses and the view's
 * commands. Direct blows land within the call, while a bounce's later hops and an aura's tick need
 * frames to be run. The expected numbers rest on the positions and stats set in the fixture, so
 * changing those shifts many of them.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/statuses/LogicShieldStatus.h"
#include "tests/battle/logic/SkillFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using Define::InstanceSkillType;
using Define::PassiveSkillType;
using Define::TargetType;
using Strings = std::vector<std::string>;
namespace B = Testing::Build;
namespace M = Model;

// The hero (attack 100) and the archer against three foes of defence 100, so that a hit of an attack
// value A takes 2A^2 / (A + 100): 100 takes 100. Foes 0 and 1 stand side by side, foe 2 far off.
class InstanceTest : public Testing::SkillTest {
protected:
    InstanceTest() {
        Place(hero(), 3, 3);
        Place(archer(), 3, 0);
        Place(foe(0), 3, 4);
        Place(foe(1), 4, 4);
        Place(foe(2), 0, 7);
        for (int slot = 0; slot < 3; ++slot)
            Stats(foe(slot), 300, 100, 100000);
        Stats(hero(), 100, 0, 10000);
        Stats(archer(), 100, 0, 10000);
        // Stops the players' normal attacks, which could otherwise mix with the instances' damage
        // when frames are run.
        for (Character* c : {&hero(), &archer()})
            c->CharacterComponentStatus().cantAttack = 1;
    }

    // Applies the instances of one call, the hero casting, to the targets.
    void Apply(B::Instances instances, std::vector<Character*> targets, bool isSingleTarget = true,
               Character* caster = nullptr) {
        (caster ? *caster : hero())
            .ActiveSkillDetail(instances, targets, Define::AbilityType::Active, isSingleTarget);
    }
    // The number of the instance type arrives in the command's hp field, so hp has nothing to do
    // with hit points here.
    std::vector<Testing::RecordedCommand> InstanceCommands(const std::string& id, InstanceSkillType type) {
        std::vector<Testing::RecordedCommand> out;
        for (const auto& command : view().Of(ActionCharacter::ActiveInstanceSkill, id))
            if (command.hp == static_cast<int>(type))
                out.push_back(command);
        return out;
    }
    static std::vector<M::BonusDamageOnCurrentHp> Rows(float hp, float bonus) { return {{hp, bonus}}; }
};

// Bonuses enlarge the attack value before the formula, so damage doesn't grow in step with them:
// 0.5 makes 150, and 45000 / 250 = 180; two debuffs at 0.5 make 200, and 80000 / 300 rounds to
// 267. A critical multiplies the finished damage instead: 100 x (1.5 + 0.5) = 200. The target's
// own attack of 300 gives 180000 / 400 = 450.
TEST_F(InstanceTest, DamageByTheStatAndPercentWithItsBonusesAndOneCriticalRollPerInstance) {
    auto probe = std::make_shared<Testing::EventProbe>();
    probe->kinds = {PassiveSkillType::BeHit, PassiveSkillType::AttackEnemyBelowHp};
    core().RegisterPassive(probe);
    hero().CharacterStat().baseStat.CriticalDamage = 1.5f;
    struct Case {
        const char* what;
        std::function<void(M::DealDamageInstance&)> shape;
        std::function<void()> setup;
        bool isSingleTarget;
        std::vector<int> taken;  // by foe 0, foe 1
        bool critical;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"the caster's attack", [](auto&) {}, none, true, {100, 0}, false},
        {"the target's attack",
         [](auto& d) {
             d.SourceStat = Define::SourceStatType::Target;
             d.TypeStat = Define::StatType::Attack;
         },
         none,
         true,
         {450, 0},
         false},
        {"half as much again for each of two debuffs",
         [](auto& d) { d.BonusDamagePerDebuff = 0.5f; },
         [this] { foe(0).CharacterStatus().TotalNegativeStatus = 2; },
         true,
         {267, 0},
         false},
        {"a bonus by the target's hit points",
         [](auto& d) {
             d.HaveBonusDamage = true;
             d.ListBonusDamage = Rows(1.0f, 0.5f);
         },
         none,
         true,
         {180, 0},
         false},
        {"a bonus by the caster's hit points",
         [](auto& d) {
             d.HaveBonusDamage = true;
             // Says whose hit points pick the bracket. The hero's 4000 of 10000 fall under the 0.5
             // row, so the bonus of 1 doubles the attack value to 200.
             d.Target = TargetType::Self;
             d.ListBonusDamage = Rows(0.5f, 1.0f);
         },
         [this] { hero().CharacterStat().CurrentHp(4000); },
         true,
         {267, 0},
         false},
        {"more from single-target skills on an exposed target",
         [](auto&) {},
         [this] {
             auto exposed = B::Negative<M::ReceiveDamageBySkillType>("exposed", 10);
             exposed->BonusPercent = 1;
             Put(archer(), foe(0), exposed);
         },
         true,
         {267, 0},
         false},
        {"not for a blow on several",
         [](auto&) {},
         [this] {
             auto exposed = B::Negative<M::ReceiveDamageBySkillType>("exposed", 10);
             exposed->BonusPercent = 1;
             Put(archer(), foe(0), exposed);
         },
         false,
         {100, 0},
         false},
        {"nor for an area, which strikes everyone in it",
         [](auto& d) {
             // The call still says single target, but the area on the instance rules the bonus
             // out: both foes take the plain 100.
             d.HaveAoe = true;
             d.Aoe = B::Area(2);
         },
         [this] {
             auto exposed = B::Negative<M::ReceiveDamageBySkillType>("exposed", 10);
             exposed->BonusPercent = 1;
             Put(archer(), foe(0), exposed);
         },
         true,
         {100, 100},
         false},
        // A critical rate of 0 never fires; one of 1 always, with both multipliers added.
        {"a sure critical",
         [](auto& d) {
             d.Critical = 1;
             d.CriticalDamage = 0.5f;
         },
         none,
         true,
         {200, 0},
         true},
    };
    for (const Case& c : cases) {
        for (int slot = 0; slot < 2; ++slot) {
            Stats(foe(slot), 300, 100, 100000);
            foe(slot).CharacterStatus().ResetAll();
        }
        hero().CharacterStat().CurrentHp(10000);
        // Runs after the resets, which would undo the statuses and hit points it sets, and before
        // the view is cleared, so that commands it causes aren't counted.
        c.setup();
        // Built anew for each case, because shape changes the definition itself.
        auto damage = B::Damage(1);
        c.shape(*damage);
        view().Clear();
        probe->seen.clear();
        // With critical rates of 0 and 1 the outcome must not depend on the seed, so three seeds
        // have to give the same numbers. Hit points are refilled for each seed; the instance
        // commands are left to add up to the 3 checked below.
        for (uint64_t seed : {1, 2, 3}) {
            Seed(seed);
            for (int slot = 0; slot < 2; ++slot)
                foe(slot).CharacterStat().CurrentHp(100000);
            Apply({damage}, {&foe(0)}, c.isSingleTarget);
            EXPECT_EQ(100000 - Hp(foe(0)), c.taken[0]) << c.what;
            EXPECT_EQ(100000 - Hp(foe(1)), c.taken[1]) << c.what;
            EXPECT_EQ(view().Of(ActionCharacter::TakeDamage, "Enemy_CB01_0").back().crit, c.critical)
                << c.what;
        }
        const auto commands = InstanceCommands("Player_CB01", InstanceSkillType::DealDamage);
        ASSERT_EQ(commands.size(), 3u) << c.what;
        EXPECT_EQ(commands[0].ids.size(), c.taken[1] ? 2u : 1u) << c.what;
        EXPECT_EQ(probe->seen.front(), "AttackEnemyBelowHp:Player_CB01") << c.what;
        EXPECT_EQ(probe->seen.back(), c.taken[1] ? "BeHit:Enemy_CB01_1" : "BeHit:Enemy_CB01_0") << c.what;
    }
}

// A tenth of the target's maximum of 100000 is 10000, taken without the formula, so the defence of
// 100 doesn't count. Protection still applies, and the 7000 left after it is the figure that the
// reports of target and caster show.
TEST_F(InstanceTest, TrueDamagePassesShieldsAndDefenceAndIsReportedAsLost) {
    auto wall = B::Status<M::ShieldStatus>("wall", 10);
    wall->PercentAttack = 100;  // 30000 from the foe's attack
    wall->SourceStat = Define::SourceStatType::Target;
    Put(foe(0), foe(0), wall);
    auto guard = B::Status<M::ProtectionStatus>("guard", 10);
    guard->PercentDamageShare = 0.3f;
    // Foe 1 both casts and holds the guard, so it is the one that pays for foe 0.
    Put(foe(1), foe(1), guard);
    auto strike = B::Instance<M::DealTrueDamageInstance>();
    strike->PercentMaxHp = 0.1f;
    strike->SourceStat = Define::SourceStatType::Target;
    strike->TypeStat = Define::StatType::MaxHp;
    Apply({strike}, {&foe(0)});
    // 10000, of which the protector takes 3000; the shield is left whole.
    EXPECT_EQ(Hp(foe(0)), 100000 - 7000);
    EXPECT_EQ(Hp(foe(1)), 100000 - 3000);
    EXPECT_EQ(
        dynamic_cast<M::LogicShieldStatus*>(foe(0).CharacterStatus().GetLogicBaseStatusByIdLogic("wall"))
            ->ShieldValue(),
        30000);
    EXPECT_EQ(foe(0).CharacterReport().TotalDamageTaken, 7000);
    EXPECT_EQ(hero().CharacterReport().TotalDamageDeal, 7000);
    ASSERT_EQ(InstanceCommands("Player_CB01", InstanceSkillType::TrueDamage).size(), 1u);
    EXPECT_TRUE(InstanceCommands("Player_CB01", InstanceSkillType::DealDamage).empty());
    // The report counts no more than the target had left.
    foe(2).CharacterStat().CurrentHp(4000);
    Apply({strike}, {&foe(2)});
    EXPECT_TRUE(foe(2).IsDied());
    EXPECT_EQ(foe(2).CharacterReport().TotalDamageTaken, 4000);
    // Against a fighter that takes no damage: nothing, but it was still hit by the caster.
    auto probe = std::make_shared<Testing::EventProbe>();
    probe->kinds = {PassiveSkillType::BeHit};
    // Registered this late so that the earlier strikes leave no BeHit in the list.
    core().RegisterPassive(probe);
    archer().CharacterComponentStatus().noTakeDamage = 1;
    Apply({strike}, {&archer()}, true, &foe(1));
    EXPECT_EQ(Hp(archer()), 10000);
    EXPECT_EQ(archer().LastAttacker(), &foe(1));
    EXPECT_EQ(probe->seen, Strings{"BeHit:Player_CH02"});
}

TEST_F(InstanceTest, HealingMoreForEachFallenAllyAndOverAnArea) {
    struct Case {
        bool countFallen;
        bool area;
        int healed0;
        int healed1;
    };
    // Foe 1 casts the heals below, so the fallen ally has to be from its own team.
    Kill(foe(2));
    // Foe 1's attack of 300 at 0.5, and 0.25 more for the one fallen ally.
    for (const Case& c :
         {Case{false, false, 150, 0}, Case{true, false, 225, 0}, Case{true, true, 225, 225}}) {
        for (int slot = 0; slot < 2; ++slot)
            foe(slot).CharacterStat().CurrentHp(1000);
        auto heal = B::Instance<M::HealInstance>();
        heal->HealPercent = 0.5f;
        heal->HaveCountFallenAllies = c.countFallen;
        heal->PercentIncrease = 0.25f;
        heal->HaveAoe = c.area;
        // Filled in for each case; HaveAoe decides whether the area is used.
        heal->Aoe = B::Area(2, TargetType::Alliance);
        view().Clear();
        Apply({heal}, {&foe(0)}, true, &foe(1));
        EXPECT_EQ(Hp(foe(0)), 1000 + c.healed0);
        EXPECT_EQ(Hp(foe(1)), 1000 + c.healed1);
        EXPECT_TRUE(view().Of(ActionCharacter::ActiveInstanceSkill).empty());  // the heals tell the view
    }
}

// A cleanse is shown twice: first as the statuses leave, then again for the whole list, hence
// weak, slow, weak, slow. The buff stays, since the instance asks for negative statuses.
TEST_F(InstanceTest, RemovingStatusesAndChangingCooldownsTellTheViewOnceMore) {
    for (const char* id : {"weak", "slow"})
        Put(archer(), foe(0), B::Negative<M::DebuffAttackStatus>(id, 10));
    Put(archer(), foe(0), B::Status<M::BuffAttackStatus>("rage", 10));
    auto cleanse = B::Instance<M::RemoveStatusInstance>();
    cleanse->StatusBehavior = Define::StatusBehaviorType::Negative;
    view().Clear();
    Apply({cleanse}, {&foe(0)});
    Strings removed;
    for (const auto& command : view().Of(ActionCharacter::RemoveStatus, "Enemy_CB01_0"))
        removed.push_back(command.other);
    EXPECT_EQ(removed, (Strings{"weak", "slow", "weak", "slow"}));
    EXPECT_TRUE(Holds(foe(0), "rage"));
    EXPECT_EQ(InstanceCommands("Player_CB01", InstanceSkillType::RemoveStatus).size(), 1u);

    Give(archer(), {B::Group(B::Target(TargetType::Enemies), {B::Damage(1)})}, 8);
    auto reduce = B::Instance<M::ReduceCooldownInstance>();
    reduce->SecondsReduce = 3;
    // Resetting starts the cooldown again at its full 8 seconds; it doesn't make the skill ready.
    // Three reductions of 3 then give 8 - 9 = -1.
    Apply({B::Instance<M::ResetCooldownInstance>()}, {&archer()});
    EXPECT_FLOAT_EQ(archer().CurrentCooldownSkill(), 8);
    EXPECT_TRUE(archer().IsCooldownRunning());
    Apply({reduce, reduce, reduce}, {&archer()});
    EXPECT_FLOAT_EQ(archer().CurrentCooldownSkill(), -1);  // no floor
    EXPECT_EQ(InstanceCommands("Player_CB01", InstanceSkillType::ReduceCooldown).size(), 3u);
    const auto reset = InstanceCommands("Player_CB01", InstanceSkillType::ResetCooldown);
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].ids, Strings{"Player_CH02"});
}

// The steal is worked out from the call's total, 0.5 x 300 = 150, including the blow that the
// shield took. The sacrifice is a share of maximum hit points, 1000, where a share of the current
// 5000 would be 500. Both happen once although there are three targets.
TEST_F(InstanceTest, LifeStealAndSacrificeActOncePerCallOnItsWholeDamage) {
    hero().CharacterStat().CurrentHp(5000);
    // Foe 0's shield soaks its blow up, which still counts.
    auto wall = B::Status<M::ShieldStatus>("wall", 10);
    wall->PercentAttack = 1;
    Put(foe(0), foe(0), wall);
    auto steal = B::Instance<M::LifeStealInstance>();
    steal->Percent = 0.5f;
    auto sacrifice = B::Instance<M::SacrificeMaxHpInstance>();
    sacrifice->PercentMaxHp = 0.1f;
    Apply({B::Damage(1), steal, sacrifice}, {&foe(0), &foe(1), &foe(2)}, false);
    EXPECT_EQ(Hp(foe(0)), 100000);
    // Three blows of 100: one heal of 150, one sacrifice of 1000 of the 10000.
    const auto heals = view().Of(ActionCharacter::HealHp, "Player_CB01");
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_FLOAT_EQ(heals[0].amount, 150);
    EXPECT_EQ(Hp(hero()), 5000 + 150 - 1000);
    const auto named = InstanceCommands("Player_CB01", InstanceSkillType::LifeSteal);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].ids, Strings{"Player_CB01"});
    // No living target, no price.
    for (int slot = 0; slot < 3; ++slot)
        Kill(foe(slot));
    Apply({B::Damage(1), steal, sacrifice}, {&foe(0)}, false);
    EXPECT_EQ(Hp(hero()), 4150);
}

// A total of three means three hits with two hops between them. At 30 frames a second the pair is
// struck at frames 0, 30 and 60, so foe 0 gets the first and the last. Alone, it is struck again
// after 0.6 seconds, at frames 0, 18 and 36.
TEST_F(InstanceTest, ABounceHopsFromFighterToFighterAtItsSpeed) {
    struct Case {
        const char* what;
        bool lone;
        std::vector<float> hops;
        std::vector<int> frames;  // of the hits on the first target
    };
    auto bounce = B::Instance<M::BounceInstance>();
    bounce->PercentDamage = 1;
    bounce->TotalBounce = 3;
    bounce->ProjectileSpeed = 1.6f;  // a second between foes 0 and 1
    bounce->HaveAddStatus = true;
    bounce->ListStatus = {B::Negative<M::SilencedStatus, M::CantPlaySkillComponent>("silence", 1)};
    // A third living foe could be chosen for a hop and upset the expected lengths.
    Kill(foe(2));
    for (const Case& c : {Case{"between the two", false, {1, 1}, {0, 60}},
                          Case{"the same again", true, {0.6f, 0.6f}, {0, 18, 36}}}) {
        if (c.lone)
            Kill(foe(1));
        foe(0).CharacterStat().CurrentHp(100000);
        view().Clear();
        // The frame counter runs on from case to case, so hits are timed from here.
        const int64_t start = world().time().frameCount;
        Apply({bounce}, {&foe(0)});
        RunFrames(90);
        std::vector<float> hops;
        for (const auto& hop : view().Of(ActionCharacter::MoveBounce, "Player_CB01"))
            hops.push_back(hop.amount);
        EXPECT_EQ(hops.size(), c.hops.size()) << c.what;
        for (size_t i = 0; i < hops.size() && i < c.hops.size(); ++i)
            EXPECT_NEAR(hops[i], c.hops[i], 1e-4f) << c.what;
        std::vector<int> frames;
        for (const auto& hit : view().Of(ActionCharacter::TakeDamage, "Enemy_CB01_0"))
            frames.push_back(static_cast<int>(hit.frame - start));
        ASSERT_EQ(frames.size(), c.frames.size()) << c.what;
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_NEAR(frames[i], c.frames[i], 1) << c.what;
        EXPECT_EQ(100000 - Hp(foe(0)), 100 * static_cast<int>(c.frames.size())) << c.what;
        EXPECT_EQ(view().Of(ActionCharacter::AddStatus, "Enemy_CB01_0").size(), c.frames.size()) << c.what;
    }
    // The bonus for the target's hit points adds to the factor: nothing above the first bracket
    // (the whole hit), the bracket's bonus below it.
    bounce->TotalBounce = 1;
    bounce->HaveBonusDamage = true;
    bounce->ListBonusDamage = Rows(0.5f, 1.0f);
    // The first hit lands within the call, so no frames are run. At 40000 of 100000 the 0.5 row
    // fits and the factor goes from 1 to 2: an attack value of 200 takes 267.
    for (const auto& [hp, taken] : {std::pair{100000, 100}, std::pair{40000, 267}}) {
        foe(0).CharacterStat().CurrentHp(hp);
        Apply({bounce}, {&foe(0)});
        EXPECT_EQ(hp - Hp(foe(0)), taken) << hp;
    }
}

TEST_F(InstanceTest, StatsPowerUpsDeathsAndWhatDoesNothing) {
    auto modify = B::Instance<M::ModifyStatInstance>();
    modify->ListBonusStat = {{Define::StatType::Attack, 0.5f}, {Define::StatType::Critical, 0.1f}};
    Apply({modify}, {&archer()});
    EXPECT_EQ(archer().CharacterStat().Attack(), 150);
    const auto modified = view().Of(ActionCharacter::AddModifyStat, "Player_CB01");
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0].other, "Player_CH02");
    // Attack and Critical go out as numbers in text, 0 and 2, which are not their places in the
    // list.
    EXPECT_EQ(modified[0].ids, (Strings{"0", "2"}));

    auto powerUp = B::Instance<M::PowerUpInstance>();
    powerUp->AddGroupInstance = std::make_shared<M::GroupInstanceAction>(
        B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}, 0, 0, 7));
    // The same power-up given twice makes two entries rather than one, and the second still
    // carries the group's index, 7.
    Apply({powerUp, powerUp}, {&archer()});
    ASSERT_EQ(archer().ListPowerUp().size(), 2u);
    EXPECT_EQ(archer().ListPowerUp()[1]->GroupIndex, 7);

    view().Clear();
    Apply({B::Instance<M::ForceMoveInstance>()}, {&foe(1)});
    EXPECT_TRUE(view().commands.empty());
    // The damage follows the deaths in the list, so it meets targets that are already dead.
    Apply({B::Instance<M::ForceDeadInstance>(), B::Damage(1)}, {&foe(1), &foe(2)});
    EXPECT_TRUE(foe(1).IsDied());
    EXPECT_TRUE(foe(2).IsDied());
}

// The call names the hero alone, yet the archer is struck too. The bonus opened by the hero's 40 %
// counts for both: by its own full hit points the archer would take 2 x 150 = 300, not 600.
TEST_F(InstanceTest, ASelfDestructStrikesTheWholeEnemyTeamAndKillsTheCaster) {
    auto blast = B::Instance<M::SelfDestructInstance>();
    blast->BaseDamage = 0.5f;
    blast->HaveBonusDamage = true;
    blast->ListBonusDamage = Rows(0.5f, 0.5f);
    // Foe 0's attack at 0.5, and 0.5 more for a target at 40 %: 300 against no defence, 600 each.
    hero().CharacterStat().CurrentHp(4000);
    Apply({blast}, {&hero()}, true, &foe(0));
    EXPECT_EQ(Hp(hero()), 4000 - 600);
    EXPECT_EQ(Hp(archer()), 10000 - 600);
    EXPECT_TRUE(foe(0).IsDied());
    EXPECT_EQ(InstanceCommands("Enemy_CB01_0", InstanceSkillType::DealDamage)[0].ids,
              (Strings{"Player_CB01", "Player_CH02"}));
    // With nobody left to strike, the caster still dies.
    Kill(hero());
    Kill(archer());
    // The named target is the caster's own ally and the players are dead, so the caster's death
    // can't depend on hitting anyone.
    Apply({blast}, {&foe(2)}, true, &foe(1));
    EXPECT_TRUE(foe(1).IsDied());
}

// Chances of 0 and 1 take the luck out of the roll, and CheckPROCChangeStatus is called directly
// in place of a landed blow. In the middle case the enemy group is skipped for want of a target,
// but the self group after it still gives rage, so a skipped group doesn't stop the next.
TEST_F(InstanceTest, ChanceOnHitGroupsFireByTheirChanceAfterALandedBlow) {
    auto fury = B::Status<M::PROCChangeStatus>("fury", 10);
    auto rage = B::Add({B::Status<M::BuffAttackStatus>("rage", 5)});
    fury->ListGroupInstance = {B::Group(B::Target(TargetType::Enemies), {B::Damage(1)}),
                               B::Group(B::Target(TargetType::Self), {rage})};
    struct Case {
        float chance;
        bool hasTarget;
        bool struck;
        bool raged;
    };
    // An enemy group of one needs a target; the others fire anyway.
    for (const Case& c :
         {Case{0, true, false, false}, Case{1, false, false, true}, Case{1, true, true, true}}) {
        fury->PercentRandom = c.chance;
        // Clears the fury and rage of the case before, so that a rage found below was given in
        // this one.
        hero().CharacterStatus().ResetAll();
        Put(hero(), hero(), fury);
        hero().ResetTarget(true);
        if (c.hasTarget)
            hero().FindTarget();
        foe(0).CharacterStat().CurrentHp(100000);
        hero().CheckPROCChangeStatus();
        EXPECT_EQ(Hp(foe(0)) < 100000, c.struck) << c.chance << c.hasTarget;
        EXPECT_EQ(Holds(hero(), "rage"), c.raged) << c.chance << c.hasTarget;
    }
}

// The holder's rate in Model.Critical decides the critical, not the one in its baseStat: with 0
// and 1 a hit stays at 100, with 1 and 0 it is 100 x 2 = 200. The factor 2 is the CriticalDamage
// of the hero, who cast the aura and whose attack it uses.
TEST_F(InstanceTest, ADamageAuraCritsByItsHoldersOwnRateAndFeedsItsCaster) {
    hero().CharacterStat().baseStat.CriticalDamage = 2;
    hero().CharacterStat().CurrentHp(5000);
    auto miasma = B::Negative<M::BuffDpsAoeStatus>("miasma", 1);
    miasma->PercentDamage = 1;
    miasma->PerTime = 1;
    miasma->Aoe = B::Area(2);
    miasma->LifeSteal = std::make_shared<M::LifeStealInstance>();
    miasma->LifeSteal->Percent = 0.5f;
    struct Case {
        // Written to Model.Critical of foe 0, which holds the aura.
        float heroDescriptionRate;
        float derivedRate;
        int taken;
    };
    // The aura on foe 0, by the hero's attack of 100: foes 0 and 1 are in it, foe 2 is not.
    for (const Case& c : {Case{0, 1, 100}, Case{1, 0, 200}}) {
        foe(0).Model.Critical = c.heroDescriptionRate;
        foe(0).CharacterStat().baseStat.Critical = c.derivedRate;
        for (int slot = 0; slot < 3; ++slot)
            foe(slot).CharacterStat().CurrentHp(100000);
        hero().CharacterStat().CurrentHp(5000);
        Put(hero(), foe(0), miasma);
        // At 30 frames a second, 32 frames are just over the aura's one second, enough for its
        // single tick.
        for (int i = 0; i < 32; ++i) {
            RunFrames(1);
            foe(0).CharacterStatus().UpdateStatus();
        }
        EXPECT_EQ(100000 - Hp(foe(0)), c.taken);
        EXPECT_EQ(100000 - Hp(foe(1)), c.taken);
        EXPECT_EQ(Hp(foe(2)), 100000);
        EXPECT_EQ(Hp(hero()), 5000 + c.taken);  // half of both hits
    }
}

}  // namespace
}  // namespace Brennic::Game::Logic
