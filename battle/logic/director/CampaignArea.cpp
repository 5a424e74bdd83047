/*
 * Turns the player's last cleared stage into the next one, kept in AreaManager, and reads that
 * stage's world-map row for the enemy lists and the cinematic kind. RefreshData has to run after
 * progress changes, since the readers go by the stored position and not by the save. Both spawn
 * lists come from text that is parsed on demand or taken from the caller's holder.
 */
#include "battle/logic/director/CampaignArea.h"

#include "battle/logic/director/BattleSeams.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/Guard.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

const Server::ConfigModel::WorldMapConfig& NextStageRow(const Server::ConfigAll& config) {
    return config.WorldMapConfigRef.At(AreaManager::Instance().NextAreaStage());
}

}  // namespace

void CampaignArea::RefreshData(const Server::ConfigAll& config, const Server::SaveModel::User* saveData) {
    const int lastCleared = saveData ? saveData->lb.currentAreaStage : -1;
    // Set before the quest hook runs, so a hook that reads AreaManager already sees the new stage.
    AreaManager::Instance().SetNextAreaStage(Rpg::Utils::Utilities::GetNextAreaStage(config, lastCleared));
    if (const auto& report = BattleSeams::Current().updateAllCampaignQuestProgress)
        Engine::Guarded("campaign quest progress", report);
}

std::vector<std::optional<Model::CharacterInfo>> CampaignArea::SpawnIdleEnemyCurrentStage(
    const Server::ConfigAll& config) {
    // The holder dies with this call, so the list is returned by value, copied from the reference.
    TextReadings<std::vector<std::optional<Model::CharacterInfo>>> once;
    return SpawnIdleEnemyCurrentStage(config, once);
}

std::vector<std::optional<Model::CharacterInfo>> CampaignArea::SpawnBossEnemyCurrentStage(
    const Server::ConfigAll& config) {
    TextReadings<std::vector<std::optional<Model::CharacterInfo>>> once;
    return SpawnBossEnemyCurrentStage(config, once);
}

const std::vector<std::optional<Model::CharacterInfo>>& CampaignArea::SpawnIdleEnemyCurrentStage(
    const Server::ConfigAll& config, TextReadings<std::vector<std::optional<Model::CharacterInfo>>>& kept) {
    return kept.Of(NextStageRow(config).listFollowerId, [](std::string_view text) {
        return Rpg::Utils::Utilities::ParseStringToListCharacter(text, false);
    });
}

const std::vector<std::optional<Model::CharacterInfo>>& CampaignArea::SpawnBossEnemyCurrentStage(
    const Server::ConfigAll& config, TextReadings<std::vector<std::optional<Model::CharacterInfo>>>& kept) {
    // The boss text is parsed with the flag true and the idle text with false, so a shared holder
    // could hand out the wrong reading for equal texts.
    return kept.Of(NextStageRow(config).listFollowerIdBoss, [](std::string_view text) {
        return Rpg::Utils::Utilities::ParseStringToListCharacter(text, true);
    });
}

int CampaignArea::GetTypeCinematicBoss(const Server::ConfigAll& config) {
    return NextStageRow(config).typeCinematic;
}

}  // namespace Brennic::Game::Logic
