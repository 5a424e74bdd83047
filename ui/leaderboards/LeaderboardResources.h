#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::WallOfHonor {

// Registers the leaderboard screens in `world`: the wall of honor "s_wallOfHonor", the lists
// "s_wohLeaderBoard" and the progression-reward popup "s_popupWohReward". The composition root and
// tests call it once per world, after the shared widgets are registered.
void RegisterLeaderboardScenes(Engine::World& world);

}  // namespace Brennic::Ui::WallOfHonor
