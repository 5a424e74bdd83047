#pragma once

#include "battle/logic/statuses/LogicPeriodicStatus.h"

namespace Brennic::Game::Model {

// A periodic status that strikes in the name of the fighter that applied it: it holds that fighter
// and the damage base each pulse takes its share of; what a pulse does is the subclass's.
class LogicCasterPeriodicStatus : public LogicPeriodicStatus {
public:
    // `caster` is the fighter that applied it; it may leave the field first (ForgetCharacter), after
    // which the status no longer hits.
    LogicCasterPeriodicStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder,
                              Logic::Character* caster);

    float DamageChar() const { return damageChar; }
    void DamageChar(float value) { damageChar = value; }
    void ForgetCharacter(const Logic::Character& gone) override;

    Logic::Character* CharacterActiveSkill = nullptr;

protected:
    float damageChar = 0;
};

}  // namespace Brennic::Game::Model
