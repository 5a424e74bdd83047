#pragma once

#include "model/config/ConfigAll.h"
#include "model/save/User.h"

namespace Brennic::Testing {

// A small indexed configuration for the rule tests: gameplay constants (every level divisor 100;
// CP weights attack 1, defence 0.8, hit points 0.1), a main character, heroes of every race,
// the team buffs, three star limits, ten level limits, a world map of areas 1 to 3 (2002 is the
// last stage of area 2; area 3 has only 3001 and is the last), two VIP levels, account levels,
// unlocks, ban words, tower opening days and equipment.
Server::ConfigAll RulesConfig();

// A player of RulesConfig: the main character at level 0 wearing W0201 at level 2 (Attack 0.2),
// A0201 (Defence 0.2), H0201 (HpPercent 0.5, Transcended) and T0201 (Attack 0.1); hero cards at
// level 0, star 1: HC_1 and HC_3 CH01, HC_4 LH01 (Humans), HC_2 and HC_5 CB01 (Beasts); room for
// 6 heroes and 4 pieces.
Server::SaveModel::User RulesUser();

}  // namespace Brennic::Testing
