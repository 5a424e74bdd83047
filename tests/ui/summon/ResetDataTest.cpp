/*
 * Follows a hero level reset from the list of heroes through the refund preview and the confirm
 * popup to the server's answer. Cards and totem slots go into the player model before OpenTab,
 * which lists them; a tapped card fills the preview from LevelUpCost, and the reset button leads
 * to the popup whose confirmation sends the request. The answer then updates the inventory, and
 * the list, the header and the reward popup are checked against it.
 */
#include <boost/json.hpp>

#include "platform/ui/Button.h"
#include "tests/ui/summon/SummonTest.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/store/StoreResources.h"
#include "ui/summon/ResetData.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Gacha::Testing {
namespace {

constexpr const char* kReset = "s_gacha/Canvas/Reset/";

// The hero level reset tab of the summon screen, with the real confirm-purchase popup.
class ResetDataTest : public SummonTest {
protected:
    // The scene name has to be free before the store's own scenes are registered, so the two calls
    // keep this order.
    ResetDataTest() {
        world().UnregisterScene(Global::SceneName::IAP);  // the real store in place of the probe
        RegisterStoreScenes(world());
    }

    // Usable once the summon screen is open; the helpers below read the card views and refund
    // cells straight from it.
    GachaScene::ResetData& tab() { return *SummonScreen().resetData; }
    // A failed ASSERT in here returns from this helper alone, and the test that called it goes on.
    void OpenTab() {
        OpenSummonScreen();
        ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Reset"));
        RunFrames(2);
        ASSERT_TRUE(ShownAt("s_gacha/Canvas/Reset"));
    }
    void AddCard(const std::string& genId, const std::string& heroId, int level) {
        player().inventory.characterCards[genId] = {genId, heroId, 1, level};
    }
    std::vector<std::string> Listed() { return SummonTest::Listed(tab().listCharacterCardViewItems); }
    bool TapCard(const std::string& genId) {
        return SummonTest::TapCard(tab().listCharacterCardViewItems, genId);
    }
    // The refund cells shown: item id and amount text.
    std::vector<std::pair<std::string, std::string>> Refund() {
        // Inactive cells are skipped, so cells left over from an earlier preview do not count and
        // a cleared selection gives an empty list.
        std::vector<std::pair<std::string, std::string>> cells;
        for (const auto& cell : tab().listInventoryCharacterCards)
            if (cell && cell->gameObject().activeSelf())
                cells.emplace_back(cell->currentId, cell->txtStack ? cell->txtStack->text : "");
        return cells;
    }
    bool ResetTappable() {
        return Widget(std::string(kReset) + "ResetButton").GetComponent<Engine::UI::Button>()->interactable;
    }
};

TEST_F(ResetDataTest, HeroesAboveLevelOneAreListedByTheirLevelBeforeTheTotem) {
    AddCard("HC_CH02-1", "CH02", 5);
    AddCard("HC_EH01-1", "EH01", 20);  // in the totem at 20, level 1 before it
    AddCard("HC_LH01-1", "LH01", 20);  // in the totem at 20, level 3 before it
    // The first number is the level before the totem, and it counts in place of the card's own 20:
    // EH01 falls to 1 and drops out of the list, LH01 counts as 3 and stays.
    player().totem.totemSlotList =
        std::vector<Server::SaveModel::TotemSlot>{{1, "HC_EH01-1", 0}, {3, "HC_LH01-1", 0}};
    OpenTab();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"HC_LH01-1", "HC_CH02-1"}));
    EXPECT_TRUE(ShownAt("s_gacha/Canvas/Reset/Selected/None"));
    EXPECT_FALSE(ResetTappable());
    EXPECT_EQ(TextAt(std::string(kReset) + "ResetButton/Amount"), "50");

    // The preview of a hero at level 3 before the totem: LevelUpCost rows 1 and 2, summed per item.
    ASSERT_TRUE(TapCard("HC_LH01-1"));
    EXPECT_TRUE(ResetTappable());
    EXPECT_TRUE(ShownAt("s_gacha/Canvas/Reset/Selected/Card"));
    EXPECT_EQ(Refund(), (std::vector<std::pair<std::string, std::string>>{{"CUR1", "226"}, {"CUR6", "50"}}));

    // A filter keeps the selection; one with no hero shows the empty marker.
    ASSERT_TRUE(Tap(std::string(kReset) + "Filter/Beast"));
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(ShownAt(std::string(kReset) + "NoMaterial"));
    ASSERT_TRUE(Tap(std::string(kReset) + "Filter/Human"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"HC_LH01-1", "HC_CH02-1"}));
    EXPECT_TRUE(tab().listCharacterCardViewItems[0]->IsHighLight());

    // Tapping the selected hero again, or the large card, deselects.
    ASSERT_TRUE(TapCard("HC_LH01-1"));
    EXPECT_FALSE(ResetTappable());
    EXPECT_TRUE(Refund().empty());
    ASSERT_TRUE(TapCard("HC_CH02-1"));
    ASSERT_TRUE(Tap(std::string(kReset) + "Selected/Card"));
    EXPECT_FALSE(ResetTappable());
}

