#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "model/skills/SkillDefine.h"

// The plain definitions of the skill document: skills, their groups, target choice, areas and
// bonus tables. Polymorphic members (conditions, instances, triggers) are held by shared pointer
// and are never null inside a list once the document has been read.
namespace Engine {
struct Vector3;
}

namespace Brennic::Game::Model {

struct BaseConditionSkill;
struct BaseInstanceAction;
struct BaseTriggerPassiveSkill;

// An area around a fighter from which a group or status takes further fighters.
struct AOE {
    static constexpr std::string_view kType = "Brennic.Game.Model.AOE, GameAssembly";

    Define::TargetType AffectTo = Define::TargetType::Enemies;
    Define::AOEType TypeAoe = Define::AOEType::Circle;
    float Radius = 0;
    // Carried; the battle does not read it.
    float PathLength = 0;

    // Whether `point` lies in the area around `centre`: within Radius (3D distance) for a circle,
    // always for a square or a cone, never for a shape the document names by an unknown number.
    bool HaveAffectByAoe(const Engine::Vector3& centre, const Engine::Vector3& point) const;
};
BOOST_DESCRIBE_STRUCT(AOE, (), (AffectTo, TypeAoe, Radius, PathLength))

// One row of a bonus-damage table: below a hit-point fraction, a damage fraction is added.
struct BonusDamageOnCurrentHp {
    static constexpr std::string_view kType = "Brennic.Game.Model.BonusDamageOnCurrentHp, GameAssembly";

    float PercentCurrentHp = 0;
    float PercentBonusDamage = 0;
};
BOOST_DESCRIBE_STRUCT(BonusDamageOnCurrentHp, (), (PercentCurrentHp, PercentBonusDamage))

// One flat or fractional bonus on one stat. For Attack, Defence and HpPercent the value is a
// fraction added to 1 as a multiplier (0.1 is +10 %); for Critical and CriticalDamage it is added
// as it is.
struct BonusStat {
    static constexpr std::string_view kType = "Brennic.Game.Model.BonusStat, GameAssembly";

    Define::StatType Type = Define::StatType::Attack;
    float Value = 0;

    BonusStat() = default;
    BonusStat(Define::StatType type, float value) : Type(type), Value(value) {}
    // The stat named `type` without regard to case ("attack", "HpPercent"), or given by its number
    // ("5" is HpPercent). A text that names no stat throws std::invalid_argument naming it.
    BonusStat(std::string_view type, float value);
};
BOOST_DESCRIBE_STRUCT(BonusStat, (), (Type, Value))

// Whom a group strikes: how many fighters, from which side, in which order of preference.
struct TargetSkill {
    static constexpr std::string_view kType = "Brennic.Game.Model.TargetSkill, GameAssembly";

    int MultiTarget = 0;
    Define::TargetType TargetType = Define::TargetType::Enemies;
    // Orders the candidates before the first MultiTarget are taken; may be null.
    std::shared_ptr<BaseConditionSkill> ConditionTarget;
};
BOOST_DESCRIBE_STRUCT(TargetSkill, (), (MultiTarget, TargetType, ConditionTarget))

// One blow of a skill: its targets and the instances applied, in order, to each of them.
struct GroupInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.GroupInstanceAction, GameAssembly";

    // Key under which the targets chosen for this group are shared with later groups of the skill.
    int GroupIndex = 0;
    float DelayActive = 0;
    // Projectile speed; 0 or less strikes at once.
    float Projectile = 0;
    TargetSkill Target;
    std::vector<std::shared_ptr<BaseInstanceAction>> ListInstanceSkill;
};
BOOST_DESCRIBE_STRUCT(GroupInstanceAction, (),
                      (GroupIndex, DelayActive, Projectile, Target, ListInstanceSkill))

// An active skill: its cooldown and its groups, fired in list order.
struct SkillModel {
    static constexpr std::string_view kType = "Brennic.Game.Model.SkillModel, GameAssembly";

    std::string Id;
    float Cooldown = 0;
    std::vector<GroupInstanceAction> ListGroupInstance;
};
BOOST_DESCRIBE_STRUCT(SkillModel, (), (Id, Cooldown, ListGroupInstance))

// A passive skill: the trigger that decides when its groups fire, and the groups.
struct PassiveSkillModel {
    static constexpr std::string_view kType = "Brennic.Game.Model.PassiveSkillModel, GameAssembly";

    std::string Id;
    // Null when the document gives none.
    std::shared_ptr<BaseTriggerPassiveSkill> BaseTriggerSkill;
    std::vector<GroupInstanceAction> ListGroupInstance;
};
BOOST_DESCRIBE_STRUCT(PassiveSkillModel, (), (Id, BaseTriggerSkill, ListGroupInstance))

}  // namespace Brennic::Game::Model
