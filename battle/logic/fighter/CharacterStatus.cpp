/*
 * Holds a fighter's statuses by id, ticks them, and keeps the fighter's stats, counters and
 * components in step with what is held. AddStatusForCharacter applies a status's effects and
 * RemoveStatusForCharacter takes the same effects back, so the two must change together. Ticking
 * works on plain pointers, so the paths that take a status out of the tables pass it to Retire,
 * which keeps it alive while walkDepth_ shows a walk in progress.
 */
#include "battle/logic/fighter/CharacterStatus.h"

#include <algorithm>
#include <utility>

#include "battle/logic/fighter/Character.h"
#include "platform/core/ScratchVector.h"

namespace Brennic::Game::Logic {

Model::LogicBaseStatus* CharacterStatus::GetStatusByStatusType(Define::SkillStatusType type) const {
    for (const auto& [id, status] : dictCurrentStatus)
        if (status && status->StatusType() == type)
            return status.get();
    return nullptr;
}

Model::LogicBaseStatus* CharacterStatus::GetLogicBaseStatusByIdLogic(std::string_view idStatus) const {
    // An id that is not held and an entry holding a null status both give null.
    const auto* held = dictCurrentStatus.Find(idStatus);
    return held ? held->get() : nullptr;
}

bool CharacterStatus::HaveBehaviorStatus(Define::StatusBehaviorType behavior) const {
    for (const auto& [id, status] : dictCurrentStatus)
        if (status && status->StatusBehavior() == behavior)
            return true;
    return false;
}

void CharacterStatus::UpdateHeld() {
    // The walk visits the statuses held now, newest first, by plain pointers: one that leaves the
    // store meanwhile is retired (kept alive) until the outermost walk ends. A nested walk (none is
    // expected) takes the places after this one's.
    const size_t base = walk_.size();
    // The pointers are copied out first because a tick may add or remove statuses, which would
    // change the table under the loop.
    for (const auto& [id, status] : dictCurrentStatus)
        if (status)
            walk_.push_back(status.get());
    const size_t end = walk_.size();
    // Done in a destructor so that the walk is closed even when a status throws. The retired
    // statuses go only at depth 0, as an outer walk may still point to them.
    struct Depth {
        CharacterStatus& store;
        size_t base;
        ~Depth() {
            store.walk_.resize(base);
            if (--store.walkDepth_ == 0)
                store.retired_.clear();
        }
    };
    ++walkDepth_;
    const Depth depth{*this, base};
    // Counts from end - 1 down to base. Indexes are used because a nested walk may grow walk_ and
    // move its storage, which would break iterators.
    for (size_t i = end; i-- > base;)
        walk_[i]->UpdateStatus();
}

void CharacterStatus::Retire(std::shared_ptr<Model::LogicBaseStatus> status) {
    if (walkDepth_ > 0 && status)
        retired_.push_back(std::move(status));
}

void CharacterStatus::RemoveAllStatus() {
    // Ending a status can change the table, so the loop runs over shared copies, which also keep
    // each status alive through its own ending.
    Engine::ScratchVector<std::shared_ptr<Model::LogicBaseStatus>> copy;
    for (const auto& [id, status] : dictCurrentStatus)
        if (status)
            copy->push_back(status);
    for (auto it = copy->rbegin(); it != copy->rend(); ++it)
        (*it)->RemoveStatus();
    dictCurrentStatus.Clear();
    dictCurrentComponent.Clear();
    // Without this, a call made during a tick would free statuses the walk has yet to visit. One
    // already retired is merely held twice.
    for (auto& status : copy)
        Retire(std::move(status));
}

bool CharacterStatus::RemoveStatusForCharacter(std::string_view idStatus, Character& character) {
    auto* held = dictCurrentStatus.Find(idStatus);
    if (!held)
        return false;
    // Copied first, since held points into the table and the entry goes on the next line. The text
    // idStatus views must outlive that entry, as it is read again below.
    const std::shared_ptr<Model::LogicBaseStatus> status = *held;
    dictCurrentStatus.Remove(idStatus);
    Retire(status);
    ComponentList components;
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
    if (components)
        character.CharacterComponentStatus().RemoveComponentStatus(*components);
    // Comes last because it can throw: by then the counters and components are already settled.
    character.CharacterStat().ChangeStatusWhenRemoveStat(*status->BaseStatus);
    return true;
}

void CharacterStatus::AddStatusForCharacter(std::shared_ptr<Model::LogicBaseStatus> status,
                                            Character& character) {
    if (!status)
        return;
    const std::string id = status->IdStatus();
    if (auto* held = dictCurrentStatus.Find(id)) {
        if (status->StatusType() == Define::SkillStatusType::Mark) {
            // Kept alive by a copy: the stack may detonate the mark, whose group may end the holder
            // and empty this store.
            const std::shared_ptr<Model::LogicBaseStatus> mark = *held;
            // True means the held mark took the stack and the new status is dropped; false lets
            // the new one replace it like any other kind.
            if (mark && mark->UpdateStackable())
                return;
        }
        const std::shared_ptr<Model::LogicBaseStatus> replaced = *held;
        RemoveStatusForCharacter(id, character);
        // Dropped: it no longer counts down, so a walk over a copy of the store finds it inert.
        if (replaced)
            replaced->IsStartCountdown = false;
    }
    dictCurrentStatus.Add(id, status);
    // Each effect from here on has its counterpart in RemoveStatusForCharacter; one added on this
    // side alone would outlast the status.
    character.CharacterStat().ChangeStatWhenAddStatus(*status->BaseStatus);
    if (status->StatusBehavior() == Define::StatusBehaviorType::Negative)
        ++TotalNegativeStatus;
    if (status->StatusType() == Define::SkillStatusType::ImmuneCc)
        character.CharacterComponentStatus().UpdateImmuneCc(1);
    const auto& components = status->BaseStatus->ListComponentStatus;
    if (!components.empty()) {
        // The pointer aims at the list but shares ownership of the whole definition, so nothing is
        // copied and the list lives as long as this entry.
        dictCurrentComponent.Set(id, ComponentList(status->BaseStatus, &components));
        character.CharacterComponentStatus().AddComponentStatus(character, components);
    }
    // The steps above may already have ended or replaced the status, so the countdown starts only
    // if this very object is still held under its id.
    if (status->BaseStatus->Duration > 0 && GetLogicBaseStatusByIdLogic(id) == status.get())
        status->StartCountdown();
}

void CharacterStatus::RemoveAllStatusByBehavior(Define::StatusBehaviorType behavior,
                                                std::vector<std::string>* removedIds) {
    Engine::ScratchVector<std::shared_ptr<Model::LogicBaseStatus>> matching;
    for (const auto& [id, status] : dictCurrentStatus)
        if (status && status->StatusBehavior() == behavior) {
            matching->push_back(status);
            if (removedIds)
                removedIds->push_back(id);
        }
    for (const auto& status : matching)
        status->RemoveStatus();
}

void CharacterStatus::ResetAll() {
    // Moving leaves null entries behind, which the Clear below drops. Stat changes and immunity
    // are not undone here, so the fighter's reset must clear them itself.
    if (walkDepth_ > 0)
        for (auto& [id, status] : dictCurrentStatus)
            Retire(std::move(status));
    dictCurrentStatus.Clear();
    dictCurrentComponent.Clear();
    TotalNegativeStatus = 0;
}

}  // namespace Brennic::Game::Logic
