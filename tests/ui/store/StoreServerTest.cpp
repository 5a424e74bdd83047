/*
 * Plays purchases, battle pass claims, a rewarded ad and a timed offer through the store screens
 * against a local game server. SetUp brings the servers up, logs a device in and builds a scripted
 * store that signs with the server's key; billing is left to the tests, which start it once their
 * products are added. Results are read from several sides: the client's save, the store's pending
 * transactions and the lines counted on the server. Player state exists twice, on the server and
 * in the client's SaveData, so a test that prepares it sets both. Waits for a server's answer use
 * RunUntilReal, waits for screens alone use RunUntil.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/config/ConfigAll.h"
#include "platform/device/RewardedAds.h"
#include "server/clock/TimeManager.h"
#include "server/manager/DeploymentSettings.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"
#include "tests/support/LocalServers.h"
#include "tests/ui/store/StoreTest.h"
#include "ui/store/AdManager.h"
#include "ui/store/BundleItem.h"
#include "ui/store/PopupSpecialOffer.h"

namespace Brennic::Ui::Store::Testing {
namespace {

// Purchases against the local game server, which checks every receipt with this run's store key.
class StoreServerTest : public Brennic::Testing::WithLocalServers<StoreTest> {
protected:
    // The road up to the portal, then a login of its own device.
    void SetUp() override {
        StartServers();
        if (!ServersUp())
            return;
        // Replaces the small configuration StoreTest built, so the ids, goods and prices the tests
        // rely on come from the sample text.
        server().DataConfigs =
            std::make_shared<Server::ConfigAll>(Server::ConfigAll::ParseAndPrepare(SampleText()));
        ReadPortal();
        Server::RequestModel::UserLoginRequest login;
        login.accountId = "";
        login.deviceId = "store-device";
        login.accountTp = "ANDROID";
        login.password = servers->Settings().loginPassword;
        auto sent = server().UserLogin(login);
        ASSERT_TRUE(RunUntilReal([&] { return sent.IsCompleted(); }, "the login"));
        auto reply = sent.Result();
        ASSERT_EQ(reply.errorMessage, "");
        server().SetAuthorizationToken(reply.token);
        // From here on SaveData is the login's copy of the player, not the one StoreTest filled
        // with starting currencies.
        server().SaveData = reply.data;
        storeKey = servers->StoreSigningKey();
        // MakeStore takes an empty key to mean its own signing key. Without this check every
        // receipt would be signed with a key the server does not expect, and the tests would fail
        // far from the cause.
        ASSERT_NE(storeKey, "");
        MakeServerStore(storeKey);
    }

    // Puts in a new store that signs with `key`. It works on the same data folder as the one
    // before, so a pending purchase on file outlives the replacement.
    void MakeServerStore(const std::string& key) {
        MakeStore(key);
        store->AddStoreProduct("emberlode.ore.small", "0.99", "USD");
        store->AddStoreProduct("emberlode.deal.daily", "0.99", "USD");
    }

    // Returns the screen on top even when the wait runs out, so the caller's comparison names the
    // screen that was reached instead.
    std::string OpenIap(const std::string& tabPath) {
        auto data = std::make_shared<Rpg::SceneManager::Data>();
        data->URLTapIndex = tabPath;
        Engine::Forget(Rpg::SceneManager::SceneManager::Instance()->AsyncView("s_iap", true, data, true));
        RunUntil([&] { return Top() == "s_iap"; }, 60, "the purchase screen");
        return Top();
    }
    // Taps `path`, waits for the reward popup and closes it.
    bool TapForReward(const std::string& path) {
        // A tap that misses ends here without waiting. On false nothing is closed, so whatever is
        // on top stays there.
        if (!TapAt(path) || !RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"))
            return false;
        PressBack();
        RunFrames(5);
        return true;
    }

    // Counts on the server's side, apart from what the client shows. The closing " credited" keeps
    // out purchases that were mailed instead, and the space after "u-1" keeps out ids such as
    // u-10.
    std::size_t Credits(const std::string& id) const { return servers->Count("IAP u-1 " + id + " credited"); }
    // No file yet reads as empty text, so a test can poll this before the store has written
    // anything.
    std::string KeptPurchases() { return world().files().ReadText(ScriptedStore::PendingFile).value_or(""); }

    std::string storeKey;
};

TEST_F(StoreServerTest, APurchaseIsCreditedOnceAndADeliveryOfTheSameReceiptIsNotCreditedAgain) {
    StartBilling();
    Engine::GameObject& canvas = Engine::GameObject::CreateUI("Tiles");
    canvas.AddComponent<Engine::UI::Canvas>();
    Engine::GameObject& made =
        Engine::Instantiate(world().resources().LoadTemplate("BundleItem"), &canvas.transform());
    made.GetComponent<BundleItem>()->InitDataView(*server().DataConfigs->IAPConfigRef.Find("ore_small"),
                                                  "ore");
    // Read before the tap, so the checks below compare gains and do not depend on the balance the
    // login gave.
    const int gems = Held("CUR2");
    ASSERT_TRUE(Engine::UI::Tap(made));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupBundleInfo"; }, 30, "the bundle popup"));
    ASSERT_TRUE(TapAt("s_popupBundleInfo/Canvas/Box/Buy"));
    // The purchase the store delivered, as it keeps it until it is confirmed.
    ASSERT_TRUE(
        RunUntilReal([&] { return KeptPurchases().find("ore_small") != std::string::npos; }, "the delivery"));
    // Must be copied before the wait for the reward popup: by then the purchase is confirmed and
    // no longer pending, and there would be nothing left to deliver a second time.
    const std::string kept = KeptPurchases();
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    EXPECT_EQ(Held("CUR2"), gems + 120) << "60 and the first-purchase 60";
    EXPECT_EQ(Credits("ore_small"), 1u);
    EXPECT_TRUE(store->PendingTransactions().empty());
    PressBack();
    RunFrames(3);

    // The same purchase delivered again (as a store that lost the confirmation would, at the next
    // start): the server knows the transaction, the store closes it, nothing more is credited.
    ASSERT_TRUE(world().files().WriteText(ScriptedStore::PendingFile, kept));
    // The manager belongs to the earlier store. It goes first, so that StartBilling sets up a new
    // one for the store made next.
    world().DestroyImmediate(IAPManager::Instance()->gameObject());
    // The same key as before: the receipt must be refused because its transaction was already
    // used, not because of its signature.
    MakeServerStore(storeKey);
    StartBilling();
    ASSERT_TRUE(RunUntilReal([&] { return Open("OverlayMessageBox/Box"); }, "the error box"));
    EXPECT_EQ(TextAt("OverlayMessageBox/Box/Panel/Body"), "<STRING_ERR_RECEIPT_ALREADY_USED>")
        << "the already-used key (no text loaded)";
    ASSERT_TRUE(TapAt("OverlayMessageBox/Box/Panel/Confirm"));
    // A refused receipt has to be confirmed to the store as well; left pending, it would come back
    // at every start.
    ASSERT_TRUE(RunUntilReal([&] { return store->PendingTransactions().empty(); }, "the confirmation"));
    EXPECT_EQ(Held("CUR2"), gems + 120);
    EXPECT_EQ(Credits("ore_small"), 1u);
    // Mail is the other way goods could arrive, so the second delivery must not have gone there
    // either.
    EXPECT_EQ(servers->Count("IAP u-1 ore_small mailed"), 0u);

    // A receipt signed with another key is refused and closed; nothing is credited.
    world().DestroyImmediate(IAPManager::Instance()->gameObject());
    // The server still expects `storeKey`, so a store with a newly generated key makes purchases
    // whose receipts fail the signature check.
    MakeServerStore(Engine::Purchasing::ReceiptSigner::GenerateKeyPem());
    IAPManager& billing = StartBilling();
    // The task is kept because the purchase is still running while the error box is open; it is
    // awaited after the box is confirmed.
    Engine::Task<void> forged = billing.BuyProductID("daily_pack");
    ASSERT_TRUE(RunUntilReal([&] { return Open("OverlayMessageBox/Box"); }, "the error box"));
    EXPECT_EQ(TextAt("OverlayMessageBox/Box/Panel/Body"), "<STRING_ERR_INVALID_RECEIPT>")
        << "the invalid-receipt key";
    ASSERT_TRUE(TapAt("OverlayMessageBox/Box/Panel/Confirm"));
    ASSERT_TRUE(RunUntilReal([&] { return forged.IsCompleted(); }, "the purchase to end"));
    EXPECT_TRUE(store->PendingTransactions().empty());
    EXPECT_EQ(Credits("daily_pack"), 0u);
    // A refused purchase must not use up one of the day's purchases of the pack.
    EXPECT_TRUE(server().SaveData->iap.listBundleDailyDeal.empty());
}

TEST_F(StoreServerTest, TheBattlePassPaysReachedLevelsOnceAndThePremiumTrackOnlyWithThePass) {
    Set("iap.pointBattlePass", "250");  // levels 0 and 1 of the sample pass
    server().SaveData->iap.pointBattlePass = 250;
    // Added before StartBilling, like every product a test sells.
    store->AddStoreProduct("emberlode.battlepass", "9.99", "USD");
    StartBilling();
    ASSERT_EQ(OpenIap("0-0"), "s_iap");
    const int gold = Held("CUR1");
    ASSERT_TRUE(TapForReward("s_iap/Canvas/PanelBattlePass/ClaimAll"));
    EXPECT_EQ(Held("CUR1"), gold + 6000) << "the free rewards of levels 0 and 1";
    // The claimed fields hold the highest level paid, counted from 0, with -1 for none. Levels 0
    // and 1 paid give 1, while the premium track stays at -1 without the pass.
    EXPECT_EQ(server().SaveData->iap.normalBattlePassClaimed, 1);
    EXPECT_EQ(server().SaveData->iap.premiumBattlePassClaimed, -1);

    // Asked again with nothing new reached, the server refuses.
    auto again = server().ClaimBattlePass({});
    ASSERT_TRUE(RunUntilReal([&] { return again.IsCompleted(); }, "the second claim"));
    EXPECT_NE(again.Result().errorMessage, "");

    // The pass bought: the server sets it from the purchase; the premium levels then pay.
    const int gems = Held("CUR2");
    ASSERT_TRUE(TapAt("s_iap/Canvas/PanelBattlePass/Purchase"));
    ASSERT_TRUE(TapForReward("s_iap/Canvas/PanelBattlePass/PurchasePopup/Buy"));
    EXPECT_TRUE(server().SaveData->iap.isPremiumBattlePass);
    EXPECT_EQ(Held("CUR2"), gems + 200) << "the pass's own goods";
    // The purchase popup closes on its own after the reward. ClaimAll lies on the panel under it,
    // so the tap waits until it is gone.
    ASSERT_TRUE(RunUntil([&] { return !Open("s_iap/Canvas/PanelBattlePass/PurchasePopup"); }, 60));
    ASSERT_TRUE(TapForReward("s_iap/Canvas/PanelBattlePass/ClaimAll"));
    EXPECT_EQ(Held("CUR2"), gems + 200 + 130) << "the premium rewards of levels 0 and 1";
    // The premium track catches up from -1 to 1 although the free track already stood at 1: levels
    // claimed before the pass was bought still owe their premium rewards.
    EXPECT_EQ(server().SaveData->iap.premiumBattlePassClaimed, 1);
}

TEST_F(StoreServerTest, RewardedAdsArePaidUpToTheDailyLimitWhateverTheClientAsks) {
    // Four ads already watched leave exactly one to be paid: the ad below brings the available
    // count to 0, and the next claim is over the limit.
    Set("other.rewardedAdWatched", "4");
    server().SaveData->other.rewardedAdWatched = 4;
    // The scripted ads go in before AdManager::Init, which starts loading the first ad.
    world().Get<Engine::Ads::RewardedAdsService>().SetService(
        std::make_shared<Engine::Ads::ScriptedAds>(world()));
    using Game::Advertisement::AdManager;
    Engine::Forget(AdManager::Init());
    ASSERT_TRUE(RunUntil([] { return AdManager::IsRewardedAdLoaded(); }, 30, "an ad"));
    const int gems = Held("CUR2");
    Engine::Task<void> shown = AdManager::ShowRewardAd();
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    EXPECT_EQ(Held("CUR2"), gems + 20);
    EXPECT_EQ(AdManager::AvailableRewardCount(), 0);
    // A client that asks past the limit anyway is refused.
    auto extra = server().ClaimRewardedAd({});
    ASSERT_TRUE(RunUntilReal([&] { return extra.IsCompleted(); }, "the extra claim"));
    EXPECT_NE(extra.Result().errorMessage, "");
    // Counted on the server: one paid ad, and no second line for the refused claim.
    EXPECT_EQ(servers->Count("AD u-1 "), 1u);
}

TEST_F(StoreServerTest, ATriggeredOfferIsSoldWhileItRunsAndLeavesThePlayersOffersAtItsLimit) {
    Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
    store->AddStoreProduct("emberlode.offer.tutorial", "1.99", "USD");
    StartBilling();
    // Returns the result instead of asserting inside, because a gtest ASSERT can only be used in a
    // function that returns void.
    auto openOffer = [&] {
        auto data = std::make_shared<InGame::PopupSpecialOffer::PopupData>();
        data->configId = "offer_tutorial";
        Engine::Forget(Rpg::SceneManager::SceneManager::Instance()->Popup("s_popupSpecialOffer", data));
        return RunUntil([&] { return Top() == "s_popupSpecialOffer"; }, 60, "the offer popup");
    };
    // An offer that has ended on the server is refused, and nothing is credited.
    Set("iap.listTriggerOffer", R"([{"id":"offer_tutorial","timePurchased":0,"endTime":1000}])");
    // The client's copy has no end time, so the popup still offers Buy and the refusal has to come
    // from the server, where the offer ended at 1000.
    server().SaveData->iap.listTriggerOffer = {{"offer_tutorial", 0, 0}};
    ASSERT_TRUE(openOffer());
    ASSERT_TRUE(TapAt("s_popupSpecialOffer/Canvas/Box/Buy"));
    ASSERT_TRUE(RunUntilReal([&] { return Open("OverlayMessageBox/Box"); }, "the error box"));
    ASSERT_TRUE(TapAt("OverlayMessageBox/Box/Panel/Confirm"));
    RunFrames(5);
    EXPECT_EQ(Credits("offer_tutorial"), 0u);

    // An end time of 0 does not count as ended: the same offer can now be bought.
    Set("iap.listTriggerOffer", R"([{"id":"offer_tutorial","timePurchased":0,"endTime":0}])");
    // The popup may or may not have survived the refusal; it is opened again only when it is no
    // longer on top.
    if (Top() != "s_popupSpecialOffer") {
        ASSERT_TRUE(openOffer());
    }
    // Read after the refused attempt, so the 500 below belongs to the accepted purchase alone.
    const int gems = Held("CUR2");
    ASSERT_TRUE(TapForReward("s_popupSpecialOffer/Canvas/Box/Buy"));
    EXPECT_EQ(Held("CUR2"), gems + 500);
    EXPECT_EQ(Credits("offer_tutorial"), 1u);
    EXPECT_TRUE(server().SaveData->iap.listTriggerOffer.empty()) << "its one purchase is used up";
}

}  // namespace
}  // namespace Brennic::Ui::Store::Testing
