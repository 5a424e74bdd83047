/*
 * Runs a status's countdown from start to removal: each tick adds frame time and calls the update
 * callback, and at the Duration the completion callback, by default RemoveStatus, hands the status
 * to its holder for removal.
 */
#include "battle/logic/fighter/LogicBaseStatus.h"

#include "battle/logic/fighter/Character.h"
#include "platform/core/World.h"

namespace Brennic::Game::Model {

void LogicBaseStatus::StartCountdown() {
    CountdownTime = 0;
    OnCompleteStatus = [this] { RemoveStatus(); };
    IsStartCountdown = true;
}

void LogicBaseStatus::UpdateStatus() {
    if (!IsStartCountdown)
        return;
    // The store's walk holds the status while it ticks, whatever its callbacks remove.
    CountdownTime += Engine::World::Current().time().deltaTime;
    if (OnUpdateStatus)
        OnUpdateStatus();
    // IsStartCountdown is read again because OnUpdateStatus may have ended the status, and
    // completion must not follow a removal.
    if (IsStartCountdown && CountdownTime >= BaseStatus->Duration && OnCompleteStatus)
        OnCompleteStatus();
}

bool LogicBaseStatus::IsHeldByHolder() const {
    return CharacterTakeStatus &&
           CharacterTakeStatus->CharacterStatus().GetLogicBaseStatusByIdLogic(IdStatus()) == this;
}

void LogicBaseStatus::RemoveStatus() {
    const auto keep = weak_from_this().lock();
    IsStartCountdown = false;
    if (CharacterTakeStatus)
        CharacterTakeStatus->OnRemoveStatus(*this);
}

}  // namespace Brennic::Game::Model
