#pragma once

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

    void ResetAll() { *this = BaseStatCharacter(); }
    // Attack, defence and hit points by level and star from the growth rules; the rest copied; the
    // cooldown of the active skill (0 without one).
    void UpdateStatNormalCharacter(const CharacterModel& m, const Server::ConfigAll& config);
    // As above, but attack and defence grow linearly by level and the hit points are the dungeon
    // reward row's of the boss's level (std::out_of_range when the table has no such row).
    void UpdateStatBoss(const CharacterModel& m, const Server::ConfigAll& config);
    // Folds bonuses in, summed per stat: attack, hit points and defence multiplied by 1 + their sum
    // and rounded (halves to even), critical rate and multiplier raised by theirs; other stats ignored.
    void UpdateStatByTeamBuff(const std::vector<BonusStat>& listBonusStat);
};

}  // namespace Brennic::Game::Model
