/*
 * Follows a store purchase through the billing manager, a scripted store and a scripted game
 * server. The store delivers a transaction, its receipt goes to the server, and the server's
 * answer decides whether goods are applied and whether the transaction is confirmed. The tests
 * read this from the store's call trace, the requests sent, the currency held and the save data.
 * An unconfirmed transaction stays pending in the store, which is what the restart tests build on.
 * The server's answer is chosen through hostUrl, so it must be set before a receipt can go out.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "framework/scenes/SceneManager.h"
#include "tests/ui/store/StoreTest.h"
#include "ui/store/BundleItem.h"
#include "ui/store/IAPManager.h"
#include "ui/store/SceneIAP.h"

namespace Brennic::Ui::Store::Testing {
namespace {

using Engine::Purchasing::PurchaseFailureReason;

// The server's success for one store purchase of `id` that brings CUR2 to `gems`.
std::string Credited(const std::string& id, int gems) {
    // The id goes into both purchase lists, so one answer serves an ore bundle and a daily deal.
    // It is pasted into the JSON as it is and must hold no quotes or backslashes.
    return R"({"reward":{"CUR2":)" + std::to_string(gems) + R"(},"iapData":{"listBundleShinyOre":[")" + id +
           R"("],"listBundleDailyDeal":[")" + id +
           R"("]},"maxSlotChar":55,"currentLevelVip":1,"bountyData":{"level":4}})";
}

boost::json::object Body(const Server::Testing::PeerRequest& request) {
    // Throws if the body is not valid JSON or not an object.
    return boost::json::parse(request.body).as_object();
}

class IAPManagerTest : public StoreTest {
protected:
    // Taps the tile and then the bundle popup's buy button.
    void Buy(BundleItem& tile) {
        // A failed ASSERT leaves only this helper; the calling test goes on and must notice
        // through its own waits.
        ASSERT_TRUE(Engine::UI::Tap(tile.gameObject()));
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupBundleInfo"; }, 30, "the bundle popup"));
        ASSERT_TRUE(TapAt("s_popupBundleInfo/Canvas/Box/Buy"));
    }
};

TEST_F(IAPManagerTest, APurchaseFromTheBundlePopupIsCreditedFromTheServersAnswerConfirmedThenShown) {
    IAPManager& billing = StartBilling();
    ASSERT_TRUE(billing.IsInitialized());
    BundleItem& tile = Tile("ore_small");
    EXPECT_EQ(tile.txtPrice->text, "0.99USD");
    EXPECT_EQ(tile.txtBonusValue->text, "+60 Gems");
    // The delay leaves a gap between the sent receipt and the answer, and the checks that nothing
    // is credited yet run inside it. The answer carries the new total: 500 held plus the bundle's
    // 60 makes 560.
    server().hostUrl = Delayed(300, Credited("ore_small", 560));
    Buy(tile);
    ASSERT_TRUE(RunUntilReal([&] { return Sent().size() == 1; }, "the receipt"));

    // Nothing is credited or confirmed before the server has answered.
    EXPECT_EQ(Held("CUR2"), 500);
    // The whole trace is compared, so an early "confirm" would show up as a fifth entry.
    EXPECT_EQ(StoreCalls(), (std::vector<std::string>{"initialize", "initialized", "purchase store.ore.small",
                                                      "process ore_small"}));
    const boost::json::object body = Body(Sent()[0]);
    EXPECT_EQ(Sent()[0].path, "/user/purchase.consumable.iap");
    EXPECT_EQ(body.at("configId").as_string(), "ore_small");
    EXPECT_EQ(body.at("isSendToMail").as_bool(), false);
    const std::string receipt(body.at("receipt").as_string());
    EXPECT_NE(receipt.find("store.ore.small"), std::string::npos);

    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    // Applied, then confirmed at once, while the player still looks at the gains.
    EXPECT_EQ(Held("CUR2"), 560);
    EXPECT_EQ(server().SaveData->iap.listBundleShinyOre, (std::vector<std::string>{"ore_small"}));
    EXPECT_EQ(server().SaveData->inventory.maxSlotChar, 55);
    EXPECT_EQ(server().SaveData->bounty.level, 4);
    EXPECT_EQ(server().SaveData->progress.currentLevelVip, 1);
    EXPECT_TRUE(SceneIAP::HasVIPNotification());
    EXPECT_EQ(vipQuestLevels, (std::vector<int>{1}));
    EXPECT_EQ(StoreCalls().back(), "confirm ore_small");
    EXPECT_TRUE(store->PendingTransactions().empty());
    EXPECT_EQ(TextAt("s_popupReward/Canvas/Box/Title"), "Thank you");
    EXPECT_EQ(TextAt("s_popupReward/Canvas/Box/Scroll/Grid/RewardItems/Value"), "60")
        << "the gain, not the total";
    EXPECT_TRUE(billing.isPurchaseInProgress) << "the purchase ends when the player has seen the gains";
    // The bundle popup stays open under the reward popup, and one press of the back key ends up
    // closing both.
    EXPECT_TRUE(Open("s_popupBundleInfo"));

    PressBack();
    ASSERT_TRUE(RunUntil([&] { return !Open("s_popupBundleInfo"); }, 30, "the bundle popup to close"));
    EXPECT_FALSE(billing.isPurchaseInProgress);
    RunFrames(2);
    // The answer has put ore_small into listBundleShinyOre, and a bundle recorded there shows no
    // bonus text.
    EXPECT_EQ(tile.txtBonusValue->text, "") << "the tile redraws from the new purchase record";
    // Goods shown to the player directly leave the mailbox alone.
    EXPECT_EQ(mailboxReloads, 0);
    for (const std::string& line : log().Lines())
        EXPECT_EQ(line.find(receipt), std::string::npos) << "a receipt in the log: " << line;
}

TEST_F(IAPManagerTest, OnlyTheServersVerdictOnTheReceiptClosesAPurchaseThatWasNotCredited) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        bool confirmed;
    };
    // The status is 400 in every row, so the error code alone makes the difference. The first
    // three codes close the transaction; the last two leave it pending, so the store can deliver
    // it again.
    const std::vector<Case> cases = {
        {"invalid receipt", 400, R"({"errorMessage":"bad","errorCode":4001021})", true},
        {"already used", 400, R"({"errorMessage":"used","errorCode":4001022})", true},
        {"no catalogue item", 400, R"({"errorMessage":"no","errorCode":4001178})", true},
        {"another failure", 400, R"({"errorMessage":"busy","errorCode":5})", false},
        {"expired login", 400, R"({"errorMessage":"expired","errorCode":4000001})", false},
    };
    IAPManager& billing = StartBilling();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one store and unconfirmed transactions pile up in it, so each row
        // compares with its own starting counts: the fourth row adds one pending transaction and
        // the fifth another.
        const std::size_t calls = store->trace().size();
        const std::size_t pending = store->PendingTransactions().size();
        server().hostUrl = Reply(c.body, c.status);
        Engine::Task<void> buying = billing.BuyProductID("daily_pack");
        // Accepts the start screen as well as the box, since a failure may lead there instead; the
        // box is tapped away only where it is up.
        ASSERT_TRUE(RunUntilReal([&] { return Open("OverlayMessageBox/Box") || Top() == "s_start"; },
                                 "the error box"));
        if (Open("OverlayMessageBox/Box")) {
            ASSERT_TRUE(TapAt("OverlayMessageBox/Box/Panel/Confirm"));
        }
        ASSERT_TRUE(RunUntilReal([&] { return buying.IsCompleted(); }, "the purchase to end"));
        EXPECT_EQ(Held("CUR2"), 500) << "nothing of a failed answer is applied";
        const bool confirmed = store->trace().back().starts_with("confirm");
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(store->PendingTransactions().size(), pending + (c.confirmed ? 0 : 1));
        // Without new trace entries, the last one could be the "confirm" of an earlier row and be
        // taken for this row's.
        EXPECT_GT(store->trace().size(), calls);
        EXPECT_FALSE(billing.isPurchaseInProgress);
    }
}

TEST_F(IAPManagerTest, APurchaseInterruptedMidwayComesBackAtTheNextStartByTheMailAndIsNotGrantedTwice) {
    // First run: the receipt is sent, the program goes down before any answer.
    StartBilling();
    server().hostUrl = Hang();
    // The task is let go because the server never answers and the purchase cannot finish in this
    // run.
    Engine::Forget(IAPManager::Instance()->BuyProductID("ore_small"));
    ASSERT_TRUE(RunUntilReal([&] { return Sent().size() == 1; }, "the first receipt"));
    ASSERT_EQ(store->PendingTransactions().size(), 1u);
    const std::string receipt(Body(Sent()[0]).at("receipt").as_string());
    // The manager and then its store are dropped, as at the end of a program. The pending
    // transaction outlives both and is delivered by the store made next.
    world().DestroyImmediate(IAPManager::Instance()->gameObject());
    store.reset();

    // Next start: the store delivers it again; nothing is on top, so its goods go to the mail, and
    // the server, having credited it meanwhile, says it is used: it is closed, nothing is added.
    MakeStore();
    // Set before billing starts, because the start itself brings the redelivery and sends the
    // receipt.
    server().hostUrl = Reply(R"({"errorMessage":"used","errorCode":4001022})", 400);
    IAPManager& billing = StartBilling();
    // Sent() still holds the first run's request, so the repeated receipt is the second entry.
    ASSERT_TRUE(RunUntilReal([&] { return Sent().size() == 2; }, "the receipt again"));
    const boost::json::object again = Body(Sent()[1]);
    EXPECT_EQ(again.at("receipt").as_string(), receipt);
    EXPECT_EQ(again.at("isSendToMail").as_bool(), true);
    ASSERT_TRUE(RunUntilReal([&] { return Open("OverlayMessageBox/Box"); }, "the error box"));
    ASSERT_TRUE(TapAt("OverlayMessageBox/Box/Panel/Confirm"));
    ASSERT_TRUE(RunUntilReal([&] { return store->PendingTransactions().empty(); }, "the confirmation"));
    EXPECT_EQ(Held("CUR2"), 500);
    EXPECT_FALSE(billing.isPurchaseInProgress);
    EXPECT_FALSE(Open("s_popupReward"));
}

TEST_F(IAPManagerTest, ARedeliveredPurchaseTheServerCreditsGoesToTheMailbox) {
    StartBilling();
    server().hostUrl = Hang();
    Engine::Forget(IAPManager::Instance()->BuyProductID("daily_pack"));
    ASSERT_TRUE(RunUntilReal([&] { return Sent().size() == 1; }, "the first receipt"));
    world().DestroyImmediate(IAPManager::Instance()->gameObject());
    store.reset();
    MakeStore();
    // Applied directly, this answer would raise CUR2 to 900, so the 500 found below shows that the
    // currency was left to the mail.
    server().hostUrl = Reply(Credited("daily_pack", 900));
    StartBilling();
    ASSERT_TRUE(RunUntilReal([&] { return store->PendingTransactions().empty(); }, "the confirmation"));
    EXPECT_EQ(mailboxReloads, 1);
    EXPECT_EQ(Held("CUR2"), 500) << "the goods are in the mail, not the inventory";
    // The purchase record is taken from the answer even though the currency is not.
    EXPECT_EQ(server().SaveData->iap.listBundleDailyDeal, (std::vector<std::string>{"daily_pack"}));
    EXPECT_FALSE(Open("s_popupReward"));
}

TEST_F(IAPManagerTest, PurchasesThatCannotStartEndAtOnce) {
    IAPManager* billing = nullptr;
    // Without billing (the program's default store) nothing can be bought.
    world().Get<Engine::Purchasing::StoreBillingService>().SetStore(nullptr);
    billing = &StartBilling();
    EXPECT_FALSE(billing->IsInitialized());
    Engine::Task<void> none = billing->BuyProductID("ore_small");
    // No frame has run since the call, so the refusal happened inside it.
    EXPECT_TRUE(none.IsCompleted());

    // With it: subscriptions and rows without a store id are not registered; a second purchase
    // while one runs is refused.
    MakeStore();
    // Initializes the same manager again: a start without billing does not rule out a later one.
    billing->Init();
    RunFrames(2);
    ASSERT_TRUE(billing->IsInitialized());
    EXPECT_EQ(billing->controller->WithID("sub"), nullptr);
    EXPECT_EQ(billing->controller->WithID("daily_free"), nullptr);
    // A row that is not registered has no store price, so the caller's fallback text comes back.
    EXPECT_EQ(billing->PriceText("daily_free", "Free"), "Free");
    EXPECT_TRUE(billing->BuyProductID("sub").IsCompleted());
    // Queued before the purchase so that the store keeps it open, which lets the second one
    // overlap it.
    store->QueueOutcome(ScriptedStore::Outcome::Hold);
    Engine::Task<void> first = billing->BuyProductID("daily_pack");
    Engine::Task<void> second = billing->BuyProductID("ore_small");
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    // The last store call is still the first purchase's: the refused one never reached the store.
    EXPECT_EQ(StoreCalls().back(), "purchase store.deal.daily");

    // The player cancels in the store's dialog: the failure box, then the purchase ends.
    store->FailHeld(PurchaseFailureReason::UserCancelled);
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupMessage"; }, 30, "the failure box"));
    // The purchase lasts until the failure box has been answered, as the tap below shows.
    EXPECT_FALSE(first.IsCompleted());
    ASSERT_TRUE(TapAt("s_popupMessage/Canvas/Box/Yes"));
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }, 30, "the purchase to end"));
    // The cancelled product must not stay listed as pending, and without a delivered transaction
    // no receipt goes to the server.
    EXPECT_TRUE(billing->pendingProducts.empty());
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace Brennic::Ui::Store::Testing
