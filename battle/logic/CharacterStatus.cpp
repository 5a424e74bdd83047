#include "battle/logic/CharacterStatus.h"

namespace Brennic::Game::Logic {

Model::LogicBaseStatus* CharacterStatus::GetStatusByStatusType(Define::SkillStatusType type) const {
    for (const auto& [id, status] : dictCurrentStatus)
        if (status && status->StatusType() == type)
            return status.get();
    return nullptr;
}

Model::LogicBaseStatus* CharacterStatus::GetLogicBaseStatusByIdLogic(std::string_view idStatus) const {
    const auto* held = dictCurrentStatus.Find(idStatus);
    return held ? held->get() : nullptr;
}

bool CharacterStatus::HaveBehaviorStatus(Define::StatusBehaviorType behavior) const {
    for (const auto& [id, status] : dictCurrentStatus)
        if (status && status->StatusBehavior() == behavior)
            return true;
    return false;
}

void CharacterStatus::ResetAll() {
    dictCurrentStatus.Clear();
    dictCurrentComponent.Clear();
    TotalNegativeStatus = 0;
}

}  // namespace Brennic::Game::Logic
