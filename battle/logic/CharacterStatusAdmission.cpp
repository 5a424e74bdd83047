// Statuses coming onto a fighter: a definition of the skill document made into the run-time status of
// its type, the admission rules, the store, the events and the command that announce it.
#include <boost/describe/enum_to_string.hpp>

#include "battle/logic/Character.h"
#include "battle/logic/EventTriggerPassiveSkill.h"
#include "battle/logic/ICoreManager.h"
#include "battle/logic/LogicCharmedStatus.h"
#include "battle/logic/LogicDpsAoeStatus.h"
#include "battle/logic/LogicDpsStatus.h"
#include "battle/logic/LogicHpRecoveryStatus.h"
#include "battle/logic/LogicLinkShareDamageStatus.h"
#include "battle/logic/LogicMarkStatus.h"
#include "battle/logic/LogicProtectionStatus.h"
#include "battle/logic/LogicShieldStatus.h"
#include "battle/logic/LogicTauntStatus.h"
#include "battle/logic/LogicUnDeadStatus.h"
#include "battle/logic/TargetCondition.h"
#include "platform/core/Log.h"

namespace Brennic::Game::Logic {

namespace {

using Define::SkillStatusType;
namespace M = Game::Model;

// The kind each status class stands for; a definition whose StatusType names another kind is a
// document fault, since the run-time logic of a kind reads the fields of its own class.
class KindOfClass final : public M::StatusVisitor {
public:
    // Starts as the enumerator of value zero and is overwritten by the Visit overload that the
    // definition's own class selects.
    SkillStatusType kind{};

