/*
 * Compares two fighters only by whether each carries a NonTargetable status; when both or neither
 * do, the result is 0 and the stable sort keeps their order.
 */
#include "battle/logic/fighter/SortCharacterTarget.h"

#include "battle/logic/fighter/Character.h"

namespace Brennic::Game::Logic {

int SortCharacterTarget::Compare(const Character* const& char1, const Character* const& char2) const {
    const bool p = char1->CharacterStatus().GetStatusByStatusType(Define::SkillStatusType::NonTargetable);
    const bool q = char2->CharacterStatus().GetStatusByStatusType(Define::SkillStatusType::NonTargetable);
    if (q && !p)
        return -1;
    if (p && !q)
        return 1;
    return 0;
}

}  // namespace Brennic::Game::Logic
