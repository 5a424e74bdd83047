#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "model/config/Enums.h"

// Rows of the store, purchase and VIP tables, one field per column in document order. Goods,
// prices and rewards are reward strings, kept as text here.
namespace Brennic::Server::ConfigModel {

// The goods of one slot of the black market (store 0).
struct BlackMarketConfig {
    int id = 0;
    std::string item;
    std::string price;
};

// The goods of one slot of the dungeon store (store 1).
struct DungeonStoreConfig {
    int id = 0;
    std::string item;
    std::string price;
};

// The goods of one slot of the guild store (store 3).
struct GuildStoreConfig {
    int id = 0;
    std::string item;
    std::string price;
};

// The goods of one slot of the hero store (store 2).
struct HeroStoreConfig {
    int id = 0;
    std::string item;
    std::string price;
};

// The refresh prices of one store; row n is store index n.
struct StoreRefreshConfig {
    std::string store;
    std::string refreshTime;
    std::string refreshPrice;  // one price per refresh of the period, "|"-separated
};

// One purchasable offer; `id` is also the billing product id.
struct IAPConfig {
    std::string id;
    std::string bundleId;  // the store's product id; empty: not sold through the store
    std::string price;     // fallback price text; "Free" marks free offers
    std::string item;
    int timesPurchase = 0;
    Enum::ConditionBonusType conditionBonus{};
    std::string bonusReward;
    Enum::ShopType shop{};
    int saleOffTag = 0;
};

// One battle-pass level, ascending by `point`.
struct BattlePassConfig {
    int point = 0;
    std::string normalReward;
    std::string premiumReward;
};

// One VIP level; row n is VIP level n.
struct VipConfig {
    int vip = 0;
    int point = 0;
    float idleMetalShard = 0;
    float idleExp = 0;
    float idlePowerEssence = 0;
    int godSpeed = 0;
    int arenaTicket = 0;
    int bonusHeroInventory = 0;
    int maxIdleTime = 0;
    int totalBountyDaily = 0;
    int dungeonTicket = 0;
};

// Rewarded-ad settings (one row).
struct RewardedAdsConfig {
    int maxPerDay = 0;
    std::string reward;
    std::string adUnitId;
};

// One triggered offer; its price and goods are the IAPConfig row of the same id.
struct TriggerOfferConfig {
    std::string id;
    double duration = 0;  // above 0: time-limited
    Enum::TriggerOfferType trigger{};
    int conditionValue = 0;
};

BOOST_DESCRIBE_STRUCT(BlackMarketConfig, (), (id, item, price))
BOOST_DESCRIBE_STRUCT(DungeonStoreConfig, (), (id, item, price))
BOOST_DESCRIBE_STRUCT(GuildStoreConfig, (), (id, item, price))
BOOST_DESCRIBE_STRUCT(HeroStoreConfig, (), (id, item, price))
BOOST_DESCRIBE_STRUCT(StoreRefreshConfig, (), (store, refreshTime, refreshPrice))
BOOST_DESCRIBE_STRUCT(IAPConfig, (),
                      (id, bundleId, price, item, timesPurchase, conditionBonus, bonusReward, shop,
                       saleOffTag))
BOOST_DESCRIBE_STRUCT(BattlePassConfig, (), (point, normalReward, premiumReward))
BOOST_DESCRIBE_STRUCT(VipConfig, (),
                      (vip, point, idleMetalShard, idleExp, idlePowerEssence, godSpeed, arenaTicket,
                       bonusHeroInventory, maxIdleTime, totalBountyDaily, dungeonTicket))
BOOST_DESCRIBE_STRUCT(RewardedAdsConfig, (), (maxPerDay, reward, adUnitId))
BOOST_DESCRIBE_STRUCT(TriggerOfferConfig, (), (id, duration, trigger, conditionValue))

}  // namespace Brennic::Server::ConfigModel
