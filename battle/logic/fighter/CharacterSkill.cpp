// The active skill of a fighter: its cooldown, manual and automatic requests, the start of the skill,
// the target rules of its groups, each group as a timed routine on the logic's routine host, and the
// two ways a group strikes (one blow, or each target separately). Passive groups, mark detonations,
// undead statuses and chance-on-hit statuses run through the same group routine.
#include <cmath>
#include <utility>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/fighter/TargetCondition.h"
#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/BattleRandom.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/ICoreManager.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "battle/logic/ground/Projectile.h"
#include "framework/scenes/TutorialManager.h"
#include "platform/core/Log.h"
#include "platform/core/ScratchVector.h"
#include "platform/core/World.h"

namespace Brennic::Game::Logic {

namespace {

namespace M = Game::Model;

// The tutorial part during which the main character's skill comes back after a short cooldown.
constexpr int kTutorialPartManualSkills = 6;
// Replaces the cooldown from the stats outright, so a fighter whose own cooldown is shorter than
// this gets the longer one during that part.
constexpr float kTutorialCooldown = 4;
// Added to the skill animation: the time the fighter stays in WaitSkillComplete.
constexpr float kSkillTimeMargin = 0.25f;

// A flight time that can be waited for: a time that is not a finite, non-negative number lands at
// once.
float WaitableTime(float seconds) {
    // NaN and infinity fail the first test and negatives the second, so the routine host is never
    // handed a wait it could not finish.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// A new, empty target list to be shared, in the block pool.
std::shared_ptr<Character::TargetList> NewTargetList() {
    return std::allocate_shared<Character::TargetList>(Engine::PoolAllocator<Character::TargetList>());
}

}  // namespace

// --- Cooldown and requests ------------------------------------------------------------------------------

void Character::ResetCooldownSkill(bool isStartCoolDown) {
    // Loads the full cooldown from the stats as they stand now. The tutorial value below
    // overwrites it, so this line has to come first.
    currentCooldownSkill = characterStat_.Cooldown();
    if (Model.IsMainChar()) {
        if (const TutorialManager* tutorial = TutorialManager::Instance();
            tutorial && tutorial->tutorialPart == kTutorialPartManualSkills) {
            currentCooldownSkill = kTutorialCooldown;
            Engine::Log::Info("Tutorial reduce skill cooldown: " +
                              std::to_string(static_cast<int>(kTutorialCooldown)));
        }
    }
    isStartCooldownSkill = isStartCoolDown;
}

// Flips the setting and returns the new state, so two calls in a row cancel out.
bool Character::SetAutoPlaySkill() {
    isAutoPlaySkill = !isAutoPlaySkill;
    return isAutoPlaySkill;
}

// The result is not clamped: taking 2 seconds from a remaining 1.5 leaves -0.5, and a negative
// argument lengthens the cooldown.
void Character::ReduceCooldownSkill(float secondsReduce) {
    currentCooldownSkill -= secondsReduce;
}

// --- Starting the skill ------------------------------------------------------------------------------------

void Character::PlaySkill() {
    // The gate for every cast: a dead fighter, one under a status that forbids skills, or one
    // still cooling down leaves here with nothing changed.
    if (IsDied() || componentStatus_.cantPlaySkill > 0 || IsCooldownRunning())
        return;
    const M::SkillModel* skill = Model.ActiveSkillModel;
    if (!skill || skill->ListGroupInstance.empty())
        return;
    // Drops the targets of the previous cast before new ones are chosen, otherwise a SameTarget
    // rule would find the old list under key 0. Routines of an earlier cast that are still waiting
    // hold their own reference to their list and are not affected.
    dictCharacterBeActiveSkill.clear();
    skillTime = Model.SkillAnimTime + kSkillTimeMargin;
    // The first group decides whether the cast happens at all. If it finds nobody, the method
    // leaves before ResetCooldownSkill, so the cooldown is not spent and the skill can be tried
    // again.
    std::shared_ptr<TargetList> targets = GetListTargetSkill(skill->ListGroupInstance.front());
    if (!targets || targets->empty()) {
        currentState = CharacterState::None;
        return;
    }
    const bool player = MyTeam.TeamId == Define::IdTeam::Player;
    SendAction<M::ActionPlaySkill>([&](auto& action) {
        action.TargetCharacterId = targets->front()->Model.IdInGame;
        action.HaveCinematic = player;
    });
    // Key 0 is where SameTarget rules look, and a group whose GroupIndex is 0 takes this list
    // instead of choosing again. That keeps the blow on the target just announced to the view.
    dictCharacterBeActiveSkill[0] = targets;
    // State and cooldown are set before the event and the groups, because both can set off
    // reactions at once and those must see the skill as already used.
    currentState = CharacterState::WaitSkillComplete;
    ResetCooldownSkill(true);

    EventActiveSkill event;
    event.IdCharacter = Model.IdInGame;
    event.IdTeam = MyTeam.TeamId;
    RaiseEvent(event);

    // Each routine's first step runs at once: a group without delay strikes before the next starts,
    // and may end this fighter, after which nothing more is started.
    for (size_t i = 0; i < skill->ListGroupInstance.size() && !IsDied(); ++i) {
        // The position i travels with the group as the index reported to the view. The group and
        // the target map are passed without ownership: the skill document outlives the model, and
        // the map is a member of this fighter.
        const Engine::RoutineHandle handle = StartLogicRoutine(
            CorountineActiveSkill(Unowned(skill->ListGroupInstance[i]), static_cast<int>(i),
                                  Define::AbilityType::Active, Unowned(dictCharacterBeActiveSkill)),
            "a skill group");
        if (handle)
            listCorountineSkill.push_back(handle);
    }
    // By index: a power-up group may add power-ups (played from the next cast on).
    const size_t powerUps = listPowerUp_.size();
    // The count is fixed before the loop, so with two power-ups held, a third gained during the
    // loop is not played. The second test covers the opposite case, where a blow takes power-ups
    // away and the list shrinks.
    for (size_t i = 0; i < powerUps && i < listPowerUp_.size() && !IsDied(); ++i) {
        // The routine shares ownership of the power-up group, so the group survives a delay even
        // if it is removed from the list. Index -1 makes the view action report the group's own
        // GroupIndex.
        const Engine::RoutineHandle handle =
            StartLogicRoutine(CorountineActiveSkill(listPowerUp_[i], -1, Define::AbilityType::Active,
                                                    Unowned(dictCharacterBeActiveSkill)),
                              "a power-up group");
        if (handle)
            listCorountineSkill.push_back(handle);
    }
}

// --- Targets of a group
// --------------------------------------------------------------------------------------

std::shared_ptr<Character::TargetList> Character::GetListTargetSkill(const M::GroupInstanceAction& group) {
    // Returns null when the rule yields no target at all, while a condition that matches nobody
    // gives an empty list. Callers have to test for both.
    const M::TargetSkill& rule = group.Target;
    Define::IdTeam team;
    switch (rule.TargetType) {
        case Define::TargetType::Enemies:
            team = EnemyTeam.TeamId;
            break;
        case Define::TargetType::Self:
            team = Model.TeamId;
            break;
        case Define::TargetType::Alliance:
            team = MyTeam.TeamId;
            break;
        // Hands out the very list stored for the cast, not a copy, so fighters removed from it by
        // one group are gone for the others too. Without a stored list the group has no target.
        case Define::TargetType::SameTarget: {
            const auto first = dictCharacterBeActiveSkill.find(0);
            return first != dictCharacterBeActiveSkill.end() ? first->second : nullptr;
        }
        case Define::TargetType::Attacker: {
            if (!lastAttacker)
                return nullptr;
            auto targets = NewTargetList();
            targets->push_back(lastAttacker);
            return targets;
        }
        default:
            return nullptr;
    }
    // A condition picks from the whole team and bypasses the current target and the random draw
    // below. The scratch list is copied because the result must outlast this call.
    if (rule.ConditionTarget) {
        Engine::ScratchVector<Character*> candidates;
        coreManager.CollectCharactersByTeamId(team, *candidates);
        TargetCondition::ChooseByCondition(rule, *candidates);
        auto targets = NewTargetList();
        targets->assign(candidates.begin(), candidates.end());
        return targets;
    }

    Character* first = nullptr;
    if (rule.TargetType == Define::TargetType::Enemies) {
        // The current target is kept while it is still available, so the skill hits the fighter
        // already being attacked. FindTarget may come back with nobody, hence the null test below.
        if (!CheckTargetAvailable())
            FindTarget();
        first = currentTarget;
    } else {
        // Self and Alliance rules without a condition start from the caster, so it is always among
        // its own targets.
        first = this;
    }
    if (!first)
        return nullptr;
    auto targets = NewTargetList();
    targets->push_back(first);
    // MultiTarget counts the first target: a value of 3 keeps that one and asks for 2 more. The
    // list may end up shorter if the draw yields fewer.
    if (rule.MultiTarget > 1) {
        Engine::ScratchVector<Character*> more;
        coreManager.CollectRandomCharacterByTeamId(team, rule.MultiTarget - 1, first->Model.IdInGame, *more);
        targets->insert(targets->end(), more.begin(), more.end());
    }
    return targets;
}

// --- The group routine ------------------------------------------------------------------------------------

Engine::Routine Character::CorountineActiveSkill(SharedGroup sharedGroup, int index,
                                                 Define::AbilityType abilityType,
                                                 std::shared_ptr<TargetMap> dictCharBeAffect) {
    // The token is taken before any wait, because after one this fighter may no longer exist and
    // its members could not be read to find out.
    const Engine::CancellationToken life = lifetime.Token();
    if (IsDied())
        co_return;
    const M::GroupInstanceAction& group = *sharedGroup;
    const int key = group.GroupIndex;
    std::shared_ptr<TargetList> targets;
    if (dictCharBeAffect) {
        // Groups with the same GroupIndex strike the same list. Only the dead are dropped here; a
        // list emptied this way is not chosen anew, and the routine simply ends.
        if (const auto shared = dictCharBeAffect->find(key);
            shared != dictCharBeAffect->end() && shared->second) {
            targets = shared->second;
            std::erase_if(*targets, [](const Character* c) { return c->IsDied(); });
        }
    }
    if (!targets) {
        targets = GetListTargetSkill(group);
        // Stored under the group's index so that a later group with the same index reuses this
        // choice. No step after the wait touches the map, which may be gone or cleared by then.
        if (dictCharBeAffect && targets)
            (*dictCharBeAffect)[key] = targets;
    }
    if (!targets || targets->empty())
        co_return;
    if (group.DelayActive > 0) {
        // The token must be tested before IsDied, since IsDied reads this fighter. A group without
        // delay skips the wait and strikes within the call that started it.
        co_yield Engine::WaitForSeconds{group.DelayActive};
        // The caster gone or fallen meanwhile strikes nothing.
        if (life.IsCancellationRequested() || IsDied())
            co_return;
    }
    // IsOnField compares addresses without following the pointer, so it has to come before IsDied:
    // a target may have been removed and destroyed during the delay.
    std::erase_if(*targets, [this](Character* c) { return !IsOnField(c) || c->IsDied(); });
    // Unlike the earlier empty test, which only ends this routine, losing the last target here
    // also stops the skill and returns the fighter to None.
    if (targets->empty()) {
        StopSkill();
        currentState = CharacterState::None;
        co_return;
    }
    if (group.Target.MultiTarget > 1)
        ActiveSkillMultiTarget(sharedGroup, index, targets, abilityType);
    else
        ActiveSkillAoe(sharedGroup, index, targets, abilityType);
}

Engine::Routine Character::LandSkillProjectile(float moveTime, SharedGroup group,
                                               std::shared_ptr<TargetList> targets, Character* target,
                                               Define::AbilityType abilityType) {
    // Only the caster's existence matters for the landing: a projectile already in flight still
    // strikes if its caster has died but the token is not cancelled.
    const Engine::CancellationToken life = lifetime.Token();
    co_yield Engine::WaitForSeconds{moveTime};
    if (life.IsCancellationRequested())
        co_return;
    // A list means one blow on the whole area, a null list means a single target struck on its
    // own. The callers choose between the two by which argument they leave null.
    if (targets) {
        Engine::ScratchVector<Character*> landing;
        // Works on a copy, so filtering out departed fighters and reactions to the blow leave the
        // shared list as it is.
        landing->assign(targets->begin(), targets->end());
        std::erase_if(*landing, [this](Character* c) { return !IsOnField(c); });
        ActiveSkillDetail(group->ListInstanceSkill, *landing, abilityType, true);
    } else if (IsOnField(target)) {
        ActiveSkillDetail(group->ListInstanceSkill, std::span<Character* const>(&target, 1), abilityType,
                          false);
    }
}

void Character::ActiveSkillAoe(const SharedGroup& sharedGroup, int index,
                               const std::shared_ptr<TargetList>& targets, Define::AbilityType abilityType) {
    if (!targets || targets->empty())
        return;
    const M::GroupInstanceAction& group = *sharedGroup;
    Character& first = *targets->front();
    // Stays 0 for a group without projectile, which tells the view that the blow lands at once.
    float moveTime = 0;
    // The whole area is struck at one moment, timed by the first target alone: at distance 10 and
    // speed 5, every target is hit after 2 seconds.
    if (group.Projectile > 0) {
        moveTime =
            WaitableTime(GetProjectileTimeToTarget(Model.Position, first.Model.Position, group.Projectile));
        // The group is held by the flight: a power-up group may be taken away before it lands.
        StartLogicRoutine(LandSkillProjectile(moveTime, sharedGroup, targets, nullptr, abilityType),
                          "a skill projectile");
    } else {
        // A copy: a reaction to the blow may change the shared list.
        Engine::ScratchVector<Character*> now;
        now->assign(targets->begin(), targets->end());
        ActiveSkillDetail(group.ListInstanceSkill, *now, abilityType, true);
    }
    // Only active skills are shown through this action; passive groups strike without sending it.
    if (abilityType == Define::AbilityType::Active) {
        SendAction<M::ActionActiveSkillAoe>([&](auto& action) {
            action.ActiveIndex = index < 0 ? group.GroupIndex : index;
            // The targets as struck (a reaction may have changed the shared list meanwhile).
            action.MainTargetId = first.Model.IdInGame;
            for (const Character* target : *targets)
                action.TargetIds.push_back(target->Model.IdInGame);
            action.ProjectileMoveTime = moveTime;
        });
    }
}

void Character::ActiveSkillMultiTarget(const SharedGroup& sharedGroup, int index,
                                       const std::shared_ptr<TargetList>& targets,
                                       Define::AbilityType abilityType) {
    if (!targets || targets->empty())
        return;
    const M::GroupInstanceAction& group = *sharedGroup;
    // Starting a flight or striking can set off reactions that change the shared list, so the
    // loops run over this copy.
    Engine::ScratchVector<Character*> struck;
    struck->assign(targets->begin(), targets->end());
    const bool listening = viewListens_;
    M::CommandList<M::Projectile> records;
    if (group.Projectile > 0) {
        // Each target gets its own flight: at speed 2, targets at distances 4 and 10 are struck
        // after 2 and 5 seconds. The null list passed along selects the single-target branch of
        // the landing.
        for (Character* target : struck) {
            const float moveTime = WaitableTime(
                GetProjectileTimeToTarget(Model.Position, target->Model.Position, group.Projectile));
            StartLogicRoutine(LandSkillProjectile(moveTime, sharedGroup, nullptr, target, abilityType),
                              "a skill projectile");
            // The records serve only the view's action, so they are not built when no view
            // listens.
            if (listening) {
                M::Projectile projectile;
                projectile.MoveTime = moveTime;
                projectile.CriticalDamage = 1;
                projectile.CurrentTargetCharId = target->Model.IdInGame;
                records.push_back(std::move(projectile));
            }
        }
    } else {
        if (listening)
            for (Character* target : struck) {
                M::Projectile projectile;
                projectile.MoveTime = 0;
                projectile.CriticalDamage = 1;
                projectile.CurrentTargetCharId = target->Model.IdInGame;
                records.push_back(std::move(projectile));
            }
        // The last argument is false, as for a single projectile landing, because the targets are
        // struck separately; the area form passes true.
        ActiveSkillDetail(group.ListInstanceSkill, *struck, abilityType, false);
    }
    if (abilityType == Define::AbilityType::Active) {
        SendAction<M::ActionActiveSkillMultiTarget>([&](auto& action) {
            action.ActiveIndex = index < 0 ? group.GroupIndex : index;
            action.ListTargetInfos = std::move(records);
        });
    }
}

float Character::GetProjectileTimeToTarget(const Engine::Vector3& from, const Engine::Vector3& to,
                                           float speedProjectile) {
    // Callers test that the speed is above zero first and pass the result through WaitableTime,
    // which catches a quotient that is not finite.
    return Engine::Vector3::Distance(from, to) / speedProjectile;
}

std::vector<std::string> Character::ConvertListCharacterToListId(const TargetList& targets) {
    std::vector<std::string> ids;
    ids.reserve(targets.size());
    for (const Character* target : targets)
        ids.push_back(target->Model.IdInGame);
    return ids;
}

void Character::PlayGroupOnSelf(SharedGroup group) {
    // The map is filled in advance under the group's own index, so the routine finds the caster
    // there and never consults the group's target rule. The routine owns the map, which lets it
    // outlive this call.
    auto targets = std::allocate_shared<TargetMap>(Engine::PoolAllocator<TargetMap>());
    auto self = NewTargetList();
    self->push_back(this);
    (*targets)[group->GroupIndex] = std::move(self);
    StartLogicRoutine(
        CorountineActiveSkill(std::move(group), -1, Define::AbilityType::Passive, std::move(targets)),
        "a status's group");
}

// --- Chance-on-hit statuses
// ---------------------------------------------------------------------------------

void Character::CheckPROCChangeStatus() {
    const M::LogicBaseStatus* status =
        characterStatus_.GetStatusByStatusType(Define::SkillStatusType::PROCChange);
    if (!status)
        return;
    // Kept: a group may end the status (and release its definition) while the others are started.
    const std::shared_ptr<const M::BaseStatus> keep = status->BaseStatus;
    // The cast also yields null for a missing definition. The chance is rolled once per call, so
    // either all the groups are considered or none.
    const auto* proc = dynamic_cast<const M::PROCChangeStatus*>(keep.get());
    if (!proc || !BattleRandom::Current().Chance(proc->PercentRandom))
        return;
    for (const M::GroupInstanceAction& group : proc->ListGroupInstance) {
        if (IsDied())
            return;
        // A group aimed at a single enemy is skipped when the current target is unavailable;
        // otherwise choosing its target would search for a new one. Groups with other rules still
        // run.
        if (group.Target.TargetType == Define::TargetType::Enemies && group.Target.MultiTarget == 1 &&
            !CheckTargetAvailable())
            continue;
        // Owned through the status's definition, which the status may let go meanwhile.
        const SharedGroup owned(keep, &group);
        // No target map is given, so each group chooses its own targets and shares them with no
        // other.
        StartLogicRoutine(CorountineActiveSkill(owned, -1, Define::AbilityType::Passive, nullptr),
                          "a chance-on-hit group");
    }
}

// --- Helpers ----------------------------------------------------------------------------------------------

Engine::RoutineHandle Character::StartLogicRoutine(Engine::Routine routine, std::string_view what) {
    // Without a running host the routine is discarded before its first step, and the empty handle
    // tells the caller that nothing was started.
    LogicCorountineService* host = LogicCorountineService::Instance();
    if (!host || !host->isActiveAndEnabled()) {
        Engine::Log::Error("The battle has no running routine host; " + std::string(what) + " is dropped");
        return {};
    }
    return host->StartCoroutine(std::move(routine));
}

// The pointer is only compared, never followed, so it may be asked about a fighter that has
// already been destroyed. The walk is linear in the number of current fighters.
bool Character::IsOnField(const Character* other) {
    if (!other)
        return false;
    // The fighter itself counts as on the field without being looked up in the current characters.
    if (other == this)
        return true;
    for (const auto& [id, character] : coreManager.GetCurrentCharacters())
        if (character.get() == other)
            return true;
    return false;
}

}  // namespace Brennic::Game::Logic
