#pragma once

#include <string>

#include "model/skills/SkillDefine.h"

// The events of a fight that passive skills wait for. The fighters and the battle loop raise them
// through ICoreManager::ActiveTriggerPassive, which hands each at once to the triggers registered for
// its kind; a trigger reads an event only during that call. Each class's constructor sets its kind;
// the raiser fills the rest. Ids are in-game fighter ids.

// The base of every trigger event: its kind.
class EventTriggerPassiveSkill {
public:
    virtual ~EventTriggerPassiveSkill() = default;

    Brennic::Game::Define::PassiveSkillType PassiveType;

protected:
    explicit EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType kind) : PassiveType(kind) {}
    EventTriggerPassiveSkill(const EventTriggerPassiveSkill&) = default;
    EventTriggerPassiveSkill& operator=(const EventTriggerPassiveSkill&) = default;
};

// A fight other than the idle one begins: the living fighters of each team.
class EventStartBattle final : public EventTriggerPassiveSkill {
public:
    EventStartBattle() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::StartBattle) {}
    int TotalTeamPlayer = 0;
    int TotalTeamEnemy = 0;
};

// A fighter starts its active skill.
class EventActiveSkill final : public EventTriggerPassiveSkill {
public:
    EventActiveSkill() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::ActiveSkill) {}
    std::string IdCharacter;
    Brennic::Game::Define::IdTeam IdTeam = Brennic::Game::Define::IdTeam::Player;
};

// A fighter died from lost hit points.
class EventKillEnemy final : public EventTriggerPassiveSkill {
public:
    EventKillEnemy() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::KillEnemy) {}
    // The dead fighter's team.
    Brennic::Game::Define::IdTeam idTeamKilled = Brennic::Game::Define::IdTeam::Player;
    std::string idKiller;
};

// A crowd-control status was put on a fighter.
class EventBeCc final : public EventTriggerPassiveSkill {
public:
    EventBeCc() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::BeCc) {}
    std::string IdCharacter;
    Brennic::Game::Define::IdTeam IdTeam = Brennic::Game::Define::IdTeam::Player;
};

// A fighter lost hit points without dying, or was healed.
class EventBelowHp final : public EventTriggerPassiveSkill {
public:
    EventBelowHp() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::BelowHp) {}
    // Hit points over the maximum, not clamped.
    float PercentRemainHp = 0;
    std::string IdCharacter;
    Brennic::Game::Define::IdTeam IdTeam = Brennic::Game::Define::IdTeam::Player;
};

// The blow of a normal attack lands.
class EventAttack final : public EventTriggerPassiveSkill {
public:
    EventAttack() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::Attack) {}
    std::string IdCharacterAttack;
    bool IsCritical = false;
};

// A fighter is hit by a normal attack or a damaging skill effect.
class EventBeHit final : public EventTriggerPassiveSkill {
public:
    EventBeHit() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::BeHit) {}
    std::string IdCharacterBeHit;
};

// A fighter dies. The counts are of living fighters, the dying one still counted in its own team.
class EventCharacterDie final : public EventTriggerPassiveSkill {
public:
    EventCharacterDie() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::CharacterDie) {}
    std::string IdCharacter;
    Brennic::Game::Define::IdTeam IdTeam = Brennic::Game::Define::IdTeam::Player;
    int TotalAllianceTeam = 0;
    int TotalEnemyTeam = 0;
};

// A status was put on a fighter.
class EventReceiveBuff final : public EventTriggerPassiveSkill {
public:
    EventReceiveBuff() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::ReceiveBuff) {}
    Brennic::Game::Define::IdTeam TeamId = Brennic::Game::Define::IdTeam::Player;
    std::string IdCharacterReceive;
    Brennic::Game::Define::StatusBehaviorType TypeStatusBehavior =
        Brennic::Game::Define::StatusBehaviorType::Positive;
};

// A fighter's hit points were reduced (also by nothing), outside the idle fight's exemption.
class EventReceiveDamage final : public EventTriggerPassiveSkill {
public:
    EventReceiveDamage() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::ReceiveDamage) {}
    std::string IdCharacterReceiveDamage;
};

// A negative status was put on a fighter or taken off.
class EventUnderNegativeStatus final : public EventTriggerPassiveSkill {
public:
    EventUnderNegativeStatus()
        : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::UnderNegativeStatus) {}
    std::string IdCharacterReceiver;
    bool IsUnderNegative = false;
};

// A hit that is not a normal attack did not kill.
class EventActiveSkillWithoutKill final : public EventTriggerPassiveSkill {
public:
    EventActiveSkillWithoutKill()
        : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::ActiveSkillWithoutKill) {}
    // The dealer.
    std::string IdCharacterActiveSkill;
};

// The fight time so far, every tick of a fight other than the idle one.
class EventCombatTime final : public EventTriggerPassiveSkill {
public:
    EventCombatTime() : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::CombatTime) {}
    double CountTime = 0;
};

// A fighter strikes an enemy: the enemy's hit points over its maximum.
class EventAttackEnemyBelowHp final : public EventTriggerPassiveSkill {
public:
    EventAttackEnemyBelowHp()
        : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::AttackEnemyBelowHp) {}
    float PercentHpEnemyRemain = 0;
    std::string IdCharacterAttack;
};

// A fighter strikes an enemy: whether the enemy carries a negative status.
class EventAttackEnemyNegativeStatus final : public EventTriggerPassiveSkill {
public:
    EventAttackEnemyNegativeStatus()
        : EventTriggerPassiveSkill(Brennic::Game::Define::PassiveSkillType::AttackEnemyNegativeStatus) {}
    std::string IdCharacterAttack;
    bool EnemyHaveNegativeStatus = false;
};
