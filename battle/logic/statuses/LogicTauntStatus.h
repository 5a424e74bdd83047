#pragma once

#include <optional>

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Model {

// A taunt held by a fighter: when it starts, every living fighter of one side (the holder's enemies,
// or its own team) turns on the holder; when it ends they return to None, keeping their targets.
class LogicTauntStatus : public LogicBaseStatus {
public:
    LogicTauntStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder);

    void StartCountdown() override;
    void RemoveStatus() override;

    // Null when the definition is of another class.
    std::shared_ptr<const TauntStatus> tauntStatus;
    // The side drawn onto the holder; none until the taunt has started (a taunt that never started
    // releases nobody).
    std::optional<Define::IdTeam> targetTeam;
};

}  // namespace Brennic::Game::Model
