#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "model/save/SaveEnums.h"

// The player document: everything the player owns, as the game server sends it with every login.
// The client holds one copy and patches it from replies; the server owns it. Every record is plain
// data whose field names are the wire keys. A key missing from a reply (or null) leaves its field at
// zero, empty or false; fields whose absence callers test are std::optional. Times are Unix
// milliseconds (UTC); item counts are 32-bit.
namespace Brennic::Server::SaveModel {

// One totem slot.
struct TotemSlot {
    int originalLevel = 0;        // the hero's level before it entered the totem
    std::string characterCardId;  // empty for a free slot
    std::int64_t cooldown = 0;    // a free slot takes no hero before this time
};

// The totem: the main heroes and the slots. Both lists are absent in a reply that leaves the totem
// alone, which differs from an empty list.
struct TotemData {
    std::optional<std::vector<std::string>>
        mainHeroList;                                     // card ids; the last one's level is the totem level
    std::optional<std::vector<TotemSlot>> totemSlotList;  // in slot order
};

struct QuestProgress {
    int acquireNumber = 0;
    bool isClaimed = false;
};

// Daily or weekly quests.
struct GroupQuest {
    std::map<std::string, QuestProgress> progress;  // by quest id
    std::vector<bool> claimReward;                  // per milestone reward of the group
    std::int64_t resetTime = 0;
};

struct QuestData {
    std::map<Enum::CampaignQuestType, int> campaignQuest;  // the active step of each chain
    GroupQuest dailyQuest;
    GroupQuest weeklyQuest;
};

// The main battle formation: hero card ids in slot order, the main character as "main00".
struct FormationData {
    std::vector<std::string> formationHeroes;
};

struct IdleReward {
    std::int64_t startIdleTime = 0;
    std::map<std::string, int> remainReward;  // accumulated, unclaimed loot by item id
    std::int64_t totalIdleTime = 0;
};

struct FastReward {
    int getRewardCount = 0;
    std::int64_t dayResetReward = 0;
};

struct ProgressData {
    int currentLevel = 0;
    int currentExp = 0;  // within the level
    IdleReward currentIdleReward;
    FastReward currentFastReward;
    int currentLevelVip = 0;
};

struct GachaData {
    int gachaTimeCount = 0;
    int noneLoopRewardIndex = 0;
    int loopRewardIndex = 0;
    std::map<Enum::RaceCharacterType, std::vector<std::string>> wishListConfig;  // hero ids per race
    bool autoRetire = false;
};

// One owned hero.
struct InventoryCharacterCard {
    std::string genId;        // card id
    std::string characterId;  // hero configuration id
    int star = 0;
    int level = 0;
};

// One owned equipment piece.
struct InventoryEquipmentCard {
    std::string genId;        // card id
    std::string equipmentId;  // equipment configuration id
    int level = 0;
};

struct InventoryData {
    std::map<std::string, int> items;                              // item id -> count, currencies included
    std::map<std::string, InventoryCharacterCard> characterCards;  // by card id
    std::map<std::string, InventoryEquipmentCard> equipmentCards;  // by card id
    int maxSlotChar = 0;
    int maxSlotEquip = 0;
    int timeBuySlotChar = 0;
};

// The player's own character: looks, equipped cards (card ids) and profile.
struct MainCharacterData {
    int level = 0;
    std::string faceId;
    std::string hairId;
    std::string eyeColorId;
    std::string hairColorId;
    std::string skinColorId;
    std::string tattooId;
    std::string tattooColorId;
    std::string weaponInventoryId;
    std::string armorInventoryId;
    std::string headGearInventoryId;
    std::string trinketInventoryId;
    bool isShowHeadGear = false;
    std::string nickName;
    std::string avatarId;
    int renameTime = 0;  // name changes made so far
    int sexIndex = 0;
};

struct TowerInfo {
    int floors = 0;                      // floors cleared
    std::vector<std::string> lstHeroId;  // the tower's saved formation
};

struct TowerData {
    std::map<std::string, TowerInfo> towerInfos;  // by lowercase tower name: "all", "human", ...
    std::int64_t resetTime = 0;
};

struct BountyQuest {
    int id = 0;                                 // bounty quest configuration id
    std::int64_t startTime = 0;                 // dispatch time
    std::vector<std::string> characterCardIds;  // heroes sent
    bool bonusActive = false;
};

struct BountyData {
    std::int64_t resetTime = 0;
    int level = 0;
    int countToNextLevel = 0;
    std::map<int, BountyQuest> quests;
};

struct DungeonData {
    std::int64_t timeNextReset = 0;
    int currentTicket = 0;                                       // dungeon fights used today
    std::map<std::string, std::int64_t> damageRecords;           // by dungeon boss id
    std::map<std::string, std::vector<std::string>> formations;  // by dungeon boss id
};

struct Shop {
    std::int64_t resetTime = 0;
    std::map<int, int> purchasedData;  // shop item key -> bought
    int resetIndex = 0;                // refreshes by hand; picks the next refresh's price
};

struct StoreData {
    std::vector<Shop> listShops;
};

struct LibraryItemData {
    bool claimedReward = false;
    int maxStarReach = 0;
};

// Every hero ever owned, by hero configuration id.
struct LibraryData {
    std::map<std::string, LibraryItemData> unlockedCharacters;
};

// The player's position in each wall-of-honor progression, keyed by the progression's name.
struct WoHData {
    std::map<std::string, int> currentReward;
};

struct SevenDaysLogin {
    int dayClaimed = 0;
    int totalLoginDay = 0;
};

struct EventData {
    SevenDaysLogin sevenDaysLogin;
};

// The completed tutorial part per feature key.
struct TutorialData {
    std::map<std::string, int> features;
};

struct OtherUserData {
    std::string battleId;  // the server's id of the current fight
    std::int64_t createdAt = 0;
    int rewardedAdWatched = 0;  // today
    int currentVersion = 0;
};

struct TriggerOfferData {
    std::string id;
    int timePurchased = 0;
    std::int64_t endTime = 0;
};

struct IAPData {
    std::vector<std::string> listBundleShinyOre;
    std::vector<std::string> listBundleDailyDeal;
    std::vector<std::string> listBundleWeeklyDeal;
    std::vector<std::string> listBundleMonthlyDeal;
    std::int64_t timeResetDaily = 0;
    std::int64_t timeResetWeekly = 0;
    std::int64_t timeResetMonthly = 0;
    std::int64_t timeResetBattlePass = 0;
    bool isPremiumBattlePass = false;
    int pointBattlePass = 0;
    int normalBattlePassClaimed = 0;
    int premiumBattlePassClaimed = 0;
    std::vector<TriggerOfferData> listTriggerOffer;
};

struct LbData {
    int beastScore = 0;
    int currentAreaStage = 0;  // highest cleared area-stage id
    int humanScore = 0;
    int machineScore = 0;
};

// The player document.
struct User {
    TotemData totem;
    QuestData quest;
    FormationData formation;
    ProgressData progress;
    GachaData gacha;
    InventoryData inventory;
    MainCharacterData mainCharacter;
    int combatPower = 0;
    TowerData tower;
    BountyData bounty;
    DungeonData dungeon;
    StoreData store;
    LibraryData library;
    WoHData wohData;
    std::int64_t createdAt = 0;
    EventData eventData;
    TutorialData tutorial;
    std::string userId;
    std::map<Enum::AccountType, std::string> linkAcctInfo;
    std::string token;
    int serverId = 0;
    OtherUserData other;
    IAPData iap;
    LbData lb;
    std::string currRegion;
    std::string playFabMasterId;
};

BOOST_DESCRIBE_STRUCT(TotemSlot, (), (originalLevel, characterCardId, cooldown))
BOOST_DESCRIBE_STRUCT(TotemData, (), (mainHeroList, totemSlotList))
BOOST_DESCRIBE_STRUCT(QuestProgress, (), (acquireNumber, isClaimed))
BOOST_DESCRIBE_STRUCT(GroupQuest, (), (progress, claimReward, resetTime))
BOOST_DESCRIBE_STRUCT(QuestData, (), (campaignQuest, dailyQuest, weeklyQuest))
BOOST_DESCRIBE_STRUCT(FormationData, (), (formationHeroes))
BOOST_DESCRIBE_STRUCT(IdleReward, (), (startIdleTime, remainReward, totalIdleTime))
BOOST_DESCRIBE_STRUCT(FastReward, (), (getRewardCount, dayResetReward))
BOOST_DESCRIBE_STRUCT(ProgressData, (),
                      (currentLevel, currentExp, currentIdleReward, currentFastReward, currentLevelVip))
BOOST_DESCRIBE_STRUCT(GachaData, (),
                      (gachaTimeCount, noneLoopRewardIndex, loopRewardIndex, wishListConfig, autoRetire))
BOOST_DESCRIBE_STRUCT(InventoryCharacterCard, (), (genId, characterId, star, level))
BOOST_DESCRIBE_STRUCT(InventoryEquipmentCard, (), (genId, equipmentId, level))
BOOST_DESCRIBE_STRUCT(InventoryData, (),
                      (items, characterCards, equipmentCards, maxSlotChar, maxSlotEquip, timeBuySlotChar))
BOOST_DESCRIBE_STRUCT(MainCharacterData, (),
                      (level, faceId, hairId, eyeColorId, hairColorId, skinColorId, tattooId, tattooColorId,
                       weaponInventoryId, armorInventoryId, headGearInventoryId, trinketInventoryId,
                       isShowHeadGear, nickName, avatarId, renameTime, sexIndex))
BOOST_DESCRIBE_STRUCT(TowerInfo, (), (floors, lstHeroId))
BOOST_DESCRIBE_STRUCT(TowerData, (), (towerInfos, resetTime))
BOOST_DESCRIBE_STRUCT(BountyQuest, (), (id, startTime, characterCardIds, bonusActive))
BOOST_DESCRIBE_STRUCT(BountyData, (), (resetTime, level, countToNextLevel, quests))
BOOST_DESCRIBE_STRUCT(DungeonData, (), (timeNextReset, currentTicket, damageRecords, formations))
BOOST_DESCRIBE_STRUCT(Shop, (), (resetTime, purchasedData, resetIndex))
BOOST_DESCRIBE_STRUCT(StoreData, (), (listShops))
BOOST_DESCRIBE_STRUCT(LibraryItemData, (), (claimedReward, maxStarReach))
BOOST_DESCRIBE_STRUCT(LibraryData, (), (unlockedCharacters))
BOOST_DESCRIBE_STRUCT(WoHData, (), (currentReward))
BOOST_DESCRIBE_STRUCT(SevenDaysLogin, (), (dayClaimed, totalLoginDay))
BOOST_DESCRIBE_STRUCT(EventData, (), (sevenDaysLogin))
BOOST_DESCRIBE_STRUCT(TutorialData, (), (features))
BOOST_DESCRIBE_STRUCT(OtherUserData, (), (battleId, createdAt, rewardedAdWatched, currentVersion))
BOOST_DESCRIBE_STRUCT(TriggerOfferData, (), (id, timePurchased, endTime))
BOOST_DESCRIBE_STRUCT(IAPData, (),
                      (listBundleShinyOre, listBundleDailyDeal, listBundleWeeklyDeal, listBundleMonthlyDeal,
                       timeResetDaily, timeResetWeekly, timeResetMonthly, timeResetBattlePass,
                       isPremiumBattlePass, pointBattlePass, normalBattlePassClaimed,
                       premiumBattlePassClaimed, listTriggerOffer))
BOOST_DESCRIBE_STRUCT(LbData, (), (beastScore, currentAreaStage, humanScore, machineScore))
BOOST_DESCRIBE_STRUCT(User, (),
                      (totem, quest, formation, progress, gacha, inventory, mainCharacter, combatPower, tower,
                       bounty, dungeon, store, library, wohData, createdAt, eventData, tutorial, userId,
                       linkAcctInfo, token, serverId, other, iap, lb, currRegion, playFabMasterId))

}  // namespace Brennic::Server::SaveModel
