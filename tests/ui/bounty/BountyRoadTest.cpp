/*
 * Plays the bounty board and the retire and reset tabs end to end against a running game server.
 * Set writes to the server's record of the player, Login brings that record to the client, and
 * taps or direct calls then start the requests. Answers arrive in real time, so the tests wait
 * with RunUntilReal for the player's data, an error box or the reward popup to change. A Set
 * without a later Login leaves client and server in disagreement, which the claim test uses on
 * purpose.
 */
#include "tests/ui/bounty/BountyTest.h"
#include "tests/ui/summon/SummonRoad.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/summon/ResetData.h"
#include "ui/summon/RetireData.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Testing {
namespace {

// The bounty board and the summon screen's reset and retire tabs against the local game server
// (tools/devserver), logged in as the new player "u-1", whose board the server drew.
class BountyRoadTest : public Gacha::Testing::SummonRoad<BountyTest> {
protected:
    // The board opens at the stage after 1008: the server dispatches and pays only from there.
    void SetUp() override {
        // The base set-up may skip or fail the test, and then nothing more may be asked of the
        // server. The stage is written before the login, so that the login brings it to the
        // client.
        Gacha::Testing::SummonRoad<BountyTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Set("lb.currentAreaStage", "1008");
        Login();
    }
    // The default hero every new player owns.
    static constexpr const char* kHero = "HC_CH01-1";
};

TEST_F(BountyRoadTest, AQuestIsDispatchedAndClaimedOnTheServersClock) {
    const auto& quests = player().bounty.quests;
    ASSERT_FALSE(quests.empty());
    // A one-hero quest of the drawn board.
    int id = 0;
    // A quest for one hero can be filled with kHero alone. If several fit, the last one is taken,
    // and 0 means that none was found.
    for (const auto& [key, quest] : quests)
        if (config().BountyConfigRef.Find(quest.id)->requireNumberOfHero == 1)
            id = key;
    ASSERT_NE(id, 0) << "the server drew no one-hero quest";
    OpenBoard();
    EXPECT_EQ(RowOrder().size(), quests.size());
    ASSERT_TRUE(Tap(Row(id, "Action")));
    ASSERT_TRUE(Tap("s_bounty/Canvas/Dispatch/Heroes/Content/CH01-id" + std::string(kHero)));
    ASSERT_TRUE(Tap("s_bounty/Canvas/Dispatch/DispatchButton"));
    ASSERT_TRUE(RunUntilReal([&] { return player().bounty.quests[id].startTime != 0; }));
    EXPECT_EQ(player().bounty.quests[id].characterCardIds, std::vector<std::string>{kHero});

    // Not finished on the server's clock: refused, the board stays.
    RunFrames(2);
    // Called directly, because the row of a running quest has no button to tap.
    Board().OnBountyQuestClicked(id);
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    ASSERT_TRUE(PressErrorBox());
    EXPECT_TRUE(player().bounty.quests.contains(id));

    // Dispatched long ago by the server's record: the claim pays.
    Set("bounty.quests." + std::to_string(id) + ".startTime", "1");
    const std::string& reward = config().BountyConfigRef.Find(id)->reward;
    // The item id is the part of the reward text before the first dash.
    const std::string rewardId = reward.substr(0, reward.find('-'));
    const int before = player().inventory.items[rewardId];
    Board().OnBountyQuestClicked(id);
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    EXPECT_FALSE(player().bounty.quests.contains(id));
    EXPECT_EQ(player().bounty.countToNextLevel, 1);
    EXPECT_GT(player().inventory.items[rewardId], before);
}

TEST_F(BountyRoadTest, TheServerRefusesToRetireAHeroOutOnAQuest) {
    // Two heroes are needed: kHero, out on quest 1, and CB01, free to be retired. Both are written
    // before the login that loads them.
    Set("bounty.quests.1", R"({"id":1,"startTime":1,"characterCardIds":["HC_CH01-1"],"bonusActive":false})");
    Set("inventory.characterCards.HC_CB01-1",
        R"({"genId":"HC_CB01-1","characterId":"CB01","star":1,"level":1})");
    Login();
    OpenSummonScreen();
    ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Retire"));
    RunFrames(2);
    Gacha::GachaScene::RetireData& tab = *SummonScreen().retireData;
    ASSERT_EQ(tab.availableCharacterCards.size(), 1u);  // the hero on the quest is not offered
    ASSERT_TRUE(Engine::UI::Tap(tab.listCharacterCardViewItems[0]->gameObject()));
    ASSERT_TRUE(Tap("s_gacha/Canvas/Retire/RetireButton"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    EXPECT_FALSE(player().inventory.characterCards.contains("HC_CB01-1"));
    EXPECT_EQ(player().inventory.items["CUR8"], 10);

    // The tab does not offer the hero on the quest, so the request is built by hand to reach the
    // server's own check.
    Server::RequestModel::RetireFollowerRequest request;
    request.characterCardIds = std::vector<std::string>{kHero};
    Engine::Task<Server::ResponseModel::RetireFollowerResponse> refused = server().RetireFollower(request);
    ASSERT_TRUE(RunUntilReal([&] { return refused.IsCompleted(); }));
    EXPECT_EQ(refused.Result().errorMessage, "STRING_RETIRE_HERO_ON_BOUNTY");
}

TEST_F(BountyRoadTest, AResetRefundsTheLevelUpsForItsPrice) {
    Set(std::string("inventory.characterCards.") + kHero + ".level", "3");
    Set("inventory.items.CUR2", "60");
    Login();
    // Read after the login and before the reset, so the refund can be measured against it.
    const int gold = player().inventory.items["CUR1"];
    OpenSummonScreen();
    ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Reset"));
    RunFrames(2);
    Gacha::GachaScene::ResetData& tab = *SummonScreen().resetData;
    ASSERT_EQ(tab.availableCharacterCards.size(), 1u);
    ASSERT_TRUE(Engine::UI::Tap(tab.listCharacterCardViewItems[0]->gameObject()));
    ASSERT_TRUE(Tap("s_gacha/Canvas/Reset/ResetButton"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 30, "the confirm popup"));
    ASSERT_TRUE(Tap("s_popupConfirmPurchase/Canvas/Box/Confirm"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    // Going from level 3 back to 1 returns two level-ups, 226 of CUR1 in all. The price takes CUR2
    // from 60 to 10, which is 50.
    EXPECT_EQ(player().inventory.characterCards[kHero].level, 1);
    EXPECT_EQ(player().inventory.items["CUR2"], 10);
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 226);
    // The second login loads the record again and so proves that the reset was saved on the
    // server, not just applied in the client.
    Login();
    EXPECT_EQ(player().inventory.characterCards[kHero].level, 1);
}

}  // namespace
}  // namespace Brennic::Ui::Testing
