// Statuses coming onto a fighter: a definition of the skill document checked and made (by the director)
// into the run-time status of its type, the admission rules, the store, the events and the command that
// announce it.
#include <boost/describe/enum_to_string.hpp>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/ICoreManager.h"
#include "platform/core/Log.h"

namespace Brennic::Game::Logic {

namespace {

using Define::SkillStatusType;
namespace M = Game::Model;

// The kind each status class stands for; a definition whose StatusType names another kind is a
// document fault, since the run-time logic of a kind reads the fields of its own class.
class KindOfClass final : public M::StatusVisitor {
public:
    // Filled in by the Visit that Accept calls. A new status class needs its own Visit here,
    // naming the kind its definitions carry.
    SkillStatusType kind{};

    // Accept picks the overload by the object's real class, so the result does not depend on the
    // StatusType written in the definition, which is what makes the two comparable.
    void Visit(const M::HpRecoveryStatus&) override { kind = SkillStatusType::HpRecovery; }
    void Visit(const M::InvincibleStatus&) override { kind = SkillStatusType::Invincible; }
    void Visit(const M::DpsStatus&) override { kind = SkillStatusType::Dps; }
    void Visit(const M::ImmuneCcStatus&) override { kind = SkillStatusType::ImmuneCc; }
    void Visit(const M::HpDrainStatus&) override { kind = SkillStatusType::HpDrain; }
    void Visit(const M::NonTargetableStatus&) override { kind = SkillStatusType::NonTargetable; }
    // The pairs are set by hand because class and kind names do not always match:
    // BuffAtkBaseHPStatus goes with BuffAtkBasedHp and DisableStatus with Disabled.
    void Visit(const M::TranformStatus&) override { kind = SkillStatusType::Transform; }
    void Visit(const M::BuffAtkBaseHPStatus&) override { kind = SkillStatusType::BuffAtkBasedHp; }
    void Visit(const M::MarkStatus&) override { kind = SkillStatusType::Mark; }
    void Visit(const M::ReflectDamageStatus&) override { kind = SkillStatusType::ReflectDamage; }
    void Visit(const M::ShieldStatus&) override { kind = SkillStatusType::Shield; }
    void Visit(const M::StunStatus&) override { kind = SkillStatusType::Stun; }
    void Visit(const M::SilencedStatus&) override { kind = SkillStatusType::Silenced; }
    void Visit(const M::ImmobileStatus&) override { kind = SkillStatusType::Immobile; }
    void Visit(const M::DisarmStatus&) override { kind = SkillStatusType::Disarm; }
    void Visit(const M::DisableStatus&) override { kind = SkillStatusType::Disabled; }
    void Visit(const M::CharmedStatus&) override { kind = SkillStatusType::Charmed; }
    // The twelve kinds from here to DebuffCriticalDamage are those CharacterStat::ChangeByStatus
    // casts by StatusType. The pairs must agree with its casts, or a definition accepted here
    // would throw std::bad_cast when its stat change is applied.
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
    // Despite its name this kind has no case in ChangeByStatus, so holding it changes no modifier;
    // the same goes for BuffAtkBasedHp above.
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

}  // namespace

// Gives null for a missing definition or a wrong kind. OnAddStatus ignores null, so the result can
// be handed to it without a check.
std::shared_ptr<M::LogicBaseStatus> Character::InitLogicBaseStatus(
    const std::shared_ptr<const M::BaseStatus>& status, Character& characterTake) {
    if (!status)
        return nullptr;
    KindOfClass ofClass;
    status->Accept(ofClass);
    // A StunStatus object whose StatusType says Dps gives Stun against Dps and is refused, before
    // any run-time status is made from it.
    if (ofClass.kind != status->StatusType) {
        // The "?" is what enum_to_string returns for a value with no named enumerator, so an
        // unknown StatusType is still logged.
        Engine::Log::Error("Status \"" + status->IdStatus + "\" of kind " +
                           std::string(boost::describe::enum_to_string(status->StatusType, "?")) +
                           " is a definition of kind " +
                           std::string(boost::describe::enum_to_string(ofClass.kind, "?")) +
                           "; it is not put on");
        return nullptr;
    }
    return coreManager.CreateLogicStatus(status, *this, characterTake);
}

void Character::OnAddStatus(std::shared_ptr<M::LogicBaseStatus> logicBaseStatus) {
    // A dead or dying fighter takes nothing: no status stored, no event raised, no command sent.
    if (!logicBaseStatus || IsDied() || isDying)
        return;
    const M::BaseStatus& definition = *logicBaseStatus->BaseStatus;
    const bool negative = definition.StatusBehavior == Define::StatusBehaviorType::Negative;
    const bool crowdControl = definition.IsStatusCc();
    // These are counters, not flags, because several sources can overlap: with two ImmuneCc
    // statuses held, the end of one leaves 1 and crowd control is still refused. Crowd control is
    // tested apart from the behaviour, so it is refused under immunity even when it is not
    // Negative.
    if ((negative && componentStatus_.noTakeNegativeStatus >= 1) ||
        (crowdControl && componentStatus_.immuneCc >= 1))
        return;
    // Kept for the whole admission: the store may let it go again (a detonated mark, a death).
    const auto keep = logicBaseStatus;
    const std::string id = definition.IdStatus;
    // Runs before the store takes the new status, so that one is not swept away even if it is
    // Negative itself. It also follows the refusals above, so a refused Disabled status ends
    // nothing.
    if (definition.StatusType == SkillStatusType::Disabled)
        characterStatus_.RemoveAllStatusByBehavior(Define::StatusBehaviorType::Negative);
    // The store may add the status, put it in place of a held one or stack it on a held mark. It
    // reports none of this back, so the events and the command below go out in each case.
    characterStatus_.AddStatusForCharacter(logicBaseStatus, *this);

    // Raised for negative statuses as well, despite its name; listeners tell them apart by
    // TypeStatusBehavior.
    EventReceiveBuff received;
    received.TeamId = MyTeam.TeamId;
    received.IdCharacterReceive = Model.IdInGame;
    received.TypeStatusBehavior = definition.StatusBehavior;
    RaiseEvent(received);
    // Crowd control raises this second event on top of the first, so a listener to both hears of
    // one status twice.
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
            // Looked up in the store instead of read from the argument: when a mark stacks, the
            // held object carries the count and the new one is dropped. A mark that is no longer
            // held, for instance after detonating, is announced with a stack of 0.
            const M::LogicBaseStatus* mark = characterStatus_.GetLogicBaseStatusByIdLogic(id);
            action.Stack = mark ? mark->CountMark() : 0;
        }
    });
}

// Only announces the status by its id; unlike OnAddStatus it touches neither the store nor the
// stats.
void Character::OnActiveStatus(const std::string& idStatus) {
    SendAction<M::ActionActiveStatus>([&](auto& action) { action.StatusId = idStatus; });
}

}  // namespace Brennic::Game::Logic
