#pragma once

#include "battle/logic/statuses/LogicCasterPeriodicStatus.h"

namespace Brennic::Game::Model {

// Damage over time held by a fighter: every period it hits its holder for its share of the damage
// base in the name of the fighter that applied it, which may drink part of it back.
class LogicDpsStatus : public LogicCasterPeriodicStatus {
public:
    // `caster` is the fighter that applied it (see LogicCasterPeriodicStatus).
    LogicDpsStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder,
                   Logic::Character* caster);

    // Null when the definition is of another class.
    std::shared_ptr<const DpsStatus> dpsStatus;

protected:
    float PerTime() const override;
    void Pulse() override;
};

}  // namespace Brennic::Game::Model