TEST_F(ResetDataTest, APreviewBeyondTheCostTableCountsItsRowsToTheEnd) {
    // Level 9 needs cost rows up to 8, but only indexes 0 and 1 are left. The sum stops at the end
    // of the table and logs it, giving 88 and 20, where rows 1 and 2 together give 226 and 50.
    EditConfig([](Server::ConfigAll& config) { config.LevelUpCost.resize(2); });
    AddCard("HC_CH02-1", "CH02", 9);
    OpenTab();
    ASSERT_TRUE(TapCard("HC_CH02-1"));
    EXPECT_EQ(Refund(), (std::vector<std::pair<std::string, std::string>>{{"CUR1", "88"}, {"CUR6", "20"}}));
    EXPECT_TRUE(log().Contains("LevelUpCost ends before level 9"));
}

TEST_F(ResetDataTest, AConfirmedResetIsSentAndItsAnswerApplied) {
    player().inventory.items["CUR1"] = 1000;
    AddCard("HC_CH02-1", "CH02", 3);
    OpenTab();
    ASSERT_TRUE(TapCard("HC_CH02-1"));

    // A declined confirmation sends nothing.
    ASSERT_TRUE(Tap(std::string(kReset) + "ResetButton"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 30, "the confirm popup"));
    ASSERT_TRUE(Tap("s_popupConfirmPurchase/Canvas/Box/Cancel"));
    RunFrames(3);
    EXPECT_TRUE(Sent().empty());

    // Both item maps hold totals after the reset, even "itemsLost": 5000 less the price of 50 is
    // 4950. The gains shown are 1226 - 1000 = 226 for CUR1 and 50 for CUR6.
    Answer(R"({"itemsGet":{"CUR1":1226,"CUR6":50},"itemsLost":{"CUR2":4950},"totemSlotPower":{},
               "totem":{"mainHeroList":[],"totemSlotList":[]}})");
    ASSERT_TRUE(Tap(std::string(kReset) + "ResetButton"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 30, "the confirm popup"));
    ASSERT_TRUE(Tap("s_popupConfirmPurchase/Canvas/Box/Confirm"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].path, "/user/reset.follower");
    EXPECT_EQ(boost::json::parse(Sent()[0].body).at("characterCardId").as_string(), "HC_CH02-1");
    // The answer names no card, so the level of 1 is applied to the hero that was sent; that also
    // takes it out of the list, which holds heroes above level 1.
    EXPECT_EQ(player().inventory.characterCards["HC_CH02-1"].level, 1);
    EXPECT_EQ(player().inventory.items["CUR2"], 4950);
    auto* popup =
        dynamic_cast<InGame::PopupReward*>(screens().RegisteredController(Global::SceneName::PopupReward));
    EXPECT_EQ(*popup->dictRewardItemData.Find("CUR1"), 226);
    EXPECT_EQ(*popup->dictRewardItemData.Find("CUR6"), 50);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(ShownAt("s_gacha/Canvas/Reset/Selected/None"));
    // CUR2 is the third slot of the Reset header, so the price shows there without reopening the
    // tab.
    EXPECT_EQ(TextAt("s_gacha/Canvas/Header/Slot2/Count"), "4950");
}

}  // namespace
}  // namespace Brennic::Ui::Gacha::Testing
