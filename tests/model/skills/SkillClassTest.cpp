// The classes of the skill model: every registered tag makes its class with its kind, and the
// small operations of statuses.

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "model/skills/SkillJson.h"
#include "platform/math/Vector3.h"

namespace {

using namespace Brennic::Game;

// One expected row of a family's table. The name is only the middle part of the tag; the reader of
// the table adds the namespace before it and the assembly after it. The kind is a plain int, so
// that one row type serves all five families, whose kinds are different enums.
struct ClassKind {
    std::string name;
    int kind;
};

// Reads {"$type": <the class's tag>} as a pointer to Base, checks the kind its constructor sets
// and that writing it names the same class.
template <class Base, class KindOf>
void ExpectEveryClassMade(const std::vector<ClassKind>& table, KindOf kindOf) {
    // The loop below sees only the classes listed in the table, so this count is what catches a
    // class registered without a row. Only the sizes are compared, so the names in a table must be
    // distinct: a row given twice could stand in for a forgotten one.
    EXPECT_EQ(table.size(), boost::mp11::mp_size<typename Engine::Json::Polymorphic<Base>::Types>::value);
    const Engine::Json::ReadOptions read{.typeTags = true};
    const Engine::Json::WriteOptions write{.typeTags = true};
    for (const ClassKind& entry : table) {
        // For the entry "StunStatus" the tag is "Brennic.Game.Model.StunStatus, GameAssembly".
        const std::string tag = "Brennic.Game.Model." + entry.name + ", GameAssembly";
        // The object holds the tag and nothing else, so the kind checked below can only come from
        // the class that was made, not from a member of the document.
        const std::string text = boost::json::serialize(boost::json::object{{"$type", tag}});
        const auto made = Engine::Json::Parse<std::shared_ptr<Base>>(text, read);
        // An assertion, because the pointer is dereferenced on the next line. It returns from this
        // helper only, and that works because the helper returns void.
        ASSERT_NE(made, nullptr) << entry.name;
        // The caller passes in how to read the kind, since the families keep it under different
        // names: a field such as ConditionType or PassiveType, or a call to StatusSkill() for
        // statuses. The cast brings the enum back to the int of the table.
        EXPECT_EQ(static_cast<int>(kindOf(*made)), entry.kind) << entry.name;
        // The object is written through a pointer to Base, so the right tag comes out only if the
        // writer finds the concrete class behind it.
        const boost::json::value written = Engine::Json::ToValue(made, write);
        EXPECT_EQ(written.at("$type").as_string(), tag) << entry.name;
    }
}

// The rows need not follow the order of the kinds, because each is checked by itself. Together
// they use the numbers 0 to 16 once each.
TEST(SkillClasses, EveryConditionTagMakesItsClass) {
    ExpectEveryClassMade<Model::BaseConditionSkill>(
        {{"LowestStatCondition", 1},
         {"HighestStatCondition", 3},
         {"LowestCooldownCondition", 16},
         {"RandomTargetCondition", 15},
         {"ConditionTotalMemberLive", 0},
         {"DeadMemberCondition", 2},
         {"AmountStatCondition", 4},
         {"BeAttackedCondition", 5},
         {"OnHitCondition", 6},
         {"HaveStatusCondition", 7},
         {"DontHaveStatusCondition", 8},
         {"ActiveSkillCondition", 9},
         {"InitiativeCondition", 10},
         {"OnKillBySelfCondition", 11},
         {"CountMarkCondition", 12},
         {"OnKillByTeamCondition", 13},
         {"KillBySkillCondition", 14}},
        [](const Model::BaseConditionSkill& c) { return c.ConditionType; });
}

// The kinds have gaps: no class here has 3 or 5, so fifteen rows end at 16. A row's number
// therefore cannot be derived from its position in the table.
TEST(SkillClasses, EveryInstanceTagMakesItsClass) {
    ExpectEveryClassMade<Model::BaseInstanceAction>(
        {{"AddStatusInstance", 0},
         {"DealDamageInstance", 1},
         {"HealInstance", 2},
         {"ForceMoveInstance", 4},
         {"RemoveStatusInstance", 6},
         {"ResetCooldownInstance", 7},
         {"LifeStealInstance", 8},
         {"BounceInstance", 9},
         {"PowerUpInstance", 10},
         {"SacrificeMaxHpInstance", 11},
         {"SelfDestructInstance", 12},
         {"ModifyStatInstance", 13},
         {"ReduceCooldownInstance", 14},
         {"DealTrueDamageInstance", 15},
         {"ForceDeadInstance", 16}},
        [](const Model::BaseInstanceAction& i) { return i.InstanceSkillType; });
}

// The names are matched as text, so a spelling such as "TriggerBellowHp" belongs to the tag.
// Changing it here alone would ask for a tag that is not registered.
TEST(SkillClasses, EveryTriggerTagMakesItsClass) {
    ExpectEveryClassMade<Model::BaseTriggerPassiveSkill>(
        {{"TriggerStartBattle", 0},
         {"TriggerActiveSkill", 1},
         {"TriggerKillEnemy", 2},
         {"TriggerBeCc", 3},
         {"TriggerBellowHp", 4},
         {"TriggerAttack", 5},
         {"TriggerBeHit", 6},
         {"TriggerCharacterDie", 7},
         {"TriggerReceiveBuff", 8},
         {"TriggerReceiveDamage", 9},
         {"TriggerUnderNegativeStatus", 10},
         {"TriggerActiveSkillWithoutKill", 11},
         {"TriggerAttackCritical", 12},
         {"TriggerFirstDeath", 13},
         {"TriggerCombatTime", 14},
         {"TriggerAttackEnemyBelowHp", 15},
         {"TriggerLostHp", 16},
         {"TriggerAttackEnemyNegativeStatus", 17},
         {"TriggerCompareTotalMember", 18},
         {"TriggerTotalEnemyRemain", 19}},
        [](const Model::BaseTriggerPassiveSkill& t) { return t.PassiveType; });
}

// Statuses report their kind through StatusSkill(), called on a reference to the base class, where
// the other families expose a field. The rows run from 0 to 38 without a gap. The last name has no
// "Status" at its end, so the names cannot be built from a pattern.
TEST(SkillClasses, EveryStatusTagMakesItsClass) {
    ExpectEveryClassMade<Model::BaseStatus>({{"HpRecoveryStatus", 0},
                                             {"InvincibleStatus", 1},
                                             {"DpsStatus", 2},
                                             {"ImmuneCcStatus", 3},
                                             {"HpDrainStatus", 4},
                                             {"NonTargetableStatus", 5},
                                             {"TranformStatus", 6},
                                             {"BuffAtkBaseHPStatus", 7},
                                             {"MarkStatus", 8},
                                             {"ReflectDamageStatus", 9},
                                             {"ShieldStatus", 10},
                                             {"StunStatus", 11},
                                             {"SilencedStatus", 12},
                                             {"ImmobileStatus", 13},
                                             {"DisarmStatus", 14},
                                             {"DisableStatus", 15},
                                             {"CharmedStatus", 16},
                                             {"BuffDefenceStatus", 17},
                                             {"BuffAttackStatus", 18},
                                             {"BuffSpeedAtkStatus", 19},
                                             {"BuffMaxHpStatus", 20},
                                             {"BuffCriticalStatus", 21},
                                             {"BuffCriticalDamageStatus", 22},
                                             {"DebuffDefenceStatus", 23},
                                             {"DebuffAttackStatus", 24},
                                             {"DebuffSpeedAtkStatus", 25},
                                             {"DebuffMaxHpStatus", 26},
                                             {"DebuffCriticalStatus", 27},
                                             {"DebuffCriticalDamageStatus", 28},
                                             {"BuffDpsAoeStatus", 29},
                                             {"SpellLifeStealStatus", 30},
                                             {"TauntStatus", 31},
                                             {"LinkShareDamageStatus", 32},
                                             {"ProtectionStatus", 33},
                                             {"UnDeadStatus", 34},
                                             {"ReceiveDamageByRaceStatus", 35},
                                             {"PROCChangeStatus", 36},
                                             {"NullifyHealStatus", 37},
                                             {"ReceiveDamageBySkillType", 38}},
                                            [](const Model::BaseStatus& s) { return s.StatusSkill(); });
}

// These seven components are what a status carries in ListComponentStatus; the crowd control test
// below builds its lists from the same classes.
TEST(SkillClasses, EveryComponentTagMakesItsClass) {
    ExpectEveryClassMade<Model::BaseComponentStatus>(
        {{"NoTakeDamageComponent", 0},
         {"CantMoveComponent", 1},
         {"CantAttackComponent", 2},
         {"CantPlaySkillComponent", 3},
         {"CantBeTargetComponent", 4},
         {"NoTakeNegativeStatusComponent", 5},
         {"RemoveAllNegativeStatusComponent", 6}},
        [](const Model::BaseComponentStatus& c) { return c.ComponentType; });
}

// IsStatusCc() answers from the components in the status's list, not from the class of the status:
// the same StunStatus gives both answers here, depending on what it carries.
TEST(SkillClasses, CrowdControlIsAStatusThatStopsMovingAttackingOrCasting) {
    struct Case {
        std::vector<std::shared_ptr<Model::BaseComponentStatus>> components;
        bool crowdControl;
    };
    // The empty list shows that a stun without components is no crowd control. The last case puts
    // the four remaining components together, and the answer must still be false.
    const std::vector<Case> cases{
        {{}, false},
        {{std::make_shared<Model::CantMoveComponent>(), std::make_shared<Model::CantAttackComponent>()},
         true},
        {{std::make_shared<Model::CantPlaySkillComponent>()}, true},
        {{std::make_shared<Model::NoTakeDamageComponent>(), std::make_shared<Model::CantBeTargetComponent>(),
          std::make_shared<Model::NoTakeNegativeStatusComponent>(),
          std::make_shared<Model::RemoveAllNegativeStatusComponent>()},
         false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A new status for each case, so no component carries over from the case before.
        Model::StunStatus stun;
        stun.ListComponentStatus = cases[i].components;
        EXPECT_EQ(stun.IsStatusCc(), cases[i].crowdControl) << "case " << i;
    }
    // The component's kind decides, as the document may override it.
    Model::BuffAttackStatus buff;
    // In the table above this class was in a list that gave false. With its kind set to CantMove
    // it must give true, even on a BuffAttackStatus, so the field is what counts and not the C++
    // class. The pointer keeps the concrete type here and converts to the base when it is added.
    auto overridden = std::make_shared<Model::NoTakeDamageComponent>();
    overridden->ComponentType = Define::ComponentStatusType::CantMove;
    buff.ListComponentStatus.push_back(overridden);
    EXPECT_TRUE(buff.IsStatusCc());
}

TEST(SkillClasses, AnAreaTakesFightersByItsShape) {
    // The shape is an int rather than the enum so that a case can hold a number outside the known
    // shapes, such as 7.
    struct Case {
        int shape;
        float radius;
        Engine::Vector3 point;
        bool inside;
    };
    const Engine::Vector3 centre(1, 0, 1);
    // Measured from the centre (1,0,1): the point (3,0,1) is exactly 2 away and inside a radius of
    // 2, while (3,0.1,1) is the root of 4.01 away, about 2.002, and outside. A radius of 0 still
    // takes a fighter on the centre itself. For shapes 1 and 2 the points lie far beyond the
    // radius and are still taken. Shape 7 refuses even the centre with a radius of 100, so
    // distance is not the reason.
    const std::vector<Case> cases{
        {0, 2, {3, 0, 1}, true},      // a circle includes a fighter exactly at its radius
        {0, 2, {3, 0.1f, 1}, false},  // the distance is taken in 3D
        {0, 2, {2, 1, 2}, true},     {0, 0, {1, 0, 1}, true},
        {1, 0, {40, 0, -40}, true},                               // a square or a cone takes everyone
        {2, 1, {40, 5, 40}, true},   {7, 100, {1, 0, 1}, false},  // an unknown shape takes no one
    };
    for (const Case& c : cases) {
        Model::AOE area;
        area.TypeAoe = static_cast<Define::AOEType>(c.shape);
        area.Radius = c.radius;
        EXPECT_EQ(area.HaveAffectByAoe(centre, c.point), c.inside)
            << "shape " << c.shape << " radius " << c.radius << " point " << c.point.x << "," << c.point.y
            << "," << c.point.z;
    }
}

TEST(SkillClasses, AVisitorReceivesTheConcreteClass) {
    // Each overload records its own text, so the list shows which one was called and in what
    // order. The texts are labels of this test: the last is just "RemoveAll", and the expected
    // list must use the same words.
    struct Counter : Model::ComponentStatusVisitor {
        std::vector<std::string> seen;
        void Visit(const Model::NoTakeDamageComponent&) override { seen.push_back("NoTakeDamage"); }
        void Visit(const Model::CantMoveComponent&) override { seen.push_back("CantMove"); }
        void Visit(const Model::CantAttackComponent&) override { seen.push_back("CantAttack"); }
        void Visit(const Model::CantPlaySkillComponent&) override { seen.push_back("CantPlaySkill"); }
        void Visit(const Model::CantBeTargetComponent&) override { seen.push_back("CantBeTarget"); }
        void Visit(const Model::NoTakeNegativeStatusComponent&) override {
            seen.push_back("NoTakeNegativeStatus");
        }
        void Visit(const Model::RemoveAllNegativeStatusComponent&) override { seen.push_back("RemoveAll"); }
    } counter;
    // The elements are pointers to the base class, so the loop does not know the concrete types.
    // Accept() has to pick the matching Visit() overload.
    const std::vector<std::shared_ptr<Model::BaseComponentStatus>> components{
        std::make_shared<Model::CantAttackComponent>(),
        std::make_shared<Model::RemoveAllNegativeStatusComponent>()};
    for (const auto& component : components)
        component->Accept(counter);
    // The extra parentheses keep the macro from reading the comma inside the braces as the start
    // of another argument.
    EXPECT_EQ(counter.seen, (std::vector<std::string>{"CantAttack", "RemoveAll"}));
}

}  // namespace
