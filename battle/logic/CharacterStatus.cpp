/*
 * Finds, updates and ends the statuses a fighter holds, keyed by status id, with their components
 * in a second table under the same id. Scans by type or behaviour skip null entries. Updating and
 * ending everything walk copied lists from last to first, so entries may leave the tables during
 * the walk. RemoveStatusForCharacter also undoes one status's effects on the fighter, while
 * ResetAll only drops the entries and the negative count.
 */
#include "battle/logic/CharacterStatus.h"

#include <algorithm>
#include <utility>

#include "battle/logic/Character.h"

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

void CharacterStatus::UpdateStatus() {
    if (dictCurrentStatus.Empty())
        return;
    // Taken out while in use, so that a nested call (none is expected) would walk a copy of its own.
    std::vector<std::shared_ptr<Model::LogicBaseStatus>> copy = std::move(updateCopy);
    copy.clear();
    for (const auto& [id, status] : dictCurrentStatus)
        if (status)
            copy.push_back(status);
    // With A, B, C in table order the calls go C, B, A. The copy shares ownership, so a status
    // taken out of the store by an earlier call stays alive and still gets its update.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        (*it)->UpdateStatus();
    copy.clear();
    updateCopy = std::move(copy);
}

void CharacterStatus::RemoveAllStatus() {
    std::vector<std::shared_ptr<Model::LogicBaseStatus>> copy;
    for (const auto& [id, status] : dictCurrentStatus)
        if (status)
            copy.push_back(status);
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        (*it)->RemoveStatus();
    dictCurrentStatus.Clear();
    dictCurrentComponent.Clear();
}

bool CharacterStatus::RemoveStatusForCharacter(std::string_view idStatus, Character& character) {
    auto* held = dictCurrentStatus.Find(idStatus);
    if (!held)
        return false;
    // This copy keeps the status alive once its entry is gone. Both tables are emptied of the id
    // before any effect is undone, so lookups made meanwhile no longer find it.
    const std::shared_ptr<Model::LogicBaseStatus> status = *held;
    dictCurrentStatus.Remove(idStatus);
    std::vector<std::shared_ptr<Model::BaseComponentStatus>> components;
    if (auto* list = dictCurrentComponent.Find(idStatus)) {
        components = std::move(*list);
        dictCurrentComponent.Remove(idStatus);
    }
    if (!status)
        return true;
    if (status->StatusBehavior() == Define::StatusBehaviorType::Negative)
        TotalNegativeStatus = std::max(0, TotalNegativeStatus - 1);
    if (status->StatusType() == Define::SkillStatusType::ImmuneCc)
        character.CharacterComponentStatus().UpdateImmuneCc(-1);
    character.CharacterComponentStatus().RemoveComponentStatus(components);
    character.CharacterStat().ChangeStatusWhenRemoveStat(*status->BaseStatus);
    return true;
}

void CharacterStatus::ResetAll() {
    dictCurrentStatus.Clear();
    dictCurrentComponent.Clear();
    TotalNegativeStatus = 0;
}

}  // namespace Brennic::Game::Logic
