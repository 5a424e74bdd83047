#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/config/Enums.h"
#include "model/save/User.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/ui/Event.h"
#include "ui/questprogress/QuestModel.h"

namespace Engine {
class World;
}

namespace Brennic::Server {
class ConfigAll;
class TimeManager;
}  // namespace Brennic::Server

namespace Brennic::Game::Quest {

// The player's quest state for the running game: the daily and weekly groups with their score
// chests and the five campaign chains, built from the player document's quest part and the quest
// tables, kept up to date by the features' progress reports, and asked by the HUD whether a reward
// waits. Claims not yet synchronised live in the temporary copy of the saved part; the document
// only ever gets progress, until a sync has carried a group's claims to the server.
//
// A component of a persistent object "QuestManager", made by the first reading of `Instance`; the
// newest manager wins. Models, temporary copy and temporary currencies belong to the player document
// they were built from: the first reading of `Instance` after a new login (a new document) rebuilds
// them, and so does each daily reset. Main thread only; the progress operations return at once, the
// claims and syncs are tasks resumed by the frame loop (QuestManagerClaims.cpp).
class QuestManager final
    : public Engine::SingletonComponent<QuestManager, Engine::SingletonPolicy::KeepNewest> {
public:
    enum class ClaimStatus { NotClaimable = 0, Claimable = 1, Claimed = 2 };

    static constexpr std::string_view DailyGroupType = "D";
    static constexpr std::string_view WeeklyGroupType = "W";

    // The manager, made on first use from the current player document and configuration, and
    // rebuilt first when the document is not the one it was built from.
    static QuestManager& Instance();
    // The manager if one exists, without making or rebuilding one.
    static QuestManager* Existing() { return SingletonComponent::Instance(); }
    // Fills the hook slots through which the server manager and the battle report progress: each
    // reaches `Instance` only while a player document and the configuration are loaded.
    static void InstallHooks(Engine::World& world);

    const QuestModel& DailyQuestModel() const { return dailyQuestModel; }
    const QuestModel& WeeklyQuestModel() const { return weeklyQuestModel; }
    // The five chains in the order CompleteStage, ReachPlayerLevel, ReachHeroLevel, CompleteArena,
    // ReachVIPLevel: the order every walk over the chains and the campaign tab follow.
    const std::vector<std::pair<Server::Enum::CampaignQuestType, CampaignQuestModel>>& CampaignQuestDic()
        const {
        return campaignQuestDic;
    }
    // The chain of a kind.
    CampaignQuestModel& CampaignQuest(Server::Enum::CampaignQuestType type);

    // Adds `numberAcquired` to every daily, then every weekly, quest of the kind: in the model, in
    // the temporary copy and in the player document.
    void UpdateQuestProgress(Server::Enum::QuestType questType, int numberAcquired);
    // Sets the chain's measured value (an absolute value, never an increment).
    void UpdateCampaignQuestProgress(Server::Enum::CampaignQuestType questType, int numberAcquired);
    // Feeds all five chains from the player document: stage and arena with the current area-stage,
    // then hero level, account level and VIP level.
    void UpdateAllCampaignQuestProgress();

    // Whether any quest, chest or campaign step can be claimed; cached until an event that can make
    // something claimable (InvalidateNotification).
    bool HasNotification();
    // The same test for one group ("D" daily, anything else weekly) and for the campaign; not cached.
    bool HasRepeatableQuestNotification(std::string_view groupType) const;
    bool HasCampaignQuestNotification() const;
    // The red-dot cache is stale: a claim, a report that reached a requirement, a rebuild.
    void InvalidateNotification() { isNotificationDataChecked = false; }

    ClaimStatus GetClaimRewardStatus(const QuestModel& questModel, int index) const;
    // The quest of that id in the group ("D" first for the daily group; "W" the weekly group), or
    // null with the error line "Quest item not found: <id>".
    QuestItemModel* GetQuestItemModel(std::string_view id, std::string_view groupType);

    // Rebuilds the named parts of the temporary copy from the player document and keeps the others.
    void InitTemporaryQuestData(bool hasDaily, bool hasWeekly, bool hasCampaign);
    const Server::SaveModel::QuestData& TempQuestData() const { return tempQuestData; }
    Server::SaveModel::QuestData& TempQuestData() { return tempQuestData; }
    // The temporary currency totals: the inventory's "CUR1", "CUR2" and "CUR11" when last reloaded,
    // plus the rewards of the claims made since.
    std::map<std::string, int>& TempInventory() { return tempInventory; }

    // --- Claims (QuestManagerClaims.cpp) ------------------------------------------------------------
    // Each is applied at once to the model, the temporary copy and the temporary currencies, never
    // to the document; a refused claim changes nothing and shows its message box (text as written),
    // completing when the box is closed.

    // A daily or weekly quest: score only. A quest already claimed is refused with a log line.
    Engine::Task<void> ClaimQuest(std::string id, std::string groupType);
    // Chest `index` of the group ("D" daily, anything else weekly); true when it was claimed.
    Engine::Task<bool> ClaimReward(std::string groupQuest, int index);
    // The open step of a chain; the claimed step, or none. A step whose reward row the configuration
    // lacks is logged and refused.
    Engine::Task<std::optional<CampaignQuestItemModel>> ClaimCampaignQuest(
        Server::Enum::CampaignQuestType questType);

    // Reloads the temporary currencies from the inventory.
    void UpdateTempCurrencies();
    // Adds a reward to the tracked temporary currencies and shows the new totals on the HUD.
    void TemporaryUpdateReward(const std::map<std::string, int>& rewardAdded);
    // Feeds the VIP chain with the level the temporary VIP points reach (never below the document's).
    void CheckTempLevelUpVip();
    // Item id to amount of a reward string ("CUR1-100;CUR2-5"); a later entry of an id replaces an
    // earlier one; a malformed entry is logged and skipped.
    static std::map<std::string, int> ParseRewardConfig(std::string_view rewardString);
    // Copies a group's claims and chest flags into another and its reset time; a count never goes
    // down, so reports that reached the target meanwhile are kept.
    static void SaveProgressQuestData(const Server::SaveModel::GroupQuest& sourceData,
                                      Server::SaveModel::GroupQuest& targetData);

    // --- Syncs (QuestManagerClaims.cpp) ----------------------------------------------------------------
    // Each sends its whole temporary group as it stands when the request is made and ends after the
    // success or after the rollback. Success writes what was sent into the document, the answer's
    // item totals and its battle-pass points (the campaign: its VIP level, bounty board and the HUD's
    // dots); a group claimed again while the request was away stays marked changed. Failure (the
    // server's error box shown) rolls the group's unsent claims back, the daily one the campaign's
    // too, reloads the temporary currencies and sets the HUD counters back to the inventory.
    Engine::Task<void> SyncDailyQuestData();
    Engine::Task<void> SyncWeeklyQuestData();
    Engine::Task<void> SyncCampaignQuestData();

    // Marks groups as holding claims to send.
    void MarkChanged(bool daily, bool weekly, bool campaign);
    // Sends every changed group, daily, weekly then campaign, one request at a time. There is one
    // runner: a call while it runs makes it go round once more when it is done, so two callers never
    // send a group twice at once. Returns at once.
    void SyncChangedGroups();
    bool IsSyncing() const { return syncRunning_; }

    // Raised after each daily rebuild.
    Engine::UI::Event<> OnResetQuest{*this};
    // Raised after a failed sync rolled claims back, so that a screen shows them claimable again.
    Engine::UI::Event<> OnQuestRolledBack{*this};

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    // Builds everything from the current document and configuration.
    void Init();
    void OnResetNewDay();
    QuestModel& Group(std::string_view groupType);
    const QuestModel& Group(std::string_view groupType) const;
    Engine::Task<void> SyncGroup(bool daily);
    Engine::Task<void> RunSyncs();
    // The rollback steps the failed syncs share: currencies reloaded and shown, the chains back to
    // the document's counts when asked, the red-dot cache invalid.
    void RollBackCommon(bool resetChains);
    void ShowTempCurrenciesOnHud();

    QuestModel dailyQuestModel;
    QuestModel weeklyQuestModel;
    std::vector<std::pair<Server::Enum::CampaignQuestType, CampaignQuestModel>> campaignQuestDic;
    Server::SaveModel::QuestData tempQuestData;
    bool hasTempQuestData = false;
    std::map<std::string, int> tempInventory;
    // Each quest's score, position by position with the group's QuestList.
    std::vector<int> dailyPoints_;
    std::vector<int> weeklyPoints_;
    bool changedDaily_ = false;
    bool changedWeekly_ = false;
    bool changedCampaign_ = false;
    bool syncRunning_ = false;
    bool syncAgain_ = false;
    bool isNotificationDataChecked = false;
    bool hasNotification = false;

    // The player document the models were built from; a different one means a new login.
    std::weak_ptr<Server::SaveModel::User> builtFor_;
    std::shared_ptr<const Server::ConfigAll> builtWith_;
    Engine::Ref<Server::TimeManager> timeManager_;
    Engine::ListenerId resetListener_;
};

}  // namespace Brennic::Game::Quest
