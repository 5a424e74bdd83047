/*
 * Keeps a fighter's restriction counters in step with the component lists of its statuses. Adding
 * and removing run mirrored switches over the same counters, so a list must be removed once for
 * each time it was added, or a restriction ends too early or stays on. A type without a case
 * changes nothing, and immuneCc has no case in either switch.
 */
#include "battle/logic/fighter/CharacterComponentStatus.h"

#include "battle/logic/fighter/Character.h"
#include "model/skills/BaseComponentStatus.h"

namespace Brennic::Game::Logic {

namespace {

// Stops at 0 because a counter at -1 would swallow the next status: raised to 0, it would leave
// the restriction off while the status is on.
void Lower(int& counter) {
    counter = std::max(0, counter - 1);
}

}  // namespace

void CharacterComponentStatus::AddComponentStatus(
    Character& character, const std::vector<std::shared_ptr<Model::BaseComponentStatus>>& components) {
    using Define::ComponentStatusType;
    int removals = 0;
    for (const auto& component : components) {
        if (!component)
            continue;
        switch (component->ComponentType) {
            case ComponentStatusType::NoTakeDamage:
                ++noTakeDamage;
                break;
            case ComponentStatusType::CantMove:
                ++cantMove;
                break;
            case ComponentStatusType::CantAttack:
                ++cantAttack;
                break;
            case ComponentStatusType::CantPlaySkill:
                ++cantPlaySkill;
                break;
            case ComponentStatusType::CantBeTarget:
                ++cantBeTarget;
                break;
            case ComponentStatusType::NoTakeNegativeStatus:
                ++noTakeNegativeStatus;
                break;
            case ComponentStatusType::RemoveAllNegativeStatus:
                ++removals;
                break;
        }
    }
    // Run inside the loop, a list of RemoveAllNegativeStatus followed by CantAttack could go
    // wrong: a status removing itself would lower cantAttack from 0 to 0, and the loop would then
    // raise it to 1 with nothing left to lower it.
    for (int i = 0; i < removals; ++i)
        character.OnRemoveAllStatusByBehavior(Define::StatusBehaviorType::Negative);
}

void CharacterComponentStatus::RemoveComponentStatus(
    const std::vector<std::shared_ptr<Model::BaseComponentStatus>>& components) {
    using Define::ComponentStatusType;
    for (const auto& component : components) {
        if (!component)
            continue;
        switch (component->ComponentType) {
            case ComponentStatusType::NoTakeDamage:
                Lower(noTakeDamage);
                break;
            case ComponentStatusType::CantMove:
                Lower(cantMove);
                break;
            case ComponentStatusType::CantAttack:
                Lower(cantAttack);
                break;
            case ComponentStatusType::CantPlaySkill:
                Lower(cantPlaySkill);
                break;
            case ComponentStatusType::CantBeTarget:
                Lower(cantBeTarget);
                break;
            case ComponentStatusType::NoTakeNegativeStatus:
                Lower(noTakeNegativeStatus);
                break;
            case ComponentStatusType::RemoveAllNegativeStatus:
                break;
        }
    }
}

}  // namespace Brennic::Game::Logic
