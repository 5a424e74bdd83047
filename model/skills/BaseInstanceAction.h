#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "model/skills/SkillDefine.h"
#include "model/skills/SkillModel.h"

namespace Brennic::Game::Model {

struct BaseStatus;
struct AddStatusInstance;
struct DealDamageInstance;
struct HealInstance;
struct ForceMoveInstance;
struct RemoveStatusInstance;
struct ResetCooldownInstance;
struct LifeStealInstance;
struct BounceInstance;
struct PowerUpInstance;
struct SacrificeMaxHpInstance;
struct SelfDestructInstance;
struct ModifyStatInstance;
struct ReduceCooldownInstance;
struct DealTrueDamageInstance;
struct ForceDeadInstance;

// Receives the concrete class of a BaseInstanceAction; the battle implements it to give each class its
// behaviour.
class InstanceActionVisitor {
public:
    virtual ~InstanceActionVisitor() = default;
    virtual void Visit(const AddStatusInstance& value) = 0;
    virtual void Visit(const DealDamageInstance& value) = 0;
    virtual void Visit(const HealInstance& value) = 0;
    virtual void Visit(const ForceMoveInstance& value) = 0;
    virtual void Visit(const RemoveStatusInstance& value) = 0;
    virtual void Visit(const ResetCooldownInstance& value) = 0;
    virtual void Visit(const LifeStealInstance& value) = 0;
    virtual void Visit(const BounceInstance& value) = 0;
    virtual void Visit(const PowerUpInstance& value) = 0;
    virtual void Visit(const SacrificeMaxHpInstance& value) = 0;
    virtual void Visit(const SelfDestructInstance& value) = 0;
    virtual void Visit(const ModifyStatInstance& value) = 0;
    virtual void Visit(const ReduceCooldownInstance& value) = 0;
    virtual void Visit(const DealTrueDamageInstance& value) = 0;
    virtual void Visit(const ForceDeadInstance& value) = 0;
};

// One effect of a group, applied to each of the group's targets; the concrete class says which.
// The constructor of each class sets InstanceSkillType; a value the document gives overrides it.
struct BaseInstanceAction {
    // Names the base in the tags of lists; a document never creates one.
    static constexpr std::string_view kType = "Brennic.Game.Model.BaseInstanceAction, GameAssembly";

    virtual ~BaseInstanceAction() = default;

    // Hands the concrete class to the visitor.
    virtual void Accept(InstanceActionVisitor& visitor) const = 0;

    Define::InstanceSkillType InstanceSkillType;

protected:
    explicit BaseInstanceAction(Define::InstanceSkillType kind) : InstanceSkillType(kind) {}
};
BOOST_DESCRIBE_STRUCT(BaseInstanceAction, (), (InstanceSkillType))

// Puts statuses on the target, and on the fighters of an area when it has one.
struct AddStatusInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.AddStatusInstance, GameAssembly";

    AddStatusInstance() : BaseInstanceAction(Define::InstanceSkillType::AddStatus) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    std::vector<std::shared_ptr<BaseStatus>> ListBaseStatus;
    bool HaveAoe = false;
    // Null when the document gives no area.
    std::shared_ptr<AOE> Aoe;
};
BOOST_DESCRIBE_STRUCT(AddStatusInstance, (BaseInstanceAction), (ListBaseStatus, HaveAoe, Aoe))

// Deals damage taken from a stat of the caster or the target.
struct DealDamageInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.DealDamageInstance, GameAssembly";

    DealDamageInstance() : BaseInstanceAction(Define::InstanceSkillType::DealDamage) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentDamage = 0;
    Define::SourceStatType SourceStat = Define::SourceStatType::Self;
    Define::StatType TypeStat = Define::StatType::Attack;
    float Critical = 0;
    float CriticalDamage = 0;
    bool HaveAoe = false;
    // Null when the document gives no area.
    std::shared_ptr<AOE> Aoe;
    bool HaveBonusDamage = false;
    // Self makes the bonus table read the caster's hit points, anything else the target's.
    Define::TargetType Target = Define::TargetType::Enemies;
    std::vector<BonusDamageOnCurrentHp> ListBonusDamage;
    float BonusDamagePerDebuff = 0;
};
BOOST_DESCRIBE_STRUCT(DealDamageInstance, (BaseInstanceAction),
                      (PercentDamage, SourceStat, TypeStat, Critical, CriticalDamage, HaveAoe, Aoe,
                       HaveBonusDamage, Target, ListBonusDamage, BonusDamagePerDebuff))

// Heals by a fraction of a stat.
struct HealInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.HealInstance, GameAssembly";

    HealInstance() : BaseInstanceAction(Define::InstanceSkillType::HealHp) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float HealPercent = 0;
    Define::SourceStatType SourceStat = Define::SourceStatType::Self;
    Define::StatType TypeStat = Define::StatType::Attack;
    bool HaveAoe = false;
    // Null when the document gives no area.
    std::shared_ptr<AOE> Aoe;
    bool HaveCountFallenAllies = false;
    float PercentIncrease = 0;
};
BOOST_DESCRIBE_STRUCT(HealInstance, (BaseInstanceAction),
                      (HealPercent, SourceStat, TypeStat, HaveAoe, Aoe, HaveCountFallenAllies,
                       PercentIncrease))

// Moves the target for a time.
struct ForceMoveInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.ForceMoveInstance, GameAssembly";

    ForceMoveInstance() : BaseInstanceAction(Define::InstanceSkillType::ForceMove) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float MoveTime = 0;
};
BOOST_DESCRIBE_STRUCT(ForceMoveInstance, (BaseInstanceAction), (MoveTime))

