/*
 * Keeps the applying fighter's pointer for periodic statuses and clears it when that fighter is
 * forgotten, so that subclasses can test it for null before each hit.
 */
#include "battle/logic/statuses/LogicCasterPeriodicStatus.h"

#include <utility>

namespace Brennic::Game::Model {

LogicCasterPeriodicStatus::LogicCasterPeriodicStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                                     Logic::Character* holder, Logic::Character* caster)
    : LogicPeriodicStatus(std::move(definition), holder), CharacterActiveSkill(caster) {}

void LogicCasterPeriodicStatus::ForgetCharacter(const Logic::Character& gone) {
    if (CharacterActiveSkill == &gone)
        CharacterActiveSkill = nullptr;
}

}  // namespace Brennic::Game::Model
