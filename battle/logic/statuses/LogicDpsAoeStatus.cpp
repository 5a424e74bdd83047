/*
 * Turns each pulse of the inherited countdown into one area hit around the holder, made in the
 * applying fighter's name.
 */
#include "battle/logic/statuses/LogicDpsAoeStatus.h"

#include "battle/logic/fighter/Character.h"

namespace Brennic::Game::Model {

LogicDpsAoeStatus::LogicDpsAoeStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                     Logic::Character* holder, Logic::Character* caster)
    : LogicCasterPeriodicStatus(definition, holder, caster),
      buffDpsAoeStatus(std::dynamic_pointer_cast<const BuffDpsAoeStatus>(definition)) {}

float LogicDpsAoeStatus::PerTime() const {
    // A period of 0 makes the base class pulse once per tick, but Pulse returns at once without a
    // definition.
    return buffDpsAoeStatus ? buffDpsAoeStatus->PerTime : 0;
}

void LogicDpsAoeStatus::Pulse() {
    if (!CharacterTakeStatus || !CharacterActiveSkill || !buffDpsAoeStatus)
        return;
    // The product goes in unrounded: a base of 250 at PercentDamage 0.25 gives 62.5.
    CharacterTakeStatus->DealDamageOverLifeTime(damageChar * buffDpsAoeStatus->PercentDamage,
                                                buffDpsAoeStatus->Aoe.get(), *buffDpsAoeStatus,
                                                *CharacterActiveSkill);
}

}  // namespace Brennic::Game::Model
