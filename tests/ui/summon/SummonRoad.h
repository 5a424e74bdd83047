#pragma once

#include "tests/support/LocalServers.h"

namespace Brennic::Ui::Gacha::Testing {

// A summoning fixture (`Fixture`, SummonTest or one derived from it) against the local game server.
template <class Fixture>
using SummonRoad = Brennic::Testing::WithLocalServers<Fixture>;

}  // namespace Brennic::Ui::Gacha::Testing
