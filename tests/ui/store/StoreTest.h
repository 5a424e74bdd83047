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
#include "tests/server/manager/GameServerPeer.h"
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
class StoreTest : public InGame::Testing::WidgetTest {
protected:
    static void SetUpTestSuite() { peer_ = new Server::Testing::GameServerPeer(); }
    static void TearDownTestSuite() {
        delete peer_;
        peer_ = nullptr;
    }

    StoreTest() {
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        RegisterStoreScenes(world());
        world().RegisterScene("s_start", [] { Engine::GameObject::Create("StartScreen"); });
        MakeTexts();
        MakeConfig();
        Server::HttpRequest::SetPinnedKeys(
            {peer_->PublicKey(), peer_->PublicKey(), {peer_->PublicKey(), "", "", ""}});
        server().currentAuthorization = "Bearer tok";
        server().hostUrl = Reply(R"({"errorMessage":"no reply scripted"})");
        firstRequest_ = peer_->Requests().size();
        Server::ServerSeams& seams = world().Get<Server::ServerSeams>();
        seams.inboxForceLoad = [this] { ++mailboxReloads; };
        seams.updateCampaignQuestProgress = [this](Server::Enum::CampaignQuestType, int level) {
            vipQuestLevels.push_back(level);
        };
        MakeStore();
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
    std::string Reply(std::string_view body, int status = 200) const { return peer_->Reply(status, body); }
    std::string Delayed(int ms, std::string_view body) const { return peer_->Delayed(ms, 200, body); }
    std::string Hang() const { return peer_->Hang(); }
    // The requests that reached the scripted game server in this test.
    std::vector<Server::Testing::PeerRequest> Sent() const {
        std::vector<Server::Testing::PeerRequest> all = peer_->Requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(firstRequest_, all.size())), all.end()};
    }

    // Frames with real time between them (the network answers on its own threads), until `done`.
    bool Settle(const std::function<bool()>& done, std::string_view what = "condition") {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "gave up waiting for " << what;
                return false;
            }
            world().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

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
    void MakeTexts(const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        Server::LocalizationConfig document;
        auto row = [&](const char* key, const char* english) {
            Server::LocalizationConfigData data;
            data.key = key;
            data.english = english;
            document.LocalizationConfigData.push_back(data);
        };
        row("STRING_TITLE_REWARDS", "Rewards");
        row("STRING_TITLE_IAP_SUCCESS", "Thank you");
        row("STRING_TIME_PURCHASE", "{0} left");
        row("STRING_DOUBLE_FIRST_TIME", "Double");
        row("STRING_NAME_CUR2", "Gems");
        row("STRING_RESET_COUNT", "Reset in {0}");
        row("STRING_REQUIRE_UNLOCK_DUNGEONSTORE", "Clear {0}");
        row("STRING_REQUIRE_UNLOCK_HEROSTORE", "Reach {0}");
        row("NOT_ENOUGH_CUR1", "Not enough gold");
        row("TOOLTIP_NAME_CUR12", "Scroll");
        row("TOOLTIP_DESC_CUR12", "A summon scroll");
        row("POPUP_CONFIRM_REFRESH_STORE", "Reset the shop?");
        row("STRING_CONTENT_DESCRIPTION_ORE_SMALL", "Gems, no limit");
        row("STRING_CONTENT_DESCRIPTION_DAILY_PACK", "A pack, {0} a day");
        for (const auto& [key, english] : extra)
            row(key.c_str(), english.c_str());
        LocalizationManager::Init(&document);
    }

private:
    void MakeConfig() {
        using namespace Server::ConfigModel;
        using namespace Server::Enum;
        auto config = std::make_shared<Server::ConfigAll>();
        config->ItemConfig = {
            {"CUR1", ItemType::Currency, RarityItem::Yellow},
            {"CUR2", ItemType::Currency, RarityItem::Purple},
            {"CUR9", ItemType::Currency, RarityItem::Blue},
            {"CUR10", ItemType::Currency, RarityItem::Blue},
            {"CUR12", ItemType::Consumable, RarityItem::Blue},
        };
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

    static inline Server::Testing::GameServerPeer* peer_ = nullptr;
    static inline const std::string signingKey_ = Engine::Purchasing::ReceiptSigner::GenerateKeyPem();
    std::size_t firstRequest_ = 0;
};

}  // namespace Brennic::Ui::Store::Testing
