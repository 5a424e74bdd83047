/*
 * Sets the idle-loot levels after checking for a gameplay row, whose values go unused.
 */
#include "model/battle/GamePlayConfig.h"

#include "model/config/ConfigAll.h"

namespace Brennic::Game::Model {

void GamePlayConfig::AttackRawData(const Server::ConfigAll& config) {
    (void)Server::FirstRow(config.GameplayConfig);
    ListLootLevel = {300, 1800, 7200, 21600};
}

}  // namespace Brennic::Game::Model
