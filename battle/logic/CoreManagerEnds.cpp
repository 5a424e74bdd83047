// Where the battle loop hands a decided boss, dungeon or tower fight over, and the bodies the
// end-of-fight flows send for it. The flows themselves (the report to the game server, the result
// popup and its answers) take the hand-over; until they do, it completes at once and the director
// stays in the fight's mode until the next request.
#include <stdexcept>

#include "battle/logic/CoreManager.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/Log.h"

namespace Brennic::Game::Logic {

Engine::Task<void> CoreManager::CompleteBattleBoss(bool /*isPlayerWin*/) {
    co_return;
}

Engine::Task<void> CoreManager::CompleteBattleDungeon() {
    co_return;
}

Engine::Task<void> CoreManager::CompleteBattleTower(bool /*isPlayerWin*/) {
    co_return;
}

Server::RequestModel::EndBossBattleRequest CoreManager::MakeEndBossBattleRequest() const {
    Server::RequestModel::EndBossBattleRequest request;
    request.battleId = battleId;
    request.battleAreaStage = AreaManager::Instance().NextAreaStage();
    return request;
}

int64_t CoreManager::DungeonDamageDeal() {
    const std::vector<Character*> bosses = GetListBoss();
    if (bosses.empty())
        throw std::logic_error("the dungeon fight has no dungeon boss");
    const auto& rewards = Config().DungeonRewardConfigRef;
    const int level = bosses.front()->Model.Level();
    int64_t damage = 0;
    for (int k = 1; k < level; ++k)
        damage += rewards.At(k).heal;
    return damage + (static_cast<int64_t>(rewards.At(level).heal) - bossDungeonCurrentHp);
}

int64_t CoreManager::DungeonTargetDamage() {
    const std::vector<Character*> bosses = GetListBoss();
    if (bosses.empty())
        throw std::logic_error("the dungeon fight has no dungeon boss");
    const auto& rewards = Config().DungeonRewardConfigRef;
    int64_t target = 0;
    for (int k = 1; k <= bosses.front()->Model.Level(); ++k)
        target += rewards.At(k).heal;
    return target;
}

Server::RequestModel::EndDungeonBattleRequest CoreManager::MakeEndDungeonBattleRequest() {
    Server::RequestModel::EndDungeonBattleRequest request;
    const int level = GetListBoss().empty() ? 0 : GetListBoss().front()->Model.Level();
    request.damageDeal = DungeonDamageDeal();
    request.battleId = battleId;
    request.levelReward = level == 1 ? 0 : level;
    request.bossId = bossDungeonId;
    return request;
}

Server::RequestModel::EndTowerBattleRequest CoreManager::MakeEndTowerBattleRequest() const {
    const std::string key = Define::TowerTypeKey(towerType);
    if (!data.SaveData)
        throw std::logic_error("the battle has no player document");
    const auto tower = data.SaveData->tower.towerInfos.find(key);
    if (tower == data.SaveData->tower.towerInfos.end())
        throw std::out_of_range("the player has no progress in the tower \"" + key + "\"");
    Server::RequestModel::EndTowerBattleRequest request;
    request.isWin = true;
    request.battleId = battleId;
    request.towerType = key;
    request.floor = tower->second.floors;
    return request;
}

}  // namespace Brennic::Game::Logic
