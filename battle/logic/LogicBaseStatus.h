#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/skills/BaseStatus.h"

namespace Brennic::Game::Logic {
class Character;
}

namespace Brennic::Game::Model {

// A status as a fighter holds it during a fight: its definition from the skill document, the fighter
// holding it and its countdown. The status store owns it (shared, so that a routine working on it
// can keep it alive); the holder outlives it.
class LogicBaseStatus {
public:
    LogicBaseStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder)
        : BaseStatus(std::move(definition)), CharacterTakeStatus(holder) {}
    virtual ~LogicBaseStatus() = default;

    const std::string& IdStatus() const { return BaseStatus->IdStatus; }
    Define::SkillStatusType StatusType() const { return BaseStatus->StatusType; }
    Define::StatusBehaviorType StatusBehavior() const { return BaseStatus->StatusBehavior; }

    // Never null.
    std::shared_ptr<const Model::BaseStatus> BaseStatus;
    bool IsStartCountdown = false;
    // Seconds of scaled game time since the countdown started.
    float CountdownTime = 0;
    Logic::Character* CharacterTakeStatus = nullptr;
    // Run when the countdown reaches the definition's Duration.
    std::function<void()> OnCompleteStatus;
    // Run every tick while the countdown runs.
    std::function<void()> OnUpdateStatus;
};

}  // namespace Brennic::Game::Model
