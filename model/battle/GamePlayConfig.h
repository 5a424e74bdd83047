#pragma once

#include <vector>

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Game::Model {

// The battle's fixed game constants and the idle-loot box levels.
class GamePlayConfig {
public:
    float DistanceCharacterMoveToBattle = 60.0f;  // how far along the road the next idle fight is
    float DistanceSpawnBoss = 10.0f;              // walk-in distance of boss and dungeon fights
    float DistanceSpawnBossTower = 15.0f;         // the same for tower fights
    int SpeedRunTeam = 5;                         // walking speed of the fighters between fights
    // Idle-loot box levels in seconds of idle time; empty until AttackRawData.
    std::vector<double> ListLootLevel;

    // Requires the configuration's gameplay table to have a row (std::out_of_range naming the
    // table otherwise, changing nothing), then sets the loot levels to 300, 1800, 7200, 21600.
    void AttackRawData(const Server::ConfigAll& config);
};

}  // namespace Brennic::Game::Model
