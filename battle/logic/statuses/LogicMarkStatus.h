#pragma once

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Model {

// A mark held by a fighter: each application of the same id adds one; the application that brings
// the count to TotalMark sets it back to 0 and plays the mark's group on the holder. A re-applied
// mark keeps the countdown it started with.
class LogicMarkStatus : public LogicBaseStatus {
public:
    LogicMarkStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder);

    // One more mark; true. The detonation's group may end the holder (and this status) within the
    // call.
    bool UpdateStackable() override;

    int CountMark() const override { return countMark; }

    // Null when the definition is of another class.
    std::shared_ptr<const MarkStatus> markStatus;

private:
    int countMark = 0;
};

}  // namespace Brennic::Game::Model
