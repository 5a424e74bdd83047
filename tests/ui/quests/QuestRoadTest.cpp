#include <gtest/gtest.h>

#include "server/manager/DeploymentSettings.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/support/LocalServers.h"
#include "tests/ui/quests/QuestTest.h"
#include "ui/quests/QuestScene.h"

namespace Brennic::Ui::Quests::Testing {
namespace {

using Server::Enum::QuestType;

// The quest screen against the local game server (tools/devserver), logged in as the new player
// "u-1", whose quests start at 0; the server checks each group and credits the chests and steps.
class QuestRoadTest : public Brennic::Testing::WithLocalServers<QuestTest> {
protected:
    void OpenFromHud() {
        OverlayMenu& hud = MakeHud();
        ASSERT_TRUE(Engine::UI::Tap(hud.btnQuest->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::Quest; }, 60, "the quest screen"));
        RunFrames(1);
    }
    template <class T>
    T Await(Engine::Task<T>&& task) {
        EXPECT_TRUE(RunUntilReal([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // Sends the changed groups now and waits for the answers; a refusal's box is pressed.
    void SyncNow(bool daily, bool weekly, bool campaign) {
        quests().MarkChanged(daily, weekly, campaign);
        quests().SyncChangedGroups();
        ASSERT_TRUE(RunUntilReal([&] { return !quests().IsSyncing() || ErrorBoxShown(); }));
        if (ErrorBoxShown()) {
            ASSERT_TRUE(PressErrorBox());
        }
        ASSERT_TRUE(Settle());
    }
};

TEST_F(QuestRoadTest, ClaimsSyncedWithTheServerLeaveTheHudAtItsTotals) {
    OpenFromHud();
    const int gold = player().inventory.items["CUR1"];
    quests().UpdateQuestProgress(QuestType::CollectLoot, 1);
    auto& screen = *dynamic_cast<QuestScene*>(manager().RegisteredController("s_quest"));
    screen.RefreshView();
    ASSERT_TRUE(Tap("s_quest/Canvas/Daily/Scroll/Content/Quest1/Claim"));
    ASSERT_TRUE(Tap("s_quest/Canvas/Daily/Chests/Chest0"));
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupReward; }, 30, "the reward popup"));
    manager().Close();
    RunFrames(1);
    manager().Close();  // hides the quest screen: the daily group goes out
    ASSERT_TRUE(RunUntilReal([&] { return !quests().IsSyncing(); }));
    EXPECT_FALSE(ErrorBoxShown());
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 3000);
    EXPECT_EQ(GoldShown(), std::to_string(gold + 3000));
    EXPECT_EQ(player().iap.pointBattlePass, 20);
    EXPECT_TRUE(player().quest.dailyQuest.claimReward[0]);

    // The same group again pays nothing.
    SyncNow(true, false, false);
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 3000);

    // A chest the claimed quests' score does not reach is refused: the whole group changes nothing.
    quests().TempQuestData().dailyQuest.claimReward[1] = true;
    SyncNow(true, false, false);
    EXPECT_TRUE(log().Contains("Reset daily quest data"));
    Login();
    EXPECT_FALSE(player().quest.dailyQuest.claimReward[1]);
    EXPECT_TRUE(player().quest.dailyQuest.progress["1"].isClaimed) << "the synced claim stays";
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 3000);
}

TEST_F(QuestRoadTest, TheServerCreditsOnlyCampaignStepsThePlayersDocumentReaches) {
    Set("lb.currentAreaStage", "1004");
    Login();
    const int gold = player().inventory.items["CUR1"];
    const auto step = Await(quests().ClaimCampaignQuest(CampaignQuestType::CompleteStage));
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->Id, "CS01");
    SyncNow(false, false, true);
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 2000);
    EXPECT_EQ(player().quest.campaignQuest[CampaignQuestType::CompleteStage], 1);

    // A count past the steps the document reaches (CS02 needs 1005) is refused and rolled back.
    quests().TempQuestData().campaignQuest[CampaignQuestType::CompleteStage] = 2;
    SyncNow(false, false, true);
    EXPECT_TRUE(log().Contains("Reset campaign quest data"));
    EXPECT_EQ(quests().TempQuestData().campaignQuest.at(CampaignQuestType::CompleteStage), 1);
    Login();
    EXPECT_EQ(player().quest.campaignQuest[CampaignQuestType::CompleteStage], 1);
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 2000);
}

}  // namespace
}  // namespace Brennic::Ui::Quests::Testing
