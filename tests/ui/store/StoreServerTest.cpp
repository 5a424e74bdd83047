#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "model/config/ConfigAll.h"
#include "server/manager/DeploymentSettings.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"
#include "tests/ui/store/StoreTest.h"
#include "ui/store/BundleItem.h"

namespace Brennic::Ui::Store::Testing {
namespace {

// Purchases against the local game server, which checks every receipt with this run's store key.
class StoreServerTest : public StoreTest {
protected:
    void SetUp() override {
        if (!Engine::Testing::DevServerPackagesInstalled())
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
        servers = std::make_unique<Emberlode::Testing::DevServer>();
        ASSERT_TRUE(servers->Started());
        const Server::DeploymentSettings& settings = servers->Settings();
        world().Get<Server::Deployment>().settings = settings;
        Server::HttpRequest::SetPinnedKeys(settings.pinnedKeys);
        std::ifstream file(std::string(EMBERLODE_SOURCE_DIR) + "/data/config/config.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        server().DataConfigs = std::make_shared<Server::ConfigAll>(Server::ConfigAll::ParseAndPrepare(text));
        server().getConfigHostUrl = settings.portalUrl;
        Engine::Task<void> portal = server().GetServerConfig();
        ASSERT_TRUE(Settle([&] { return portal.IsCompleted(); }, "the portal"));
        Server::RequestModel::UserLoginRequest login;
        login.accountId = "";
        login.deviceId = "store-device";
        login.accountTp = "ANDROID";
        login.password = settings.loginPassword;
        auto sent = server().UserLogin(login);
        ASSERT_TRUE(Settle([&] { return sent.IsCompleted(); }, "the login"));
        auto reply = sent.Result();
        ASSERT_EQ(reply.errorMessage, "");
        server().SetAuthorizationToken(reply.token);
        server().SaveData = reply.data;
        storeKey = servers->StoreSigningKey();
        ASSERT_NE(storeKey, "");
        MakeServerStore(storeKey);
    }

    void MakeServerStore(const std::string& key) {
        MakeStore(key);
        store->AddStoreProduct("emberlode.ore.small", "0.99", "USD");
        store->AddStoreProduct("emberlode.deal.daily", "0.99", "USD");
    }

    std::size_t Credits(const std::string& id) const { return servers->Count("IAP u-1 " + id + " credited"); }
    std::string KeptPurchases() { return world().files().ReadText(ScriptedStore::PendingFile).value_or(""); }

    std::unique_ptr<Emberlode::Testing::DevServer> servers;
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
    const int gems = Held("CUR2");
    ASSERT_TRUE(Engine::UI::Tap(made));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupBundleInfo"; }, 30, "the bundle popup"));
    ASSERT_TRUE(TapAt("s_popupBundleInfo/Canvas/Box/Buy"));
    // The purchase the store delivered, as it keeps it until it is confirmed.
    ASSERT_TRUE(
        Settle([&] { return KeptPurchases().find("ore_small") != std::string::npos; }, "the delivery"));
    const std::string kept = KeptPurchases();
    ASSERT_TRUE(Settle([&] { return Top() == "s_popupReward"; }, "the reward popup"));
    EXPECT_EQ(Held("CUR2"), gems + 120) << "60 and the first-purchase 60";
    EXPECT_EQ(Credits("ore_small"), 1u);
    EXPECT_TRUE(store->PendingTransactions().empty());
    PressBack();
    RunFrames(3);

    // The same purchase delivered again (as a store that lost the confirmation would, at the next
    // start): the server knows the transaction, the store closes it, nothing more is credited.
    ASSERT_TRUE(world().files().WriteText(ScriptedStore::PendingFile, kept));
    world().DestroyImmediate(IAPManager::Instance()->gameObject());
    MakeServerStore(storeKey);
    StartBilling();
    ASSERT_TRUE(Settle([&] { return Open("OverlayMessageBox/Box"); }, "the error box"));
    EXPECT_EQ(TextAt("OverlayMessageBox/Box/Panel/Body"), "<STRING_ERR_RECEIPT_ALREADY_USED>")
        << "the already-used key (no text loaded)";
    ASSERT_TRUE(TapAt("OverlayMessageBox/Box/Panel/Confirm"));
    ASSERT_TRUE(Settle([&] { return store->PendingTransactions().empty(); }, "the confirmation"));
    EXPECT_EQ(Held("CUR2"), gems + 120);
    EXPECT_EQ(Credits("ore_small"), 1u);
    EXPECT_EQ(servers->Count("IAP u-1 ore_small mailed"), 0u);

    // A receipt signed with another key is refused and closed; nothing is credited.
    world().DestroyImmediate(IAPManager::Instance()->gameObject());
    MakeServerStore(Engine::Purchasing::ReceiptSigner::GenerateKeyPem());
    IAPManager& billing = StartBilling();
    Engine::Task<void> forged = billing.BuyProductID("daily_pack");
    ASSERT_TRUE(Settle([&] { return Open("OverlayMessageBox/Box"); }, "the error box"));
    EXPECT_EQ(TextAt("OverlayMessageBox/Box/Panel/Body"), "<STRING_ERR_INVALID_RECEIPT>")
        << "the invalid-receipt key";
    ASSERT_TRUE(TapAt("OverlayMessageBox/Box/Panel/Confirm"));
    ASSERT_TRUE(Settle([&] { return forged.IsCompleted(); }, "the purchase to end"));
    EXPECT_TRUE(store->PendingTransactions().empty());
    EXPECT_EQ(Credits("daily_pack"), 0u);
    EXPECT_TRUE(server().SaveData->iap.listBundleDailyDeal.empty());
}

}  // namespace
}  // namespace Brennic::Ui::Store::Testing
