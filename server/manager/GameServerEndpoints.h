#pragma once

#include <string_view>

#include "net/transport/HttpRequest.h"

// Every operation of the game server, written once: X(Name, path, verb, effect, time-out in
// seconds). The name is the ServerManager operation and names its models,
// `RequestModel::<Name>Request` and `ResponseModel::<Name>Response`; the path is appended to
// `hostUrl`. The effect says whether the operation changes what the player holds (`Changes`: every
// claim, purchase, spend and save, GET ones included) or only reads (`Reads`; the daily refresh
// counts as one: it applies the resets that are due, which a second ask finds done). One generic
// routine (ServerManager's endpoint template) carries every one of them.
#define BRENNIC_GAME_SERVER_ENDPOINTS(X)                                           \
    /* Account, profile and time. */                                               \
    X(UserLogin, "/login", Post, Changes, 30)                                      \
    X(SwitchServer, "/user/switch.server", Post, Changes, 30)                      \
    X(GetUserSave, "/user/join", Post, Changes, 60)                                \
    X(ServerInfo, "/user/all.account", Get, Reads, 30)                             \
    X(LinkAccount, "/user/link.account", Post, Changes, 30)                        \
    X(LinkGoogleAccount, "/user/link.gg", Post, Changes, 30)                       \
    X(RefreshTime, "/user/refresh.time", Get, Reads, 30)                           \
    X(DateTimeNow, "/user/date.time.now", Get, Reads, 30)                          \
    X(ChangeAvatar, "/user/change.avatar", Post, Changes, 30)                      \
    X(ChangeProfileName, "/user/change.profile.name", Post, Changes, 30)           \
    X(CustomizeMainCharacter, "/user/customize.main.character", Post, Changes, 30) \
    X(SetCompletedTutorial, "/user/set.completed.tutorial", Post, Changes, 30)     \
    X(RedeemGiftCode, "/user/gift.code", Post, Changes, 30)                        \
    /* Heroes, equipment, formation, totem and inventory. */                       \
    X(LevelUp, "/user/level.up", Post, Changes, 30)                                \
    X(StarUpgrade, "/user/star.upgrade", Post, Changes, 30)                        \
    X(BlackSmith, "/user/black.smith", Post, Changes, 30)                          \
    X(EditEquipment, "/user/edit.equipment", Post, Changes, 30)                    \
    X(ChangeEquipment, "/user/change.equipment", Post, Changes, 30)                \
    X(LevelUpEquipment, "/user/levelup.equipment", Post, Changes, 30)              \
    X(ChangeShowHeadgear, "/user/change.show.headgear", Post, Changes, 30)         \
    X(ChangeFormation, "/user/change.formation", Post, Changes, 30)                \
    X(AddToTotem, "/user/add.to.totem", Post, Changes, 30)                         \
    X(RemoveFromTotem, "/user/remove.from.totem", Post, Changes, 30)               \
    X(UnlockTotemSlot, "/user/unlock.totem.slot", Post, Changes, 30)               \
    X(UseConsumableItem, "/user/consumableitem", Post, Changes, 30)                \
    X(ExpandInventorySlot, "/user/expand.slot.inventory", Post, Changes, 30)       \
    X(LibraryClaimReward, "/user/library.claim.reward", Post, Changes, 30)         \
    /* Battle results, idle rewards and the mailbox (one path, two verbs). */      \
    X(EndBossBattle, "/user/end.boss.battle", Post, Changes, 30)                   \
    X(EndDungeonBattle, "/user/end.dungeon.battle", Post, Changes, 30)             \
    X(EndTowerBattle, "/user/end.tower.battle", Post, Changes, 30)                 \
    X(ClaimIdleReward, "/user/claim.idle.reward", Get, Changes, 30)                \
    X(ClaimFastReward, "/user/claim.fast.reward", Get, Changes, 30)                \
    X(ClaimSevenDaysLogin, "/user/claim.event.seven.day", Get, Changes, 30)        \
    X(MailboxGet, "/user/mailbox", Get, Reads, 30)                                 \
    X(MailboxUpdate, "/user/mailbox", Post, Changes, 30)                           \
    /* Summoning, bounty board, stores, purchases, ads and the battle pass. */     \
    X(Gacha, "/user/gacha", Post, Changes, 30)                                     \
    X(ClaimGachaReward, "/user/claim.gacha.reward", Get, Changes, 30)              \
    X(UpdateGachaWishList, "/user/update.gacha.wishList", Post, Changes, 30)       \
    X(ResetFollower, "/user/reset.follower", Post, Changes, 30)                    \
    X(RetireFollower, "/user/retire.follower", Post, Changes, 30)                  \
    X(SetAutoRetire, "/user/set.auto.retire", Post, Changes, 5)                    \
    X(StartBountyQuest, "/user/start.bounty.quest", Post, Changes, 30)             \
    X(ClaimBountyQuest, "/user/claim.bounty.quest", Post, Changes, 30)             \
    X(RefreshBounty, "/user/refresh.bounty", Get, Changes, 30)                     \
    X(StorePurchase, "/user/store.purchase", Post, Changes, 30)                    \
    X(StoreRefresh, "/user/store.refresh", Post, Changes, 30)                      \
    X(PurchaseConsumableIap, "/user/purchase.consumable.iap", Post, Changes, 30)   \
    X(ClaimRewardedAd, "/user/claim.rewarded.ad", Get, Changes, 30)                \
    X(ClaimBattlePass, "/user/claim.battle.pass", Get, Changes, 30)                \
    /* Quests and leaderboards. */                                                 \
    X(SyncDailyQuestData, "/user/sync.daily.quest.data", Post, Changes, 30)        \
    X(SyncWeeklyQuestData, "/user/sync.weekly.quest.data", Post, Changes, 30)      \
    X(SyncCampaignQuestData, "/user/sync.campaign.quest.data", Post, Changes, 30)  \
    X(GetAllLeaderBoard, "/user/all.top1.lb", Get, Reads, 30)                      \
    X(GetLeaderBoardDetail, "/user/lb.detail", Post, Reads, 30)                    \
    X(GetStatusProgression, "/user/status.progression", Post, Reads, 30)           \
    X(GetProgressionReward, "/user/progression.reward", Post, Changes, 30)         \
    X(CheckUnClaimedRewardProgressions, "/user/progression.check.unclaimed.reward", Get, Reads, 30)

namespace Brennic::Server {

// The constants of one operation besides its models.
struct GameServerEndpoint {
    std::string_view name;
    std::string_view path;
    HttpRequest::Method method;
    HttpRequest::Effect effect;
    int timeOut;  // seconds
};

}  // namespace Brennic::Server
