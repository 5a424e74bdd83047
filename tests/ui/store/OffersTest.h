#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/config/ConfigAll.h"
#include "platform/device/RewardedAds.h"
#include "server/clock/TimeManager.h"
#include "server/rules/Utilities.h"
#include "tests/ui/store/StoreTest.h"

namespace Brennic::Ui::Store::Testing {

// The store's world with the offers' tables and texts, a server clock at a fixed instant, and a
// scripted ads service. Added to the store fixture's configuration:
// - IAP rows "offer_a" (triggered offer, store "store.offer.a", CUR2-500;CUR12-1, 2 purchases),
//   "offer_open" (triggered offer without an end, "$0.99", CUR1-1000), "card" (monthly card, "$4.99",
//   CUR2-100, bonus CUR2-300), "card_gold" (monthly card, CUR1-100, bonus CUR2-300), "sub_month"
//   (a second subscription); triggered offers "offer_a" (an hour), "offer_open" (no end) and
//   "offer_ghost" (no IAP row);
// - VIP levels 0..3 (see MakeVip); VIP campaign quests for levels 1 (CUR2-100) and 2 (CUR2-200;CUR12-3);
//   50 default hero slots;
// - six battle-pass levels at 0, 100, ..., 500 points, free CUR1-<100 × (level + 1)>, premium
//   CUR2-10 (CUR2-10;CUR12-1 on the last);
// - rewarded ads: 5 a day, CUR2-20, unit "unit-1".
class OffersTest : public StoreTest {
protected:
    static constexpr std::int64_t kEpochMs = 1'800'000'000'000;

    OffersTest() {
        MakeOfferTexts();
        ExtendConfig();
        Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
        Server::TimeManager::Instance()->utcStartTime = Rpg::Utils::Utilities::FromUnixMsToTick(kEpochMs);
        ads = std::make_shared<Engine::Ads::ScriptedAds>(world());
        world().Get<Engine::Ads::RewardedAdsService>().SetService(ads);
        store->AddStoreProduct("store.offer.a", "1.99", "USD");
    }

    // The server-aligned now, in Unix milliseconds.
    static std::int64_t NowMs() { return kEpochMs + Server::TimeManager::RealTimeSinceStartupMs(); }
    // Moves the clock on by `seconds` without frames, then runs one frame.
    void Pass(double seconds) {
        clock().Advance(seconds);
        RunFrames(1);
    }
    void GiveOffer(const std::string& id, std::int64_t endTime, int timePurchased = 0) {
        server().SaveData->iap.listTriggerOffer.push_back({id, timePurchased, endTime});
    }
    bool HasOffer(const std::string& id) {
        for (const auto& offer : server().SaveData->iap.listTriggerOffer) {
            if (offer.id == id)
                return true;
        }
        return false;
    }
    template <class Popup>
    void OpenPopup(const std::string& key, std::shared_ptr<Popup> data) {
        Engine::Forget(Rpg::SceneManager::SceneManager::Instance()->Popup(key, std::move(data)));
        ASSERT_TRUE(RunUntil([&] { return Top() == key; }, 60, key));
    }

    std::shared_ptr<Engine::Ads::ScriptedAds> ads;

private:
    void MakeOfferTexts() {
        std::vector<std::pair<std::string, std::string>> rows = {
            {"STRING_SPECIAL_OFFER", "Offer"},
            {"STRING_SPECIALOFFER_COUNTDOWNNOTICE", "Ends in {0}"},
            {"STRING_SPECIALOFFER_UNLIMIT_TIME", "No time limit"},
            {"STRING_ADS_COUNT", "{0} left today"},
            {"STRING_VIP_REWARD", "VIP {0} reward"},
            {"TIME_HOUR", "hours"},
            {"STRING_DAYS", "days"},
            {"STRING_SUBSCRIPTION_BOUNTY", "{0} more bounties"},
            {"STRING_SUBSCRIPTION_AFK_REWARD", "{0}% more idle loot"},
            {"STRING_WEEK", "week"},
            {"STRING_MONTH", "month"},
        };
        // Each benefit line reads as its key's tail and the value: "IDLE_EXP <value>".
        for (const char* tail :
             {"IDLE_METAL_SHARD", "IDLE_EXP", "POWER_ESSENCE", "GODSPEED", "ARENA_TICKET",
              "MAX_HERO_INVENTORY", "MAX_IDLE_TIME", "TOTAL_BOUNTY_DAILY", "DUNGEON_TICKET"})
            rows.emplace_back(std::string("STRING_BENEFIT_VIP_") + tail, std::string(tail) + " {0}");
        MakeTexts(rows);
    }

