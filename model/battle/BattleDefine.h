#pragma once

#include <boost/describe/enum.hpp>
#include <string>

#include "model/skills/SkillDefine.h"

// The battle's enumerations besides those of the skill document (IdTeam, StatType and the status
// kinds live with the skill document, which writes them).
namespace Brennic::Game::Define {

// The kind of fight the battle director runs.
enum class BattleState { IdleLoop = 0, BossLoop = 1, Dungeon = 2, Tower = 3 };
BOOST_DESCRIBE_ENUM(BattleState, IdleLoop, BossLoop, Dungeon, Tower)

// The towers. The value is also the environment id of the tower's scenery.
enum class TowerType { All = -1, Human = -2, Beast = -3, Machine = -4 };
BOOST_DESCRIBE_ENUM(TowerType, All, Human, Beast, Machine)

// The lower-case name of a tower type ("all", "human", "beast", "machine"): the key of the player's
// tower data, of the tower-opening table and of the floor keys. A value outside the enumeration
// gives its number as text.
std::string TowerTypeKey(TowerType type);

}  // namespace Brennic::Game::Define
