#pragma once

#include <cstdint>
#include <vector>

#include "model/skills/SkillModel.h"

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Game::Model {

class CharacterModel;

// The base stats of a fighter for one fight, built from its hero description at the fight's start
// (by level and star, or by level for the dungeon boss) with the team's bonuses folded in. The
// modifiers that statuses and skills add on top are kept apart (CharacterStat).
class BaseStatCharacter {
public:
    int Attack = 0;
    int Defence = 0;
    float Critical = 0;
    float CriticalDamage = 0;
    float DelayAttack = 0;
    float AttackTime = 0;
    float AttackDealDamageTime = 0;
    int MaxHp = 0;
    float RangeAttack = 0;
    float SpeedRun = 0;
    float Cooldown = 0;

    // Every stat back to 0 (what the growth rules gave last is kept, see below).
    void ResetAll() {
        const Growth grown = growth_;
        *this = BaseStatCharacter();
        growth_ = grown;
    }
    // Attack, defence and hit points by level and star from the growth rules; the rest copied; the
    // cooldown of the active skill (0 without one).
    void UpdateStatNormalCharacter(const CharacterModel& m, const Server::ConfigAll& config);
    // As above, but attack and defence grow linearly by level and the hit points are the dungeon
    // reward row's of the boss's level (std::out_of_range when the table has no such row).
    void UpdateStatBoss(const CharacterModel& m, const Server::ConfigAll& config);
    // Folds bonuses in, summed per stat: attack, hit points and defence multiplied by 1 + their sum
    // and rounded (halves to even), critical rate and multiplier raised by theirs; other stats ignored.
    void UpdateStatByTeamBuff(const std::vector<BonusStat>& listBonusStat);

    // The attack, defence and hit points the growth rules gave last, with what they were computed
    // from. A fighter is reset several times a fight with the same hero, level and documents (which
    // do not change while a fighter lives): it takes them again instead of the three powers. The
    // director hands them on to the next fighter of the same hero.
    struct Growth {
        // What the growth rules compute from: equal inputs give equal stats.
        struct Inputs {
            const Server::ConfigAll* config = nullptr;
            int attack = 0, defence = 0, maxHp = 0, level = 0, star = 0;
            uint32_t atkGrowth = 0, defGrowth = 0, hpGrowth = 0;  // the floats' bits
            bool operator==(const Inputs&) const = default;
            static Inputs Of(const CharacterModel& m, const Server::ConfigAll& config);
        };
        Inputs inputs;
        int grownAttack = 0, grownDefence = 0, grownMaxHp = 0;
    };
    const Growth& Grown() const { return growth_; }
    // Takes what the growth rules gave another fighter: the next update uses it where its inputs are
    // this fighter's, and computes afresh otherwise.
    void TakeGrowth(const Growth& grown) { growth_ = grown; }

private:
    Growth growth_;
};

}  // namespace Brennic::Game::Model
