#pragma once

#include <string>
#include <vector>

#include "battle/logic/ground/ActionBase.h"

// The commands of the normal attack and skill cycle. Like every command, each constructor takes the
// fighter's in-game id and sets the kind; the sender fills the rest.
namespace Brennic::Game::Model::ActionNormal {

// A normal attack swing begins.
class ActionNormalAttack final : public ActionBase {
public:
    explicit ActionNormalAttack(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::NormalAttack) {}
    std::string TargetCharacterId;
};

// The swing reaches the moment its blow lands.
class ActionActiveNormalAttack final : public ActionBase {
public:
    explicit ActionActiveNormalAttack(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::ActiveNormalAttack) {}
    int ActiveIndex = 0;
    std::string MainTargetId;
    CommandList<std::string> ListTargetIds;
    // Flight times in seconds, 0 for melee.
    CommandList<float> ListProjectileMoveTime;
};

class ActionStopAttack final : public ActionBase {
public:
    explicit ActionStopAttack(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::StopAttack) {}
};

class ActionStopSkill final : public ActionBase {
public:
    explicit ActionStopSkill(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::StopPlaySkill) {}
    // True when the fighter is on the player team: the view also resets its skill cinematic.
    bool haveResetCinematicSkill = false;
};

class ActionUpdateCooldownSkill final : public ActionBase {
public:
    explicit ActionUpdateCooldownSkill(std::string id)
        : ActionBase(std::move(id), Define::ActionCharacter::UpdateCooldownSkill) {}
    // 1 - remaining cooldown / skill cooldown: 0 just after use, 1 when ready.
    float PercentCooldown = 0;
    bool IsSkillReady = false;
};

}  // namespace Brennic::Game::Model::ActionNormal
