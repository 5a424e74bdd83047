#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/statuses/LogicMarkStatus.h"
#include "battle/logic/statuses/LogicShieldStatus.h"
#include "battle/logic/statuses/LogicTauntStatus.h"
#include "tests/battle/logic/SkillFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using Define::PassiveSkillType;
using Define::TargetType;
using State = Character::CharacterState;
using Strings = std::vector<std::string>;
namespace B = Testing::Build;
namespace M = Model;

class StatusTest : public Testing::SkillTest {
protected:
    size_t Count(ActionCharacter kind, const std::string& id, const std::string& status = {}) {
        size_t n = 0;
        for (const auto& command : view().Of(kind, id))
            n += status.empty() || command.other == status;
        return n;
    }
    // Ends the held status of that id as its countdown would.
    static void End(Character& c, const char* id) {
        c.CharacterStatus().GetLogicBaseStatusByIdLogic(id)->RemoveStatus();
    }
    // Runs `frames` frames, ticking only the statuses of `c`.
    void TickStatuses(Character& c, int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            c.CharacterStatus().UpdateStatus();
        }
    }
};

TEST_F(StatusTest, AdmissionRefusesWithoutATraceWhatTheFighterIsProtectedFrom) {
    auto probe = std::make_shared<Testing::EventProbe>();
    probe->kinds = {PassiveSkillType::ReceiveBuff, PassiveSkillType::BeCc,
                    PassiveSkillType::UnderNegativeStatus};
    core().RegisterPassive(probe);
    auto weaken = B::Negative<M::DebuffAttackStatus>("weaken", 5);
    weaken->PercentDecrease = 0.5f;
    auto rage = B::Status<M::BuffAttackStatus>("rage", 5);
    const auto stun = B::Negative<M::StunStatus, M::CantMoveComponent, M::CantAttackComponent>("stun", 2);
    // A shield's definition that claims to be damage over time: the document is at fault.
    auto odd = B::Negative<M::ShieldStatus>("odd", 5);
    odd->StatusType = Define::SkillStatusType::Dps;
    struct Case {
        const char* what;
        std::function<void(Character&)> protect;
        std::shared_ptr<M::BaseStatus> status;
        bool admitted;
        Strings events;
    };
    const Case cases[] = {
        {"a negative status",
         [](Character&) {},
         weaken,
         true,
         {"ReceiveBuff", "UnderNegativeStatus:Player_CB01"}},
        {"a negative status, refused",
         [](Character& c) { c.CharacterComponentStatus().noTakeNegativeStatus = 1; },
         weaken,
         false,
         {}},
        {"a positive one, admitted",
         [](Character& c) { c.CharacterComponentStatus().noTakeNegativeStatus = 1; },
         rage,
         true,
         {"ReceiveBuff"}},
        {"crowd control",
         [](Character&) {},
         stun,
         true,
         {"ReceiveBuff", "BeCc", "UnderNegativeStatus:Player_CB01"}},
        {"crowd control, refused",
         [](Character& c) { c.CharacterComponentStatus().immuneCc = 1; },
         stun,
         false,
         {}},
        {"a negative status that is not crowd control, admitted",
         [](Character& c) { c.CharacterComponentStatus().immuneCc = 1; },
         weaken,
         true,
         {"ReceiveBuff", "UnderNegativeStatus:Player_CB01"}},
        {"anything, on a dead fighter", [](Character& c) { Kill(c); }, rage, false, {}},
        {"a definition of another kind, logged", [](Character&) {}, odd, false, {}},
    };
    for (const Case& c : cases) {
        Character& taker = hero();
        taker.CharacterStatus().ResetAll();
        taker.CharacterComponentStatus().ResetAll();
        taker.CharacterStat().modifierStatByStatus.ResetAll();
        c.protect(taker);
        const int attack = taker.CharacterStat().Attack();
        view().Clear();
        probe->seen.clear();
        Put(archer(), taker, c.status);
        EXPECT_EQ(Holds(taker, c.status->IdStatus.c_str()), c.admitted) << c.what;
        EXPECT_EQ(probe->seen, c.events) << c.what;
        EXPECT_EQ(Count(ActionCharacter::AddStatus, "Player_CB01"), c.admitted ? 1u : 0u) << c.what;
        if (!c.admitted) {
            EXPECT_TRUE(view().commands.empty()) << c.what;
            EXPECT_EQ(taker.CharacterStat().Attack(), attack) << c.what;
        }
    }
    EXPECT_TRUE(
        log().Contains("Status \"odd\" of kind Dps is a definition of kind Shield; it is not put on"));
}

