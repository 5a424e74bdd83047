/*
 * Holds the data of timed effects: a shared base, one final class for each effect, and the visitor
 * that leads from the base to the concrete class. The kType texts and the Boost descriptions tie
 * the classes to a document, whose values replace the defaults set here. Battle code then has two
 * routes: StatusSkill() returns the stored kind, while Accept() calls the Visit overload of the
 * object's real class. A new effect needs a forward declaration, a Visit overload, and a class
 * with its own kType, constructor, Accept() and description, all added together.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "model/config/Enums.h"
#include "model/skills/BaseInstanceAction.h"
#include "model/skills/SkillDefine.h"
#include "model/skills/SkillModel.h"

namespace Brennic::Game::Model {

// The bare name is enough for the shared_ptr list in BaseStatus. Code that looks inside a
// component needs the full definition, which is why IsStatusCc() has its body in the .cpp file.
struct BaseComponentStatus;
struct BaseConditionSkill;
// The effect classes are named ahead because StatusVisitor takes references to them. They in turn
// need the complete visitor, since their inline Accept() bodies call it, so the visitor has to
// stay above them.
struct HpRecoveryStatus;
struct InvincibleStatus;
struct DpsStatus;
struct ImmuneCcStatus;
struct HpDrainStatus;
struct NonTargetableStatus;
struct TranformStatus;
struct BuffAtkBaseHPStatus;
struct MarkStatus;
struct ReflectDamageStatus;
struct ShieldStatus;
struct StunStatus;
struct SilencedStatus;
struct ImmobileStatus;
struct DisarmStatus;
struct DisableStatus;
struct CharmedStatus;
struct BuffDefenceStatus;
struct BuffAttackStatus;
struct BuffSpeedAtkStatus;
struct BuffMaxHpStatus;
struct BuffCriticalStatus;
struct BuffCriticalDamageStatus;
struct DebuffDefenceStatus;
struct DebuffAttackStatus;
struct DebuffSpeedAtkStatus;
struct DebuffMaxHpStatus;
struct DebuffCriticalStatus;
struct DebuffCriticalDamageStatus;
struct BuffDpsAoeStatus;
struct SpellLifeStealStatus;
struct TauntStatus;
struct LinkShareDamageStatus;
struct ProtectionStatus;
struct UnDeadStatus;
struct ReceiveDamageByRaceStatus;
struct PROCChangeStatus;
struct NullifyHealStatus;
struct ReceiveDamageBySkillType;

// Receives the concrete class of a BaseStatus; the battle implements it to give each class its behaviour.
class StatusVisitor {
public:
    virtual ~StatusVisitor() = default;
    // The overload is picked by parameter type when each Accept() is compiled, so the order of
    // this list is free. Every overload is pure: a visitor that misses one stays abstract and
    // cannot be created, which turns a forgotten effect into a compile error rather than a silent
    // gap. The status arrives as const, but objects behind its shared_ptr fields can still be
    // changed through it.
    virtual void Visit(const HpRecoveryStatus& value) = 0;
    virtual void Visit(const InvincibleStatus& value) = 0;
    virtual void Visit(const DpsStatus& value) = 0;
    virtual void Visit(const ImmuneCcStatus& value) = 0;
    virtual void Visit(const HpDrainStatus& value) = 0;
    virtual void Visit(const NonTargetableStatus& value) = 0;
    virtual void Visit(const TranformStatus& value) = 0;
    virtual void Visit(const BuffAtkBaseHPStatus& value) = 0;
    virtual void Visit(const MarkStatus& value) = 0;
    virtual void Visit(const ReflectDamageStatus& value) = 0;
    virtual void Visit(const ShieldStatus& value) = 0;
    virtual void Visit(const StunStatus& value) = 0;
    virtual void Visit(const SilencedStatus& value) = 0;
    virtual void Visit(const ImmobileStatus& value) = 0;
    virtual void Visit(const DisarmStatus& value) = 0;
    virtual void Visit(const DisableStatus& value) = 0;
    virtual void Visit(const CharmedStatus& value) = 0;
    virtual void Visit(const BuffDefenceStatus& value) = 0;
    virtual void Visit(const BuffAttackStatus& value) = 0;
    virtual void Visit(const BuffSpeedAtkStatus& value) = 0;
    virtual void Visit(const BuffMaxHpStatus& value) = 0;
    virtual void Visit(const BuffCriticalStatus& value) = 0;
    virtual void Visit(const BuffCriticalDamageStatus& value) = 0;
    virtual void Visit(const DebuffDefenceStatus& value) = 0;
    virtual void Visit(const DebuffAttackStatus& value) = 0;
    virtual void Visit(const DebuffSpeedAtkStatus& value) = 0;
    virtual void Visit(const DebuffMaxHpStatus& value) = 0;
    virtual void Visit(const DebuffCriticalStatus& value) = 0;
    virtual void Visit(const DebuffCriticalDamageStatus& value) = 0;
    virtual void Visit(const BuffDpsAoeStatus& value) = 0;
    virtual void Visit(const SpellLifeStealStatus& value) = 0;
    virtual void Visit(const TauntStatus& value) = 0;
    virtual void Visit(const LinkShareDamageStatus& value) = 0;
    virtual void Visit(const ProtectionStatus& value) = 0;
    virtual void Visit(const UnDeadStatus& value) = 0;
    virtual void Visit(const ReceiveDamageByRaceStatus& value) = 0;
    virtual void Visit(const PROCChangeStatus& value) = 0;
    virtual void Visit(const NullifyHealStatus& value) = 0;
    virtual void Visit(const ReceiveDamageBySkillType& value) = 0;
};

// A timed effect that a skill puts on a fighter; the concrete class carries its numbers.
// The constructor of each class sets StatusType; a value the document gives overrides it.
struct BaseStatus {
    // Names the base in the tags of lists; a document never creates one.
    static constexpr std::string_view kType = "Brennic.Game.Model.BaseStatus, GameAssembly";

    // Needed to delete a concrete status through a BaseStatus pointer. Declaring it also takes
    // away the base's implicit move, so moving a concrete status still copies IdStatus and both
    // lists.
    virtual ~BaseStatus() = default;

    // Hands the concrete class to the visitor.
    virtual void Accept(StatusVisitor& visitor) const = 0;

    // The kind the battle chooses the status's run-time logic by.
    Define::SkillStatusType StatusSkill() const { return StatusType; }
    // True when a component stops the fighter moving, attacking or using its skill.
    bool IsStatusCc() const;

    // The status id: its key in the document's status table and the id the view shows it by.
    std::string IdStatus;
    // Seconds the status lasts.
    float Duration = 0;
    // No constructor in this header sets this, so harmful effects such as StunStatus or DpsStatus
    // also start as Positive. A document has to give the value for any status that should count
    // otherwise.
    Define::StatusBehaviorType StatusBehavior = Define::StatusBehaviorType::Positive;
    // Kept apart from the object's class. If a document gives Stun for a DpsStatus, StatusSkill()
    // returns Stun while Accept() still visits a DpsStatus, so code that uses both must not assume
    // they agree.
    Define::SkillStatusType StatusType;
    // The sole input of IsStatusCc(): a null entry followed by CantAttack gives true, while an
    // empty list gives false. Copying a status copies the pointers, so both copies share the same
    // components.
    std::vector<std::shared_ptr<BaseComponentStatus>> ListComponentStatus;
    // Carried with the status; the battle does not read them.
    std::vector<std::shared_ptr<BaseConditionSkill>> ListConditionSkills;

protected:
    // With no default kind to fall back on, a subclass that forgets to name one does not compile,
    // and StatusType is never left uninitialised.
    explicit BaseStatus(Define::SkillStatusType kind) : StatusType(kind) {}
};
// Code that walks the description sees just the names listed here, so a new field stays invisible
// to it until it is added. The macro has to follow the struct in the same namespace, where
// Boost.Describe finds the result by argument-dependent lookup.
BOOST_DESCRIBE_STRUCT(BaseStatus, (),
                      (IdStatus, Duration, StatusBehavior, StatusType, ListComponentStatus,
                       ListConditionSkills))

// Heals in ticks.
struct HpRecoveryStatus final : BaseStatus {
    // Hides the base's kType rather than overriding it. A class without its own line would
    // silently take the base's tag, and reading kType through a BaseStatus reference gives the
    // base's text, not that of the real class.
    static constexpr std::string_view kType = "Brennic.Game.Model.HpRecoveryStatus, GameAssembly";

    HpRecoveryStatus() : BaseStatus(Define::SkillStatusType::HpRecovery) {}
    // The same text is repeated in each class on purpose of typing: here *this is an
    // HpRecoveryStatus, which selects that overload. Moved into BaseStatus, it would have the base
    // type, for which no Visit exists.
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentHp = 0;
    // Selects the stat the heal is measured by. Despite the name PercentHp, a document that leaves
    // this out gets Attack, not hit points.
    Define::StatType TypeStat = Define::StatType::Attack;
    // Timing of the ticks. It starts at 0, so code that divides by it has to handle a document
    // that gives no value.
    float PerTime = 0;
};
// Naming BaseStatus as a base lets a walk that includes inherited members reach IdStatus, Duration
// and the rest. They are not listed again here, which would describe them twice.
BOOST_DESCRIBE_STRUCT(HpRecoveryStatus, (BaseStatus), (PercentHp, TypeStat, PerTime))

// The fighter cannot be harmed.
struct InvincibleStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.InvincibleStatus, GameAssembly";

    InvincibleStatus() : BaseStatus(Define::SkillStatusType::Invincible) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
// The empty member list still matters: without a description, generic code that asks
// Boost.Describe for this class's members would not compile, even though all its data is in the
// base.
BOOST_DESCRIBE_STRUCT(InvincibleStatus, (BaseStatus), ())

// Deals damage in ticks.
struct DpsStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DpsStatus, GameAssembly";

    DpsStatus() : BaseStatus(Define::SkillStatusType::Dps) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentDamage = 0;
    // Works together with TypeStat: this one says whose stat is used, the other says which stat.
    // With both left out, the damage is measured by the Attack of Self.
    Define::SourceStatType SourceStat = Define::SourceStatType::Self;
    Define::StatType TypeStat = Define::StatType::Attack;
    float PerTime = 0;
    // Null when the document gives none.
    std::shared_ptr<LifeStealInstance> LifeSteal;
};
// LifeSteal is described as a pointer, so a reader has to create the object before filling it and
// leave the field null when the value is absent.
BOOST_DESCRIBE_STRUCT(DpsStatus, (BaseStatus), (PercentDamage, SourceStat, TypeStat, PerTime, LifeSteal))

// The fighter refuses crowd control.
struct ImmuneCcStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.ImmuneCcStatus, GameAssembly";

    // Holds no list of refused effects. What counts as crowd control has to be decided by the code
    // that handles the visit.
    ImmuneCcStatus() : BaseStatus(Define::SkillStatusType::ImmuneCc) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(ImmuneCcStatus, (BaseStatus), ())

// Drains hit points.
struct HpDrainStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.HpDrainStatus, GameAssembly";

    HpDrainStatus() : BaseStatus(Define::SkillStatusType::HpDrain) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Unlike DpsStatus, this class has no PerTime, SourceStat or TypeStat, so a document can set
    // the size of the drain but not its rhythm or another stat to measure it by.
    float PercentHp = 0;
};
BOOST_DESCRIBE_STRUCT(HpDrainStatus, (BaseStatus), (PercentHp))

// Target choices take the fighter last.
struct NonTargetableStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.NonTargetableStatus, GameAssembly";

    NonTargetableStatus() : BaseStatus(Define::SkillStatusType::NonTargetable) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(NonTargetableStatus, (BaseStatus), ())

// The fighter is transformed.
struct TranformStatus final : BaseStatus {
    // The tag uses the class's own spelling, while the kind set below is Transform. Changing the
    // text here would keep documents that use the present tag from matching this class.
    static constexpr std::string_view kType = "Brennic.Game.Model.TranformStatus, GameAssembly";

    TranformStatus() : BaseStatus(Define::SkillStatusType::Transform) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(TranformStatus, (BaseStatus), ())

// Raises attack by the fighter's hit points.
struct BuffAtkBaseHPStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.BuffAtkBaseHPStatus, GameAssembly";

    BuffAtkBaseHPStatus() : BaseStatus(Define::SkillStatusType::BuffAtkBasedHp) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Measured by hit points, unlike the field of the same name in BuffAttackStatus. The two
    // classes are unrelated types, so a visitor has to handle each in its own overload.
    float PercentIncrease = 0;
};
BOOST_DESCRIBE_STRUCT(BuffAtkBaseHPStatus, (BaseStatus), (PercentIncrease))

// A mark that fires a group once enough stacks are on.
struct MarkStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.MarkStatus, GameAssembly";

    MarkStatus() : BaseStatus(Define::SkillStatusType::Mark) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // The number of stacks needed. This is fixed data; the stacks collected so far are not stored
    // in the status and must be counted by the running battle.
    int TotalMark = 0;
    // Null when the document gives none.
    std::shared_ptr<GroupInstanceAction> GroupInstance;
};
BOOST_DESCRIBE_STRUCT(MarkStatus, (BaseStatus), (TotalMark, GroupInstance))

// Sends back part of the damage taken.
struct ReflectDamageStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.ReflectDamageStatus, GameAssembly";

    ReflectDamageStatus() : BaseStatus(Define::SkillStatusType::ReflectDamage) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentReflect = 0;
    // Off unless the document turns it on, so a reflect status that gives just PercentReflect
    // leaves the team option unset.
    bool IsReflectAllTeam = false;
};
BOOST_DESCRIBE_STRUCT(ReflectDamageStatus, (BaseStatus), (PercentReflect, IsReflectAllTeam))

// Absorbs damage up to a fraction of a fighter's stat.
struct ShieldStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.ShieldStatus, GameAssembly";

    ShieldStatus() : BaseStatus(Define::SkillStatusType::Shield) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // The size of the shield, measured by the stat that SourceStat and TypeStat select. Attack is
    // merely the default: with TypeStat set to another stat, this fraction applies to that stat in
    // spite of the name.
    float PercentAttack = 0;
    Define::SourceStatType SourceStat = Define::SourceStatType::Self;
    Define::StatType TypeStat = Define::StatType::Attack;
};
BOOST_DESCRIBE_STRUCT(ShieldStatus, (BaseStatus), (PercentAttack, SourceStat, TypeStat))

// A stun.
struct StunStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.StunStatus, GameAssembly";

    // Setting the kind does not make IsStatusCc() true. A stun whose component list is empty
    // answers false; it needs a CantMove, CantAttack or CantPlaySkill component to count as crowd
    // control.
    StunStatus() : BaseStatus(Define::SkillStatusType::Stun) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(StunStatus, (BaseStatus), ())

// A silence.
struct SilencedStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.SilencedStatus, GameAssembly";

    // No field records what the fighter may still do. As with the stun, restrictions that other
    // code can test come from the components, such as CantPlaySkill.
    SilencedStatus() : BaseStatus(Define::SkillStatusType::Silenced) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(SilencedStatus, (BaseStatus), ())

// Holds the fighter in place.
struct ImmobileStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.ImmobileStatus, GameAssembly";

    // Being held in place counts for IsStatusCc() through a component such as CantMove, not
    // through this kind.
    ImmobileStatus() : BaseStatus(Define::SkillStatusType::Immobile) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(ImmobileStatus, (BaseStatus), ())

// A disarm.
struct DisarmStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DisarmStatus, GameAssembly";

    DisarmStatus() : BaseStatus(Define::SkillStatusType::Disarm) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(DisarmStatus, (BaseStatus), ())

// Disables the fighter.
struct DisableStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DisableStatus, GameAssembly";

    // The enumerator is Disabled while the class and its tag say Disable, so neither name can be
    // derived from the other by cutting or adding "Status".
    DisableStatus() : BaseStatus(Define::SkillStatusType::Disabled) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(DisableStatus, (BaseStatus), ())

// A charm.
struct CharmedStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.CharmedStatus, GameAssembly";

    // Nothing here points to the fighter who cast the charm. A visitor that needs the caster has
    // to get it from its own context.
    CharmedStatus() : BaseStatus(Define::SkillStatusType::Charmed) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }
};
BOOST_DESCRIBE_STRUCT(CharmedStatus, (BaseStatus), ())

// Raises defence.
struct BuffDefenceStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.BuffDefenceStatus, GameAssembly";

    BuffDefenceStatus() : BaseStatus(Define::SkillStatusType::BuffDefence) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // The simple buffs each declare this field themselves and share no common buff base, so it
    // cannot be read through a BaseStatus reference. Code reaches it through Visit, one overload
    // for each class.
    float PercentIncrease = 0;
};
BOOST_DESCRIBE_STRUCT(BuffDefenceStatus, (BaseStatus), (PercentIncrease))

// Raises attack.
struct BuffAttackStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.BuffAttackStatus, GameAssembly";

    BuffAttackStatus() : BaseStatus(Define::SkillStatusType::BuffAttack) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentIncrease = 0;
};
BOOST_DESCRIBE_STRUCT(BuffAttackStatus, (BaseStatus), (PercentIncrease))

// Raises attack speed.
struct BuffSpeedAtkStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.BuffSpeedAtkStatus, GameAssembly";

    BuffSpeedAtkStatus() : BaseStatus(Define::SkillStatusType::BuffSpeedAtk) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Starts at 0, so a document that omits the amount creates a status that still exists and
    // lasts, but carries no increase.
    float PercentIncrease = 0;
};
BOOST_DESCRIBE_STRUCT(BuffSpeedAtkStatus, (BaseStatus), (PercentIncrease))

// Raises maximum hit points.
struct BuffMaxHpStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.BuffMaxHpStatus, GameAssembly";

    BuffMaxHpStatus() : BaseStatus(Define::SkillStatusType::BuffMaxHp) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Covers the maximum alone. Whether current hit points move with it, on start and on expiry,
    // is not recorded here and is up to the code that applies the status.
    float PercentIncrease = 0;
};
BOOST_DESCRIBE_STRUCT(BuffMaxHpStatus, (BaseStatus), (PercentIncrease))

// Raises critical chance.
struct BuffCriticalStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.BuffCriticalStatus, GameAssembly";

    BuffCriticalStatus() : BaseStatus(Define::SkillStatusType::BuffCritical) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Separate from BuffCriticalDamageStatus: this is about how often a hit is critical, the other
    // about how hard it lands, and a status can carry just one of them.
    float PercentIncrease = 0;
};
BOOST_DESCRIBE_STRUCT(BuffCriticalStatus, (BaseStatus), (PercentIncrease))

// Raises critical damage.
struct BuffCriticalDamageStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.BuffCriticalDamageStatus, GameAssembly";

    BuffCriticalDamageStatus() : BaseStatus(Define::SkillStatusType::BuffCriticalDamage) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentIncrease = 0;
};
BOOST_DESCRIBE_STRUCT(BuffCriticalDamageStatus, (BaseStatus), (PercentIncrease))

// Lowers defence.
struct DebuffDefenceStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DebuffDefenceStatus, GameAssembly";

    DebuffDefenceStatus() : BaseStatus(Define::SkillStatusType::DebuffDefence) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // The direction is given by the class, not by a flag. No range is enforced, so a value large
    // enough to take the stat below zero is stored as given.
    float PercentDecrease = 0;
};
BOOST_DESCRIBE_STRUCT(DebuffDefenceStatus, (BaseStatus), (PercentDecrease))

// Lowers attack.
struct DebuffAttackStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DebuffAttackStatus, GameAssembly";

    DebuffAttackStatus() : BaseStatus(Define::SkillStatusType::DebuffAttack) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentDecrease = 0;
};
BOOST_DESCRIBE_STRUCT(DebuffAttackStatus, (BaseStatus), (PercentDecrease))

// Lowers attack speed.
struct DebuffSpeedAtkStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DebuffSpeedAtkStatus, GameAssembly";

    // The enumerator spells out Attack, while the matching buff uses BuffSpeedAtk, so code that
    // pairs buffs with debuffs cannot rely on the names being alike.
    DebuffSpeedAtkStatus() : BaseStatus(Define::SkillStatusType::DebuffSpeedAttack) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentDecrease = 0;
};
BOOST_DESCRIBE_STRUCT(DebuffSpeedAtkStatus, (BaseStatus), (PercentDecrease))

// Lowers maximum hit points.
struct DebuffMaxHpStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DebuffMaxHpStatus, GameAssembly";

    DebuffMaxHpStatus() : BaseStatus(Define::SkillStatusType::DebuffMaxHp) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // As with the matching buff, the effect on current hit points is left open here; lowering the
    // maximum may leave the current value above it until the applying code acts.
    float PercentDecrease = 0;
};
BOOST_DESCRIBE_STRUCT(DebuffMaxHpStatus, (BaseStatus), (PercentDecrease))

// Lowers critical chance.
struct DebuffCriticalStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DebuffCriticalStatus, GameAssembly";

    DebuffCriticalStatus() : BaseStatus(Define::SkillStatusType::DebuffCritical) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentDecrease = 0;
};
BOOST_DESCRIBE_STRUCT(DebuffCriticalStatus, (BaseStatus), (PercentDecrease))

// Lowers critical damage.
struct DebuffCriticalDamageStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.DebuffCriticalDamageStatus, GameAssembly";

    DebuffCriticalDamageStatus() : BaseStatus(Define::SkillStatusType::DebuffCriticalDamage) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentDecrease = 0;
};
BOOST_DESCRIBE_STRUCT(DebuffCriticalDamageStatus, (BaseStatus), (PercentDecrease))

// Deals damage in ticks to the fighters of an area.
struct BuffDpsAoeStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.BuffDpsAoeStatus, GameAssembly";

    BuffDpsAoeStatus() : BaseStatus(Define::SkillStatusType::BuffDpsAoe) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float PercentDamage = 0;
    // Read in the same way as in DpsStatus. This class repeats those fields instead of deriving
    // from DpsStatus, so a change to Visit(const DpsStatus&) does not reach area damage.
    Define::SourceStatType SourceStat = Define::SourceStatType::Self;
    Define::StatType TypeStat = Define::StatType::Attack;
    float PerTime = 0;
    // Null when the document gives no area.
    std::shared_ptr<AOE> Aoe;
    // Null when the document gives none.
    std::shared_ptr<LifeStealInstance> LifeSteal;
};
// Aoe and LifeSteal can each be null independently of the other, so a visitor has to test both
// before use.
BOOST_DESCRIBE_STRUCT(BuffDpsAoeStatus, (BaseStatus),
                      (PercentDamage, SourceStat, TypeStat, PerTime, Aoe, LifeSteal))

// Heals the fighter by a fraction of its skill damage.
struct SpellLifeStealStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.SpellLifeStealStatus, GameAssembly";

    SpellLifeStealStatus() : BaseStatus(Define::SkillStatusType::SpellLifeSteal) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Belongs to the fighter's skill damage as a whole, whereas the LifeSteal object in DpsStatus
    // is tied to the damage of that one status.
    float PercentLifeSteal = 0;
};
BOOST_DESCRIBE_STRUCT(SpellLifeStealStatus, (BaseStatus), (PercentLifeSteal))

// Draws a side's attacks onto the fighter.
struct TauntStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.TauntStatus, GameAssembly";

    TauntStatus() : BaseStatus(Define::SkillStatusType::Taunt) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Says which side is drawn, not who draws it: the carrier of the status is the one attacked.
    // Left out, it means Enemies.
    Define::TargetType AttractTarget = Define::TargetType::Enemies;
};
BOOST_DESCRIBE_STRUCT(TauntStatus, (BaseStatus), (AttractTarget))

// Shares the damage taken with a linked team mate.
struct LinkShareDamageStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.LinkShareDamageStatus, GameAssembly";

    LinkShareDamageStatus() : BaseStatus(Define::SkillStatusType::LinkShareDamage) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Share of the damage the carrier still takes.
    float PercentDamageMain = 0;
    // Share passed to the linked fighter.
    float PercentDamageSup = 0;
    // Picks the linked fighter from the carrier's team; null when the document gives none.
    std::shared_ptr<TargetSkill> ConditionTarget;
};
// Nothing ties the two shares together: 0.7 and 0.3 are kept as given, and so are 0.7 and 0.7,
// which add up to more than the whole hit. Both start at 0, so a document has to give each of
// them.
BOOST_DESCRIBE_STRUCT(LinkShareDamageStatus, (BaseStatus),
                      (PercentDamageMain, PercentDamageSup, ConditionTarget))

// A protector takes over part of the damage.
struct ProtectionStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.ProtectionStatus, GameAssembly";

    ProtectionStatus() : BaseStatus(Define::SkillStatusType::Protection) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Share of the damage taken over by the protector.
    float PercentDamageShare = 0;
};
// There is no field for the protector, unlike ConditionTarget in LinkShareDamageStatus, so the
// battle has to know that fighter by other means.
BOOST_DESCRIBE_STRUCT(ProtectionStatus, (BaseStatus), (PercentDamageShare))

// Keeps the fighter from dying and fires a group.
struct UnDeadStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.UnDeadStatus, GameAssembly";

    UnDeadStatus() : BaseStatus(Define::SkillStatusType::UnDead) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Null when the document gives none.
    std::shared_ptr<GroupInstanceAction> GroupInstance;
};
// The group is optional even though firing it is part of this effect, so a visitor must test
// GroupInstance before it uses it.
BOOST_DESCRIBE_STRUCT(UnDeadStatus, (BaseStatus), (GroupInstance))

// Changes the damage taken from one race.
struct ReceiveDamageByRaceStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.ReceiveDamageByRaceStatus, GameAssembly";

    ReceiveDamageByRaceStatus() : BaseStatus(Define::SkillStatusType::ReceiveDamageByRace) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float Percent = 0;
    // The race enumeration the configuration's hero rows use.
    Server::Enum::RaceCharacterType RaceCharacter = Server::Enum::RaceCharacterType::Human;
};
// RaceCharacter starts as Human. A document that gives only Percent therefore limits the change to
// damage from humans; it does not mean every race.
BOOST_DESCRIBE_STRUCT(ReceiveDamageByRaceStatus, (BaseStatus), (Percent, RaceCharacter))

// Fires groups by chance.
struct PROCChangeStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.PROCChangeStatus, GameAssembly";

    PROCChangeStatus() : BaseStatus(Define::SkillStatusType::PROCChange) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Chance of firing.
    float PercentRandom = 0;
    // Groups are held by value, not by pointer as in MarkStatus. No entry can be null, and copying
    // the status copies each group object. It also needs the complete GroupInstanceAction type
    // here, so a forward declaration would not do. An empty list leaves nothing to fire.
    std::vector<GroupInstanceAction> ListGroupInstance;
};
BOOST_DESCRIBE_STRUCT(PROCChangeStatus, (BaseStatus), (PercentRandom, ListGroupInstance))

// Cancels part of the healing received.
struct NullifyHealStatus final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.NullifyHealStatus, GameAssembly";

    NullifyHealStatus() : BaseStatus(Define::SkillStatusType::NullifyHeal) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    // Starts at 0, which cancels none of the healing. The value is not clamped here, so the code
    // that applies it has to cope with one beyond the whole heal.
    float PercentNullify = 0;
};
BOOST_DESCRIBE_STRUCT(NullifyHealStatus, (BaseStatus), (PercentNullify))

// Changes the damage taken from one kind of skill.
struct ReceiveDamageBySkillType final : BaseStatus {
    static constexpr std::string_view kType = "Brennic.Game.Model.ReceiveDamageBySkillType, GameAssembly";

    ReceiveDamageBySkillType() : BaseStatus(Define::SkillStatusType::ReceiveDamageBySkillType) {}
    void Accept(StatusVisitor& visitor) const override { visitor.Visit(*this); }

    float BonusPercent = 0;
    // The field has the same name as its type, so the type has to be written with Define:: in
    // front; inside the struct the plain name means the field. The default limits the bonus to
    // SingleTarget skills when the document names no kind.
    Define::BehaviorSkillType BehaviorSkillType = Define::BehaviorSkillType::SingleTarget;
};
BOOST_DESCRIBE_STRUCT(ReceiveDamageBySkillType, (BaseStatus), (BonusPercent, BehaviorSkillType))

}  // namespace Brennic::Game::Model
