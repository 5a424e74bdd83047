#pragma once

#include <vector>

#include "model/skills/BaseConditionSkill.h"
#include "model/skills/SkillModel.h"

namespace Brennic::Game::Logic {

class Character;

// The target conditions of the skill document at work: how a condition orders the candidates of a
// target choice, and the choice itself (ChooseByCondition). Conditions without an ordering of their
// own keep the candidates' order. Both work in place and allocate nothing. Main thread only.
class TargetCondition {
public:
    // Orders `list` in place by the condition: lowest or highest of a stat first, lowest remaining
    // cooldown first, shuffled (the rule helpers' generator), or those carrying (not carrying) a
    // status id first; the conditions on teams, events and counts leave it as it is. Ties keep their
    // order.
    static void GetTargetsMatched(const Model::BaseConditionSkill& condition, std::vector<Character*>& list);
    // Leaves in `list` the candidates ordered by the target's condition (none: as given), those under
    // a NonTargetable status moved after all others, then only the first MultiTarget of them (none
    // for 0 or less).
    static void ChooseByCondition(const Model::TargetSkill& target, std::vector<Character*>& list);
};

}  // namespace Brennic::Game::Logic