TEST_F(StatusTest, AStatusPutOnAgainReplacesTheHeldOneAndItsDurationStartsAgain) {
    Stats(hero(), 100, 0, 1000);
    auto rage = B::Status<M::BuffAttackStatus>("rage", 2);
    rage->PercentIncrease = 0.5f;
    Put(archer(), hero(), rage);
    EXPECT_EQ(hero().CharacterStat().Attack(), 150);
    TickStatuses(hero(), 30);
    Put(archer(), hero(), rage);
    EXPECT_EQ(hero().CharacterStat().Attack(), 150);  // not doubled
    EXPECT_EQ(Count(ActionCharacter::AddStatus, "Player_CB01", "rage"), 2u);
    EXPECT_EQ(Count(ActionCharacter::RemoveStatus, "Player_CB01"), 0u);
    // Two seconds from the second time, not from the first.
    TickStatuses(hero(), 50);
    EXPECT_TRUE(Holds(hero(), "rage"));
    TickStatuses(hero(), 11);
    EXPECT_FALSE(Holds(hero(), "rage"));
    EXPECT_EQ(hero().CharacterStat().Attack(), 100);
    EXPECT_EQ(Count(ActionCharacter::RemoveStatus, "Player_CB01", "rage"), 1u);
}

TEST_F(StatusTest, AMarkStacksUntilItsTotalThenFiresItsGroupOnTheHolder) {
    auto doom = B::Negative<M::MarkStatus>("Doom", 10);
    doom->TotalMark = 3;
    doom->GroupInstance = std::make_shared<M::GroupInstanceAction>(
        B::Group(B::Target(TargetType::SameTarget), {B::Instance<M::ForceDeadInstance>()}, 0, 0, 9));
    std::vector<int> stacks;
    for (int application = 0; application < 4; ++application) {
        EXPECT_FALSE(foe(0).IsDied()) << application;
        Put(hero(), foe(0), doom);
        stacks.push_back(view().Of(ActionCharacter::AddStatus, "Enemy_CB01_0").back().hp);
        if (application == 0) {
            TickStatuses(foe(0), 15);
        } else if (application == 1) {
            // A mark put on again keeps the countdown it started with.
            EXPECT_NEAR(foe(0).CharacterStatus().GetLogicBaseStatusByIdLogic("Doom")->CountdownTime, 0.5f,
                        0.01f);
        }
    }
    EXPECT_EQ(stacks, (std::vector<int>{0, 1, 2, 0}));
    // The fourth application fired the mark's group on the holder itself.
    EXPECT_TRUE(foe(0).IsDied());
    EXPECT_FALSE(foe(1).IsDied());
}

TEST_F(StatusTest, ComponentsAreCountedAndHoldUntilTheirLastStatusEnds) {
    Put(archer(), hero(), B::Negative<M::ImmobileStatus, M::CantMoveComponent>("root", 5));
    Put(archer(), hero(),
        B::Negative<M::StunStatus, M::CantMoveComponent, M::CantAttackComponent>("stun", 5));
    EXPECT_EQ(hero().CharacterComponentStatus().cantMove, 2);
    End(hero(), "root");
    EXPECT_TRUE(hero().CharacterComponentStatus().CantMove());
    End(hero(), "stun");
    EXPECT_FALSE(hero().CharacterComponentStatus().CantMove());
    EXPECT_FALSE(hero().CharacterComponentStatus().CantAttack());
    // Two immunities of different ids: immune until both are gone.
    Put(archer(), hero(), B::Status<M::ImmuneCcStatus>("calm", 5));
    Put(archer(), hero(), B::Status<M::ImmuneCcStatus>("focus", 5));
    const auto silence = B::Negative<M::SilencedStatus, M::CantPlaySkillComponent>("silence", 2);
    Put(archer(), hero(), silence);
    End(hero(), "calm");
    Put(archer(), hero(), silence);
    EXPECT_FALSE(Holds(hero(), "silence"));
    End(hero(), "focus");
    Put(archer(), hero(), silence);
    EXPECT_TRUE(Holds(hero(), "silence"));
    EXPECT_TRUE(hero().CharacterComponentStatus().CantPlaySkill());
    // Removing an id that is not held changes nothing and sends nothing.
    view().Clear();
    EXPECT_FALSE(hero().CharacterStatus().RemoveStatusForCharacter("nothing", hero()));
    EXPECT_TRUE(view().commands.empty());
}

