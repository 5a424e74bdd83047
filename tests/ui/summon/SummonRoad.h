#pragma once

#include "tests/server/manager/LocalServersFixture.h"

namespace Brennic::Ui::Gacha::Testing {

// A summoning fixture (`Fixture`, SummonTest or one derived from it) against the local game server.
template <class Fixture>
using SummonRoad = Server::Testing::WithLocalGameServer<Fixture>;

}  // namespace Brennic::Ui::Gacha::Testing
