/*
 * Plays a parting group on the holder once, then ends the status.
 */
#include "battle/logic/statuses/LogicUnDeadStatus.h"

#include "battle/logic/fighter/Character.h"

namespace Brennic::Game::Model {

LogicUnDeadStatus::LogicUnDeadStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                     Logic::Character* holder)
    : LogicBaseStatus(definition, holder),
      unDeadStatus(std::dynamic_pointer_cast<const UnDeadStatus>(definition)) {}

void LogicUnDeadStatus::ActiveStatus() {
    if (spent)
        return;
    // Set before the group plays, because a nested call must already find it spent.
    spent = true;
    const auto keep = weak_from_this().lock();
    if (unDeadStatus && unDeadStatus->GroupInstance && CharacterTakeStatus)
        CharacterTakeStatus->PlayGroupOnSelf(unDeadStatus->GroupInstance);
    // Reached without a group as well, so the status is used up either way.
    RemoveStatus();
}

}  // namespace Brennic::Game::Model