TEST_F(StatusTest, StatusesThatClearTheNegativeOnes) {
    struct Case {
        const char* what;
        std::shared_ptr<M::BaseStatus> status;
        Strings removed;  // of the negative statuses "weak" and "slow"
    };
    const Case cases[] = {
        {"a disable clears them before it is stored",
         B::Negative<M::DisableStatus, M::CantMoveComponent>("freeze", 2),
         {"weak", "slow"}},
        {"a cleansing component clears them when put on",
         B::Status<M::ImmuneCcStatus, M::NoTakeNegativeStatusComponent, M::RemoveAllNegativeStatusComponent>(
             "pure", 2),
         // each removal, then the component's one more per id
         {"weak", "slow", "weak", "slow"}},
        {"a negative status that cleanses takes itself off, and all it took",
         B::Negative<M::ImmobileStatus, M::RemoveAllNegativeStatusComponent, M::CantMoveComponent>("odd", 2),
         {"weak", "slow", "odd", "weak", "slow", "odd"}},
    };
    for (const Case& c : cases) {
        hero().CharacterStatus().ResetAll();
        hero().CharacterComponentStatus().ResetAll();
        hero().CharacterStat().modifierStatByStatus.ResetAll();
        Put(archer(), hero(), B::Negative<M::DebuffAttackStatus>("weak", 5));
        Put(archer(), hero(), B::Negative<M::DebuffDefenceStatus>("slow", 5));
        Put(archer(), hero(), B::Status<M::BuffAttackStatus>("rage", 5));
        view().Clear();
        Put(archer(), hero(), c.status);
        Strings removed;
        for (const auto& command : view().Of(ActionCharacter::RemoveStatus, "Player_CB01"))
            removed.push_back(command.other);
        EXPECT_EQ(removed, c.removed) << c.what;
        EXPECT_TRUE(Holds(hero(), "rage")) << c.what;
        const bool negativeHeld = c.status->StatusBehavior == Define::StatusBehaviorType::Negative &&
                                  Holds(hero(), c.status->IdStatus.c_str());
        EXPECT_EQ(hero().CharacterStatus().TotalNegativeStatus, negativeHeld ? 1 : 0) << c.what;
    }
    EXPECT_EQ(hero().CharacterComponentStatus().cantMove, 0);
}

