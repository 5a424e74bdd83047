/*
 * Keeps a typed view of its definition, null when that is of another class; activating the status
 * does nothing but remove it.
 */
#include "battle/logic/LogicUnDeadStatus.h"

namespace Brennic::Game::Model {

LogicUnDeadStatus::LogicUnDeadStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                     Logic::Character* holder)
    : LogicBaseStatus(definition, holder),
      unDeadStatus(std::dynamic_pointer_cast<const UnDeadStatus>(definition)) {}

void LogicUnDeadStatus::ActiveStatus() {
    RemoveStatus();
}

}  // namespace Brennic::Game::Model
