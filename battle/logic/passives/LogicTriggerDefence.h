#pragma once

#include "battle/logic/passives/LogicTriggerPassiveSkill.h"

// The triggers of what befalls the owner (or a side): hits, damage, lost hit points, crowd control,
// statuses received and negative statuses carried.
namespace Brennic::Game::Model {

// Every EachBeHit-th hit the owner takes.
class LogicTriggerBeHit final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerBeHit(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
                      std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerBeHit& trigger;
    int countBeHit = 0;
};

// Every loss of hit points of the owner.
class LogicTriggerReceiveDamage final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerReceiveDamage(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                              Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;
};

// In force while a watched fighter (Enemies, Alliance, Self) is at or below MarkHp of its hit
// points; a watched fighter above the mark takes it off and empties the stack.
class LogicTriggerBelowHp final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerBelowHp(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                        Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerBellowHp& trigger;
};

// One play for each whole EachHpLost of its hit points the owner has lost, taken back as it is
// healed; never more plays than MaxStack, after which it changes no more. Plays by itself: its check
// is always false.
class LogicTriggerLostHp final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerLostHp(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                       Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerLostHp& trigger;
};

// A crowd-control status put on a fighter of the watched side (Enemies, Self, Alliance).
class LogicTriggerBeCc final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerBeCc(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
                     std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerBeCc& trigger;
};

// A status of behaviour StatusType put on a fighter of the watched side (Enemies, Self, Alliance).
class LogicTriggerReceiveBuff final : public LogicTriggerPassiveSkill {
public:
    LogicTriggerReceiveBuff(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                            Logic::Character& character, std::string idPassive);
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    const TriggerReceiveBuff& trigger;
};

// In force while the owner carries a negative status: played when the first is put on, taken off
// when the owner carries none any more.
class LogicTriggerUnderNegativeStatus final : public LogicTriggerPassiveSkill {
public:
    using LogicTriggerPassiveSkill::LogicTriggerPassiveSkill;
    bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) override;
    std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() override;

private:
    bool isActivePassive = false;
};

}  // namespace Brennic::Game::Model