TEST_F(StatusTest, PeriodicPulsesCatchUpWhateverTheFrames) {
    struct Case {
        double step;
        float duration;
        float perTime;
        int pulses;
    };
    // An exact quarter-second step used to lose the pulse of the last tick, and a long frame the pulses
    // it crossed.
    for (const Case& c :
         {Case{1.0 / 30, 3, 1, 3}, Case{0.25, 3, 1, 3}, Case{2.5, 3, 1, 3}, Case{1.0, 3, 1, 3},
          Case{0.25, 3.5f, 1, 3}, Case{0.25, 2, 0.5f, 4}, Case{1.0 / 30, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.step << " s steps, " << c.duration << " s every " << c.perTime);
        clock().SetStep(c.step);
        RunFrames(1);
        Stats(hero(), 100, 0, 100000);
        hero().CharacterStat().CurrentHp(1000);
        hero().CharacterStatus().ResetAll();
        auto renew = B::Status<M::HpRecoveryStatus>("renew", c.duration);
        renew->PercentHp = 0.01f;
        renew->PerTime = c.perTime;
        Put(archer(), hero(), renew);
        view().Clear();
        TickStatuses(hero(), static_cast<int>(c.duration / c.step) + 5);
        EXPECT_EQ(static_cast<int>(Count(ActionCharacter::ActiveStatus, "Player_CB01", "renew")), c.pulses);
        EXPECT_EQ(Hp(hero()), 1000 + 1000 * c.pulses);
        EXPECT_EQ(Holds(hero(), "renew"), c.duration <= 0);
    }
    // A period far below a frame does not stall the tick: at most 64 pulses in one.
    clock().SetStep(1.0 / 30);
    hero().CharacterStatus().ResetAll();
    auto flood = B::Status<M::HpRecoveryStatus>("flood", 3);
    flood->PerTime = 1e-9f;
    Put(archer(), hero(), flood);
    view().Clear();
    TickStatuses(hero(), 1);
    EXPECT_EQ(Count(ActionCharacter::ActiveStatus, "Player_CB01", "flood"), 64u);
}

TEST_F(StatusTest, DamageOverTimeHitsInTheCastersNameAndMayDrinkItBack) {
    struct Case {
        const char* what;
        Define::SourceStatType source;
        bool exposed;  // the holder takes more from damage over time
        int taken;
        int healed;
    };
    // The caster's attack of 100 (or the holder's of 60) at 0.5, through the holder's defence of 50
    // (2A^2 / (A + D), halves to even: 22.5 is 22); half drunk back.
    for (const Case& c :
         {Case{"by the caster's attack", Define::SourceStatType::Self, false, 50, 25},
          Case{"doubled for an exposed holder", Define::SourceStatType::Self, true, 133, 66},
          Case{"by the holder's own attack", Define::SourceStatType::Target, false, 22, 11}}) {
        Stats(hero(), 100, 0, 1000);
        hero().CharacterStat().CurrentHp(500);
        Stats(foe(0), 60, 50, 10000);
        foe(0).CharacterStatus().ResetAll();
        if (c.exposed) {
            auto exposed = B::Negative<M::ReceiveDamageBySkillType>("exposed", 10);
            exposed->BonusPercent = 1;
            exposed->BehaviorSkillType = Define::BehaviorSkillType::DoT;
            Put(archer(), foe(0), exposed);
        }
        auto poison = B::Negative<M::DpsStatus>("poison", 1);
        poison->PercentDamage = 0.5f;
        poison->SourceStat = c.source;
        poison->TypeStat = Define::StatType::Attack;
        poison->PerTime = 1;
        poison->LifeSteal = std::make_shared<M::LifeStealInstance>();
        poison->LifeSteal->Percent = 0.5f;
        Put(hero(), foe(0), poison);
        view().Clear();
        TickStatuses(foe(0), 32);
        EXPECT_EQ(Hp(foe(0)), 10000 - c.taken) << c.what;
        EXPECT_EQ(Hp(hero()), 500 + c.healed) << c.what;
        EXPECT_EQ(Count(ActionCharacter::ActiveStatus, "Enemy_CB01_0", "poison"), 1u) << c.what;
        EXPECT_EQ(foe(0).LastAttacker(), &hero()) << c.what;
    }
}

TEST_F(StatusTest, AShieldsValueComesFromTheCastersOrTheTakersStat) {
    Stats(hero(), 0, 80, 1000);
    Stats(archer(), 0, 30, 1000);
    for (const auto& [source, value] :
         {std::pair{Define::SourceStatType::Self, 40}, std::pair{Define::SourceStatType::Target, 15}}) {
        archer().CharacterStatus().ResetAll();
        auto wall = B::Status<M::ShieldStatus>("wall", 6);
        wall->PercentAttack = 0.5f;
        wall->SourceStat = source;
        wall->TypeStat = Define::StatType::Defence;
        Put(hero(), archer(), wall);
        const auto* shield = dynamic_cast<const M::LogicShieldStatus*>(
            archer().CharacterStatus().GetLogicBaseStatusByIdLogic("wall"));
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->ShieldValue(), value);
    }
}

