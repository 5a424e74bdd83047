#pragma once

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Model {

// A charm held by a fighter: while it lasts the holder looks for targets in its own team; its start
// breaks off what the holder was doing and its end clears the holder's target.
class LogicCharmedStatus : public LogicBaseStatus {
public:
    using LogicBaseStatus::LogicBaseStatus;

    void StartCountdown() override;
    void RemoveStatus() override;
};

}  // namespace Brennic::Game::Model
