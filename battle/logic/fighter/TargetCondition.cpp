/*
 * Narrows a candidate list to the targets of a skill, in place. The condition reorders the list
 * first, through a visitor, then non-targetable fighters go to the back, and only then is the list
 * cut. Each step relies on the order left by the one before.
 */
#include "battle/logic/fighter/TargetCondition.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/fighter/SortCharacterStats.h"
#include "battle/logic/fighter/SortCharacterTarget.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

namespace M = Game::Model;
using Order = SortCharacterStats::TypeSort;

// The condition's Accept picks the Visit overload for its own type, and that overload reorders the
// caller's list directly. An empty overload leaves the candidates as they came.
class Matcher final : public M::ConditionSkillVisitor {
public:
    explicit Matcher(std::vector<Character*>& list) : list(list) {}

    void Visit(const M::LowestStatCondition& c) override {
        SortCharacters(list, SortCharacterStats(c.StatType, Order::Ascending));
    }
    void Visit(const M::HighestStatCondition& c) override {
        SortCharacters(list, SortCharacterStats(c.StatType, Order::Descending));
    }
    void Visit(const M::LowestCooldownCondition&) override {
        SortCharacters(list, SortCharacterStats(Define::StatType::Cooldown, Order::Ascending));
    }
    void Visit(const M::RandomTargetCondition&) override { Rpg::Utils::Utilities::Shuffle(list); }
    void Visit(const M::ConditionTotalMemberLive&) override {}
    void Visit(const M::DeadMemberCondition&) override {}
    void Visit(const M::AmountStatCondition&) override {}
    void Visit(const M::BeAttackedCondition&) override {}
    void Visit(const M::OnHitCondition&) override {}
    // A preference, not a filter: those carrying (or not carrying) the status first.
    void Visit(const M::HaveStatusCondition& c) override { Prefer(c.StatusId, true); }
    void Visit(const M::DontHaveStatusCondition& c) override { Prefer(c.StatusId, false); }
    void Visit(const M::ActiveSkillCondition&) override {}
    void Visit(const M::InitiativeCondition&) override {}
    void Visit(const M::OnKillBySelfCondition&) override {}
    void Visit(const M::CountMarkCondition&) override {}
    void Visit(const M::OnKillByTeamCondition&) override {}
    void Visit(const M::KillBySkillCondition&) override {}

private:
    // A stable partition without the buffer std::stable_partition takes: each preferred candidate
    // moves up behind the preferred ones before it.
    void Prefer(const std::string& statusId, bool carrying) {
        auto placed = list.begin();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (((*it)->CharacterStatus().GetLogicBaseStatusByIdLogic(statusId) != nullptr) == carrying) {
                // `placed` marks the end of the preferred block. With A, B, C, D where B and D are
                // preferred, B rotates to the front (B, A, C, D), then D lands behind it (B, D, A,
                // C), so both groups keep their order.
                std::rotate(placed, it, std::next(it));
                ++placed;
            }
        }
    }

    std::vector<Character*>& list;
};

}  // namespace

void TargetCondition::GetTargetsMatched(const M::BaseConditionSkill& condition,
                                        std::vector<Character*>& list) {
    Matcher matcher(list);
    condition.Accept(matcher);
}

void TargetCondition::ChooseByCondition(const M::TargetSkill& target, std::vector<Character*>& list) {
    if (target.ConditionTarget)
        GetTargetsMatched(*target.ConditionTarget, list);
    // Sorted after the condition, so a non-targetable fighter with the lowest stat still ends
    // behind the others, while the stable sort keeps the condition's order within each group.
    SortCharacters(list, SortCharacterTarget());
    // A negative MultiTarget becomes 0 before the cast, which would otherwise wrap it to a huge
    // count and keep everyone. With MultiTarget 3, five candidates are cut to three, and two stay
    // two.
    const size_t take = target.MultiTarget > 0 ? static_cast<size_t>(target.MultiTarget) : 0;
    if (list.size() > take)
        list.resize(take);
}

}  // namespace Brennic::Game::Logic
