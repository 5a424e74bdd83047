/*
 * Tests the store screens from their notification flags to finished purchases, covering the
 * purchase screen's tabs, deal tiles and their popup, the slot store with its paid reset, and the
 * confirm popup. A purchase test sets the scripted server reply or store outcome first, then taps,
 * and then compares the request sent, the saved data and the texts on screen. Waits that depend on
 * a server reply use RunUntilReal, while waits on the screens alone use RunUntil with a limit.
 * Flag tests replace the whole configuration with a few rows and call the checks directly.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "framework/scenes/SceneManager.h"
#include "model/battle/AreaManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "server/clock/TimeManager.h"
#include "tests/ui/store/StoreTest.h"
#include "ui/store/BundleItem.h"
#include "ui/store/PurchasingItemScene.h"
#include "ui/store/SceneIAP.h"
#include "ui/store/StoreScene.h"
#include "ui/widgets/PopupConfirmPurchase.h"

namespace Brennic::Ui::Store::Testing {
namespace {

using Server::ConfigModel::IAPConfig;
using Server::Enum::ShopType;
using Manager = Rpg::SceneManager::SceneManager;

class StoreScreensTest : public StoreTest {
protected:
    Manager& Scenes() { return *Manager::Instance(); }
    // White marks a price the player can pay. Any other colour gives false, and the path must
    // exist and carry a Text, since neither lookup is checked.
    bool White(const std::string& path) {
        return FindByPath(path)->GetComponent<Engine::UI::Text>()->color == Engine::Color::white;
    }
    // Starts from empty tables instead of extending the fixture's, so a test that calls this has
    // just the rows it passes. PrepareData runs before the server gets the object, so no reader
    // sees unprepared tables.
    void UseConfig(std::vector<IAPConfig> rows,
                   std::vector<Server::ConfigModel::BattlePassConfig> levels = {}) {
        auto config = std::make_shared<Server::ConfigAll>();
        config->IAPConfig = std::move(rows);
        config->BattlePassConfig = std::move(levels);
        config->PrepareData();
        server().DataConfigs = config;
    }
};

TEST_F(StoreScreensTest, TheFreeDealFlagsFollowTheFreeRowOfEachDealType) {
    struct Case {
        const char* what;
        std::vector<IAPConfig> rows;
        std::vector<std::string> dailyBought;
        bool daily, weekly;
    };
    const IAPConfig freeDaily{.id = "fd", .price = "Free", .timesPurchase = 1, .shop = ShopType::DailyDeal};
    const IAPConfig paidDaily{.id = "pd", .price = "$1", .timesPurchase = 1, .shop = ShopType::DailyDeal};
    const IAPConfig freeWeekly1{
        .id = "w1", .price = "Free", .timesPurchase = 1, .shop = ShopType::WeeklyDeal};
    const IAPConfig freeWeekly2{
        .id = "w2", .price = "Free", .timesPurchase = 0, .shop = ShopType::WeeklyDeal};
    // The flags are static and carry over from case to case, so each check has to clear as well as
    // set them: "another row bought" expects the weekly flag off right after "taken" left it on.
    // In that same case two purchases of "pd" must not use up the single one allowed for "fd".
    const std::vector<Case> cases = {
        {"untaken", {freeDaily, freeWeekly1}, {}, true, true},
        {"taken", {freeDaily, freeWeekly1}, {"fd"}, false, true},
        {"another row bought", {freeDaily}, {"pd", "pd"}, true, false},
        {"the later free row counts", {freeWeekly1, freeWeekly2}, {}, false, true},
        {"no free row lights nothing", {paidDaily}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseConfig(c.rows);
        server().SaveData->iap.listBundleDailyDeal = c.dailyBought;
        SceneIAP::CheckOfferNotification();
        EXPECT_EQ(SceneIAP::HasDailyDealNotification(), c.daily);
        EXPECT_EQ(SceneIAP::HasWeeklyDealNotification(), c.weekly);
        EXPECT_EQ(SceneIAP::HasOfferNotification(), c.daily || c.weekly);
    }
    // A free row of another shop type is a configuration fault: logged, the flags stay.
    UseConfig({freeDaily, IAPConfig{.id = "ore", .price = "Free", .shop = ShopType::ShinyOre}});
    // With nothing bought, the free daily row would light its flag if the check got as far as
    // writing it. The flag was off after the last case, so finding it still off shows that the
    // faulty row stopped the update.
    server().SaveData->iap.listBundleDailyDeal = {};
    SceneIAP::CheckOfferNotification();
    EXPECT_TRUE(log().Contains("Not implement ShopType: ShinyOre"));
    EXPECT_FALSE(SceneIAP::HasDailyDealNotification()) << "unchanged from the case before";

    // The daily reset recomputes them.
    UseConfig({freeDaily});
    Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
    StartBilling();
    // The test makes no CheckOfferNotification call of its own here. The flag was off before, and
    // it has to be on once the new-day event has run.
    Server::TimeManager::Instance()->OnResetNewDay.Invoke();
    EXPECT_TRUE(SceneIAP::HasDailyDealNotification());
}

TEST_F(StoreScreensTest, TheBattlePassFlagLightsForAReachedUnclaimedLevel) {
    struct Case {
        int points, normalClaimed, premiumClaimed;
        bool premium, lit;
    };
    // The claimed fields hold the index of the last claimed level, with -1 for none. With levels
    // at 10, 20 and 40 points, 25 points reach indexes 0 and 1. A premium claim of 0 therefore
    // leaves index 1 open and lights the flag, while 1 on both sides leaves nothing, as index 2
    // needs 40.
    const std::vector<Case> cases = {
        {5, -1, -1, true, false},   // below the first level
        {10, -1, -1, false, true},  //
        {10, 0, -1, false, false},  // premium unclaimed, without the pass
        {25, 1, 0, true, true},     //
        {25, 1, 1, true, false},
    };
    UseConfig({}, {{10, "", ""}, {20, "", ""}, {40, "", ""}});
    for (const Case& c : cases) {
        auto& iap = server().SaveData->iap;
        iap.pointBattlePass = c.points;
        iap.normalBattlePassClaimed = c.normalClaimed;
        iap.premiumBattlePassClaimed = c.premiumClaimed;
        iap.isPremiumBattlePass = c.premium;
        SceneIAP::CheckBattlePassNotification();
        EXPECT_EQ(SceneIAP::HasBattlePassNotification(), c.lit) << c.points << " points";
    }
    // Through the server manager, as every change of points and VIP level goes.
    server().SaveData->iap.normalBattlePassClaimed = -1;
    // The last case left the flag off, so it can only be on now if SetPointBattlePass runs the
    // check itself. 40 points reach exactly the last level, which must count as reached.
    server().SetPointBattlePass(40);
    EXPECT_TRUE(SceneIAP::HasBattlePassNotification());
    server().SetVipData(3);
    EXPECT_TRUE(SceneIAP::HasVIPNotification());
}

TEST_F(StoreScreensTest, ThePurchaseScreenOpensOnItsTabPathOrTheSpecialOffers) {
    // The deal tab the special-offer panel shows.
    auto shownDeal = [&] {
        // Collects the digit of every open view, so comparing with "0" also proves that the other
        // three are closed; two open views would read, for example, "03".
        std::string shown;
        for (int i = 0; i < 4; ++i) {
            if (Open("s_iap/Canvas/PanelSpecialOffer/Views/View" + std::to_string(i)))
                shown += std::to_string(i);
        }
        return shown;
    };
    // The flag is set before the screen opens, so the red dot on tab 0 must come from the state
    // found at opening. Tab 2 without a dot shows that the flag is not applied to every tab.
    SceneIAP::HasBattlePassNotification(true);
    OpenView("s_iap", "0-0");
    EXPECT_TRUE(Open("s_iap/Canvas/PanelBattlePass"));
    EXPECT_FALSE(Open("s_iap/Canvas/PanelSpecialOffer"));
    EXPECT_EQ(TextAt("s_iap/Canvas/PanelBattlePass/Points"), "0") << "the battle pass was built";
    EXPECT_TRUE(Open("s_iap/Canvas/Tabs/Tab0/RedDot"));
    EXPECT_FALSE(Open("s_iap/Canvas/Tabs/Tab2/RedDot"));

    PressBack();
    RunFrames(3);
    OpenView("s_iap");
    EXPECT_TRUE(Open("s_iap/Canvas/PanelSpecialOffer"));
    EXPECT_EQ(shownDeal(), "0");
    PressBack();
    RunFrames(3);
    OpenView("s_iap", "2-3");
    EXPECT_EQ(shownDeal(), "3") << "tab 2 is current: only the sub-tab";
    PressBack();
    RunFrames(3);
    // The previous opening ended on sub-tab 3, so reading "0" here shows that a malformed path
    // falls back to the default instead of keeping the last tab.
    OpenView("s_iap", "x");
    EXPECT_TRUE(log().Contains("is not \"tab-subTab\""));
    EXPECT_EQ(shownDeal(), "0");
}

TEST_F(StoreScreensTest, DealTilesCountPurchasesAndASoldOutDealsPopupClosesAtOnce) {
    StartBilling();
    BundleItem& tile = Tile("daily_pack");
    EXPECT_EQ(tile.txtPrice->text, "1.99USD");
    EXPECT_EQ(Cells(*tile.content), (std::vector<std::string>{"CUR2:100", "CUR12:2"}));
    // Each entry in the list is one purchase, and duplicates count. Two "daily_pack" entries
    // against a limit of 3 leave 1, and "other" must not be counted.
    server().SaveData->iap.listBundleDailyDeal = {"daily_pack", "other", "daily_pack"};
    tile.RefreshView();
    EXPECT_EQ(tile.txtPurchaseTime->text, "1 left");
    EXPECT_FALSE(tile.soldOut->activeSelf());
    // Three purchases use up the limit exactly and four exceed it; the second would give 3 - 4 =
    // -1, which has to show as 0 left and still sold out.
    for (auto bought :
         {std::vector<std::string>(3, "daily_pack"), std::vector<std::string>(4, "daily_pack")}) {
        server().SaveData->iap.listBundleDailyDeal = bought;
        tile.RefreshView();
        EXPECT_EQ(tile.txtPurchaseTime->text, "0 left");
        EXPECT_TRUE(tile.soldOut->activeSelf()) << bought.size() << " bought of 3";
    }
    // The sold-out tile still takes the tap and opens the popup, which then closes by itself. The
    // empty request list proves that no purchase was sent on the way.
    ASSERT_TRUE(Engine::UI::Tap(tile.gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupBundleInfo"; }, 30, "the popup"));
    ASSERT_TRUE(RunUntil([&] { return !Open("s_popupBundleInfo"); }, 30, "the sold-out popup to close"));
    EXPECT_TRUE(Sent().empty());

    // A shiny-ore row never bought shows its bonus, and its popup lists both summed.
    BundleItem& ore = Tile("ore_small");
    EXPECT_TRUE(ore.txtBonusFirstTime->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(ore.txtValue->text, "60 Gems");
    EXPECT_EQ(ore.txtBonusValue->text, "+60 Gems");
    ASSERT_TRUE(Engine::UI::Tap(ore.gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupBundleInfo"; }, 30, "the popup"));
    // The tile shows 60 and the bonus 60 separately, but the popup must merge them into one CUR2
    // cell of 120 instead of listing two cells.
    EXPECT_EQ(Cells(FindByPath("s_popupBundleInfo/Canvas/Box/Rewards")->transform()),
              (std::vector<std::string>{"CUR2:120"}));
    EXPECT_EQ(TextAt("s_popupBundleInfo/Canvas/Box/Content"), "Gems, no limit");
}

TEST_F(StoreScreensTest, AFreeDealIsBoughtWithAnEmptyReceiptAndOneRoutineAppliesTheAnswer) {
    StartBilling();
    BundleItem& tile = Tile("daily_free");
    EXPECT_EQ(tile.txtPrice->text, "Free");
    int attempts = 0;
    tile.OnPurchaseIapSuccess = [&] { ++attempts; };
    // The reply must be in place before the buy tap sends the request. Its reward carries the new
    // balance and not the gain, so CUR1 ends at 5100 whatever was held before, and the slot count
    // it leaves out must stay as it was.
    server().hostUrl = Reply(R"({"reward":{"CUR1":5100},"iapData":{"listBundleDailyDeal":["daily_free"]},)"
                             R"("currentLevelVip":0,"bountyData":{"level":7}})");
    ASSERT_TRUE(Engine::UI::Tap(tile.gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupBundleInfo"; }, 30, "the popup"));
    ASSERT_TRUE(TapAt("s_popupBundleInfo/Canvas/Box/Buy"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    ASSERT_EQ(Sent().size(), 1u);
    const boost::json::object body = boost::json::parse(Sent()[0].body).as_object();
    EXPECT_EQ(body.at("receipt").as_string(), "");
    EXPECT_EQ(body.at("isSendToMail").as_bool(), false);
    EXPECT_TRUE(Open("s_popupBundleInfo")) << "the reward popup shows over the bundle popup";
    EXPECT_EQ(Held("CUR1"), 5100);
    EXPECT_EQ(server().SaveData->bounty.level, 7) << "the free road applies the bounty part too";
    EXPECT_EQ(server().SaveData->inventory.maxSlotChar, 0) << "a part the answer lacks is not written";
    // The count is exact, so one more entry, such as a purchase started at the store, would fail
    // the test.
    EXPECT_EQ(store->trace().size(), 2u) << "no store call for a row without a store id";
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return !Open("s_popupBundleInfo"); }, 30, "the bundle popup to close"));
    RunFrames(2);
    // The callback is counted after the bundle popup has closed. It must have run once, and the
    // single allowed purchase then leaves 0 on the tile.
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(tile.txtPurchaseTime->text, "0 left");
}

TEST_F(StoreScreensTest, ClosingThePopupWhileTheStoreHoldsItsPurchaseShowsItBoughtUntilTheStoreAnswers) {
    StartBilling();
    BundleItem& tile = Tile("daily_pack");
    int attempts = 0;
    tile.OnPurchaseIapSuccess = [&] { ++attempts; };
    // The outcome is queued before the tap, so the store takes the purchase and gives no answer
    // until FailHeld is called below.
    store->QueueOutcome(ScriptedStore::Outcome::Hold);
    ASSERT_TRUE(Engine::UI::Tap(tile.gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupBundleInfo"; }, 30, "the popup"));
    ASSERT_TRUE(TapAt("s_popupBundleInfo/Canvas/Box/Buy"));
    RunFrames(2);
    ASSERT_TRUE(TapAt("s_popupBundleInfo/Canvas/Box/Close"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupMessage"; }, 30, "the slow-purchase notice"));
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "<STRING_CONTENT_GOOGLE_PURCHASE_SLOW>");
    RunFrames(2);
    EXPECT_EQ(attempts, 1);
    // The tile counts the held purchase, 3 - 1 = 2, although the saved list is still empty. The
    // pending purchase must therefore be tracked apart from the server's record, so that it can be
    // taken back.
    EXPECT_EQ(tile.txtPurchaseTime->text, "2 left");
    EXPECT_TRUE(server().SaveData->iap.listBundleDailyDeal.empty())
        << "the record comes only from the server";

    // The store fails it later: it is not bought after all.
    ASSERT_TRUE(TapAt("s_popupMessage/Canvas/Box/Yes"));
    RunFrames(3);
    // The slow-purchase notice must be gone before the failure is raised. Both use s_popupMessage,
    // and the wait below would otherwise be met by the old notice.
    store->FailHeld(Engine::Purchasing::PurchaseFailureReason::PaymentDeclined);
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupMessage"; }, 30, "the failure box"));
    ASSERT_TRUE(TapAt("s_popupMessage/Canvas/Box/Yes"));
    RunFrames(3);
    // The tile is refreshed by hand to read the state after the failure. The pending purchase no
    // longer counts, so all 3 are left again.
    tile.RefreshView();
    EXPECT_EQ(tile.txtPurchaseTime->text, "3 left");
}

TEST_F(StoreScreensTest, TheStoreSellsItsSlotsOnceAndShowsTheGains) {
    Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
    OpenView("s_store");
    auto& screen = *FindByPath("s_store")->GetComponent<StoreScene>();
    EXPECT_EQ(TextAt("s_store/Canvas/Header/Hard/Value"), "500");
    EXPECT_EQ(TextAt("s_store/Canvas/Header/Other/Value"), "100");
    // The views are indexed by shop and then by slot id, and slot ids start at 1 here. The
    // fixture's 500 CUR2 cover the price of 250, while its 100 CUR1 fall short of 5000, hence the
    // white and the red price.
    StoreItemView& gems = *screen.allStoreItemViews[0].at(1);  // CUR12-1 for CUR2-250
    StoreItemView& gold = *screen.allStoreItemViews[0].at(2);  // CUR12-5 for CUR1-5000
    EXPECT_EQ(gems.priceValueText->color, Engine::Color::white);
    EXPECT_EQ(gold.priceValueText->color, Engine::Color::red);
    // Short of a currency other than the premium one: nothing is sent, nothing else opens.
    gold.OnButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupPurchasingItem"; }, 30, "the purchase popup"));
    EXPECT_FALSE(White("s_popupPurchasingItem/Canvas/Box/Cost/Value"));
    ASSERT_TRUE(TapAt("s_popupPurchasingItem/Canvas/Box/Buy"));
    RunFrames(3);
    EXPECT_EQ(Top(), "s_popupPurchasingItem");
    EXPECT_TRUE(Sent().empty());
    // Exactly the price is enough, also after an item change that leaves it there.
    server().UpdateInventoryItem("CUR1", 5000);
    EXPECT_TRUE(White("s_popupPurchasingItem/Canvas/Box/Cost/Value"));
    EXPECT_EQ(gold.priceValueText->color, Engine::Color::white);
    server().hostUrl =
        Reply(R"({"itemsPurchased":{"CUR12":8},"itemsRemain":{"CUR1":0},"shopIndex":0,"slotId":2})");
    // The amount held before the purchase is set to 3 because the reply gives the new total of 8.
    // The reward popup must show the difference, 8 - 3 = 5, so the old amount has to be read
    // before the total is written over it.
    server().SaveData->inventory.items["CUR12"] = 3;
    ASSERT_TRUE(TapAt("s_popupPurchasingItem/Canvas/Box/Buy"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the gains"));
    EXPECT_EQ(TextAt("s_popupReward/Canvas/Box/Scroll/Grid/RewardItems/Value"), "5")
        << "the gain, not the total";
    const boost::json::object body = boost::json::parse(Sent()[0].body).as_object();
    EXPECT_EQ(body.at("shopIndex").as_int64(), 0);
    EXPECT_EQ(body.at("slotId").as_int64(), 2);
    EXPECT_EQ(Held("CUR12"), 8);
    EXPECT_EQ(Held("CUR1"), 0);
    // Purchases are recorded under the slot id, and this entry is what makes slot 2 unavailable in
    // the checks that follow.
    EXPECT_EQ(server().SaveData->store.listShops[0].purchasedData.count(2), 1u);
    PressBack();
    RunFrames(3);
    EXPECT_TRUE(gold.unavailablePanel->activeSelf());
    EXPECT_EQ(TextAt("s_store/Canvas/Header/Other/Value"), "0");
    gold.OnButtonClicked();
    RunFrames(3);
    EXPECT_EQ(Top(), "s_store") << "a bought slot opens nothing";
}

TEST_F(StoreScreensTest, ThePaidResetIsPricedByTheShopsResetCountAndConfirmedFirst) {
    Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
    OpenView("s_store");
    // The reset count picks the price: the first reset costs 50 and the second 100. A count of 7
    // lies beyond the price list and must stay at the last price rather than read past its end.
    for (auto [resetIndex, price] : {std::pair(0, "50"), std::pair(1, "100"), std::pair(7, "100")}) {
        server().SaveData->store.listShops[0].resetIndex = resetIndex;
        ASSERT_TRUE(TapAt("s_store/Canvas/RefreshButton"));
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 30, "the confirm popup"));
        EXPECT_EQ(TextAt("s_popupConfirmPurchase/Canvas/Box/Cost/Value"), price) << resetIndex;
        EXPECT_EQ(TextAt("s_popupConfirmPurchase/Canvas/Box/Current/Value"), "500");
        EXPECT_EQ(TextAt("s_popupConfirmPurchase/Canvas/Box/Message"), "Reset the shop?");
        ASSERT_TRUE(TapAt("s_popupConfirmPurchase/Canvas/Box/Cancel"));
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_store"; }, 30, "the store"));
    }
    EXPECT_TRUE(Sent().empty()) << "a cancelled reset sends nothing";
    server().SaveData->store.listShops[0].resetIndex = 0;
    // A purchase is put in first, so that finding the list empty afterwards shows that the reply's
    // empty purchase data replaced the old one. Merging it would leave slot 1 bought.
    server().SaveData->store.listShops[0].purchasedData = {{1, 1}};
    server().hostUrl =
        Reply(R"({"shopIndex":0,"shopPurchasedData":{},"itemsRemain":{"CUR2":450},"resetIndex":1})");
    ASSERT_TRUE(TapAt("s_store/Canvas/RefreshButton"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 30, "the confirm popup"));
    ASSERT_TRUE(TapAt("s_popupConfirmPurchase/Canvas/Box/Confirm"));
    // The balance is the sign that the reply was applied: 500 less the first reset's price of 50
    // gives 450. The request is inspected after this wait, when it must have been sent.
    ASSERT_TRUE(RunUntilReal([&] { return Held("CUR2") == 450; }, "the reset"));
    EXPECT_EQ(Sent()[0].path, "/user/store.refresh");
    EXPECT_EQ(Sent()[0].body, R"({"shopIndex":0})");
    EXPECT_TRUE(server().SaveData->store.listShops[0].purchasedData.empty());
    EXPECT_EQ(server().SaveData->store.listShops[0].resetIndex, 1);
    EXPECT_EQ(TextAt("s_store/Canvas/Header/Hard/Value"), "450");
}

TEST_F(StoreScreensTest, TheConfirmPopupWaitsAtThePurchaseScreenAndDecidesWhenShownAgain) {
    auto ask = [&] {
        auto data = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
        // Both message fields are filled on purpose: the key must win, and its text "Reset the
        // shop?" must appear instead of the plain string.
        data->messageKey = "POPUP_CONFIRM_REFRESH_STORE";
        data->messageString = "ignored";
        data->itemId = "CUR2";
        data->itemCount = 40;
        return Scenes().PopupWithReturnedData("s_popupConfirmPurchase", data);
    };
    // Both rounds start with 30 against a cost of 40, so Confirm always leads to the shortage box.
    // They differ in whether the balance reaches 45 while the purchase screen covers the popup.
    for (bool buyMore : {false, true}) {
        SCOPED_TRACE(buyMore ? "bought more" : "cancelled");
        server().SaveData->inventory.items["CUR2"] = 30;
        auto result = ask();
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 30, "the confirm popup"));
        EXPECT_EQ(TextAt("s_popupConfirmPurchase/Canvas/Box/Message"), "Reset the shop?");
        ASSERT_TRUE(TapAt("s_popupConfirmPurchase/Canvas/Box/Confirm"));
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupMessage"; }, 30, "the shortage box"));
        ASSERT_TRUE(TapAt("s_popupMessage/Canvas/Box/Yes"));
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_iap"; }, 60, "the purchase screen"));
        EXPECT_FALSE(result.IsCompleted());
        if (buyMore)
            server().UpdateInventoryItem("CUR2", 45);
        PressBack();
        // Coming back must not decide anything by itself, even when the balance has become enough.
        // The popup shows the current amount, and the result stays open until the player taps.
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 60, "the popup again"));
        EXPECT_FALSE(result.IsCompleted());
        EXPECT_EQ(TextAt("s_popupConfirmPurchase/Canvas/Box/Current/Value"), buyMore ? "45" : "30");
        ASSERT_TRUE(TapAt(buyMore ? "s_popupConfirmPurchase/Canvas/Box/Confirm"
                                  : "s_popupConfirmPurchase/Canvas/Box/Cancel"));
        ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }, 30, "the result"));
        // 1 is the answer for a confirmed purchase and 0 for a cancelled one. Confirm with 45 held
        // must complete the popup at once, without a second trip through the shortage box.
        EXPECT_EQ(result.Result()->Result, buyMore ? 1 : 0);
        RunFrames(3);
    }
}

TEST_F(StoreScreensTest, StoreLocksCountdownAndBadRows) {
    // Spans are in ticks of 100 ns, 10,000,000 to the second. A negative span, here five seconds
    // overdue, is shown as zero. In the last line, 1 day and 5 hours are 29 hours, with 7 minutes
    // 1747 minutes, and with 9 seconds 104,829 seconds, which must split back into "1d05:07:09".
    EXPECT_EQ(StoreScene::FormatSpan(0), "0d00:00:00");
    EXPECT_EQ(StoreScene::FormatSpan(-50'000'000), "0d00:00:00") << "a reset already due";
    EXPECT_EQ(StoreScene::FormatSpan((((1LL * 24 + 5) * 60 + 7) * 60 + 9) * 10'000'000), "1d05:07:09");
    // The samples lack the separator, the amount or the id, have an amount that is not a number,
    // or have one part too many. Each must give no value rather than a partly read one.
    for (const char* bad : {"CUR2", "CUR2-", "-5", "CUR2-x", "CUR2-5-1"})
        EXPECT_FALSE(StoreScene::ParseAmount(bad)) << bad;

    Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
    // The stage is set before the store opens. Shop 1 needs stage 1002, so at 1001 its lock is
    // shown and its slot is hidden, while the same view is expected to exist already.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);
    OpenView("s_store");
    auto& screen = *FindByPath("s_store")->GetComponent<StoreScene>();
    EXPECT_TRUE(FindByPath("s_store/Canvas/Panels/Shop1/LockDungeon")->activeSelf());
    EXPECT_EQ(TextAt("s_store/Canvas/Panels/Shop1/LockDungeon/Text"), "Clear 1002");
    EXPECT_FALSE(screen.allStoreItemViews[1].at(1)->gameObject().activeSelf());
    EXPECT_TRUE(screen.allStoreItemViews[2].empty()) << "an empty table, an empty shop";
    EXPECT_NE(TextAt("s_store/Canvas/Refresh").find("Reset in "), std::string::npos);

    PressBack();
    RunFrames(3);
    // 1002 is the exact threshold and must already unlock the shop. The checks after reopening go
    // through the `screen` reference taken earlier, so closing the store must keep the scene
    // object alive.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1002);
    // The reset time is given in Unix milliseconds, here one day after the epoch, while the screen
    // keeps it in ticks, so the expected value goes through the same conversion. The change is
    // made while the store is closed.
    server().SaveData->store.listShops[1].resetTime = 86'400'000;
    OpenView("s_store");
    EXPECT_FALSE(FindByPath("s_store/Canvas/Panels/Shop1/LockDungeon")->activeSelf());
    EXPECT_TRUE(screen.allStoreItemViews[1].at(1)->gameObject().activeSelf());
    EXPECT_EQ(screen.listRefreshTime[1], Rpg::Utils::Utilities::FromUnixMsToTick(86'400'000))
        << "the reset instants are read at every opening";
}

}  // namespace
}  // namespace Brennic::Ui::Store::Testing
