#pragma once

#include "model/config/ConfigAll.h"

namespace Brennic::Testing {

// A small indexed configuration for the rule tests: gameplay constants (every level divisor 100;
// CP weights attack 1, defence 0.8, hit points 0.1), a main character, heroes of every race,
// the team buffs, three star limits, ten level limits, a world map of areas 1 to 3 (2002 is the
// last stage of area 2; area 3 has only 3001 and is the last), two VIP levels, account levels,
// unlocks, ban words, tower opening days and equipment.
Server::ConfigAll RulesConfig();

}  // namespace Brennic::Testing