    // The overload depends on the class of the object, never on its StatusType field, which is
    // what lets InitLogicBaseStatus compare the two. A wrong pair in this table would get
    // definitions of that class refused.
    void Visit(const M::HpRecoveryStatus&) override { kind = SkillStatusType::HpRecovery; }
    void Visit(const M::InvincibleStatus&) override { kind = SkillStatusType::Invincible; }
    void Visit(const M::DpsStatus&) override { kind = SkillStatusType::Dps; }
    void Visit(const M::ImmuneCcStatus&) override { kind = SkillStatusType::ImmuneCc; }
    void Visit(const M::HpDrainStatus&) override { kind = SkillStatusType::HpDrain; }
    void Visit(const M::NonTargetableStatus&) override { kind = SkillStatusType::NonTargetable; }
    void Visit(const M::TranformStatus&) override { kind = SkillStatusType::Transform; }
    void Visit(const M::BuffAtkBaseHPStatus&) override { kind = SkillStatusType::BuffAtkBasedHp; }
    void Visit(const M::MarkStatus&) override { kind = SkillStatusType::Mark; }
    void Visit(const M::ReflectDamageStatus&) override { kind = SkillStatusType::ReflectDamage; }
    void Visit(const M::ShieldStatus&) override { kind = SkillStatusType::Shield; }
    void Visit(const M::StunStatus&) override { kind = SkillStatusType::Stun; }
    void Visit(const M::SilencedStatus&) override { kind = SkillStatusType::Silenced; }
    void Visit(const M::ImmobileStatus&) override { kind = SkillStatusType::Immobile; }
    void Visit(const M::DisarmStatus&) override { kind = SkillStatusType::Disarm; }
    // Class and enumerator are not always spelled alike (Disabled here, DebuffSpeedAttack for
    // DebuffSpeedAtkStatus), so a pair cannot be derived from the class name.
    void Visit(const M::DisableStatus&) override { kind = SkillStatusType::Disabled; }
    void Visit(const M::CharmedStatus&) override { kind = SkillStatusType::Charmed; }
    void Visit(const M::BuffDefenceStatus&) override { kind = SkillStatusType::BuffDefence; }
    void Visit(const M::BuffAttackStatus&) override { kind = SkillStatusType::BuffAttack; }
    void Visit(const M::BuffSpeedAtkStatus&) override { kind = SkillStatusType::BuffSpeedAtk; }
    void Visit(const M::BuffMaxHpStatus&) override { kind = SkillStatusType::BuffMaxHp; }
    void Visit(const M::BuffCriticalStatus&) override { kind = SkillStatusType::BuffCritical; }
    void Visit(const M::BuffCriticalDamageStatus&) override { kind = SkillStatusType::BuffCriticalDamage; }
    void Visit(const M::DebuffDefenceStatus&) override { kind = SkillStatusType::DebuffDefence; }
    void Visit(const M::DebuffAttackStatus&) override { kind = SkillStatusType::DebuffAttack; }
    void Visit(const M::DebuffSpeedAtkStatus&) override { kind = SkillStatusType::DebuffSpeedAttack; }
    void Visit(const M::DebuffMaxHpStatus&) override { kind = SkillStatusType::DebuffMaxHp; }
    void Visit(const M::DebuffCriticalStatus&) override { kind = SkillStatusType::DebuffCritical; }
    void Visit(const M::DebuffCriticalDamageStatus&) override {
        kind = SkillStatusType::DebuffCriticalDamage;
    }
    void Visit(const M::BuffDpsAoeStatus&) override { kind = SkillStatusType::BuffDpsAoe; }
    void Visit(const M::SpellLifeStealStatus&) override { kind = SkillStatusType::SpellLifeSteal; }
    void Visit(const M::TauntStatus&) override { kind = SkillStatusType::Taunt; }
    void Visit(const M::LinkShareDamageStatus&) override { kind = SkillStatusType::LinkShareDamage; }
    void Visit(const M::ProtectionStatus&) override { kind = SkillStatusType::Protection; }
    void Visit(const M::UnDeadStatus&) override { kind = SkillStatusType::UnDead; }
    void Visit(const M::ReceiveDamageByRaceStatus&) override { kind = SkillStatusType::ReceiveDamageByRace; }
    void Visit(const M::PROCChangeStatus&) override { kind = SkillStatusType::PROCChange; }
    void Visit(const M::NullifyHealStatus&) override { kind = SkillStatusType::NullifyHeal; }
    void Visit(const M::ReceiveDamageBySkillType&) override {
        kind = SkillStatusType::ReceiveDamageBySkillType;
    }
};

// Every source other than Target reads the caster. With a stat of 200 on the caster and 120 on the
// taker, Target leads to 120 and any other value to 200. The result refers to the fighter's live
// stats, not to a copy.
const Logic::CharacterStat& StatsOfSource(Define::SourceStatType source, const Character& caster,
                                          const Character& taker) {
    return source == Define::SourceStatType::Target ? taker.CharacterStat() : caster.CharacterStat();
}

}  // namespace

// Called on the caster, with the receiving fighter as `characterTake`. It only builds the run-time
// status and stores nothing; a null result means there is nothing to put on, and OnAddStatus
// accepts that null.
std::shared_ptr<M::LogicBaseStatus> Character::InitLogicBaseStatus(
    const std::shared_ptr<const M::BaseStatus>& status, Character& characterTake) {
    if (!status)
        return nullptr;
    KindOfClass ofClass;
    status->Accept(ofClass);
    // This check has to come before the switch: the cases below downcast with static_cast, which
    // verifies nothing, so a Dps kind on a definition of another class would read fields that do
    // not exist.
    if (ofClass.kind != status->StatusType) {
        Engine::Log::Error("Status \"" + status->IdStatus + "\" of kind " +
                           std::string(boost::describe::enum_to_string(status->StatusType, "?")) +
                           " is a definition of kind " +
                           std::string(boost::describe::enum_to_string(ofClass.kind, "?")) +
                           "; it is not put on");
        return nullptr;
    }
    switch (status->StatusType) {
        case SkillStatusType::HpRecovery:
            return std::make_shared<M::LogicHpRecoveryStatus>(status, &characterTake);
        case SkillStatusType::Dps: {
            const auto& dps = static_cast<const M::DpsStatus&>(*status);
            // The caster is handed over along with the taker, and the stat that DamageChar
            // receives is read at creation from whichever of the two SourceStat names.
            auto logic = std::make_shared<M::LogicDpsStatus>(status, &characterTake, this);
            logic->DamageChar(
                StatsOfSource(dps.SourceStat, *this, characterTake).GetStatByTypeStat(dps.TypeStat));
            return logic;
        }
        case SkillStatusType::Mark:
            return std::make_shared<M::LogicMarkStatus>(status, &characterTake);
        case SkillStatusType::Shield: {
            const auto& shield = static_cast<const M::ShieldStatus&>(*status);
            auto logic = std::make_shared<M::LogicShieldStatus>(status, &characterTake);
            // Unlike the damage kinds, the shield is given the whole stat set of the chosen
            // fighter rather than one stat picked here.
            logic->SetShieldValue(StatsOfSource(shield.SourceStat, *this, characterTake));
            return logic;
        }
        case SkillStatusType::Charmed:
            return std::make_shared<M::LogicCharmedStatus>(status, &characterTake);
        case SkillStatusType::BuffDpsAoe: {
            // Takes the same steps as Dps, but SourceStat and TypeStat come from a different
            // class, so the two cases cannot share one cast.
            const auto& aura = static_cast<const M::BuffDpsAoeStatus&>(*status);
            auto logic = std::make_shared<M::LogicDpsAoeStatus>(status, &characterTake, this);
            logic->DamageChar(
                StatsOfSource(aura.SourceStat, *this, characterTake).GetStatByTypeStat(aura.TypeStat));
            return logic;
        }
        case SkillStatusType::Taunt:
            return std::make_shared<M::LogicTauntStatus>(status, &characterTake);
        case SkillStatusType::LinkShareDamage: {
            const auto& link = static_cast<const M::LinkShareDamageStatus&>(*status);
            // A link without a condition has no way to choose a partner, so it is dropped without
            // a log entry.
            if (!link.ConditionTarget)
                return nullptr;
            Character* partner = nullptr;
            // Candidates come from the taker's team, filtered by the condition, and the first
            // whose IdInConfig differs from the caster's wins. With a caster "a" and candidates
            // "a", "b", "c", the partner is "b" and "c" is not looked at. The order of the
            // returned list therefore decides the choice.
            for (Character* candidate : TargetCondition::GetListCharacterByCondition(
                     *link.ConditionTarget,
                     coreManager.GetListCharacterByTeamId(characterTake.MyTeam.TeamId))) {
                if (candidate->Model.IdInConfig != Model.IdInConfig) {
                    partner = candidate;
                    break;
                }
            }
            // Reached when the condition matches nobody, or only fighters sharing the caster's
            // IdInConfig; the link is then not created.
            if (!partner)
                return nullptr;
            return std::make_shared<M::LogicLinkShareDamageStatus>(status, &characterTake, partner);
        }
        case SkillStatusType::Protection:
            return std::make_shared<M::LogicProtectionStatus>(status, &characterTake, this);
        case SkillStatusType::UnDead:
            return std::make_shared<M::LogicUnDeadStatus>(status, &characterTake);
        // Kinds without a case of their own, such as Stun or BuffAttack, run on the base class. A
        // new kind with its own run-time class needs a case here, or it silently gets the base
        // behaviour.
        default:
            return std::make_shared<M::LogicBaseStatus>(status, &characterTake);
    }
}

// Runs on the receiving fighter: refusals first, then the store, then the events, and last the
// command. A null, dead or dying case ends here without any event or command.
void Character::OnAddStatus(std::shared_ptr<M::LogicBaseStatus> logicBaseStatus) {
    if (!logicBaseStatus || IsDied() || isDying)
        return;
    const M::BaseStatus& definition = *logicBaseStatus->BaseStatus;
    const bool negative = definition.StatusBehavior == Define::StatusBehaviorType::Negative;
    const bool crowdControl = definition.IsStatusCc();
    // The two refusals are independent, so a negative crowd-control status is stopped by either
    // one. Both are counters: an immuneCc of 2 that drops to 1 still refuses.
    if ((negative && componentStatus_.noTakeNegativeStatus >= 1) ||
        (crowdControl && componentStatus_.immuneCc >= 1))
        return;
    // Kept for the whole admission: the store may let it go again (a detonated mark, a death).
    const auto keep = logicBaseStatus;
    // Copied because the id is needed again after the store has run, for the lookup and for the
    // command.
    const std::string id = definition.IdStatus;
    // The purge comes before the new status is stored; the other way round, a Disabled status that
    // is itself negative would be caught in its own purge. It also comes after the refusals, so a
    // refused one removes nothing.
    if (definition.StatusType == SkillStatusType::Disabled)
        characterStatus_.RemoveAllStatusByBehavior(Define::StatusBehaviorType::Negative);
    characterStatus_.AddStatusForCharacter(logicBaseStatus, *this);

    // Raised for every admitted status, not just helpful ones; subscribers tell them apart by
    // TypeStatusBehavior. A crowd-control status raises this event first and EventBeCc second.
    EventReceiveBuff received;
    received.TeamId = MyTeam.TeamId;
    received.IdCharacterReceive = Model.IdInGame;
    received.TypeStatusBehavior = definition.StatusBehavior;
    RaiseEvent(received);
    if (crowdControl) {
        EventBeCc event;
        event.IdTeam = MyTeam.TeamId;
        event.IdCharacter = Model.IdInGame;
        RaiseEvent(event);
    }
    CheckUnderNegativeStatus(true, *logicBaseStatus);
    SendAction<M::ActionAddStatus>([&](auto& action) {
        action.StatusId = id;
        if (definition.StatusType == SkillStatusType::Mark) {
            // The stack is read from the status now held under the id, which need not be the
            // object passed in. If none is held, or it is not a mark, the cast gives null and the
            // stack is sent as 0.
            const auto* mark =
                dynamic_cast<const M::LogicMarkStatus*>(characterStatus_.GetLogicBaseStatusByIdLogic(id));
            action.Stack = mark ? mark->CountMark() : 0;
        }
    });
}

// Only announces the activation by id; no status or counter is changed here.
void Character::OnActiveStatus(const std::string& idStatus) {
    SendAction<M::ActionActiveStatus>([&](auto& action) { action.StatusId = idStatus; });
}

}  // namespace Brennic::Game::Logic
