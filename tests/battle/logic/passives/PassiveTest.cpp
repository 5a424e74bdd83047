/*
 * Drives the passive skills of one fighter with hand-made events and checks when they play and
 * when they are undone. Small builders make events and trigger definitions; the fixture wraps a
 * trigger and its action groups in a passive, readies the hero with it and hands events to the
 * battle core, which passes them on to the registered triggers. Results are read from the
 * trigger's plays in force and from the commands the view has recorded. Later tests cover
 * registration, malformed definitions, the owner's death, and the removal of a passive.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/passives/LogicTriggerPassiveSkill.h"
#include "model/skills/BaseInstanceAction.h"
#include "model/skills/BaseStatus.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using Define::IdTeam;
using Define::PassiveSkillType;
using Define::TargetType;
using Event = std::shared_ptr<EventTriggerPassiveSkill>;

const std::string kHero = "Player_CB01";
const std::string kAlly = "Player_CH02";
const std::string kFoe = "Enemy_CB01_0";

template <class T, class Fill>
Event Make(Fill fill) {
    // The callback is given the concrete type, so it can set fields that callers no longer see
    // through the base pointer. It runs before Make returns, which is why the callers' lambdas may
    // capture by reference.
    auto event = std::make_shared<T>();
    fill(*event);
    return event;
}
Event BelowHp(const std::string& id, IdTeam team, float share) {
    return Make<EventBelowHp>([&](auto& e) {
        e.IdCharacter = id;
        e.IdTeam = team;
        e.PercentRemainHp = share;
    });
}
Event Attack(const std::string& id, bool critical = false) {
    return Make<EventAttack>([&](auto& e) {
        e.IdCharacterAttack = id;
        e.IsCritical = critical;
    });
}
Event Time(double seconds) {
    return Make<EventCombatTime>([&](auto& e) { e.CountTime = seconds; });
}
Event Die(const std::string& id, IdTeam team, int alliance, int enemy) {
    // The two totals are seen from the side of the dead character, unlike the fixed player and
    // enemy totals of Start. Die(kFoe, IdTeam::Enemy, 1, 2) therefore means that one enemy of the
    // hero and two players are left, and Die(kAlly, IdTeam::Player, 2, 1) that two players and one
    // enemy are.
    return Make<EventCharacterDie>([&](auto& e) {
        e.IdCharacter = id;
        e.IdTeam = team;
        e.TotalAllianceTeam = alliance;
        e.TotalEnemyTeam = enemy;
    });
}
Event Start(int players, int enemies) {
    return Make<EventStartBattle>([&](auto& e) {
        e.TotalTeamPlayer = players;
        e.TotalTeamEnemy = enemies;
    });
}
Event Kill(const std::string& killer, IdTeam killed) {
    return Make<EventKillEnemy>([&](auto& e) {
        e.idKiller = killer;
        e.idTeamKilled = killed;
    });
}
Event Skill(const std::string& id, IdTeam team) {
    return Make<EventActiveSkill>([&](auto& e) {
        e.IdCharacter = id;
        e.IdTeam = team;
    });
}
Event Buff(const std::string& id, IdTeam team, Define::StatusBehaviorType behavior) {
    return Make<EventReceiveBuff>([&](auto& e) {
        e.IdCharacterReceive = id;
        e.TeamId = team;
        e.TypeStatusBehavior = behavior;
    });
}
Event EnemyBelowHp(const std::string& id, float share) {
    return Make<EventAttackEnemyBelowHp>([&](auto& e) {
        e.IdCharacterAttack = id;
        e.PercentHpEnemyRemain = share;
    });
}
Event EnemyNegative(const std::string& id, bool negative) {
    return Make<EventAttackEnemyNegativeStatus>([&](auto& e) {
        e.IdCharacterAttack = id;
        e.EnemyHaveNegativeStatus = negative;
    });
}

template <class T, class Fill>
std::shared_ptr<Model::BaseTriggerPassiveSkill> Trigger(int maxStack, Fill fill) {
    auto trigger = std::make_shared<T>();
    // A MaxStack of 0 sets no limit: with a period of ten seconds such a trigger plays at 10, 20
    // and 30, while a MaxStack of 2 stops it after the second play.
    trigger->MaxStack = maxStack;
    fill(*trigger);
    return trigger;
}
template <class T>
std::shared_ptr<Model::BaseTriggerPassiveSkill> Trigger(int maxStack) {
    return Trigger<T>(maxStack, [](T&) {});
}

// The hero of a readied boss fight with passives of our own making: each plays one self-targeted
// group that raises its attack, so every undo shows as one ActionRemoveModifyStat.
class PassiveTest : public Testing::SkirmishTest {
protected:
    // A passive with that trigger and `groups` (by default the one self-targeted stat group).
    const Model::PassiveSkillModel& Passive(std::shared_ptr<Model::BaseTriggerPassiveSkill> trigger,
                                            std::vector<Model::GroupInstanceAction> groups = {}) {
        auto passive = std::make_unique<Model::PassiveSkillModel>();
        // Ids count up from P0 by the number of passives made so far in the test, so they differ
        // within one fighter's list. RemovePassiveSkill is given this id to find the passive.
        passive->Id = "P" + std::to_string(passives.size());
        passive->BaseTriggerSkill = std::move(trigger);
        if (groups.empty())
            groups.push_back(StatGroup());
        passive->ListGroupInstance = std::move(groups);
        // The fighter's list holds raw pointers. Each model sits in its own heap block owned by
        // the fixture, so the returned reference stays valid when the vector grows.
        return *passives.emplace_back(std::move(passive));
    }
    static Model::GroupInstanceAction StatGroup(TargetType target = TargetType::Self) {
        // A fresh instance per call, so two stat groups with equal numbers can still be told apart
        // by pointer, which the removal test at the end relies on.
        auto modify = std::make_shared<Model::ModifyStatInstance>();
        modify->ListBonusStat = {{Define::StatType::Attack, 10}, {Define::StatType::Defence, 5}};
        Model::GroupInstanceAction group;
        group.Target.TargetType = target;
        group.ListInstanceSkill = {modify};
        return group;
    }
    // Readies `character` again for the boss fight with exactly these passives.
    void Ready(Character& character, std::vector<const Model::PassiveSkillModel*> list) {
        // The list has to be set after the reset and before InitData, which readies the fighter
        // with the triggers for it. The view is cleared last, so commands issued while readying
        // are not counted by Undos.
        character.ResetData(true);
        character.Model.ListPassiveSkill = std::move(list);
        character.InitData({}, false);
        view().Clear();
    }
    Model::LogicTriggerPassiveSkill& TriggerOf(Character& character, size_t i = 0) {
        // The index follows the order of the passives given to Ready, and at throws when there is
        // no such trigger. Fetch the reference anew after another Ready, since the list is
        // rebuilt.
        return static_cast<Model::LogicTriggerPassiveSkill&>(*character.ListTriggerPassive().at(i));
    }
    int Undos(const std::string& id = kHero) {
        return static_cast<int>(view().Of(ActionCharacter::RemoveModifyStat, id).size());
    }

    std::vector<std::unique_ptr<Model::PassiveSkillModel>> passives;
};

TEST_F(PassiveTest, EveryKindOfTriggerPlaysAndUndoesByItsRule) {
    using namespace Model;
    using Behavior = Define::StatusBehaviorType;
    struct Step {
        Event event;
        // Both numbers are running totals since the case began, not the change made by this step.
        // Equal numbers in successive steps mean that the event changed nothing.
        int plays;
        int undos;
    };
    struct Case {
        const char* name;
        std::shared_ptr<BaseTriggerPassiveSkill> trigger;
        // Order matters, as the trigger keeps its counters from step to step. With EachAttack 3
        // the hero's plain, critical and plain attacks together make the first play; the foe's
        // attack in between is not counted.
        std::vector<Step> steps;
    };
    auto below = [](TargetType target, float mark) {
        return Trigger<TriggerBellowHp>(1, [=](auto& t) {
            t.TargetType = target;
            t.MarkHp = mark;
        });
    };
    // For a mark of 0.5, a share of 0.4 plays, 0.3 adds nothing, 0.6 undoes, and 0.45 plays again
    // although the stack is one. The comparison of team sizes differs: with the same stack,
    // Start(3, 1) after the undo does not play again. For hit points lost in steps of 0.1, a share
    // of 0.65 means 0.35 lost and three plays; back at 0.85 one full step remains lost, so two are
    // undone. The clock keeps to its marks: a play at 10.2 is followed by one at 20.
    const Case cases[] = {
        {"below a share of hit points, once, undone above it",
         below(TargetType::Self, 0.5f),
         {{BelowHp(kHero, IdTeam::Player, 0.4f), 1, 0},
          {BelowHp(kHero, IdTeam::Player, 0.3f), 1, 0},
          {BelowHp(kFoe, IdTeam::Enemy, 0.9f), 1, 0},
          {BelowHp(kHero, IdTeam::Player, 0.6f), 1, 1},
          {BelowHp(kHero, IdTeam::Player, 0.45f), 2, 1}}},
        {"an ally below the mark",
         below(TargetType::Alliance, 0.5f),
         {{BelowHp(kFoe, IdTeam::Enemy, 0.1f), 0, 0}, {BelowHp(kAlly, IdTeam::Player, 0.2f), 1, 0}}},
        {"every third attack",
         Trigger<TriggerAttack>(0, [](auto& t) { t.EachAttack = 3; }),
         {{Attack(kHero), 0, 0},
          {Attack(kFoe), 0, 0},
          {Attack(kHero, true), 0, 0},
          {Attack(kHero), 1, 0},
          {Attack(kHero), 1, 0},
          {Attack(kHero), 1, 0},
          {Attack(kHero), 2, 0}}},
        {"every critical attack",
         Trigger<TriggerAttackCritical>(0),
         {{Attack(kHero, true), 1, 0},
          {Attack(kHero), 1, 0},
          {Attack(kFoe, true), 1, 0},
          {Attack(kHero, true), 2, 0}}},
        {"every ten seconds",
         Trigger<TriggerCombatTime>(0, [](auto& t) { t.AfterTime = 10; }),
         {{Time(5), 0, 0}, {Time(10.2), 1, 0}, {Time(15), 1, 0}, {Time(20), 2, 0}, {Time(30), 3, 0}}},
        {"every ten seconds, twice at most",
         Trigger<TriggerCombatTime>(2, [](auto& t) { t.AfterTime = 10; }),
         {{Time(10), 1, 0}, {Time(20), 2, 0}, {Time(30), 2, 0}}},
        {"no period", Trigger<TriggerCombatTime>(0, [](auto& t) { t.AfterTime = 0; }), {{Time(30), 0, 0}}},
        {"every second death in the own team, the owner's own counted",
         Trigger<TriggerCharacterDie>(0,
                                      [](auto& t) {
                                          // Deaths count by the team of the dead: the ally's is
                                          // the first, the foe's is passed over, and the hero's
                                          // own is the second and completes the pair.
                                          t.TargetType = TargetType::Alliance;
                                          t.Each = 2;
                                      }),
         {{Die(kAlly, IdTeam::Player, 2, 3), 0, 0},
          {Die(kFoe, IdTeam::Enemy, 3, 1), 0, 0},
          {Die(kHero, IdTeam::Player, 1, 2), 1, 0}}},
        {"the owner's own death",
         Trigger<TriggerCharacterDie>(0, [](auto& t) { t.TargetType = TargetType::Self; }),
         {{Die(kFoe, IdTeam::Enemy, 3, 2), 0, 0}, {Die(kHero, IdTeam::Player, 2, 2), 1, 0}}},
        {"a lone enemy left",
         Trigger<TriggerTotalEnemyRemain>(0, [](auto& t) { t.TotalEnemy = 1; }),
         {{Start(2, 1), 1, 0},
          {Die(kFoe, IdTeam::Enemy, 1, 2), 2, 0},
          {Die(kAlly, IdTeam::Player, 2, 1), 3, 0}}},
        {"two enemies left",
         Trigger<TriggerTotalEnemyRemain>(0, [](auto& t) { t.TotalEnemy = 2; }),
         {{Start(2, 3), 0, 0}, {Die(kFoe, IdTeam::Enemy, 2, 2), 1, 0}}},
        {"the larger team, until it is not",
         Trigger<TriggerCompareTotalMember>(1, [](auto& t) { t.TeamHigherCharacter = TargetType::Alliance; }),
         {{Start(3, 2), 1, 0},
          {Die(kAlly, IdTeam::Player, 3, 2), 1, 0},
          {Die(kHero, IdTeam::Player, 2, 2), 1, 1},
          {Start(3, 1), 1, 1}}},
        {"never in force, never undone",
         Trigger<TriggerCompareTotalMember>(0, [](auto& t) { t.TeamHigherCharacter = TargetType::Enemies; }),
         {{Start(3, 2), 0, 0}, {Die(kFoe, IdTeam::Enemy, 2, 3), 0, 0}}},
        {"the first death of the owner",
         Trigger<TriggerFirstDeath>(0),
         {{Die(kFoe, IdTeam::Enemy, 3, 2), 0, 0},
          {Die(kHero, IdTeam::Player, 2, 2), 1, 0},
          {Die(kHero, IdTeam::Player, 2, 2), 1, 0}}},
        {"each tenth of hit points lost, given back as healed",
         Trigger<TriggerLostHp>(0, [](auto& t) { t.EachHpLost = 0.1f; }),
         {{BelowHp(kHero, IdTeam::Player, 0.65f), 3, 0},
          {BelowHp(kAlly, IdTeam::Player, 0.1f), 3, 0},
          {BelowHp(kHero, IdTeam::Player, 0.85f), 3, 2}}},
        {"one heavy hit counts no more than the stack allows",
         Trigger<TriggerLostHp>(2, [](auto& t) { t.EachHpLost = 0.1f; }),
         {{BelowHp(kHero, IdTeam::Player, 0.35f), 2, 0}, {BelowHp(kHero, IdTeam::Player, 0.95f), 2, 0}}},
        {"every second kill of an enemy",
         Trigger<TriggerKillEnemy>(0, [](auto& t) { t.EachKill = 2; }),
         {{Kill(kHero, IdTeam::Enemy), 0, 0},
          {Kill(kHero, IdTeam::Player), 0, 0},
          {Kill(kAlly, IdTeam::Enemy), 0, 0},
          {Kill(kHero, IdTeam::Enemy), 1, 0}}},
        {"every second hit taken",
         Trigger<TriggerBeHit>(0, [](auto& t) { t.EachBeHit = 2; }),
         {{Make<EventBeHit>([](auto& e) { e.IdCharacterBeHit = kHero; }), 0, 0},
          {Make<EventBeHit>([](auto& e) { e.IdCharacterBeHit = kFoe; }), 0, 0},
          {Make<EventBeHit>([](auto& e) { e.IdCharacterBeHit = kHero; }), 1, 0}}},
        {"damage received",
         Trigger<TriggerReceiveDamage>(0),
         {{Make<EventReceiveDamage>([](auto& e) { e.IdCharacterReceiveDamage = kFoe; }), 0, 0},
          {Make<EventReceiveDamage>([](auto& e) { e.IdCharacterReceiveDamage = kHero; }), 1, 0}}},
        {"an enemy's skill",
         Trigger<TriggerActiveSkill>(0, [](auto& t) { t.TargetType = TargetType::Enemies; }),
         {{Skill(kAlly, IdTeam::Player), 0, 0}, {Skill(kFoe, IdTeam::Enemy), 1, 0}}},
        {"an ally's skill",
         Trigger<TriggerActiveSkill>(0, [](auto& t) { t.TargetType = TargetType::Alliance; }),
         {{Skill(kFoe, IdTeam::Enemy), 0, 0},
          {Skill(kAlly, IdTeam::Player), 1, 0},
          {Skill(kHero, IdTeam::Player), 2, 0}}},
        {"the owner's skill only",
         Trigger<TriggerActiveSkill>(0, [](auto& t) { t.TargetType = TargetType::Self; }),
         {{Skill(kAlly, IdTeam::Player), 0, 0}, {Skill(kHero, IdTeam::Player), 1, 0}}},
        {"a target type that watches nobody",
         Trigger<TriggerActiveSkill>(0, [](auto& t) { t.TargetType = TargetType::SameTarget; }),
         {{Skill(kHero, IdTeam::Player), 0, 0}}},
        {"crowd control on the owner",
         Trigger<TriggerBeCc>(0, [](auto& t) { t.TargetType = TargetType::Self; }),
         {{Make<EventBeCc>([](auto& e) {
               e.IdCharacter = kFoe;
               e.IdTeam = IdTeam::Enemy;
           }),
           0, 0},
          {Make<EventBeCc>([](auto& e) {
               e.IdCharacter = kHero;
               e.IdTeam = IdTeam::Player;
           }),
           1, 0}}},
        {"a negative status on an ally",
         Trigger<TriggerReceiveBuff>(0,
                                     [](auto& t) {
                                         // Both conditions must hold: a positive status on the
                                         // ally leaves the count at 0, and so does a negative one
                                         // on the foe.
                                         t.TargetType = TargetType::Alliance;
                                         t.StatusType = Behavior::Negative;
                                     }),
         {{Buff(kAlly, IdTeam::Player, Behavior::Positive), 0, 0},
          {Buff(kFoe, IdTeam::Enemy, Behavior::Negative), 0, 0},
          {Buff(kAlly, IdTeam::Player, Behavior::Negative), 1, 0}}},
        {"a skill hit that does not kill",
         Trigger<TriggerActiveSkillWithoutKill>(0),
         {{Make<EventActiveSkillWithoutKill>([](auto& e) { e.IdCharacterActiveSkill = kFoe; }), 0, 0},
          {Make<EventActiveSkillWithoutKill>([](auto& e) { e.IdCharacterActiveSkill = kHero; }), 1, 0}}},
        {"striking weakened enemies",
         Trigger<TriggerAttackEnemyBelowHp>(0, [](auto& t) { t.BelowHp = 0.5f; }),
         {{EnemyBelowHp(kHero, 0.4f), 1, 0},
          {EnemyBelowHp(kHero, 0.3f), 2, 0},
          {EnemyBelowHp(kAlly, 0.9f), 2, 0},
          {EnemyBelowHp(kHero, 0.8f), 2, 1},
          {EnemyBelowHp(kHero, 0.9f), 2, 1}}},
        {"striking enemies under a negative status",
         Trigger<TriggerAttackEnemyNegativeStatus>(0),
         {{EnemyNegative(kHero, true), 1, 0},
          {EnemyNegative(kHero, false), 1, 1},
          {EnemyNegative(kHero, false), 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Readying for each case swaps in a single new trigger and clears the view, so plays and
        // undos of the case before do not carry over.
        Ready(hero(), {&Passive(c.trigger)});
        auto& trigger = TriggerOf(hero());
        int step = 0;
        for (const Step& s : c.steps) {
            core().ActiveTriggerPassive(*s.event);
            const int undos = Undos();
            // Plays are not recorded directly. An undo takes a play out of force, so plays in
            // force plus undos gives the plays so far: after the 0.6 step of the first case that
            // is 0 + 1 = 1.
            EXPECT_EQ(trigger.PlaysInForce() + undos, s.plays) << "step " << step;
            EXPECT_EQ(undos, s.undos) << "step " << step;
            ++step;
        }
    }
}

TEST_F(PassiveTest, APassiveFiredByItsOwnBlowPlaysOncePerOutsideEvent) {
    // Its group strikes the enemies at once, and that blow raises the very event that fires it.
    Model::GroupInstanceAction strike;
    strike.Target.TargetType = TargetType::Enemies;
    auto damage = std::make_shared<Model::DealDamageInstance>();
    damage->PercentDamage = 0.01f;
    strike.ListInstanceSkill = {damage};
    // A BelowHp of 1 accepts a target that has lost the least bit, and a stack of 0 sets no limit.
    // What ends the chain is that the trigger does not start again while its own group is still
    // playing.
    Ready(hero(),
          {&Passive(Trigger<Model::TriggerAttackEnemyBelowHp>(0, [](auto& t) { t.BelowHp = 1; }), {strike})});
    auto blows = [&] { return view().Of(ActionCharacter::TakeDamage).size(); };
    core().ActiveTriggerPassive(*EnemyBelowHp(kHero, 0.5f));
    const size_t once = blows();
    EXPECT_GE(once, 1u);
    core().ActiveTriggerPassive(*EnemyBelowHp(kHero, 0.5f));
    // The same number of blows again shows that the trigger is ready once its play has ended. If
    // it stayed blocked, the total would remain at the first count.
    EXPECT_EQ(blows(), 2 * once);
    EXPECT_FALSE(hero().IsDied());
}

TEST_F(PassiveTest, ReadyingRegistersOneTriggerPerPassiveOutsideTheIdleFight) {
    auto compare = Trigger<Model::TriggerCompareTotalMember>(0);
    auto attack = Trigger<Model::TriggerAttack>(0);
    // Drops the registrations made so far, so the counts of 1 below come from the hero alone.
    core().ClearEventTriggerPassive();
    Ready(hero(), {&Passive(compare), &Passive(attack)});
    EXPECT_EQ(hero().ListTriggerPassive().size(), 2u);
    // Two passives give three registrations, because the team size trigger listens both to deaths
    // and to the start of the battle.
    EXPECT_EQ(core().CountTriggerPassive(PassiveSkillType::CharacterDie), 1u);
    EXPECT_EQ(core().CountTriggerPassive(PassiveSkillType::StartBattle), 1u);
    EXPECT_EQ(core().CountTriggerPassive(PassiveSkillType::Attack), 1u);

    // In the idle loop the fighter gets no triggers, and readying also takes back its earlier
    // ones: the Attack count goes from 1 to 0 without a call to ClearEventTriggerPassive.
    core().StateBattle(Define::BattleState::IdleLoop);
    Ready(hero(), {&Passive(attack)});
    EXPECT_TRUE(hero().ListTriggerPassive().empty());
    EXPECT_EQ(core().CountTriggerPassive(PassiveSkillType::Attack), 0u);
}

TEST_F(PassiveTest, APassiveTheDocumentGivesWronglyCostsTheFighterItsPassivesForTheFight) {
    // The claimed kind and the real class disagree here: the object is a TriggerAttack while its
    // PassiveType says BeHit. Treating it as the class that belongs to the kind would read the
    // wrong object.
    auto wrongClass = Trigger<Model::TriggerAttack>(0);
    wrongClass->PassiveType = PassiveSkillType::BeHit;
    auto unknownKind = Trigger<Model::TriggerAttack>(0);
    unknownKind->PassiveType = static_cast<PassiveSkillType>(42);
    for (const auto& bad : {std::shared_ptr<Model::BaseTriggerPassiveSkill>(), wrongClass, unknownKind}) {
        core().ClearEventTriggerPassive();
        log().Clear();
        // The sound passive stands before the bad one, yet it ends up without a trigger or a
        // StartBattle registration too: the fighter gets triggers for its whole list or for none
        // of it. The log is cleared per round so that an earlier message cannot satisfy the check.
        Ready(hero(), {&Passive(Trigger<Model::TriggerStartBattle>(0)), &Passive(bad)});
        EXPECT_TRUE(hero().ListTriggerPassive().empty());
        EXPECT_EQ(core().CountTriggerPassive(PassiveSkillType::StartBattle), 0u);
        EXPECT_TRUE(log().Contains("left out of this fight"));
    }
}

TEST_F(PassiveTest, TheOwnersDeathIsHeardByItsOwnTriggersThenTheyAreDropped) {
    Ready(hero(), {&Passive(Trigger<Model::TriggerFirstDeath>(0))});
    auto& trigger = TriggerOf(hero());
    // Dying empties the trigger list. This copy of the pointer keeps the trigger alive for the
    // check of PlaysInForce afterwards; without it the reference above could dangle.
    const auto keep = hero().ListTriggerPassive().front();
    hero().OnLostHp(kFoe, 1 << 30, false, true);
    ASSERT_TRUE(hero().IsDied());
    EXPECT_EQ(trigger.PlaysInForce(), 1);
    EXPECT_TRUE(hero().ListTriggerPassive().empty());
    EXPECT_EQ(core().CountTriggerPassive(PassiveSkillType::CharacterDie), 0u);
}

TEST_F(PassiveTest, AHeavyHitPlaysALostHpPassiveNoMoreThanItsStack) {
    Ready(hero(), {&Passive(Trigger<Model::TriggerLostHp>(2, [](auto& t) { t.EachHpLost = 0.1f; }))});
    auto& stat = hero().CharacterStat();
    // Multiplied first, since 65 / 100 is 0 in integers. Losing 65 parts in 100 covers six steps
    // of 0.1, but the stack allows two plays.
    hero().OnLostHp(kFoe, stat.MaxHp() * 65 / 100, false, true);
    EXPECT_EQ(TriggerOf(hero()).PlaysInForce(), 2);
    EXPECT_EQ(TriggerOf(hero()).CountStack(), 2);
}

TEST_F(PassiveTest, AnUnderNegativeStatusPassiveHoldsWhileAnyNegativeStatusRemains) {
    Ready(hero(), {&Passive(Trigger<Model::TriggerUnderNegativeStatus>(0))});
    auto& trigger = TriggerOf(hero());
    std::vector<std::shared_ptr<Model::LogicBaseStatus>> held;
    for (const char* id : {"stun", "silence"}) {
        auto definition = std::make_shared<Model::StunStatus>();
        // The ids must differ because they are the keys in the fighter's status dictionary; both
        // definitions are of the same class.
        definition->IdStatus = id;
        definition->StatusBehavior = Define::StatusBehaviorType::Negative;
        auto status = std::make_shared<Model::LogicBaseStatus>(definition, &hero());
        // The status is put into the dictionary by hand, so the check has to be called explicitly,
        // and after the status is in place.
        hero().CharacterStatus().dictCurrentStatus.Add(id, status);
        hero().CheckUnderNegativeStatus(true, *status);
        held.push_back(status);
    }
    EXPECT_EQ(trigger.PlaysInForce(), 1);  // the second negative status changes nothing
    held[0]->RemoveStatus();
    EXPECT_EQ(Undos(), 0);  // another negative status remains
    EXPECT_EQ(trigger.PlaysInForce(), 1);
    held[1]->RemoveStatus();
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(trigger.PlaysInForce(), 0);
}

TEST_F(PassiveTest, RemovingAPassiveTakesOffOnlyWhatItPutOnTheFighterItself) {
    auto definition = std::make_shared<Model::StunStatus>();
    definition->IdStatus = "P-status";
    auto addStatus = std::make_shared<Model::AddStatusInstance>();
    addStatus->ListBaseStatus = {definition};
    // This group aims at enemies, yet an instance in the self group hands it to the hero as a
    // power-up. It therefore counts among the things the passive put on the fighter itself and has
    // to go with it.
    auto given = std::make_shared<Model::GroupInstanceAction>(StatGroup(TargetType::Enemies));
    auto powerUp = std::make_shared<Model::PowerUpInstance>();
    powerUp->AddGroupInstance = given;
    Model::GroupInstanceAction self = StatGroup();
    self.ListInstanceSkill.push_back(addStatus);
    self.ListInstanceSkill.push_back(powerUp);
    const auto& passive =
        Passive(Trigger<Model::TriggerStartBattle>(0), {self, StatGroup(TargetType::Enemies)});
    Ready(hero(), {&passive});

    // The passive waits for the start of the battle, which is not raised here, so its effects are
    // placed by hand as if it had played: the status, the power-up groups and the stat bonuses.
    hero().CharacterStatus().dictCurrentStatus.Add(
        "P-status", std::make_shared<Model::LogicBaseStatus>(definition, &hero()));
    const Model::GroupInstanceAction other = StatGroup();
    // The same group sits at both ends with a foreign one between. One removal must leave the
    // first copy and the foreign group, in that order.
    hero().ListPowerUp() = {given, std::make_shared<const Model::GroupInstanceAction>(other), given};
    hero().CharacterStat().AddModifyStatCharacter(
        {{Define::StatType::Attack, 10}, {Define::StatType::Defence, 5}});
    const int attack = hero().CharacterStat().Attack();

    hero().RemovePassiveSkill(passive.Id);
    // The self group's bonuses once, listed in their order; the enemies' group is not looked at.
    const auto removed = view().Of(ActionCharacter::RemoveModifyStat, kHero);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].other, "Attack,Defence");
    EXPECT_LT(hero().CharacterStat().Attack(), attack);
    EXPECT_EQ(hero().CharacterStatus().GetLogicBaseStatusByIdLogic("P-status"), nullptr);
    EXPECT_EQ(view().Of(ActionCharacter::RemoveStatus, kHero).size(), 1u);
    // Its own power-up group goes, the latest copy; another power-up stays.
    ASSERT_EQ(hero().ListPowerUp().size(), 2u);
    // The lists hold shared pointers, so equality means the same instances. The foreign group has
    // equal numbers but its own ModifyStatInstance, and so cannot pass for the given one.
    EXPECT_EQ(hero().ListPowerUp()[0]->ListInstanceSkill, given->ListInstanceSkill);
    EXPECT_EQ(hero().ListPowerUp()[1]->ListInstanceSkill, other.ListInstanceSkill);
}

}  // namespace
}  // namespace Brennic::Game::Logic
