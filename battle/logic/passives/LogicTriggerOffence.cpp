/*
 * Decides whether a reported blow, kill or skill use makes the owner's passive play. A check first
 * settles whose deed the event reports, then counts it towards a threshold, looks at what the blow
 * found, or accepts it as it is. The two triggers that stay in force also call
 * DeActivePassiveSkill from inside the check, when a later blow of the owner no longer meets the
 * condition. Blows and kills by other fighters leave before any counter or flag changes.
 */
#include "battle/logic/passives/LogicTriggerOffence.h"

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"

namespace Brennic::Game::Model {

using Define::PassiveSkillType;

// Binding to the base's stored definition, not to the moved-from parameter, keeps the reference
// valid for the trigger's life and rejects a definition of the wrong class with std::bad_cast.
LogicTriggerAttack::LogicTriggerAttack(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                       Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerAttack&>(*baseTriggerPassive)) {}

bool LogicTriggerAttack::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& attack = dynamic_cast<const EventAttack&>(eventTriggerPassive);
    if (attack.IdCharacterAttack != OwnId())
        return false;
    // The increment comes before the comparison, so the current attack counts: with EachAttack 3
    // the owner's attacks give false, false, true. A value of 1 or less fires on each of them.
    if (++countAttack < trigger.EachAttack)
        return false;
    // Starts the next round even if MaxStack then refuses the play.
    countAttack = 0;
    return true;
}

std::span<const PassiveSkillType> LogicTriggerAttack::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::Attack};
    return kKinds;
}

// Needs no definition fields of its own and keeps no count, so the inherited constructor is
// enough.
bool LogicTriggerAttackCritical::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& attack = dynamic_cast<const EventAttack&>(eventTriggerPassive);
    return attack.IdCharacterAttack == OwnId() && attack.IsCritical;
}

std::span<const PassiveSkillType> LogicTriggerAttackCritical::ListEventPassiveSkillTypes() {
    // A critical blow arrives as an ordinary Attack event with IsCritical set, so this trigger
    // shares its kind of event with LogicTriggerAttack.
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::Attack};
    return kKinds;
}

LogicTriggerKillEnemy::LogicTriggerKillEnemy(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                             Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerKillEnemy&>(*baseTriggerPassive)) {}

bool LogicTriggerKillEnemy::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& kill = dynamic_cast<const EventKillEnemy&>(eventTriggerPassive);
    // A victim from the owner's own team never counts, even when the owner is the killer.
    if (kill.idTeamKilled == OwnTeam() || kill.idKiller != OwnId())
        return false;
    // With EachKill 2, the first kill gives false and the second gives true and clears the count.
    if (++totalKill < trigger.EachKill)
        return false;
    totalKill = 0;
    return true;
}

std::span<const PassiveSkillType> LogicTriggerKillEnemy::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::KillEnemy};
    return kKinds;
}

LogicTriggerActiveSkill::LogicTriggerActiveSkill(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                                 Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerActiveSkill&>(*baseTriggerPassive)) {}

bool LogicTriggerActiveSkill::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& skill = dynamic_cast<const EventActiveSkill&>(eventTriggerPassive);
    // Concerns compares the id for Self and the team for Enemies and Alliance, so Alliance
    // includes the owner's own skills.
    return Concerns(trigger.TargetType, skill.IdCharacter, skill.IdTeam);
}

std::span<const PassiveSkillType> LogicTriggerActiveSkill::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::ActiveSkill};
    return kKinds;
}

// Whether the target survived is not tested here; the kind of event stands for that, and just the
// acting fighter is compared.
bool LogicTriggerActiveSkillWithoutKill::CheckActivePassive(
    const EventTriggerPassiveSkill& eventTriggerPassive) {
    return dynamic_cast<const EventActiveSkillWithoutKill&>(eventTriggerPassive).IdCharacterActiveSkill ==
           OwnId();
}

std::span<const PassiveSkillType> LogicTriggerActiveSkillWithoutKill::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::ActiveSkillWithoutKill};
    return kKinds;
}

LogicTriggerAttackEnemyBelowHp::LogicTriggerAttackEnemyBelowHp(
    std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
    std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerAttackEnemyBelowHp&>(*baseTriggerPassive)) {}

bool LogicTriggerAttackEnemyBelowHp::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& blow = dynamic_cast<const EventAttackEnemyBelowHp&>(eventTriggerPassive);
    if (blow.IdCharacterAttack != OwnId())
        return false;
    // The limit itself counts as below: with BelowHp 30, a remainder of 30 fires and 31 does not.
    // The flag is set before OnCheckPassive applies MaxStack.
    if (blow.PercentHpEnemyRemain <= trigger.BelowHp) {
        isActivePassive = true;
        return true;
    }
    // With MaxStack 1, a blow under the limit takes the one stack and plays; the next blow above
    // it frees the stack and undoes the play, so a later low blow can play again. The stack has to
    // be lowered here because DeActivePassiveSkill changes playsInForce alone.
    if (isActivePassive) {
        --countStack;
        DeActivePassiveSkill();
    }
    // Further blows above the limit find the flag down and undo nothing more.
    isActivePassive = false;
    return false;
}

std::span<const PassiveSkillType> LogicTriggerAttackEnemyBelowHp::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::AttackEnemyBelowHp};
    return kKinds;
}

// The cast result is dropped because no field of the definition is read; it remains as a check
// that throws std::bad_cast for a definition of another class.
LogicTriggerAttackEnemyNegativeStatus::LogicTriggerAttackEnemyNegativeStatus(
    std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
    std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)) {
    (void)dynamic_cast<const TriggerAttackEnemyNegativeStatus&>(*baseTriggerPassive);
}

bool LogicTriggerAttackEnemyNegativeStatus::CheckActivePassive(
    const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& blow = dynamic_cast<const EventAttackEnemyNegativeStatus&>(eventTriggerPassive);
    if (blow.IdCharacterAttack != OwnId())
        return false;
    // Each blow on an afflicted enemy returns true, so repeated ones ask for further plays, up to
    // MaxStack if that is above 0.
    if (blow.EnemyHaveNegativeStatus) {
        isActivePassive = true;
        return true;
    }
    // Only the first blow on an unafflicted enemy after an afflicted one undoes a play; clearing
    // the flag keeps the following ones from doing so.
    if (isActivePassive) {
        DeActivePassiveSkill();
        isActivePassive = false;
    }
    return false;
}

std::span<const PassiveSkillType> LogicTriggerAttackEnemyNegativeStatus::ListEventPassiveSkillTypes() {
    static constexpr PassiveSkillType kKinds[] = {PassiveSkillType::AttackEnemyNegativeStatus};
    return kKinds;
}

}  // namespace Brennic::Game::Model