// Removes the target's statuses of one kind.
struct RemoveStatusInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.RemoveStatusInstance, GameAssembly";

    RemoveStatusInstance() : BaseInstanceAction(Define::InstanceSkillType::RemoveStatus) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    Define::StatusBehaviorType StatusBehavior = Define::StatusBehaviorType::Positive;
    bool HaveAoe = false;
    // Null when the document gives no area.
    std::shared_ptr<AOE> Aoe;
};
BOOST_DESCRIBE_STRUCT(RemoveStatusInstance, (BaseInstanceAction), (StatusBehavior, HaveAoe, Aoe))

// Resets the target's skill cooldown.
struct ResetCooldownInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.ResetCooldownInstance, GameAssembly";

    ResetCooldownInstance() : BaseInstanceAction(Define::InstanceSkillType::ResetCooldown) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(ResetCooldownInstance, (BaseInstanceAction), ())

// Heals the caster by a fraction of the damage dealt.
struct LifeStealInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.LifeStealInstance, GameAssembly";

    LifeStealInstance() : BaseInstanceAction(Define::InstanceSkillType::LifeSteal) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float Percent = 0;
};
BOOST_DESCRIBE_STRUCT(LifeStealInstance, (BaseInstanceAction), (Percent))

// Damage that hops from fighter to fighter.
struct BounceInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.BounceInstance, GameAssembly";

    BounceInstance() : BaseInstanceAction(Define::InstanceSkillType::Bounce) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentDamage = 0;
    float Critical = 0;
    float CriticalDamage = 0;
    int TotalBounce = 0;
    bool HaveAddStatus = false;
    std::vector<std::shared_ptr<BaseStatus>> ListStatus;
    bool HaveBonusDamage = false;
    std::vector<BonusDamageOnCurrentHp> ListBonusDamage;
    float ProjectileSpeed = 0;
};
BOOST_DESCRIBE_STRUCT(BounceInstance, (BaseInstanceAction),
                      (PercentDamage, Critical, CriticalDamage, TotalBounce, HaveAddStatus, ListStatus,
                       HaveBonusDamage, ListBonusDamage, ProjectileSpeed))

// Adds a group to the target's active skill for the rest of the fight.
struct PowerUpInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.PowerUpInstance, GameAssembly";

    PowerUpInstance() : BaseInstanceAction(Define::InstanceSkillType::PowerUp) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    // Null when the document gives none.
    std::shared_ptr<GroupInstanceAction> AddGroupInstance;
};
BOOST_DESCRIBE_STRUCT(PowerUpInstance, (BaseInstanceAction), (AddGroupInstance))

// The caster gives up a fraction of its maximum hit points.
struct SacrificeMaxHpInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.SacrificeMaxHpInstance, GameAssembly";

    SacrificeMaxHpInstance() : BaseInstanceAction(Define::InstanceSkillType::SacrificeMaxHp) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentMaxHp = 0;
};
BOOST_DESCRIBE_STRUCT(SacrificeMaxHpInstance, (BaseInstanceAction), (PercentMaxHp))

// The caster destroys itself for damage.
struct SelfDestructInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.SelfDestructInstance, GameAssembly";

    SelfDestructInstance() : BaseInstanceAction(Define::InstanceSkillType::SelfDestruct) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float BaseDamage = 0;
    Define::SourceStatType SourceStat = Define::SourceStatType::Self;
    Define::StatType TypeStat = Define::StatType::Attack;
    bool HaveBonusDamage = false;
    std::vector<BonusDamageOnCurrentHp> ListBonusDamage;
    float MaximumDamage = 0;
};
BOOST_DESCRIBE_STRUCT(SelfDestructInstance, (BaseInstanceAction),
                      (BaseDamage, SourceStat, TypeStat, HaveBonusDamage, ListBonusDamage, MaximumDamage))

// Adds stat bonuses to the target.
struct ModifyStatInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.ModifyStatInstance, GameAssembly";

    ModifyStatInstance() : BaseInstanceAction(Define::InstanceSkillType::ModifyStat) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    std::vector<BonusStat> ListBonusStat;
};
BOOST_DESCRIBE_STRUCT(ModifyStatInstance, (BaseInstanceAction), (ListBonusStat))

// Takes seconds off the target's remaining skill cooldown.
struct ReduceCooldownInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.ReduceCooldownInstance, GameAssembly";

    ReduceCooldownInstance() : BaseInstanceAction(Define::InstanceSkillType::ReduceCooldown) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float SecondsReduce = 0;
};
BOOST_DESCRIBE_STRUCT(ReduceCooldownInstance, (BaseInstanceAction), (SecondsReduce))

// Deals damage that no defence reduces.
struct DealTrueDamageInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.DealTrueDamageInstance, GameAssembly";

    DealTrueDamageInstance() : BaseInstanceAction(Define::InstanceSkillType::TrueDamage) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentMaxHp = 0;
    Define::SourceStatType SourceStat = Define::SourceStatType::Self;
    Define::StatType TypeStat = Define::StatType::Attack;
};
BOOST_DESCRIBE_STRUCT(DealTrueDamageInstance, (BaseInstanceAction), (PercentMaxHp, SourceStat, TypeStat))

// Kills the target.
struct ForceDeadInstance final : BaseInstanceAction {
    static constexpr std::string_view kType = "Brennic.Game.Model.ForceDeadInstance, GameAssembly";

    ForceDeadInstance() : BaseInstanceAction(Define::InstanceSkillType::ForceDead) {}
    void Accept(InstanceActionVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(ForceDeadInstance, (BaseInstanceAction), ())

}  // namespace Brennic::Game::Model
