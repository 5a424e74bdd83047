#pragma once

#include "battle/logic/passives/LogicTriggerPassiveSkill.h"

// The triggers of what the owner (or a side) does: attacks, critical blows, kills, active skills and
// what the owner's blows find on the enemy.
namespace Brennic::Game::Model {

// Every EachAttack-th normal attack of the owner.
class LogicTriggerAttack final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerAttack(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                       Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerAttack& trigger;
    int countAttack = 0;
};

// Every critical normal attack of the owner.
class LogicTriggerAttackCritical final : public LogicTriggerPassiveSkill {
public:
    using LogicTriggerPassiveSkill::LogicTriggerPassiveSkill;
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;
};

// Every EachKill-th enemy the owner kills.
class LogicTriggerKillEnemy final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerKillEnemy(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                          Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerKillEnemy& trigger;
    int totalKill = 0;
};

// An active skill started by a fighter of the watched side (Enemies, Self, Alliance).
class LogicTriggerActiveSkill final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerActiveSkill(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                            Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerActiveSkill& trigger;
};

// A hit of the owner's that is not a normal attack and does not kill.
class LogicTriggerActiveSkillWithoutKill final : public LogicTriggerPassiveSkill {
public:
    using LogicTriggerPassiveSkill::LogicTriggerPassiveSkill;
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;
};

// In force while the owner strikes enemies at or below BelowHp of their hit points; a blow on one
// above takes it off.
class LogicTriggerAttackEnemyBelowHp final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerAttackEnemyBelowHp(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                   Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerAttackEnemyBelowHp& trigger;
    bool isActivePassive = false;
};

// In force while the owner strikes enemies under a negative status; a blow on one without takes it
// off.
class LogicTriggerAttackEnemyNegativeStatus final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerAttackEnemyNegativeStatus(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                          Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    bool isActivePassive = false;
};

}  // namespace Brennic::Game::Model
