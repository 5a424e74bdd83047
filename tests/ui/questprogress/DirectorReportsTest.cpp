/*
 * Checks that a real battle director and the campaign position reach the quest manager through the
 * installed hooks, with no direct call from the test. The director, the server manager and the
 * test share one player object, so a report shows up in the models and in the save alike.
 */
#include <memory>

#include <gtest/gtest.h>

#include "battle/logic/director/CampaignArea.h"
#include "model/config/ConfigAll.h"
#include "server/manager/ServerManager.h"
#include "tests/battle/logic/director/DirectorFixture.h"
#include "ui/questprogress/QuestManager.h"

namespace Brennic::Game::Quest {
namespace {

using Server::Enum::CampaignQuestType;
using Server::Enum::QuestType;

// The real director on the sample documents, with the quest manager's hook slots filled and a server
// manager holding the same configuration and player.
class DirectorReportsTest : public Testing::DirectorTest {
protected:
    DirectorReportsTest() {
        auto& server = Engine::GameObject::Create("ServerManager").AddComponent<Server::ServerManager>();
        // The configuration and the player belong to others, so both shared pointers get a deleter
        // that does nothing; the default one would delete objects it does not own.
        server.DataConfigs = std::shared_ptr<const Server::ConfigAll>(&Testing::SampleConfig(), [](auto*) {});
        server.SaveData = std::shared_ptr<Server::SaveModel::User>(&player, [](auto*) {});
        QuestManager::InstallHooks(world());
    }
    // The lookup gives null for an unknown id, so these helpers may only be asked for quests the
    // sample configuration has.
    static int Daily(const char* id) {
        return QuestManager::Instance().GetQuestItemModel(id, "D")->AcquiredNumber;
    }
    static int Weekly(const char* id) {
        return QuestManager::Instance().GetQuestItemModel(id, "W")->AcquiredNumber;
    }
};

TEST_F(DirectorReportsTest, ABossFightsStartAndTheCampaignPositionReportToTheQuests) {
    Start();
    // The count has to start from 0 for the wait below to prove that this fight raised it.
    EXPECT_EQ(Daily("2"), 0);
    auto request = core().RequestBossBattleAsync(false);
    ASSERT_TRUE(RunUntil([] { return Daily("2") == 1; }, 600, "the boss fight's report"));
    EXPECT_EQ(Weekly("2"), 1) << "the weekly quest of the kind too";
    EXPECT_EQ(player.quest.dailyQuest.progress.at("2").acquireNumber, 1) << "and the document";
    EXPECT_TRUE(QuestManager::Instance().HasNotification());

    // Changing the save alone tells nobody; RefreshData is what passes the position on to the
    // chain.
    player.lb.currentAreaStage = 1004;
    Logic::CampaignArea::RefreshData(Testing::SampleConfig(), &player);
    EXPECT_EQ(QuestManager::Instance().CampaignQuest(CampaignQuestType::CompleteStage).AcquiredNumber, 1004);
}

}  // namespace
}  // namespace Brennic::Game::Quest
