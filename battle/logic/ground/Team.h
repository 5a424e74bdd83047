#pragma once

#include "model/skills/SkillDefine.h"

namespace Brennic::Game::Logic {

// The team tag of a fighter. Each fighter holds two, its own team and the other; both are set when
// the fighter joins the fighter table and read to find allies and opponents.
struct Team {
    Define::IdTeam TeamId = Define::IdTeam::Player;
};

}  // namespace Brennic::Game::Logic
