#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/device/ScriptedStore.h"
#include "platform/device/StoreBilling.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerSeams.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/store/BundleItem.h"
#include "ui/store/IAPManager.h"
#include "ui/store/StoreResources.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::Store::Testing {

using Engine::Purchasing::ScriptedStore;

// A world with the screen stack, the shared widgets, the store's screens, the alert box, a server
// manager talking to the scripted game server, and billing on a scripted store that sells the
// configuration's store rows. The configuration:
// - IAP rows: "ore_small" (shiny ore, store "store.ore.small", CUR2-60 and a first-time CUR2-60),
//   "daily_free" (daily, free, no store id, 1 a day, CUR1-5000), "daily_pack" (daily, store
//   "store.deal.daily", 3 a day, CUR2-100;CUR12-2), "sub" (subscription, store "store.sub"),
//   "pass" (battle pass, store "store.pass");
// - the four store tables (shop 0: slot 1 CUR12-1 for CUR2-250, slot 2 CUR12-5 for CUR1-5000; shop 1:
//   slot 1 CUR12-2 for CUR9-30; shop 2 empty; shop 3: slot 7 CUR12-3 for CUR10-10), refresh prices
//   "CUR2-50|CUR2-100" for every shop; "dungeonStore" unlocks at 1002, "heroStore" at 2001;
// - the player: CUR2 500, CUR1 100, CUR9 30, four shops resetting in one day and five seconds.
class StoreTest : public Server::Testing::WithScriptedGameServer<InGame::Testing::WidgetTest> {
protected:
    StoreTest() {
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        RegisterStoreScenes(world());
        world().RegisterScene("s_start", [] { Engine::GameObject::Create("StartScreen"); });
        MakeTexts();
        MakeConfig();
        Server::ServerSeams& seams = world().Get<Server::ServerSeams>();
        seams.inboxForceLoad = [this] { ++mailboxReloads; };
        seams.updateCampaignQuestProgress = [this](Server::Enum::CampaignQuestType, int level) {
            vipQuestLevels.push_back(level);
        };
        MakeStore();
    }

    // Every operation the test does not script is refused.
    void SetUp() override {
        WithScriptedGameServer::SetUp();
        Answer(R"({"errorMessage":"no reply scripted"})");
    }

    // A fresh scripted store on the world's data folder, put in as the device's billing; it signs
    // with `key` (by default one of its own).
    void MakeStore(const std::string& key = {}) {
        store = std::make_shared<ScriptedStore>(world(), key.empty() ? signingKey_ : key);
        store->AddStoreProduct("store.ore.small", "0.99", "USD");
        store->AddStoreProduct("store.deal.daily", "1.99", "USD");
        store->AddStoreProduct("store.sub", "9.99", "USD");
        store->AddStoreProduct("store.pass", "9.99", "USD");
        world().Get<Engine::Purchasing::StoreBillingService>().SetStore(store);
    }

    // Billing started as the loading flow starts it.
    IAPManager& StartBilling() {
        world().Get<Game::GameFlowSeams>().initStoreBilling();
        RunFrames(2);
        return *IAPManager::Instance();
    }

    // The scripted game server's addresses.
    std::string Reply(std::string_view body, int status = 200) { return Peer().Reply(status, body); }
    std::string Delayed(int ms, std::string_view body) { return Peer().Delayed(ms, 200, body); }
    std::string Hang() { return Peer().Hang(); }

    // A bundle tile of `id` on a canvas of its own, where a tap reaches it.
    BundleItem& Tile(const std::string& id) {
        Engine::GameObject& canvas = Engine::GameObject::CreateUI("Tiles");
        canvas.AddComponent<Engine::UI::Canvas>();
        Engine::GameObject& made =
            Engine::Instantiate(world().resources().LoadTemplate("BundleItem"), &canvas.transform());
        auto& tile = *made.GetComponent<BundleItem>();
        tile.InitDataView(*server().DataConfigs->IAPConfigRef.Find(id), "icon_" + id);
        return tile;
    }

    std::string Top() { return Rpg::SceneManager::SceneManager::Instance()->CurrentSceneView; }
    // Opens `key` as a full-screen view (with `tabPath` as its tab path, when given).
    void OpenView(const std::string& key, const std::string& tabPath = "") {
        std::shared_ptr<Rpg::SceneManager::Data> data;
        if (!tabPath.empty()) {
            data = std::make_shared<Rpg::SceneManager::Data>();
            data->URLTapIndex = tabPath;
        }
        Engine::Forget(Rpg::SceneManager::SceneManager::Instance()->AsyncView(key, true, data, true));
        ASSERT_TRUE(RunUntil([&] { return Top() == key; }, 60, key.c_str()));
    }
    // The cells shown under `parent`, as "item:count".
    static std::vector<std::string> Cells(Engine::Transform& parent) {
        std::vector<std::string> out;
        for (Engine::Transform* child : parent.children()) {
            Engine::GameObject& cell = child->gameObject();
            if (cell.activeSelf())
                out.push_back(TextOf(cell, "Id") + ":" + TextOf(cell, "Stack"));
        }
        return out;
    }
    // Whether the object at `path` (a screen's key, or a path from a root) is shown.
    bool Open(const std::string& path) {
        Engine::GameObject* at = FindByPath(path);
        return at && at->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        Engine::GameObject* at = FindByPath(path);
        return at ? at->GetComponent<Engine::UI::Text>()->text : "<missing " + path + ">";
    }
    bool TapAt(const std::string& path) {
        Engine::GameObject* at = FindByPath(path);
        return at && Engine::UI::Tap(*at);
    }
    int Held(const std::string& item) {
        auto found = server().SaveData->inventory.items.find(item);
        return found == server().SaveData->inventory.items.end() ? 0 : found->second;
    }
    // What the store was asked, without the transaction ids.
    std::vector<std::string> StoreCalls() const {
        std::vector<std::string> out;
        for (const std::string& line : store->trace())
            out.push_back(line.substr(0, line.find(" GPA.")));
        return out;
    }

