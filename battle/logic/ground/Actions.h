#pragma once

#include <string>
#include <vector>

#include "battle/logic/ground/ActionBase.h"
#include "battle/logic/ground/Projectile.h"
#include "model/skills/SkillDefine.h"
#include "platform/math/Vector3.h"

// The commands of the battle logic to the view, one class per kind of visible event (the normal
// attack and skill cycle's own five are in ActionNormal.h). Each constructor takes the fighter's
// in-game id and sets the kind; every other field starts at zero and is filled by the sender.
namespace Brennic::Game::Model {

// One fighter's walk onto the next grid. Handed to the view as one array per transition, never
// through DoAction.
class ActionTransitionBattle final : public ActionBase {
public:
    explicit ActionTransitionBattle(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::TransitionBattle) {}
    Engine::Vector3 FromBase;
    Engine::Vector3 ToTarget;
};

// A step of a walk; the logic has already stored the new position in the fighter's model.
class ActionMoveTo final : public ActionBase {
public:
    explicit ActionMoveTo(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::MoveToPosition) {}
    Engine::Vector3 TargetMove;
};

class ActionPlaySkill final : public ActionBase {
public:
    explicit ActionPlaySkill(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::PlaySkill) {}
    float SkillAnimTime = 0;
    // The first target of the skill's first group.
    std::string TargetCharacterId;
    // True when the caster is on the player team.
    bool HaveCinematic = false;
};

class ActionHealHP final : public ActionBase {
public:
    explicit ActionHealHP(std::string id) : ActionBase(std::move(id), Define::ActionCharacter::HealHp) {}
    // Hit points after the heal as a fraction of the maximum, 0..1.
    float HealPercent = 0;
    // Hit points actually gained.
    float HealIncrease = 0;
    Define::IdTeam TeamId = Define::IdTeam::Player;
};

class ActionTakeDamage final : public ActionBase {
public:
    explicit ActionTakeDamage(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::TakeDamage) {}
    float DamageTake = 0;
    // Hit points left as a fraction of the maximum, 0..1.
    float HealPercent = 0;
    bool IsCrit = false;
    Define::IdTeam TeamId = Define::IdTeam::Player;
    int CurrentHp = 0;
    int CurrentMaxHp = 0;
};

class ActionDie final : public ActionBase {
public:
    explicit ActionDie(std::string id) : ActionBase(std::move(id), Define::ActionCharacter::Die) {}
};

class ActionAddStatus final : public ActionBase {
public:
    explicit ActionAddStatus(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::AddStatus) {}
    std::string StatusId;
    // For a mark, the count of marks now held (0 at the first application); otherwise 0.
    int Stack = 0;
};

class ActionRemoveStatus final : public ActionBase {
public:
    explicit ActionRemoveStatus(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::RemoveStatus) {}
    std::string StatusId;
    // Whether the fighter is still barred from its skill after the removal.
    bool CantPlaySkill = false;
};

// A group of the active skill hitting its targets as one blow.
class ActionActiveSkillAoe final : public ActionBase {
public:
    explicit ActionActiveSkillAoe(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::ActiveSkillAoe) {}
    int ActiveIndex = 0;
    std::string MainTargetId;
    CommandList<std::string> TargetIds;
    // Flight time in seconds; 0 when the group has no projectile.
    float ProjectileMoveTime = 0;
};

// A group of the active skill striking several targets separately.
class ActionActiveSkillMultiTarget final : public ActionBase {
public:
    explicit ActionActiveSkillMultiTarget(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::ActiveSkillMultiTarget) {}
    int ActiveIndex = 0;
    CommandList<Projectile> ListTargetInfos;
};

// A periodic status on the fighter acts.
class ActionActiveStatus final : public ActionBase {
public:
    explicit ActionActiveStatus(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::ActiveStatus) {}
    std::string StatusId;
};

class ActionStopMove final : public ActionBase {
public:
    explicit ActionStopMove(std::string id) : ActionBase(std::move(id), Define::ActionCharacter::StopMove) {}
    // The target's id when the walk ended on arrival next to it; empty when it was broken off.
    std::string TargetCharacterId;
};

// One hop of a bouncing projectile.
class ActionMoveBounceProjectile final : public ActionBase {
public:
    explicit ActionMoveBounceProjectile(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::MoveBounce) {}
    std::string IdTarget;
    std::string IdFrom;
    float MoveTime = 0;
};

class ActionUpdateDungeonBoss final : public ActionBase {
public:
    explicit ActionUpdateDungeonBoss(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::UpdateDungeonBoss) {}
    int CurrentHp = 0;
    int CurrentMaxHp = 0;
};

// A skill effect instance was applied to the listed fighters.
class ActionActiveInstanceSkill final : public ActionBase {
public:
    explicit ActionActiveInstanceSkill(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::ActiveInstanceSkill) {}
    Define::InstanceSkillType InstanceType = Define::InstanceSkillType::AddStatus;
    CommandList<std::string> ListCharBeAffect;
};

class ActionAddModifyStat final : public ActionBase {
public:
    explicit ActionAddModifyStat(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::AddModifyStat) {}
    // The fighter whose stats change (the view shows it there, not on CharacterActionId).
    std::string CharBeAffect;
    CommandList<Define::StatType> ListStatBonus;
};

class ActionRemoveModifyStat final : public ActionBase {
public:
    explicit ActionRemoveModifyStat(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::RemoveModifyStat) {}
    std::string CharBeAffect;
    CommandList<Define::StatType> ListStatBonus;
};

}  // namespace Brennic::Game::Model