TEST_F(StatusTest, AProtectionWhoseProtectorHasFallenSharesNothing) {
    for (int slot = 0; slot < 3; ++slot)
        Stats(foe(slot), 0, 100, 10000);
    Stats(hero(), 100, 0, 1000);
    Stats(archer(), 0, 0, 1000);
    auto guard = B::Status<M::ProtectionStatus>("guard", 10);
    guard->PercentDamageShare = 0.3f;
    Put(archer(), foe(1), guard);  // protector: the archer
    Put(foe(2), foe(2), guard);    // protector: foe 2 itself
    foe(0).OnTakeDamage(hero(), true, 100, 1, false);
    EXPECT_EQ(Hp(foe(0)), 10000 - 70);
    EXPECT_EQ(Hp(archer()), 1000 - 30);
    // With the first protector fallen, the next ally's protection takes its share; the share no
    // longer vanishes on the dead.
    Kill(archer());
    foe(0).OnTakeDamage(hero(), true, 100, 1, false);
    EXPECT_EQ(Hp(foe(0)), 10000 - 140);
    EXPECT_EQ(Hp(foe(2)), 10000 - 30);
    Kill(foe(2));
    foe(0).OnTakeDamage(hero(), true, 100, 1, false);
    EXPECT_EQ(Hp(foe(0)), 10000 - 240);
}

TEST_F(StatusTest, ALinkWithoutAPartnerIsLeftOutAloneAndTheOtherStatusesComeOn) {
    Stats(hero(), 100, 0, 5000);
    Stats(archer(), 100, 100, 1000);
    auto link = B::Status<M::LinkShareDamageStatus>("link", 8);
    link->PercentDamageMain = 0.6f;
    link->PercentDamageSup = 0.4f;
    // The partner is the sturdiest of the archer's team: the hero, who cast it, and so no partner.
    auto sturdiest = std::make_shared<M::HighestStatCondition>();
    sturdiest->StatType = Define::StatType::MaxHp;
    link->ConditionTarget = std::make_shared<M::TargetSkill>(B::Target(TargetType::Alliance, 1, sturdiest));
    auto add = B::Add({link, B::Status<M::BuffAttackStatus>("rage", 8)});
    hero().ActiveAddStatusInstance(*add, archer());
    EXPECT_FALSE(Holds(archer(), "link"));
    EXPECT_TRUE(Holds(archer(), "rage"));
    // Cast by the archer itself, the link takes the hero as partner.
    archer().ActiveAddStatusInstance(*add, archer());
    ASSERT_TRUE(Holds(archer(), "link"));
    Stats(foe(1), 100, 0, 1000);
    archer().OnTakeDamage(foe(1), true, 100, 1, false);
    EXPECT_EQ(Hp(archer()), 1000 - 60);
    EXPECT_EQ(Hp(hero()), 5000 - 40);
}

TEST_F(StatusTest, CharmAndTauntTakeOverTargetsWhileTheyLastAndLetGoAtTheirEnd) {
    Place(hero(), 3, 3);
    Place(archer(), 5, 1);
    Place(foe(0), 3, 4);
    for (int i = 0; i < 3; ++i)
        hero().UpdateBattle();
    ASSERT_EQ(hero().CurrentState(), State::WaitActiveAttack);
    Put(foe(0), hero(), B::Negative<M::CharmedStatus>("charm", 1));
    EXPECT_EQ(hero().CurrentState(), State::None);
    EXPECT_EQ(hero().CurrentTarget(), nullptr);
    EXPECT_EQ(view().Of(ActionCharacter::StopAttack, "Player_CB01").size(), 1u);
    EXPECT_TRUE(hero().FindTarget());
    EXPECT_EQ(hero().CurrentTarget(), &archer());
    TickStatuses(hero(), 31);
    EXPECT_FALSE(Holds(hero(), "charm"));
    EXPECT_EQ(hero().CurrentTarget(), nullptr);

    // A taunt without a duration never starts and draws nobody, even when it is taken off.
    hero().FindTarget();
    auto taunt = B::Status<M::TauntStatus>("taunt", 0);
    taunt->AttractTarget = TargetType::Enemies;
    Put(foe(0), foe(1), taunt);
    EXPECT_EQ(hero().CurrentTarget(), &foe(0));
    foe(1).RemoveAllStatus();
    EXPECT_EQ(hero().CurrentTarget(), &foe(0));
    // With 5 s every living enemy turns on the taunter at once, and is let go after 5 s, keeping it.
    auto shout = B::Status<M::TauntStatus>("shout", 5);
    shout->AttractTarget = TargetType::Enemies;
    Put(foe(0), foe(1), shout);
    EXPECT_EQ(hero().CurrentTarget(), &foe(1));
    EXPECT_EQ(archer().CurrentTarget(), &foe(1));
    hero().UpdateBattle();
    ASSERT_NE(hero().CurrentState(), State::None);
    TickStatuses(foe(1), 149);
    EXPECT_TRUE(Holds(foe(1), "shout"));
    TickStatuses(foe(1), 2);
    EXPECT_FALSE(Holds(foe(1), "shout"));
    EXPECT_EQ(hero().CurrentState(), State::None);
    EXPECT_EQ(hero().CurrentTarget(), &foe(1));
    // The holder's death ends its statuses: a taunt lets its fighters go.
    Put(foe(0), foe(1), shout);
    hero().UpdateBattle();
    Kill(foe(1));
    EXPECT_EQ(hero().CurrentState(), State::None);
}

