#pragma once

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Model {

// A last stand held by a fighter: the hit that would kill it leaves it at 1 hit point instead and
// spends the status.
class LogicUnDeadStatus : public LogicBaseStatus {
public:
    LogicUnDeadStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder);

    // Spends the status: its group plays on the holder (caster and sole target; a group without
    // delay acts within this call), then the status ends. The damage code leaves the holder at 1 hit
    // point afterwards. Spent once: a hit that the group brings back onto the holder (a reflection
    // of its own blow) finds it spent and does nothing more.
    void ActiveStatus() override;

    // Null when the definition is of another class.
    std::shared_ptr<const UnDeadStatus> unDeadStatus;

private:
    bool spent = false;
};

}  // namespace Brennic::Game::Model
