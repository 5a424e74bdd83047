/*
 * Decides whether a status counts as crowd control from its component list alone, so StatusType,
 * even Stun, has no say in the answer.
 */
#include "model/skills/BaseStatus.h"

#include "model/skills/BaseComponentStatus.h"

namespace Brennic::Game::Model {

bool BaseStatus::IsStatusCc() const {
    for (const auto& component : ListComponentStatus) {
        // The list may hold null entries; reading ComponentType through one would crash.
        if (!component)
            continue;
        switch (component->ComponentType) {
            case Define::ComponentStatusType::CantMove:
            case Define::ComponentStatusType::CantAttack:
            case Define::ComponentStatusType::CantPlaySkill:
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace Brennic::Game::Model
