#pragma once

#include "battle/logic/LogicPeriodicStatus.h"

namespace Brennic::Game::Model {

// Damage over time held by a fighter: every period it hits its holder for its share of the damage
// base in the name of the fighter that applied it, which may drink part of it back.
class LogicDpsStatus : public LogicPeriodicStatus {
public:
    // `caster` is the fighter that applied it; it may leave the field first (ForgetCharacter), after
    // which the status no longer hits.
    LogicDpsStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder,
                   Logic::Character* caster);

    float DamageChar() const { return damageChar; }
    void DamageChar(float value) { damageChar = value; }
    void ForgetCharacter(const Logic::Character& gone) override;

    // Null when the definition is of another class.
    std::shared_ptr<const DpsStatus> dpsStatus;
    Logic::Character* CharacterActiveSkill = nullptr;

protected:
    float PerTime() const override;
    void Pulse() override;

private:
    float damageChar = 0;
};

}  // namespace Brennic::Game::Model
