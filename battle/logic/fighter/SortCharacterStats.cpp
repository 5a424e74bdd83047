/*
 * Sorts small lists of fighters with a given comparer, and supplies the comparer for a single
 * stat. Compare reads the stat of both fighters through Value and turns the pair into a sign;
 * SortCharacters uses that sign to decide how far forward each fighter moves.
 */
#include "battle/logic/fighter/SortCharacterStats.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "battle/logic/fighter/Character.h"

namespace Brennic::Game::Logic {

void SortCharacters(std::vector<Character*>& list, const Engine::IComparer<const Character*>& comparer) {
    // An insertion sort: stable like std::stable_sort, so the same order, without the buffer that
    // takes; the lists are a team's fighters.
    for (auto it = list.begin(); it != list.end(); ++it) {
        Character* const moving = *it;
        auto hole = it;
        // Only a strictly smaller fighter passes its neighbour, so ties stay in order: with 5, 3a,
        // 3b, first 3a passes 5, then 3b passes 5 and stops behind 3a.
        for (; hole != list.begin() && comparer.Compare(moving, *std::prev(hole)) < 0; --hole)
            *hole = *std::prev(hole);
        *hole = moving;
    }
}

std::optional<float> SortCharacterStats::Value(const Character& character, Define::StatType statType) {
    const Logic::CharacterStat& stat = character.CharacterStat();
    switch (statType) {
        case Define::StatType::Attack:
            return static_cast<float>(stat.Attack());
        case Define::StatType::Defence:
            return static_cast<float>(stat.Defence());
        case Define::StatType::Critical:
            return stat.Critical();
        case Define::StatType::CriticalDamage:
            return stat.CriticalDamage();
        case Define::StatType::DelayAttack:
            return stat.DelayAttack();
        case Define::StatType::HpPercent:
            // Dividing as floats keeps the fraction: 50 of 200 hit points gives 0.25.
            return static_cast<float>(stat.CurrentHp()) / static_cast<float>(stat.MaxHp());
        case Define::StatType::Cooldown:
            return character.CurrentCooldownSkill();
        case Define::StatType::MaxHp:
            return static_cast<float>(stat.MaxHp());
        case Define::StatType::CurrentHp:
            return static_cast<float>(stat.CurrentHp());
    }
    return std::nullopt;
}

int SortCharacterStats::Compare(const Character* const& char1, const Character* const& char2) const {
    const std::optional<float> a = Value(*char1, statType);
    const std::optional<float> b = Value(*char2, statType);
    if (!a || !b)
        return 0;
    const bool aNan = std::isnan(*a);
    const bool bNan = std::isnan(*b);
    // NaN is neither below nor above a number, so it would otherwise tie with all of them.
    // Returning before the direction flip keeps it last when descending too.
    if (aNan || bNan)
        return aNan == bNan ? 0 : (aNan ? 1 : -1);
    const int ascending = *a < *b ? -1 : (*a > *b ? 1 : 0);
    return typeSort == TypeSort::Descending ? -ascending : ascending;
}

}  // namespace Brennic::Game::Logic
