#include "battle/logic/statuses/LogicCharmedStatus.h"

#include "battle/logic/fighter/Character.h"

namespace Brennic::Game::Model {

void LogicCharmedStatus::StartCountdown() {
    LogicBaseStatus::StartCountdown();
    if (CharacterTakeStatus)
        CharacterTakeStatus->ResetTargetByCharmStatus();
}

void LogicCharmedStatus::RemoveStatus() {
    const auto keep = weak_from_this().lock();
    // Only the end of the held charm releases the holder, not a second end or a replaced charm.
    const bool ending = IsHeldByHolder();
    LogicBaseStatus::RemoveStatus();
    if (ending)
        CharacterTakeStatus->ResetTarget(true);
}

}  // namespace Brennic::Game::Model