    std::shared_ptr<ScriptedStore> store;
    int mailboxReloads = 0;
    std::vector<int> vipQuestLevels;

protected:
    // The store's texts in English, with `extra` (key, text) rows besides.
    void MakeTexts(const Brennic::Testing::TextRows& extra = {}) {
        Brennic::Testing::TextRows rows = {
            {"STRING_TITLE_REWARDS", "Rewards"},
            {"STRING_TITLE_IAP_SUCCESS", "Thank you"},
            {"STRING_TIME_PURCHASE", "{0} left"},
            {"STRING_DOUBLE_FIRST_TIME", "Double"},
            {"STRING_NAME_CUR2", "Gems"},
            {"STRING_RESET_COUNT", "Reset in {0}"},
            {"STRING_REQUIRE_UNLOCK_DUNGEONSTORE", "Clear {0}"},
            {"STRING_REQUIRE_UNLOCK_HEROSTORE", "Reach {0}"},
            {"NOT_ENOUGH_CUR1", "Not enough gold"},
            {"TOOLTIP_NAME_CUR12", "Scroll"},
            {"TOOLTIP_DESC_CUR12", "A summon scroll"},
            {"POPUP_CONFIRM_REFRESH_STORE", "Reset the shop?"},
            {"STRING_CONTENT_DESCRIPTION_ORE_SMALL", "Gems, no limit"},
            {"STRING_CONTENT_DESCRIPTION_DAILY_PACK", "A pack, {0} a day"},
        };
        rows.insert(rows.end(), extra.begin(), extra.end());
        UseTexts(rows);
    }

private:
    void MakeConfig() {
        using namespace Server::ConfigModel;
        using namespace Server::Enum;
        auto config = std::make_shared<Server::ConfigAll>();
        config->ItemConfig = Currencies();
        config->ItemConfig.insert(config->ItemConfig.end(),
                                  {
                                      {"CUR9", ItemType::Currency, RarityItem::Blue},
                                      {"CUR10", ItemType::Currency, RarityItem::Blue},
                                      {"CUR12", ItemType::Consumable, RarityItem::Blue},
                                  });
        config->IAPConfig = {
            IAPConfig{.id = "ore_small",
                      .bundleId = "store.ore.small",
                      .price = "$0.99",
                      .item = "CUR2-60",
                      .timesPurchase = 999,
                      .bonusReward = "CUR2-60",
                      .shop = ShopType::ShinyOre},
            IAPConfig{.id = "daily_free",
                      .price = "Free",
                      .item = "CUR1-5000",
                      .timesPurchase = 1,
                      .shop = ShopType::DailyDeal},
            IAPConfig{.id = "daily_pack",
                      .bundleId = "store.deal.daily",
                      .price = "$1.99",
                      .item = "CUR2-100;CUR12-2",
                      .timesPurchase = 3,
                      .shop = ShopType::DailyDeal},
            IAPConfig{.id = "sub",
                      .bundleId = "store.sub",
                      .price = "$9.99",
                      .item = "CUR2-500",
                      .timesPurchase = 1,
                      .shop = ShopType::Subscription},
            IAPConfig{.id = "pass",
                      .bundleId = "store.pass",
                      .price = "$9.99",
                      .item = "CUR2-200",
                      .timesPurchase = 1,
                      .shop = ShopType::BattlePass},
        };
        config->BlackMarketConfig = {{1, "CUR12-1", "CUR2-250"}, {2, "CUR12-5", "CUR1-5000"}};
        config->DungeonStoreConfig = {{1, "CUR12-2", "CUR9-30"}};
        config->GuildStoreConfig = {{7, "CUR12-3", "CUR10-10"}};
        for (const char* name : {"blackMarket", "dungeonStore", "heroStore", "guildStore"})
            config->StoreRefreshConfig.push_back({name, "daily", "CUR2-50|CUR2-100"});
        config->UnlockConfig = {{"dungeonStore", 1002}, {"heroStore", 2001}};
        config->PrepareData();
        server().DataConfigs = config;
        Server::SaveModel::User& user = *server().SaveData;
        user.inventory.items["CUR1"] = 100;
        user.inventory.items["CUR9"] = 30;
        user.store.listShops.assign(4, Server::SaveModel::Shop{});
    }

    static inline const std::string signingKey_ = Engine::Purchasing::ReceiptSigner::GenerateKeyPem();
};

}  // namespace Brennic::Ui::Store::Testing
