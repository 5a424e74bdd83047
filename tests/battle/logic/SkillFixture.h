#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/fighter/Character.h"
#include "model/battle/ConfigManager.h"
#include "model/skills/BaseComponentStatus.h"
#include "model/skills/BaseConditionSkill.h"
#include "model/skills/BaseInstanceAction.h"
#include "model/skills/BaseStatus.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Testing {

// Builders of skill document objects for the tests, in the document's own shapes.
namespace Build {

using Instances = std::vector<std::shared_ptr<Game::Model::BaseInstanceAction>>;

// A status definition of class T with an id, a duration, a behaviour and components of the listed
// classes.
template <class T, class... Components>
std::shared_ptr<T> Status(
    const char* id, float duration,
    Game::Define::StatusBehaviorType behavior = Game::Define::StatusBehaviorType::Positive) {
    auto status = std::make_shared<T>();
    status->IdStatus = id;
    status->Duration = duration;
    status->StatusBehavior = behavior;
    (status->ListComponentStatus.push_back(std::make_shared<Components>()), ...);
    return status;
}
template <class T, class... Components>
std::shared_ptr<T> Negative(const char* id, float duration) {
    return Status<T, Components...>(id, duration, Game::Define::StatusBehaviorType::Negative);
}

inline Game::Model::TargetSkill Target(Game::Define::TargetType type, int multiTarget = 1,
                                       std::shared_ptr<Game::Model::BaseConditionSkill> condition = nullptr) {
    Game::Model::TargetSkill target;
    target.TargetType = type;
    target.MultiTarget = multiTarget;
    target.ConditionTarget = std::move(condition);
    return target;
}

inline Game::Model::GroupInstanceAction Group(Game::Model::TargetSkill target, Instances instances,
                                              float delay = 0, float projectile = 0, int index = 0) {
    Game::Model::GroupInstanceAction group;
    group.Target = std::move(target);
    group.ListInstanceSkill = std::move(instances);
    group.DelayActive = delay;
    group.Projectile = projectile;
    group.GroupIndex = index;
    return group;
}

inline std::shared_ptr<Game::Model::AddStatusInstance> Add(
    std::vector<std::shared_ptr<Game::Model::BaseStatus>> statuses) {
    auto add = std::make_shared<Game::Model::AddStatusInstance>();
    add->ListBaseStatus = std::move(statuses);
    return add;
}

inline std::shared_ptr<Game::Model::DealDamageInstance> Damage(float percent) {
    auto damage = std::make_shared<Game::Model::DealDamageInstance>();
    damage->PercentDamage = percent;
    return damage;
}

template <class T>
std::shared_ptr<T> Instance() {
    return std::make_shared<T>();
}

inline std::shared_ptr<Game::Model::AOE> Area(
    float radius, Game::Define::TargetType side = Game::Define::TargetType::Enemies,
    Game::Define::AOEType shape = Game::Define::AOEType::Circle) {
    auto area = std::make_shared<Game::Model::AOE>();
    area->Radius = radius;
    area->AffectTo = side;
    area->TypeAoe = shape;
    return area;
}

}  // namespace Build

// The skirmish with skills: every fighter's critical rate 0 (no roll fires), no race matchups, the
// skills given by the tests kept for the fixture's lifetime, and shorthands for stats and statuses.
class SkillTest : public SkirmishTest {
protected:
    SkillTest() {
        for (auto& [id, character] : core().GetCurrentCharacters())
            character->CharacterStat().baseStat.Critical = 0;
        // No race matchups: a hit is what the formula gives.
        Game::Model::ConfigManager::Instance()->ListInteractionCharacters.clear();
    }

    // Gives the fighter an active skill of these groups and the cooldown; the skill is ready at once.
    Game::Model::SkillModel& Give(Game::Logic::Character& c,
                                  std::vector<Game::Model::GroupInstanceAction> groups, float cooldown = 10) {
        Game::Model::SkillModel& skill = skills.emplace_back();
        skill.Id = c.Model.IdInConfig + "-A9";
        skill.Cooldown = cooldown;
        skill.ListGroupInstance = std::move(groups);
        c.Model.ActiveSkillModel = &skill;
        c.CharacterStat().baseStat.Cooldown = cooldown;
        c.ResetCooldownSkill(false);
        return skill;
    }
    static void Stats(Game::Logic::Character& c, int attack, int defence, int hp) {
        auto& stat = c.CharacterStat();
        stat.baseStat.Attack = attack;
        stat.baseStat.Defence = defence;
        stat.baseStat.MaxHp = hp;
        stat.CurrentHp(hp);
    }
    static int Hp(const Game::Logic::Character& c) { return c.CharacterStat().CurrentHp(); }
    // The status of that definition cast by `caster` and admitted on `taker`.
    static void Put(Game::Logic::Character& caster, Game::Logic::Character& taker,
                    std::shared_ptr<const Game::Model::BaseStatus> definition) {
        taker.OnAddStatus(caster.InitLogicBaseStatus(definition, taker));
    }
    static bool Holds(const Game::Logic::Character& c, const char* id) {
        return c.CharacterStatus().GetLogicBaseStatusByIdLogic(id) != nullptr;
    }
    // Kills the fighter outright.
    static void Kill(Game::Logic::Character& c) { c.OnLostHp("nobody", 100000000, false, true); }

    std::deque<Game::Model::SkillModel> skills;
};

}  // namespace Brennic::Testing
