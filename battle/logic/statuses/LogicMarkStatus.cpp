/*
 * Counts applications of a mark and plays its group each time the total is reached.
 */
#include "battle/logic/statuses/LogicMarkStatus.h"

#include "battle/logic/fighter/Character.h"

namespace Brennic::Game::Model {

LogicMarkStatus::LogicMarkStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                 Logic::Character* holder)
    : LogicBaseStatus(definition, holder),
      markStatus(std::dynamic_pointer_cast<const MarkStatus>(definition)) {}

bool LogicMarkStatus::UpdateStackable() {
    // Keeps the status alive to the return, even if the group makes the holder drop it.
    const auto keep = weak_from_this().lock();
    ++countMark;
    if (!markStatus || countMark < markStatus->TotalMark)
        return true;
    // Reset before the group plays, so a mark added meanwhile counts towards the next round.
    countMark = 0;
    if (markStatus->GroupInstance && CharacterTakeStatus)
        CharacterTakeStatus->PlayGroupOnSelf(markStatus->GroupInstance);
    return true;
}

}  // namespace Brennic::Game::Model
