#pragma once

#include <functional>

#include "platform/core/World.h"

namespace Brennic::Ui::WallOfHonor {

// The calls the leaderboard screens make into the HUD overlay, which sits beside them, as hook slots
// of one world. The composition root fills them; an empty slot does what its comment says. Main
// thread only.
class LeaderboardSeams final : public Engine::WorldService {
public:
    explicit LeaderboardSeams(Engine::World& /*world*/) {}
    static LeaderboardSeams& Current() { return Engine::World::Current().Get<LeaderboardSeams>(); }

    // Sets OverlayMenu.HasLeaderboardNotification, the HUD's leaderboard dot. Empty: nothing.
    std::function<void(bool hasNotification)> setHudLeaderboardNotification;
};

}  // namespace Brennic::Ui::WallOfHonor
