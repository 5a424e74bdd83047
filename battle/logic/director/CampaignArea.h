#pragma once

#include <optional>
#include <vector>

#include "battle/logic/director/TextReadings.h"
#include "model/battle/CharacterInfo.h"

namespace Brennic::Server {
class ConfigAll;
namespace SaveModel {
struct User;
}
}  // namespace Brennic::Server

namespace Brennic::Game::Logic {

// The current campaign area's fights, on the campaign position (AreaManager): the next stage taken
// from the player's progress, and that stage's idle and boss enemy lists and boss cinematic kind
// from the world map. A stage the world map lacks throws std::out_of_range naming it. Main thread
// only.
class CampaignArea {
public:
    CampaignArea() = delete;

    // The next stage: the one after the last cleared (the map's first when none is, the last again
    // once it is cleared); then the campaign quests are brought up to date. Without a player
    // document the progress counts as none cleared.
    static void RefreshData(const Server::ConfigAll& config, const Server::SaveModel::User* saveData);
    // The idle enemies of the next stage, one place per entry (empty places kept).
    static std::vector<std::optional<Model::CharacterInfo>> SpawnIdleEnemyCurrentStage(
        const Server::ConfigAll& config);
    // The boss fight's enemies of the next stage, the first one the leading boss.
    static std::vector<std::optional<Model::CharacterInfo>> SpawnBossEnemyCurrentStage(
        const Server::ConfigAll& config);
    // The same lists, read once per text into `kept` (one holder for the idle lists, another for
    // the boss lists) and handed out from it.
    static const std::vector<std::optional<Model::CharacterInfo>>& SpawnIdleEnemyCurrentStage(
        const Server::ConfigAll& config,
        TextReadings<std::vector<std::optional<Model::CharacterInfo>>>& kept);
    static const std::vector<std::optional<Model::CharacterInfo>>& SpawnBossEnemyCurrentStage(
        const Server::ConfigAll& config,
        TextReadings<std::vector<std::optional<Model::CharacterInfo>>>& kept);
    // The next stage's boss cinematic kind; 0 for a stage without one.
    static int GetTypeCinematicBoss(const Server::ConfigAll& config);
};

}  // namespace Brennic::Game::Logic
