#pragma once

#include "battle/logic/passives/LogicTriggerPassiveSkill.h"

// The triggers of the course of a fight: its start, its time, the deaths and the sizes of the teams.
namespace Brennic::Game::Model {

// Fires at the start of every fight but the idle one.
class LogicTriggerStartBattle final : public LogicTriggerPassiveSkill {
public:
    using LogicTriggerPassiveSkill::LogicTriggerPassiveSkill;
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;
};

// Fires each time the fight time passes another whole multiple of AfterTime seconds; never for an
// AfterTime of 0 or less.
class LogicTriggerCombatTime final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerCombatTime(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                           Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerCombatTime& trigger;
    int countTime = 0;
};

// Every Each-th death of the watched side (Enemies, Alliance), or the owner's own death (Self).
class LogicTriggerCharacterDie final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerCharacterDie(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                             Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerCharacterDie& trigger;
    int countDead = 0;
};

// The owner's own death, once per trigger.
class LogicTriggerFirstDeath final : public LogicTriggerPassiveSkill {
public:
    using LogicTriggerPassiveSkill::LogicTriggerPassiveSkill;
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    bool isFirstDeath = false;
};

// In force while the named side (Alliance: the owner's, Enemies: the other) has more living
// fighters, at the start and at each death; taken off when that no longer holds.
class LogicTriggerCompareTotalMember final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerCompareTotalMember(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                   Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerCompareTotalMember& trigger;
};

// Fires when, at the start or at a death, the other team counts exactly TotalEnemy living fighters.
class LogicTriggerTotalEnemyRemain final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerTotalEnemyRemain(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                 Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerTotalEnemyRemain& trigger;
};

}  // namespace Brennic::Game::Model