    void ExtendConfig() {
        using namespace Server::ConfigModel;
        using namespace Server::Enum;
        // The store fixture's tables, taken over (no one else holds them yet) and extended.
        auto config = std::make_shared<Server::ConfigAll>(
            std::move(const_cast<Server::ConfigAll&>(*server().DataConfigs)));
        config->ItemConfig.push_back({"CUR11", ItemType::Currency, RarityItem::Blue});
        config->IAPConfig.push_back(IAPConfig{.id = "offer_a",
                                              .bundleId = "store.offer.a",
                                              .price = "$1.99",
                                              .item = "CUR2-500;CUR12-1",
                                              .timesPurchase = 2,
                                              .shop = ShopType::TriggerOffer});
        config->IAPConfig.push_back(IAPConfig{.id = "offer_open",
                                              .price = "$0.99",
                                              .item = "CUR1-1000",
                                              .timesPurchase = 1,
                                              .shop = ShopType::TriggerOffer});
        config->IAPConfig.push_back(IAPConfig{.id = "card",
                                              .price = "$4.99",
                                              .item = "CUR2-100",
                                              .timesPurchase = 1,
                                              .bonusReward = "CUR2-300",
                                              .shop = ShopType::MonthlyCard});
        config->IAPConfig.push_back(IAPConfig{.id = "card_gold",
                                              .price = "$2.99",
                                              .item = "CUR1-100",
                                              .timesPurchase = 1,
                                              .bonusReward = "CUR2-300",
                                              .shop = ShopType::MonthlyCard});
        config->IAPConfig.push_back(IAPConfig{.id = "sub_month",
                                              .price = "$19.99",
                                              .item = "CUR2-900",
                                              .timesPurchase = 1,
                                              .shop = ShopType::Subscription,
                                              .saleOffTag = 30});
        config->TriggerOfferConfig = {{"offer_a", 3600, TriggerOfferType::FinishTutorial, 1},
                                      {"offer_open", 0, TriggerOfferType::FinishTutorial, 1},
                                      {"offer_ghost", 3600, TriggerOfferType::FinishTutorial, 1}};
        MakeVip(*config);
        config->CampaignQuestConfig = {{"RV01", CampaignQuestType::ReachVIPLevel, 1, "CUR2-100"},
                                       {"RV02", CampaignQuestType::ReachVIPLevel, 2, "CUR2-200;CUR12-3"}};
        config->GameplayConfig.resize(1);
        config->GameplayConfig[0].defaultLimitChar = 50;
        for (int level = 0; level < 6; ++level)
            config->BattlePassConfig.push_back({level * 100, "CUR1-" + std::to_string(100 * (level + 1)),
                                                level == 5 ? "CUR2-10;CUR12-1" : "CUR2-10"});
        config->RewardedAdsConfig = {{5, "CUR2-20", "unit-1"}};
        config->PrepareData();
        server().DataConfigs = config;
    }

    // Level 1 improves everything but the idle time; level 2 improves only the idle metal shards
    // (0.125 → 12 %), the experience (0.375 → 38 %) and the idle time (a day and a half); level 3
    // improves nothing.
    static void MakeVip(Server::ConfigAll& config) {
        using Server::ConfigModel::VipConfig;
        config.VipConfig = {
            VipConfig{0, 0, 0.1f, 0.1f, 0.1f, 1, 1, 0, 43200, 1, 1},
            VipConfig{1, 100, 0.115f, 0.2f, 0.2f, 2, 2, 5, 43200, 2, 2},
            VipConfig{2, 300, 0.125f, 0.375f, 0.2f, 2, 2, 5, 129600, 2, 2},
            VipConfig{3, 600, 0.125f, 0.375f, 0.2f, 2, 2, 5, 129600, 2, 2},
        };
    }
};

}  // namespace Brennic::Ui::Store::Testing
