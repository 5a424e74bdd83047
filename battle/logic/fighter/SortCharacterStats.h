#pragma once

#include <optional>
#include <vector>

#include "model/skills/SkillDefine.h"
#include "platform/core/IComparer.h"

namespace Brennic::Game::Logic {

class Character;

// Sorts fighters in place by `comparer`, stably: fighters it holds equal keep their order in the list
// (table order when the list was taken from the fighter table). The comparers below are total
// orders, so the result is well defined whatever the values.
void SortCharacters(std::vector<Character*>& list, const Engine::IComparer<const Character*>& comparer);

// Orders fighters by one of their stats, lowest or highest first (the skill conditions that pick the
// weakest or strongest targets). A value that is not a number goes after every number in both
// directions; a stat this comparer does not read leaves every fighter equal.
class SortCharacterStats final : public Engine::IComparer<const Character*> {
public:
    enum class TypeSort { Ascending = 0, Descending = 1 };

    SortCharacterStats(Define::StatType statType, TypeSort typeSort)
        : statType(statType), typeSort(typeSort) {}

    int Compare(const Character* const& char1, const Character* const& char2) const override;

    // The value compared: the fighter's current stat, hit points as a fraction of the maximum for
    // HpPercent, the remaining skill cooldown for Cooldown; none for any other stat.
    static std::optional<float> Value(const Character& character, Define::StatType statType);

    const Define::StatType statType;
    const TypeSort typeSort;
};

}  // namespace Brennic::Game::Logic
