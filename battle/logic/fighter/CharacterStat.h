#pragma once

#include <vector>

#include "battle/logic/fighter/BaseStatCharacter.h"
#include "battle/logic/fighter/ModifierStatCharacter.h"
#include "model/skills/SkillDefine.h"
#include "model/skills/SkillModel.h"

namespace Brennic::Game::Model {
struct BaseStatus;
}

namespace Brennic::Game::Logic {

// A fighter's stats: its base stats, two modifier sets (one changed by statuses, one by skill
// instances and passive skills, so each can be undone alone) and its current hit points. The
// derived stats are computed at every read, in single precision, integers truncated toward zero,
// then clamped: nothing derived is cached, so a modifier counts from the next read.
class CharacterStat {
public:
    Model::BaseStatCharacter baseStat;
    ModifierStatCharacter modifierStatByStatus;
    ModifierStatCharacter modifierStatByInstance;

    // Neither clamped nor checked: the damage and healing code keeps it within bounds.
    int CurrentHp() const { return currentHp; }
    void CurrentHp(int value) { currentHp = value; }

    // At least 0.
    int Attack() const;
    // At least 0.
    int Defence() const;
    // At least 1.
    int MaxHp() const;
    // 0 to 0.9; the modifiers scale the base rate.
    float Critical() const;
    // 0 to 5; the modifiers scale the base multiplier.
    float CriticalDamage() const;
    // 0.1 to 5 seconds; positive modifiers make attacks faster.
    float DelayAttack() const;
    // At least 0; the modifiers add seconds.
    float Cooldown() const;
    float AttackTime() const { return baseStat.AttackTime; }
    float AttackDealDamageTime() const { return baseStat.AttackDealDamageTime; }
    float SpeedRun() const { return baseStat.SpeedRun; }
    float RangeAttack() const { return baseStat.RangeAttack; }

    // The base stats and both modifier sets back to zero; the hit points keep their value.
    void ResetAll();
    void UpdateStatNormalCharacter(const Model::CharacterModel& m, const Server::ConfigAll& config) {
        baseStat.UpdateStatNormalCharacter(m, config);
    }
    void UpdateStatBoss(const Model::CharacterModel& m, const Server::ConfigAll& config) {
        baseStat.UpdateStatBoss(m, config);
    }
    void UpdateStatByTeamBuff(const std::vector<Model::BonusStat>& listBonusStat) {
        baseStat.UpdateStatByTeamBuff(listBonusStat);
    }

    // The derived stat named by `type`; 0 for HpPercent and any stat not read here.
    float GetStatByTypeStat(Define::StatType type) const;

    // Adds (or takes away) each bonus to the instance modifiers, in order. A change of the maximum
    // hit points moves the current ones by the same amount, never leaving a living fighter below 1.
    void AddModifyStatCharacter(const std::vector<Model::BonusStat>& listBonusStat);
    void SubModifyStatCharacter(const std::vector<Model::BonusStat>& listBonusStat);
    // Applies (or undoes) the stat change of a buff or debuff status on the status modifiers, by its
    // type; other types change nothing. A buff or debuff type whose object is not of its own class
    // throws std::bad_cast.
    void ChangeStatWhenAddStatus(const Model::BaseStatus& status);
    void ChangeStatusWhenRemoveStat(const Model::BaseStatus& status);

private:
    void AddModifier(const Model::BonusStat& bonus, float sign);
    void ChangeByStatus(const Model::BaseStatus& status, float sign);
    // Changes PercentMaxHp of `set` by `delta` and moves the current hit points with the maximum.
    void ChangePercentMaxHp(ModifierStatCharacter& set, float delta);

    int currentHp = 0;
};

}  // namespace Brennic::Game::Logic
