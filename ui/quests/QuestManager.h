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
#include "platform/ui/Event.h"
#include "ui/quests/QuestModel.h"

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
// only ever gets progress.
//
// A component of a persistent object "QuestManager", made by the first reading of `Instance`; the
// newest manager wins. Models, temporary copy and temporary currencies belong to the player document
// they were built from: the first reading of `Instance` after a new login (a new document) rebuilds
// them, and so does each daily reset. Main thread only; nothing here waits.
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
    // The temporary currency totals of claims not yet synchronised (empty after every rebuild).
    std::map<std::string, int>& TempInventory() { return tempInventory; }

    // Raised after each daily rebuild.
    Engine::UI::Event<> OnResetQuest{*this};

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    // Builds everything from the current document and configuration.
    void Init();
    void OnResetNewDay();
    QuestModel& Group(std::string_view groupType);
    const QuestModel& Group(std::string_view groupType) const;

    QuestModel dailyQuestModel;
    QuestModel weeklyQuestModel;
    std::vector<std::pair<Server::Enum::CampaignQuestType, CampaignQuestModel>> campaignQuestDic;
    Server::SaveModel::QuestData tempQuestData;
    bool hasTempQuestData = false;
    std::map<std::string, int> tempInventory;
    bool isNotificationDataChecked = false;
    bool hasNotification = false;

    // The player document the models were built from; a different one means a new login.
    std::weak_ptr<Server::SaveModel::User> builtFor_;
    std::shared_ptr<const Server::ConfigAll> builtWith_;
    Engine::Ref<Server::TimeManager> timeManager_;
    Engine::ListenerId resetListener_;
};

}  // namespace Brennic::Game::Quest
