/*
 * Connects five families of skill classes to the JSON engine. For each base, a Polymorphic
 * specialization lists the concrete classes, and two Converter specializations route a shared
 * pointer and a vector of such pointers to the shared templates declared here. Those templates
 * have no bodies in this header; they come from SkillJsonConverters.h, which a source file per
 * family instantiates explicitly. A new family therefore needs its registry, both Converter
 * specializations and a source file with both instantiations, or the program fails to link.
 */
#pragma once

// The skill model's JSON mapping: the closed registry of every polymorphic base, and the
// converters through which each family is read. Include this header wherever a skill model type
// is read or written; the family readers are compiled once each, in their own source files.

#include <memory>
#include <vector>

#include <boost/mp11/list.hpp>

#include "model/skills/BaseComponentStatus.h"
#include "model/skills/BaseConditionSkill.h"
#include "model/skills/BaseInstanceAction.h"
#include "model/skills/BaseStatus.h"
#include "model/skills/BaseTriggerPassiveSkill.h"
#include "model/skills/SkillModel.h"
#include "model/skills/SkillStatusConfig.h"
#include "platform/json/Json.h"

namespace Brennic::Game::Model {

// Reads and writes a pointer to a class of Base's registry; a tag outside it is refused.
template <class Base>
struct PolymorphicConverter {
    // With only the declaration visible, a caller compiles to an external call and does not
    // instantiate the reading code for the whole family. That also lets families refer to each
    // other, as effects hold statuses and some statuses hold groups of effects.
    static void Read(const Engine::Json::Value& v, std::shared_ptr<Base>& out, Engine::Json::Context& c);
    // An empty pointer is a legal value here and is written as JSON null.
    static void Write(const std::shared_ptr<Base>& v, Engine::Json::Writer& w);
};

// Reads and writes a list of such pointers; a null entry is refused, so a list read from a document
// never holds one.
template <class Base>
struct PolymorphicListConverter {
    // Entries are gathered in a local list, and out is replaced as a whole after the last one, so
    // earlier contents of out are dropped and never appended to.
    static void Read(const Engine::Json::Value& v, std::vector<std::shared_ptr<Base>>& out,
                     Engine::Json::Context& c);
    // Entries are not checked for null on the way out. A null one would be written as null, which
    // Read then refuses, so whoever builds a list in code has to keep nulls out of it.
    static void Write(const std::vector<std::shared_ptr<Base>>& v, Engine::Json::Writer& w);
};

}  // namespace Brennic::Game::Model

