#include "battle/logic/passives/LogicTriggerOffence.h"

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"

namespace Brennic::Game::Model {

using Define::PassiveSkillType;

LogicTriggerAttack::LogicTriggerAttack(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                       Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerAttack&>(*baseTriggerPassive)) {}

bool LogicTriggerAttack::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& attack = dynamic_cast<const EventAttack&>(eventTriggerPassive);
    if (attack.IdCharacterAttack != OwnId())
        return false;
    if (++countAttack < trigger.EachAttack)
        return false;
    countAttack = 0;
    return true;
}

std::vector<PassiveSkillType> LogicTriggerAttack::ListEventPassiveSkillTypes() {
    return {PassiveSkillType::Attack};
}

bool LogicTriggerAttackCritical::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& attack = dynamic_cast<const EventAttack&>(eventTriggerPassive);
    return attack.IdCharacterAttack == OwnId() && attack.IsCritical;
}

std::vector<PassiveSkillType> LogicTriggerAttackCritical::ListEventPassiveSkillTypes() {
    return {PassiveSkillType::Attack};
}

LogicTriggerKillEnemy::LogicTriggerKillEnemy(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                             Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerKillEnemy&>(*baseTriggerPassive)) {}

bool LogicTriggerKillEnemy::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& kill = dynamic_cast<const EventKillEnemy&>(eventTriggerPassive);
    if (kill.idTeamKilled == OwnTeam() || kill.idKiller != OwnId())
        return false;
    if (++totalKill < trigger.EachKill)
        return false;
    totalKill = 0;
    return true;
}

std::vector<PassiveSkillType> LogicTriggerKillEnemy::ListEventPassiveSkillTypes() {
    return {PassiveSkillType::KillEnemy};
}

LogicTriggerActiveSkill::LogicTriggerActiveSkill(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                                 Logic::Character& character, std::string idPassive)
    : LogicTriggerPassiveSkill(std::move(baseTrigger), character, std::move(idPassive)),
      trigger(dynamic_cast<const TriggerActiveSkill&>(*baseTriggerPassive)) {}

bool LogicTriggerActiveSkill::CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) {
    const auto& skill = dynamic_cast<const EventActiveSkill&>(eventTriggerPassive);
    return Concerns(trigger.TargetType, skill.IdCharacter, skill.IdTeam);
}

std::vector<PassiveSkillType> LogicTriggerActiveSkill::ListEventPassiveSkillTypes() {
    return {PassiveSkillType::ActiveSkill};
}

bool LogicTriggerActiveSkillWithoutKill::CheckActivePassive(
    const EventTriggerPassiveSkill& eventTriggerPassive) {
    return dynamic_cast<const EventActiveSkillWithoutKill&>(eventTriggerPassive).IdCharacterActiveSkill ==
           OwnId();
}

std::vector<PassiveSkillType> LogicTriggerActiveSkillWithoutKill::ListEventPassiveSkillTypes() {
    return {PassiveSkillType::ActiveSkillWithoutKill};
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
    if (blow.PercentHpEnemyRemain <= trigger.BelowHp) {
        isActivePassive = true;
        return true;
    }
    if (isActivePassive) {
        --countStack;
        DeActivePassiveSkill();
    }
    isActivePassive = false;
    return false;
}

std::vector<PassiveSkillType> LogicTriggerAttackEnemyBelowHp::ListEventPassiveSkillTypes() {
    return {PassiveSkillType::AttackEnemyBelowHp};
}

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
    if (blow.EnemyHaveNegativeStatus) {
        isActivePassive = true;
        return true;
    }
    if (isActivePassive) {
        DeActivePassiveSkill();
        isActivePassive = false;
    }
    return false;
}

std::vector<PassiveSkillType> LogicTriggerAttackEnemyNegativeStatus::ListEventPassiveSkillTypes() {
    return {PassiveSkillType::AttackEnemyNegativeStatus};
}

}  // namespace Brennic::Game::Model
