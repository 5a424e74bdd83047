/*
 * Checks how a fighter loses and regains hit points: the damage formula, the multipliers on a hit,
 * the statuses that share, absorb, reflect or change it, healing, and death. The fixture sets up
 * one fight; a test then writes plain stats with Stats, puts statuses in place with Hold and
 * mostly calls OnTakeDamage, OnLostHp or OnHealHP directly. OnTakeDamage runs the formula on an
 * attack value, while OnLostHp takes an amount already worked out. Results are read from the hit
 * points, the battle report, the view's recorded commands and a probe's recorded events. The order
 * of events is part of several expectations.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/statuses/LogicLinkShareDamageStatus.h"
#include "battle/logic/statuses/LogicProtectionStatus.h"
#include "battle/logic/statuses/LogicShieldStatus.h"
#include "battle/logic/statuses/LogicUnDeadStatus.h"
#include "model/battle/ConfigManager.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using Define::PassiveSkillType;
using Race = Server::Enum::RaceCharacterType;
using Strings = std::vector<std::string>;

// A boss fight of two heroes against three enemies, readied, with stats the tests set by hand.
class DamageTest : public Testing::BattleTest {
protected:
    // The fighters are spawned before InitDataCharacter readies them, and the view is cleared last
    // so that commands from the set-up don't count in tests that compare the recorded commands.
    DamageTest() {
        core().SpawnPlayerCharacter({"card-CB01", "card-CH02"});
        core().SpawnEnemyCharacter({Enemy("CB01"), Enemy("CH02"), Enemy("CH01")});
        core().StateBattle(Define::BattleState::BossLoop);
        core().InitDataCharacter();
        view().Clear();
    }

    static Model::CharacterInfo Enemy(const char* id) {
        Model::CharacterInfo info;
        info.CharacterId = id;
        info.Level = 10;
        info.Star = 1;
        info.ScaleBoss = 1;
        return info;
    }

    Character& hero() { return At("Player_CB01"); }
    Character& archer() { return At("Player_CH02"); }
    Character& foe() { return At("Enemy_CB01_0"); }
    Character& foe2() { return At("Enemy_CH02_1"); }
    Character& foe3() { return At("Enemy_CH01_2"); }

    // Also fills the fighter up to its new maximum, so calling it again undoes earlier damage,
    // which the loops over cases rely on.
    static void Stats(Character& c, int attack, int defence, int hp) {
        auto& stat = c.CharacterStat();
        stat.baseStat.Attack = attack;
        stat.baseStat.Defence = defence;
        stat.baseStat.MaxHp = hp;
        stat.CurrentHp(hp);
    }
    static int Hp(Character& c) { return c.CharacterStat().CurrentHp(); }

    // This function template shares its name with the Define namespace. A name in front of :: is
    // looked up among namespaces and types, so Define::BattleState still finds the namespace. The
    // id given here is also the key under which Hold stores the status.
    template <class Definition>
    static std::shared_ptr<Definition> Define(const char* id) {
        auto definition = std::make_shared<Definition>();
        definition->IdStatus = id;
        return definition;
    }
    // Puts a run-time status straight into the fighter's store.
    template <class Status = Model::LogicBaseStatus, class... Extra>
    static std::shared_ptr<Status> Hold(Character& c, std::shared_ptr<const Model::BaseStatus> definition,
                                        Extra... extra) {
        // The fighter becomes the status's owner, and extra arguments follow it into the
        // constructor, such as a protector or a link partner. The definition is passed as a shared
        // pointer, so a test can still change it after this call.
        auto status = std::make_shared<Status>(definition, &c, extra...);
        c.CharacterStatus().dictCurrentStatus.Add(definition->IdStatus, status);
        return status;
    }
};

// The expected values fit 2 x attack x attack / (attack + defence): 100 against 300 gives 20000 /
// 400 = 50. An attack of 2000000000 against nothing would give 4000000000, more than an int holds,
// so the result stops at the largest int.
TEST_F(DamageTest, TheDefenceFormula) {
    struct Case {
        int attack;
        float defence;
        int damage;
    };
    for (const Case& c : {Case{100, 100, 100}, Case{100, 0, 200}, Case{100, 300, 50}, Case{0, 100, 0},
                          // 0/0 has no value: no attack against no defence does nothing.
                          Case{0, 0, 0}, Case{2000000000, 0, std::numeric_limits<int>::max()}}) {
        EXPECT_EQ(Character::CalculatorDamageFormula(c.attack, c.defence), c.damage)
            << c.attack << " against " << c.defence;
    }
}

// Rounding comes after the multipliers. An attack of 5 against 5 gives 5, so a factor of 0.5 makes
// 2.5, which goes to the even 2, and 0.7 makes 3.5, which goes to the even 4. Rounding half up
// would give 3 for the first, truncation 3 for the second.
TEST_F(DamageTest, AHitIsTheFormulaTimesTheCriticalAndRaceMultipliersRoundedHalfToEven) {
    // Two rows for the same pair: the first one counts, as a bonus added to 1, so a beast deals
    // 100 x 1.5 = 150 to a human. If the later row won, the hit would be 1000.
    Model::ConfigManager::Instance()->ListInteractionCharacters = {{Race::Beast, Race::Human, 0.5f},
                                                                   {Race::Beast, Race::Human, 9}};
    struct Case {
        int attack;
        int defence;
        float critical;
        Race dealer;
        int taken;
    };
    // CB01 heroes are beasts; the archers (CH02) are humans.
    for (const Case& c : {Case{100, 100, 1, Race::Human, 100}, Case{100, 0, 1, Race::Human, 200},
                          Case{100, 100, 1.5f, Race::Human, 150}, Case{5, 5, 0.5f, Race::Human, 2},
                          Case{5, 5, 0.7f, Race::Human, 4}, Case{100, 100, 1, Race::Beast, 150}}) {
        Character& dealer = c.dealer == Race::Beast ? hero() : archer();
        Stats(dealer, c.attack, 0, 1000);
        Stats(foe2(), 0, c.defence, 100000);
        EXPECT_EQ(foe2().OnTakeDamage(dealer, true, c.attack, c.critical, false), c.taken)
            << c.attack << "/" << c.defence << " x" << c.critical;
        EXPECT_EQ(Hp(foe2()), 100000 - c.taken);
    }
    // The table is read in one direction: no row has a human striking a beast, so the multiplier
    // stays 1.
    EXPECT_FLOAT_EQ(Character::CalculatorBonusDamageByRace(Race::Human, Race::Beast), 1);
}

// The hit points go from 1000 to 900 and 800, then stay there once the fighter is invulnerable.
// The command carries the hit points left after the blow, not those before it.
TEST_F(DamageTest, AHitIsShownReportedAndRaisedAsItLands) {
    auto probe = ProbeAllEvents();
    Stats(hero(), 100, 0, 1000);
    Stats(foe(), 0, 100, 1000);
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 100, 1, true), 100);
    EXPECT_EQ(Hp(foe()), 900);
    EXPECT_EQ(foe().LastAttacker(), &hero());
    EXPECT_EQ(probe->seen, (Strings{"ReceiveDamage:Enemy_CB01_0", "BelowHp:Enemy_CB01_0"}));
    const auto hits = view().Of(ActionCharacter::TakeDamage, "Enemy_CB01_0");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].amount, 100);
    EXPECT_TRUE(hits[0].crit);
    EXPECT_EQ(hits[0].hp, 900);
    EXPECT_EQ(hero().CharacterReport().TotalDamageDeal, 100);
    EXPECT_EQ(foe().CharacterReport().TotalDamageTaken, 100);

    // A hit that is not a normal attack and does not kill tells the dealer's passives.
    probe->seen.clear();
    foe().OnTakeDamage(hero(), false, 100, 1, false);
    EXPECT_EQ(probe->seen.back(), "ActiveSkillWithoutKill:Player_CB01");

    // An invulnerable fighter shows 0 and still raises both events.
    probe->seen.clear();
    foe().CharacterComponentStatus().noTakeDamage = 1;
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 100, 1, false), 0);
    EXPECT_EQ(Hp(foe()), 800);
    EXPECT_FLOAT_EQ(view().Of(ActionCharacter::TakeDamage).back().amount, 0);
    EXPECT_EQ(probe->seen, (Strings{"ReceiveDamage:Enemy_CB01_0", "BelowHp:Enemy_CB01_0"}));
}

// An attack of 50 against no defence is worth 100, but the target has 40 left. The return value
// keeps the full 100 while both reports count 40, so overkill doesn't swell the totals.
TEST_F(DamageTest, AKillingHitCountsWhatWasLeftAndCarriesOutTheDeathOnce) {
    auto probe = ProbeAllEvents();
    Stats(hero(), 100, 0, 1000);
    Stats(foe(), 0, 0, 40);
    BattleGrid::Cell* cell = foe().CurrentCell;
    Hold(foe(), Define<Model::BuffAttackStatus>("buff"));
    EXPECT_EQ(foe().OnTakeDamage(hero(), false, 50, 1, false), 100);
    EXPECT_TRUE(foe().IsDied());
    EXPECT_EQ(Hp(foe()), 0);
    EXPECT_EQ(foe().CharacterReport().TotalDamageTaken, 40);
    EXPECT_EQ(hero().CharacterReport().TotalDamageDeal, 40);
    EXPECT_EQ(cell->StateCell, BattleGrid::CellState::Free);
    EXPECT_TRUE(foe().CharacterStatus().dictCurrentStatus.Empty());
    // The held buff is there for this list: a death clears the statuses, and the removal is shown
    // between the hit and the death.
    EXPECT_EQ(view().KindsFor("Enemy_CB01_0"),
              (Strings{"TakeDamage:Enemy_CB01_0", "RemoveStatus:Enemy_CB01_0", "Die:Enemy_CB01_0"}));
    // The death event comes first and counts the dying fighter; a killing skill hit raises no
    // without-kill event.
    EXPECT_EQ(probe->seen,
              (Strings{"ReceiveDamage:Enemy_CB01_0", "CharacterDie:Enemy_CB01_0", "KillEnemy:Player_CB01"}));

    // A dead fighter takes nothing more, and nothing is raised or shown.
    probe->seen.clear();
    view().Clear();
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 100, 1, false), 0);
    EXPECT_FALSE(foe().OnLostHp("Player_CB01", 10, false, true));
    foe().OnHealHP(100, foe2());
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_TRUE(view().commands.empty());
    EXPECT_EQ(foe().CharacterReport().TotalDamageTaken, 40);
}

// The event is raised while the dying fighter still counts: 2 when the archer falls, 1 when the
// hero follows. After OnLostHp has returned the count is 0, so a listener that wants the survivors
// has to subtract the dying one.
TEST_F(DamageTest, TheDeathOfATeamsLastFighterCountsItAmongTheLiving) {
    int alliance = -1;
    int enemies = -1;
    auto probe = ProbeAllEvents();
    probe->onEvent = [&](const EventTriggerPassiveSkill& e) {
        if (const auto* died = dynamic_cast<const EventCharacterDie*>(&e)) {
            alliance = died->TotalAllianceTeam;
            enemies = died->TotalEnemyTeam;
        }
    };
    archer().OnLostHp("Enemy_CB01_0", 1000000, false, false);
    EXPECT_EQ(alliance, 2);
    EXPECT_EQ(enemies, 3);
    hero().OnLostHp("Enemy_CB01_0", 1000000, false, false);
    EXPECT_EQ(alliance, 1);
    EXPECT_EQ(core().GetTotalCharacterByTeamId(Define::IdTeam::Player), 0);
}

// The probe strikes from inside the ReceiveDamage event of a hit of 10, so the inner loss of 1000
// kills the fighter before the outer call goes on. The outer call then returns false, because the
// death belongs to the inner one, and adds no second Die command or KillEnemy event.
TEST_F(DamageTest, AReactionThatKillsTheFighterDuringItsOwnHitLeavesOneDeath) {
    Stats(foe(), 0, 0, 100);
    auto probe = ProbeAllEvents();
    bool struck = false;
    probe->onEvent = [&](const EventTriggerPassiveSkill& e) {
        if (e.PassiveType == PassiveSkillType::ReceiveDamage && !struck) {
            // Set before the inner call, which raises ReceiveDamage again; otherwise the probe
            // would strike from within its own strike.
            struck = true;
            foe().OnLostHp("Player_CH02", 1000, false, false);
        }
    };
    EXPECT_FALSE(foe().OnLostHp("Player_CB01", 10, false, false));
    EXPECT_TRUE(foe().IsDied());
    EXPECT_EQ(view().Of(ActionCharacter::Die).size(), 1u);
    int kills = 0;
    for (const auto& seen : probe->seen)
        kills += seen.rfind("KillEnemy", 0) == 0;
    EXPECT_EQ(kills, 1);
}

// In the idle fight a player's fighter is shown the full 500 but keeps its 1000 hit points, and
// ReceiveDamage is left out while BelowHp is still raised.
TEST_F(DamageTest, TheIdleFightSparesThePlayersFighters) {
    core().StateBattle(Define::BattleState::IdleLoop);
    auto probe = ProbeAllEvents();
    Stats(hero(), 0, 0, 1000);
    EXPECT_FALSE(hero().OnLostHp("Enemy_CB01_0", 500, false, false));
    EXPECT_EQ(Hp(hero()), 1000);
    EXPECT_FLOAT_EQ(view().Of(ActionCharacter::TakeDamage).back().amount, 500);
    EXPECT_EQ(probe->seen, (Strings{"BelowHp:Player_CB01"}));
    // Enemies lose theirs.
    Stats(foe(), 0, 0, 1000);
    foe().OnLostHp("Player_CB01", 500, false, false);
    EXPECT_EQ(Hp(foe()), 500);
}

// A last stand turns a lethal loss, here 100 from 40, into 1 remaining hit point, and OnLostHp
// returns false because nobody died. The same loss a second time kills.
TEST_F(DamageTest, LastStandsAndTheDungeonBossLevellingUpKeepAFighterAlive) {
    Stats(foe(), 0, 0, 40);
    auto unDead = Hold<Model::LogicUnDeadStatus>(foe(), Define<Model::UnDeadStatus>("undead"));
    EXPECT_FALSE(foe().OnLostHp("Player_CB01", 100, false, false));
    EXPECT_EQ(Hp(foe()), 1);
    EXPECT_FALSE(foe().IsDied());
    // The last stand is spent.
    EXPECT_TRUE(foe().CharacterStatus().dictCurrentStatus.Empty());
    EXPECT_EQ(view().Of(ActionCharacter::RemoveStatus, "Enemy_CB01_0").size(), 1u);
    EXPECT_TRUE(foe().OnLostHp("Player_CB01", 100, false, false));

    // The dungeon boss brought to 0 below its last level stands up one level higher at once.
    core().RemoveAllCharacter();
    core().StateBattle(Define::BattleState::Dungeon);
    core().SpawnDungeonBossCharacter("DB01");
    core().InitDataCharacter();
    Character& boss = At("Enemy_DB01");
    view().Clear();
    // Five more than the maximum, so the loss is lethal whatever the boss's stats are. The surplus
    // isn't carried over: the next level starts at its own full maximum.
    EXPECT_FALSE(boss.OnLostHp("Player_CB01", boss.CharacterStat().MaxHp() + 5, false, false));
    EXPECT_EQ(boss.Model.Level(), 2);
    EXPECT_EQ(Hp(boss), boss.CharacterStat().MaxHp());
    ASSERT_EQ(view().Of(ActionCharacter::TakeDamage).size(), 1u);
    EXPECT_EQ(view().Of(ActionCharacter::TakeDamage)[0].hp, boss.CharacterStat().MaxHp());
    EXPECT_TRUE(view().Of(ActionCharacter::Die).empty());
}

// A hit of 100 against no defence takes 200, of which 0.3, or 60, goes back to the dealer. The foe
// still loses its whole 200.
TEST_F(DamageTest, AReflectedHitCostsTheDealerBeforeItsOwnShieldOrItsWholeTeam) {
    Stats(hero(), 100, 0, 1000);
    Stats(archer(), 0, 0, 1000);
    Stats(foe(), 0, 0, 10000);
    auto reflect = Define<Model::ReflectDamageStatus>("reflect");
    reflect->PercentReflect = 0.3f;
    Hold(foe(), reflect);
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 100, 1, false), 200);
    EXPECT_EQ(Hp(foe()), 9800);
    EXPECT_EQ(Hp(hero()), 940);
    EXPECT_EQ(Hp(archer()), 1000);
    EXPECT_EQ(hero().CharacterReport().TotalDamageTaken, 60);
    EXPECT_EQ(foe().CharacterReport().TotalDamageDeal, 60);

    // The dealer's shield takes the reflected 60; the report counts them in full.
    auto shieldDefinition = Define<Model::ShieldStatus>("shield");
    shieldDefinition->PercentAttack = 1;
    auto shield = Hold<Model::LogicShieldStatus>(hero(), shieldDefinition);
    shield->SetShieldValue(hero().CharacterStat());
    foe().OnTakeDamage(hero(), true, 100, 1, false);
    EXPECT_EQ(Hp(hero()), 940);
    EXPECT_EQ(shield->ShieldValue(), 40);
    EXPECT_EQ(hero().CharacterReport().TotalDamageTaken, 120);

    // Reflected on the whole team: every living member loses its share.
    reflect->IsReflectAllTeam = true;
    foe().OnTakeDamage(hero(), true, 100, 1, false);
    EXPECT_TRUE(hero().CharacterStatus().dictCurrentStatus.Empty());  // broken: 40 of 60 absorbed
    EXPECT_EQ(Hp(hero()), 920);
    EXPECT_EQ(Hp(archer()), 940);
}

// Both statuses take their share from the finished damage of 200. The protector pays 0.3, or 60,
// leaving the foe 140; the link passes 0.4, or 80, to foe2 and leaves 0.6, or 120.
TEST_F(DamageTest, AnAllysProtectionAndADamageLinkShareTheHit) {
    Stats(hero(), 100, 0, 1000);
    Stats(foe(), 0, 0, 1000);
    Stats(foe2(), 0, 0, 1000);
    Stats(foe3(), 0, 0, 1000);
    // foe2 holds a protection whose protector is foe3: a hit of 200 on foe costs foe3 a share.
    auto protection = Define<Model::ProtectionStatus>("guard");
    protection->PercentDamageShare = 0.3f;
    Hold<Model::LogicProtectionStatus>(foe2(), protection, &foe3());
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 100, 1, false), 140);
    EXPECT_EQ(Hp(foe3()), 940);
    EXPECT_EQ(Hp(foe()), 860);
    // The holder's own hits are not shared.
    foe2().OnTakeDamage(hero(), true, 100, 1, false);
    EXPECT_EQ(Hp(foe2()), 800);
    // The protection would otherwise take its share of the later hits too and upset the link's
    // numbers.
    foe2().CharacterStatus().ResetAll();

    // A link passes the partner's share to it and leaves the holder its own; with the partner dead,
    // the whole hit.
    auto link = Define<Model::LinkShareDamageStatus>("link");
    link->PercentDamageMain = 0.6f;
    link->PercentDamageSup = 0.4f;
    Hold<Model::LogicLinkShareDamageStatus>(foe(), link, &foe2());
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 100, 1, false), 120);
    EXPECT_EQ(Hp(foe2()), 720);
    EXPECT_EQ(Hp(foe()), 740);
    foe2().OnLostHp("Player_CB01", 100000, false, false);
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 100, 1, false), 200);
    EXPECT_EQ(Hp(foe()), 540);
}

// Of a shield of 100, a hit of 30 leaves 70; a following 80 takes it to -10, so 10 reach the hit
// points and the shield is removed. It breaks at exactly 0 as well, which is why a shield worth 0
// goes with a hit of 0.
TEST_F(DamageTest, AShieldSoaksUpHitsUntilItBreaks) {
    struct Case {
        int value;
        std::vector<int> hits;
        std::vector<int> through;
        int left;
        bool broken;
    };
    for (const Case& c : {Case{100, {30}, {0}, 70, false}, Case{100, {30, 80}, {0, 10}, -10, true},
                          Case{0, {0}, {0}, 0, true}}) {
        auto definition = Define<Model::ShieldStatus>("shield");
        definition->PercentAttack = 1;
        Stats(foe(), c.value, 0, 1000);
        foe().CharacterStatus().ResetAll();
        // Keeping the pointer lets the test read the value after a broken shield has left the
        // store.
        auto shield = Hold<Model::LogicShieldStatus>(foe(), definition);
        shield->SetShieldValue(foe().CharacterStat());
        view().Clear();
        int hp = 1000;
        for (size_t i = 0; i < c.hits.size(); ++i) {
            foe().OnLostHp("Player_CB01", c.hits[i], false, false);
            hp -= c.through[i];
            EXPECT_EQ(Hp(foe()), hp) << c.value << " hit " << i;
        }
        EXPECT_EQ(shield->ShieldValue(), c.left);
        EXPECT_EQ(foe().CharacterStatus().dictCurrentStatus.Empty(), c.broken);
        EXPECT_EQ(view().Of(ActionCharacter::RemoveStatus).size(), c.broken ? 1u : 0u);
    }
    // True damage goes past a shield.
    auto definition = Define<Model::ShieldStatus>("shield");
    definition->PercentAttack = 1;
    Stats(foe(), 100, 0, 1000);
    foe().CharacterStatus().ResetAll();
    auto shield = Hold<Model::LogicShieldStatus>(foe(), definition);
    shield->SetShieldValue(foe().CharacterStat());
    foe().OnLostHp("Player_CB01", 50, false, true);
    EXPECT_EQ(shield->ShieldValue(), 100);
    EXPECT_EQ(Hp(foe()), 950);
}

// The race status multiplies the hit by its percentage, so 0.55 weakens it, while the skill status
// adds its percentage to 1, so 0.5 turns 10 into 15. Both leave a hit that doesn't match
// unchanged.
TEST_F(DamageTest, DamageByRaceAndBySkillKindStatuses) {
    Stats(hero(), 100, 0, 1000);
    Stats(archer(), 100, 0, 1000);
    auto byRace = Define<Model::ReceiveDamageByRaceStatus>("race");
    byRace->Percent = 0.55f;
    byRace->RaceCharacter = Race::Beast;
    Hold(foe(), byRace);
    Stats(foe(), 0, 0, 10000);
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 51, 1, false), 56);     // 102 x 0.55 = 56.1, truncated
    EXPECT_EQ(foe().OnTakeDamage(archer(), true, 51, 1, false), 102);  // a human hits in full

    auto bySkill = Define<Model::ReceiveDamageBySkillType>("dot");
    bySkill->BonusPercent = 0.5f;
    bySkill->BehaviorSkillType = Define::BehaviorSkillType::DoT;
    Hold(foe(), bySkill);
    float damage = 10;
    foe().CheckBonusDamageByBehaviorSkill(damage, Define::BehaviorSkillType::SingleTarget);
    EXPECT_FLOAT_EQ(damage, 10);
    foe().CheckBonusDamageByBehaviorSkill(damage, Define::BehaviorSkillType::DoT);
    EXPECT_FLOAT_EQ(damage, 15);
}

// The tag picks the status as a reflection, but the object is a shield, so it can't be used as
// one. The hit goes on at its full 100, nothing returns to the dealer, and the log names the
// status so that bad data can be found.
TEST_F(DamageTest, AStatusWhoseDefinitionIsOfAnotherClassIsLoggedAndLeftOut) {
    Stats(hero(), 100, 0, 1000);
    Stats(foe(), 0, 100, 10000);
    // A shield definition that the document tagged as a reflection.
    auto wrong = Define<Model::ShieldStatus>("odd");
    wrong->StatusType = Define::SkillStatusType::ReflectDamage;
    Hold(foe(), wrong);
    EXPECT_EQ(foe().OnTakeDamage(hero(), true, 100, 1, false), 100);
    EXPECT_EQ(Hp(hero()), 1000);
    EXPECT_TRUE(log().Contains("Status \"odd\" is not a ReflectDamageStatus"));
}

// A heal of 300 at 900 of 1000 counts as 100 in the hit points, the healer's report and the
// command. A nullify share of 0.5 leaves 150 of the 300, which takes 100 to 250.
TEST_F(DamageTest, HealingUpToTheMaximumLessWhatANullifyStatusTakes) {
    auto probe = ProbeAllEvents();
    Stats(foe(), 0, 0, 1000);
    foe().CharacterStat().CurrentHp(900);
    foe().OnHealHP(300, foe2());
    EXPECT_EQ(Hp(foe()), 1000);
    EXPECT_EQ(foe2().CharacterReport().TotalHeal, 100);
    EXPECT_FLOAT_EQ(view().Of(ActionCharacter::HealHp, "Enemy_CB01_0").back().amount, 100);
    // The event goes before the command.
    EXPECT_EQ(probe->seen, (Strings{"BelowHp:Enemy_CB01_0"}));

    auto nullify = Define<Model::NullifyHealStatus>("nullify");
    nullify->PercentNullify = 0.5f;
    Hold(foe(), nullify);
    foe().CharacterStat().CurrentHp(100);
    foe().OnHealHP(300, foe());
    EXPECT_EQ(Hp(foe()), 250);
    EXPECT_EQ(foe().CharacterReport().TotalHeal, 150);

    // Nothing, nothing raised, for a heal of 0 or less.
    probe->seen.clear();
    view().Clear();
    foe().OnHealHP(0, foe());
    foe().OnHealHP(-5, foe());
    EXPECT_EQ(Hp(foe()), 250);
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_TRUE(view().commands.empty());
}

// Starting at the largest 32-bit value, one hit of 100 has to carry the total past it. The
// expected sum is widened before the addition, which would overflow in 32 bits.
TEST_F(DamageTest, ReportTotalsGoPastTheThirtyTwoBitRange) {
    Stats(hero(), 100, 0, 1000);
    Stats(foe(), 0, 100, 1000);
    hero().CharacterReport().TotalDamageDeal = std::numeric_limits<int32_t>::max();
    foe().OnTakeDamage(hero(), true, 100, 1, false);
    EXPECT_EQ(hero().CharacterReport().TotalDamageDeal, int64_t{std::numeric_limits<int32_t>::max()} + 100);
}

TEST_F(DamageTest, BonusDamageByTheTargetsRemainingHitPoints) {
    using Rows = std::vector<Model::BonusDamageOnCurrentHp>;
    const Rows three{{1.0f, 0.1f}, {0.5f, 0.3f}, {0.2f, 0.5f}};
    struct Case {
        Rows rows;
        int hp;
        float bonus;
    };
    Stats(foe(), 0, 0, 100);
    for (const Case& c : {Case{three, 70, 0.1f}, Case{three, 50, 0.3f}, Case{three, 10, 0.5f},
                          Case{Rows{{0.8f, 0.2f}}, 90, 0}, Case{Rows{}, 10, 0}}) {
        foe().CharacterStat().CurrentHp(c.hp);
        EXPECT_FLOAT_EQ(Character::GetBonusDamageOnCurrentHp(c.rows, foe()), c.bonus) << c.hp;
    }
}

}  // namespace
}  // namespace Brennic::Game::Logic