namespace Engine::Json {

// A condition class has to be added here before a document can name it. The order is not that of
// ConditionSkillType: LowestStatCondition comes first, although LowestStat is 1 and
// TotalMemberLive is 0, so a position in this list must not be used as a type number.
template <>
struct Polymorphic<Brennic::Game::Model::BaseConditionSkill> {
    using Types = boost::mp11::mp_list<
        Brennic::Game::Model::LowestStatCondition, Brennic::Game::Model::HighestStatCondition,
        Brennic::Game::Model::LowestCooldownCondition, Brennic::Game::Model::RandomTargetCondition,
        Brennic::Game::Model::ConditionTotalMemberLive, Brennic::Game::Model::DeadMemberCondition,
        Brennic::Game::Model::AmountStatCondition, Brennic::Game::Model::BeAttackedCondition,
        Brennic::Game::Model::OnHitCondition, Brennic::Game::Model::HaveStatusCondition,
        Brennic::Game::Model::DontHaveStatusCondition, Brennic::Game::Model::ActiveSkillCondition,
        Brennic::Game::Model::InitiativeCondition, Brennic::Game::Model::OnKillBySelfCondition,
        Brennic::Game::Model::CountMarkCondition, Brennic::Game::Model::OnKillByTeamCondition,
        Brennic::Game::Model::KillBySkillCondition>;
};

// Three of these classes carry further content: AddStatusInstance and BounceInstance hold lists of
// statuses, and PowerUpInstance can hold a group of effects. A new effect that nests others also
// needs a branch in the tree walk of SkillManager.cpp, or the checks there pass over its contents.
template <>
struct Polymorphic<Brennic::Game::Model::BaseInstanceAction> {
    using Types = boost::mp11::mp_list<
        Brennic::Game::Model::AddStatusInstance, Brennic::Game::Model::DealDamageInstance,
        Brennic::Game::Model::HealInstance, Brennic::Game::Model::ForceMoveInstance,
        Brennic::Game::Model::RemoveStatusInstance, Brennic::Game::Model::ResetCooldownInstance,
        Brennic::Game::Model::LifeStealInstance, Brennic::Game::Model::BounceInstance,
        Brennic::Game::Model::PowerUpInstance, Brennic::Game::Model::SacrificeMaxHpInstance,
        Brennic::Game::Model::SelfDestructInstance, Brennic::Game::Model::ModifyStatInstance,
        Brennic::Game::Model::ReduceCooldownInstance, Brennic::Game::Model::DealTrueDamageInstance,
        Brennic::Game::Model::ForceDeadInstance>;
};

// TriggerCombatTime and TriggerLostHp carry numbers that can be well-formed JSON and still be
// unusable. Being listed here only makes them readable; SkillManager::Parse checks their ranges
// afterwards.
template <>
struct Polymorphic<Brennic::Game::Model::BaseTriggerPassiveSkill> {
    using Types = boost::mp11::mp_list<
        Brennic::Game::Model::TriggerStartBattle, Brennic::Game::Model::TriggerActiveSkill,
        Brennic::Game::Model::TriggerKillEnemy, Brennic::Game::Model::TriggerBeCc,
        Brennic::Game::Model::TriggerBellowHp, Brennic::Game::Model::TriggerAttack,
        Brennic::Game::Model::TriggerBeHit, Brennic::Game::Model::TriggerCharacterDie,
        Brennic::Game::Model::TriggerReceiveBuff, Brennic::Game::Model::TriggerReceiveDamage,
        Brennic::Game::Model::TriggerUnderNegativeStatus, Brennic::Game::Model::TriggerActiveSkillWithoutKill,
        Brennic::Game::Model::TriggerAttackCritical, Brennic::Game::Model::TriggerFirstDeath,
        Brennic::Game::Model::TriggerCombatTime, Brennic::Game::Model::TriggerAttackEnemyBelowHp,
        Brennic::Game::Model::TriggerLostHp, Brennic::Game::Model::TriggerAttackEnemyNegativeStatus,
        Brennic::Game::Model::TriggerCompareTotalMember, Brennic::Game::Model::TriggerTotalEnemyRemain>;
};

// MarkStatus, UnDeadStatus and PROCChangeStatus can hold groups of effects, which may again add
// statuses, so reading one status can pass through the effect converters and come back here. The
// last class is named without the Status suffix the others have, exactly like its enumerator in
// SkillStatusType.
template <>
struct Polymorphic<Brennic::Game::Model::BaseStatus> {
    using Types = boost::mp11::mp_list<
        Brennic::Game::Model::HpRecoveryStatus, Brennic::Game::Model::InvincibleStatus,
        Brennic::Game::Model::DpsStatus, Brennic::Game::Model::ImmuneCcStatus,
        Brennic::Game::Model::HpDrainStatus, Brennic::Game::Model::NonTargetableStatus,
        Brennic::Game::Model::TranformStatus, Brennic::Game::Model::BuffAtkBaseHPStatus,
        Brennic::Game::Model::MarkStatus, Brennic::Game::Model::ReflectDamageStatus,
        Brennic::Game::Model::ShieldStatus, Brennic::Game::Model::StunStatus,
        Brennic::Game::Model::SilencedStatus, Brennic::Game::Model::ImmobileStatus,
        Brennic::Game::Model::DisarmStatus, Brennic::Game::Model::DisableStatus,
        Brennic::Game::Model::CharmedStatus, Brennic::Game::Model::BuffDefenceStatus,
        Brennic::Game::Model::BuffAttackStatus, Brennic::Game::Model::BuffSpeedAtkStatus,
        Brennic::Game::Model::BuffMaxHpStatus, Brennic::Game::Model::BuffCriticalStatus,
        Brennic::Game::Model::BuffCriticalDamageStatus, Brennic::Game::Model::DebuffDefenceStatus,
        Brennic::Game::Model::DebuffAttackStatus, Brennic::Game::Model::DebuffSpeedAtkStatus,
        Brennic::Game::Model::DebuffMaxHpStatus, Brennic::Game::Model::DebuffCriticalStatus,
        Brennic::Game::Model::DebuffCriticalDamageStatus, Brennic::Game::Model::BuffDpsAoeStatus,
        Brennic::Game::Model::SpellLifeStealStatus, Brennic::Game::Model::TauntStatus,
        Brennic::Game::Model::LinkShareDamageStatus, Brennic::Game::Model::ProtectionStatus,
        Brennic::Game::Model::UnDeadStatus, Brennic::Game::Model::ReceiveDamageByRaceStatus,
        Brennic::Game::Model::PROCChangeStatus, Brennic::Game::Model::NullifyHealStatus,
        Brennic::Game::Model::ReceiveDamageBySkillType>;
};

// The seven classes stand in the order of ComponentStatusType, 0 to 6.
template <>
struct Polymorphic<Brennic::Game::Model::BaseComponentStatus> {
    using Types = boost::mp11::mp_list<
        Brennic::Game::Model::NoTakeDamageComponent, Brennic::Game::Model::CantMoveComponent,
        Brennic::Game::Model::CantAttackComponent, Brennic::Game::Model::CantPlaySkillComponent,
        Brennic::Game::Model::CantBeTargetComponent, Brennic::Game::Model::NoTakeNegativeStatusComponent,
        Brennic::Game::Model::RemoveAllNegativeStatusComponent>;
};

// The struct is empty because Read and Write are static members inherited from the base. As an
// explicit specialization it must be declared before the first use that would instantiate
// Converter for this type; a source file that misses it could pick another converter for the same
// type and break the one-definition rule.
template <>
struct Converter<std::shared_ptr<Brennic::Game::Model::BaseConditionSkill>>
    : Brennic::Game::Model::PolymorphicConverter<Brennic::Game::Model::BaseConditionSkill> {};
// The vector has its own specialization because a list has a rule that a single pointer lacks: its
// entries may not be null when read.
template <>
struct Converter<std::vector<std::shared_ptr<Brennic::Game::Model::BaseConditionSkill>>>
    : Brennic::Game::Model::PolymorphicListConverter<Brennic::Game::Model::BaseConditionSkill> {};

template <>
struct Converter<std::shared_ptr<Brennic::Game::Model::BaseInstanceAction>>
    : Brennic::Game::Model::PolymorphicConverter<Brennic::Game::Model::BaseInstanceAction> {};
// Lists of effects inside groups are matched by this exact type. A vector of pointers to a derived
// class, or of const pointers, is a different type and does not come through here.
template <>
struct Converter<std::vector<std::shared_ptr<Brennic::Game::Model::BaseInstanceAction>>>
    : Brennic::Game::Model::PolymorphicListConverter<Brennic::Game::Model::BaseInstanceAction> {};

template <>
struct Converter<std::shared_ptr<Brennic::Game::Model::BaseTriggerPassiveSkill>>
    : Brennic::Game::Model::PolymorphicConverter<Brennic::Game::Model::BaseTriggerPassiveSkill> {};
template <>
struct Converter<std::vector<std::shared_ptr<Brennic::Game::Model::BaseTriggerPassiveSkill>>>
    : Brennic::Game::Model::PolymorphicListConverter<Brennic::Game::Model::BaseTriggerPassiveSkill> {};

// Converter is chosen by the static pointer type, so a field has to be declared as a pointer to
// BaseStatus to accept the registered classes; a shared_ptr<MarkStatus> would not select this
// specialization.
template <>
struct Converter<std::shared_ptr<Brennic::Game::Model::BaseStatus>>
    : Brennic::Game::Model::PolymorphicConverter<Brennic::Game::Model::BaseStatus> {};
template <>
struct Converter<std::vector<std::shared_ptr<Brennic::Game::Model::BaseStatus>>>
    : Brennic::Game::Model::PolymorphicListConverter<Brennic::Game::Model::BaseStatus> {};

template <>
struct Converter<std::shared_ptr<Brennic::Game::Model::BaseComponentStatus>>
    : Brennic::Game::Model::PolymorphicConverter<Brennic::Game::Model::BaseComponentStatus> {};
// Both forms of a family need their own instantiation, since the list reader calls the
// single-pointer reader for each entry.
template <>
struct Converter<std::vector<std::shared_ptr<Brennic::Game::Model::BaseComponentStatus>>>
    : Brennic::Game::Model::PolymorphicListConverter<Brennic::Game::Model::BaseComponentStatus> {};

}  // namespace Engine::Json
