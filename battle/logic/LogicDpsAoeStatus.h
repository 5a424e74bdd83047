#pragma once

#include "battle/logic/LogicPeriodicStatus.h"

namespace Brennic::Game::Model {

// A damage aura held by a fighter: every period it hits the enemies of the fighter that applied it
// within its area around the holder (DealDamageOverLifeTime).
class LogicDpsAoeStatus : public LogicPeriodicStatus {
public:
    // `caster` is the fighter that applied it; it may leave the field first (ForgetCharacter), after
    // which the aura no longer hits.
    LogicDpsAoeStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder,
                      Logic::Character* caster);

    float DamageChar() const { return damageChar; }
    void DamageChar(float value) { damageChar = value; }
    void ForgetCharacter(const Logic::Character& gone) override;

    // Null when the definition is of another class.
    std::shared_ptr<const BuffDpsAoeStatus> buffDpsAoeStatus;
    Logic::Character* CharacterActiveSkill = nullptr;

protected:
    float PerTime() const override;
    void Pulse() override;

private:
    float damageChar = 0;
};

}  // namespace Brennic::Game::Model
