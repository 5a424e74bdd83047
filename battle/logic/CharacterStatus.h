#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/logic/LogicBaseStatus.h"
#include "model/skills/BaseComponentStatus.h"
#include "platform/math/SlotMap.h"

namespace Brennic::Game::Logic {

// A fighter's status store: at most one run-time status per status id, in the table order of the
// game (adding order, a freed place reused by the next added status), which decides the lookups by
// type, and the components of the statuses that carry any. Main thread only.
class CharacterStatus {
public:
    // The first held status of that type in table order, or null.
    Model::LogicBaseStatus* GetStatusByStatusType(Define::SkillStatusType type) const;
    // The held status with that id, or null.
    Model::LogicBaseStatus* GetLogicBaseStatusByIdLogic(std::string_view idStatus) const;
    // Whether any held status has that behaviour.
    bool HaveBehaviorStatus(Define::StatusBehaviorType behavior) const;
    // Empties the store without ending the statuses (the fighter's reset for a new fight).
    void ResetAll();

    Engine::SlotMap<std::string, std::shared_ptr<Model::LogicBaseStatus>> dictCurrentStatus;
    Engine::SlotMap<std::string, std::vector<std::shared_ptr<Model::BaseComponentStatus>>>
        dictCurrentComponent;
    int TotalNegativeStatus = 0;
};

}  // namespace Brennic::Game::Logic