TEST_F(StatusTest, AnUndeadStatusLeavesItsHolderAtOneHitPointAndPlaysItsGroupOnIt) {
    Stats(foe(0), 0, 0, 1000);
    auto lastStand = B::Status<M::UnDeadStatus>("LastStand", 5);
    lastStand->GroupInstance = std::make_shared<M::GroupInstanceAction>(B::Group(
        B::Target(TargetType::Enemies, 3), {B::Add({B::Status<M::BuffAttackStatus>("Fury", 5)})}, 0, 0, 8));
    Put(foe(0), foe(0), lastStand);
    foe(0).OnLostHp("Player_CB01", 5000, false, false);
    EXPECT_FALSE(foe(0).IsDied());
    EXPECT_EQ(Hp(foe(0)), 1);
    EXPECT_FALSE(Holds(foe(0), "LastStand"));
    // Its own group, aimed at the enemies, strikes the holder alone.
    EXPECT_TRUE(Holds(foe(0), "Fury"));
    EXPECT_FALSE(Holds(hero(), "Fury"));
    // Spent: the next blow kills.
    foe(0).OnLostHp("Player_CB01", 5, false, false);
    EXPECT_TRUE(foe(0).IsDied());

    // A last stand that blows itself up dies of it, once, and hits the enemy team.
    Stats(foe(1), 100, 0, 1000);
    Stats(hero(), 0, 0, 100000);
    Stats(archer(), 0, 0, 100000);
    auto blast = std::make_shared<M::SelfDestructInstance>();
    blast->BaseDamage = 1;
    auto boom = B::Status<M::UnDeadStatus>("Boom", 5);
    boom->GroupInstance = std::make_shared<M::GroupInstanceAction>(
        B::Group(B::Target(TargetType::Enemies, 3), {blast}, 0, 0, 8));
    Put(foe(1), foe(1), boom);
    view().Clear();
    foe(1).OnLostHp("Player_CB01", 5000, false, false);
    EXPECT_TRUE(foe(1).IsDied());
    EXPECT_EQ(Hp(foe(1)), 0);
    EXPECT_EQ(view().Of(ActionCharacter::Die, "Enemy_CB01_1").size(), 1u);
    EXPECT_EQ(Hp(hero()), 100000 - 200);
    EXPECT_EQ(Hp(archer()), 100000 - 200);

    // A blast that a reflection brings back onto its holder finds the last stand spent: one blast,
    // one death.
    Stats(foe(2), 100, 0, 1000);
    auto mirror = B::Status<M::ReflectDamageStatus>("Mirror", 5);
    mirror->PercentReflect = 1;
    Put(hero(), hero(), mirror);
    Put(foe(2), foe(2), boom);
    view().Clear();
    foe(2).OnLostHp("Player_CB01", 5000, false, false);
    EXPECT_TRUE(foe(2).IsDied());
    EXPECT_EQ(view().Of(ActionCharacter::Die, "Enemy_CB01_2").size(), 1u);
    EXPECT_EQ(Hp(hero()), 100000 - 400);
    EXPECT_EQ(Hp(archer()), 100000 - 400);
}

}  // namespace
}  // namespace Brennic::Game::Logic
