/*
 * Keeps the daily, weekly and campaign quests of the current player and answers what can be
 * claimed. Instance hands out the one manager and has Init rebuild it when the player document or
 * the configuration has been replaced. Init fills the models from the tables and then takes a
 * temporary copy of the document's quest data. Daily and weekly reports add to the model, the copy
 * and the document alike, so the three stay in step, while a campaign report replaces the chain's
 * number. Battle and server code reach the manager through the hooks, which drop reports until a
 * login is complete.
 */
#include "ui/questprogress/QuestManager.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <limits>

#include "battle/logic/director/BattleSeams.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerSeams.h"

namespace Brennic::Game::Quest {

namespace {

using Server::Enum::CampaignQuestType;
using Server::Enum::QuestType;
using Server::SaveModel::GroupQuest;
using Server::SaveModel::QuestData;
using Server::SaveModel::User;

// The chains in the order every walk over them follows.
constexpr CampaignQuestType kChainOrder[] = {
    CampaignQuestType::CompleteStage, CampaignQuestType::ReachPlayerLevel, CampaignQuestType::ReachHeroLevel,
    CampaignQuestType::CompleteArena, CampaignQuestType::ReachVIPLevel};

// For a number that matches no described enumerator, enum_to_string returns the fallback it was
// given, here null. This catches table values that were cast to the enum without a check.
bool IsKnown(QuestType type) {
    return boost::describe::enum_to_string(type, nullptr) != nullptr;
}
bool IsKnown(CampaignQuestType type) {
    return boost::describe::enum_to_string(type, nullptr) != nullptr;
}

// The player document and configuration of the current login; null members when absent.
struct Sources {
    // Shared ownership keeps the document and configuration alive while a caller works with them,
    // even if the server manager replaces its own.
    std::shared_ptr<User> user;
    std::shared_ptr<const Server::ConfigAll> config;
};
Sources CurrentSources() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? Sources{server->SaveData, server->DataConfigs} : Sources{};
}

// The quests of one group table, in table order; rows of a kind the game does not know are logged
// and left out.
template <class Row>
void FillQuests(QuestModel& model, const std::vector<Row>& rows, std::vector<int>& points,
                const char* table) {
    for (const Row& row : rows) {
        if (!IsKnown(row.type)) {
            Engine::Log::Error(std::string(table) + ": quest " + std::to_string(row.id) +
                               " is of an unknown kind " + std::to_string(static_cast<int>(row.type)) +
                               "; skipped");
            continue;
        }
        // The numeric row id becomes text here, because the progress maps of the document and its
        // copy are looked up by this string.
        model.QuestList.push_back(
            QuestItemModel{std::to_string(row.id), row.type, row.requireNumber, row.point});
        // Runs parallel to QuestList: a skipped row adds to neither, so an index means the same
        // quest in both.
        points.push_back(row.point);
    }
}

template <class Row>
void FillChests(QuestModel& model, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        // One flag for each chest, in the same order, so a single index serves both lists.
        model.RewardList.emplace_back(row.requirePoint, row.reward);
        model.ClaimedProgress.push_back(false);
    }
}

// A group of the document as its own copy, with an entry (0, not claimed) for every quest of the
// model that the document lacks and a flag for every chest.
GroupQuest CopyGroup(const GroupQuest& source, const QuestModel& model) {
    GroupQuest copy = source;
    // An entry that already exists is left untouched, so saved progress survives and only missing
    // quests get a fresh one.
    for (const QuestItemModel& quest : model.QuestList)
        copy.progress.try_emplace(quest.Id);
    // The list only grows: 3 saved flags and 5 chests add 2 unclaimed ones, while surplus flags
    // from a longer saved list are kept.
    if (copy.claimReward.size() < model.RewardList.size())
        copy.claimReward.resize(model.RewardList.size(), false);
    return copy;
}

// A chain the document lacks starts at 0 claimed steps. Entries of other kinds are carried over
// unchanged.
std::map<CampaignQuestType, int> CopyCampaign(const std::map<CampaignQuestType, int>& source) {
    std::map<CampaignQuestType, int> copy = source;
    for (CampaignQuestType type : kChainOrder)
        copy.try_emplace(type, 0);
    return copy;
}

}  // namespace

// --- Creation and lifetime ---------------------------------------------------------------------

QuestManager& QuestManager::Instance() {
    QuestManager* manager = Existing();
    if (!manager) {
        // Adding the component wakes it, and waking already runs Init, so a new manager is
        // returned without the rebuild check below.
        Engine::GameObject& object = Engine::World::Current().CreateObject("QuestManager");
        object.AddComponent<QuestManager>();
        manager = Existing();
        return *manager;
    }
    const Sources sources = CurrentSources();
    // Compared by identity: changes inside the same document cause no rebuild, a replaced document
    // does. If the old document has been freed, the lock yields null, which differs from a
    // document that is present.
    if (manager->builtFor_.lock() != sources.user || manager->builtWith_ != sources.config) {
        Engine::Log::Info("QuestManager: a new player document or configuration; rebuilding the quests");
        manager->Init();
    }
    return *manager;
}

void QuestManager::OnSingletonAwake() {
    campaignQuestDic.clear();
    // The chains must exist before Init, which only empties and refills them. Their order here is
    // the order in which later loops visit them.
    for (CampaignQuestType type : kChainOrder) {
        CampaignQuestModel chain;
        chain.Type = type;
        campaignQuestDic.emplace_back(type, std::move(chain));
    }
    Init();
    if (Server::TimeManager* clock = Server::TimeManager::Instance()) {
        // The clock is remembered so that the listener is later removed from the same clock it was
        // added to. If that clock is gone first, there is nothing left to remove it from.
        timeManager_ = clock;
        resetListener_ = clock->OnResetNewDay.AddListener([this] { OnResetNewDay(); });
    } else {
        Engine::Log::Warning(
            "QuestManager: there is no server clock; the quests will not follow the daily reset");
    }
}

void QuestManager::OnSingletonDestroy() {
    if (Server::TimeManager* clock = timeManager_.Get())
        clock->OnResetNewDay.RemoveListener(resetListener_);
    timeManager_ = nullptr;
}

void QuestManager::OnResetNewDay() {
    // The rebuild comes before the event, so listeners already read the new day's quests.
    Init();
    OnResetQuest.Invoke();
}

// --- Building ------------------------------------------------------------------------------------

void QuestManager::Init() {
    const Sources sources = CurrentSources();
    // Remembered first, because the temporary copy and the campaign update further down take the
    // player from here and not from the server manager.
    builtFor_ = sources.user;
    builtWith_ = sources.config;
    // Without a document the models are built against a default player, so the steps below need no
    // null checks.
    static const User kNoPlayer;
    const User& user = sources.user ? *sources.user : kNoPlayer;

    dailyQuestModel = QuestModel();
    weeklyQuestModel = QuestModel();
    // Chains are emptied in place rather than recreated, which keeps their order and any
    // references handed out by CampaignQuest.
    for (auto& [type, chain] : campaignQuestDic) {
        chain.QuestList.clear();
        chain.AcquiredNumber = 0;
    }
    dailyPoints_.clear();
    weeklyPoints_.clear();
    if (const Server::ConfigAll* config = sources.config.get()) {
        FillQuests(dailyQuestModel, config->DailyQuestConfig, dailyPoints_, "DailyQuestConfig");
        FillQuests(weeklyQuestModel, config->WeeklyQuestConfig, weeklyPoints_, "WeeklyQuestConfig");
        FillChests(dailyQuestModel, config->DailyQuestReward);
        FillChests(weeklyQuestModel, config->WeeklyQuestReward);
        for (const Server::ConfigModel::CampaignQuestConfig& row : config->CampaignQuestConfig) {
            if (!IsKnown(row.typeCampaign)) {
                Engine::Log::Error("CampaignQuestConfig: step " + row.campaignQuestId +
                                   " is of an unknown kind " +
                                   std::to_string(static_cast<int>(row.typeCampaign)) + "; skipped");
                continue;
            }
            // Steps join their chain in table order, and ActiveIndex counts along that order.
            CampaignQuest(row.typeCampaign)
                .QuestList.emplace_back(row.campaignQuestId, row.typeCampaign, row.requireNumber, row.reward);
        }
    }
    dailyQuestModel.InitData(user.quest.dailyQuest, dailyPoints_);
    weeklyQuestModel.InitData(user.quest.weeklyQuest, weeklyPoints_);
    for (auto& [type, chain] : campaignQuestDic) {
        const auto saved = user.quest.campaignQuest.find(type);
        const int claimed = saved == user.quest.campaignQuest.end() ? 0 : saved->second;
        // The saved number of claimed steps serves as the index of the active one: with 2 claimed
        // out of 5, index 2 is the third step. The clamp keeps the index in range if the table has
        // become shorter. An index equal to the list size means that no step is left.
        chain.ActiveIndex = std::clamp(claimed, 0, static_cast<int>(chain.QuestList.size()));
    }

    // Clearing the flag forces a complete new copy. It has to follow the filling of the models,
    // because CopyGroup adds entries for the quests and chests they list.
    hasTempQuestData = false;
    InitTemporaryQuestData(true, true, true);
    // Claims not sent yet belong to the copy just dropped: nothing is left to send, and the
    // temporary currencies and the HUD counters go back to what the inventory holds.
    changedDaily_ = changedWeekly_ = changedCampaign_ = false;
    UpdateTempCurrencies();
    ShowTempCurrenciesOnHud();
    InvalidateNotification();
    // Runs after the chains have their steps and active index, since the claim test depends on
    // them. It also restores the numbers set to 0 above, which come from the player's stage and
    // levels and not from the saved quest data.
    UpdateAllCampaignQuestProgress();
}

void QuestManager::InitTemporaryQuestData(bool hasDaily, bool hasWeekly, bool hasCampaign) {
    const std::shared_ptr<User> user = builtFor_.lock();
    static const User kNoPlayer;
    const QuestData& saved = user ? user->quest : kNoPlayer.quest;
    // A first copy has no earlier parts to keep, so all three are taken whatever the arguments
    // say.
    if (!hasTempQuestData) {
        hasDaily = hasWeekly = hasCampaign = true;
        hasTempQuestData = true;
    }
    // Parts that are not renewed are moved over from the old copy. A call with (true, false,
    // false) reads the daily group afresh and keeps the weekly and campaign parts with whatever
    // changes they hold.
    QuestData next;
    next.dailyQuest =
        hasDaily ? CopyGroup(saved.dailyQuest, dailyQuestModel) : std::move(tempQuestData.dailyQuest);
    next.weeklyQuest =
        hasWeekly ? CopyGroup(saved.weeklyQuest, weeklyQuestModel) : std::move(tempQuestData.weeklyQuest);
    next.campaignQuest =
        hasCampaign ? CopyCampaign(saved.campaignQuest) : std::move(tempQuestData.campaignQuest);
    tempQuestData = std::move(next);
}

// --- Progress ------------------------------------------------------------------------------------

void QuestManager::UpdateQuestProgress(QuestType questType, int numberAcquired) {
    const std::shared_ptr<User> user = builtFor_.lock();
    // Adds one report to each quest of the kind in a group, in three places: the model, the
    // temporary copy and, while the player document is still alive, the document itself.
    auto raise = [&](QuestModel& model, GroupQuest& temporary, GroupQuest* document) {
        for (QuestItemModel& quest : model.QuestList) {
            if (quest.Type != questType)
                continue;
            // The sum is capped because an overflowing int could turn negative and make a finished
            // quest look unfinished.
            quest.AcquiredNumber = SaturatingAdd(quest.AcquiredNumber, numberAcquired);
            // The index operator creates a missing entry, so a quest the copy has not seen yet
            // starts from a default one. The same holds for the document below.
            int& copied = temporary.progress[quest.Id].acquireNumber;
            copied = SaturatingAdd(copied, numberAcquired);
            if (document) {
                int& saved = document->progress[quest.Id].acquireNumber;
                saved = SaturatingAdd(saved, numberAcquired);
            }
            // A quest at 7 of 10 that gains 3 reaches its goal, so the cached notification answer
            // has to go. Reports past the goal drop it again.
            if (quest.AcquiredNumber >= quest.RequireNumber)
                InvalidateNotification();
        }
    };
    // One report counts in both groups, since a daily and a weekly quest can be of the same kind.
    raise(dailyQuestModel, tempQuestData.dailyQuest, user ? &user->quest.dailyQuest : nullptr);
    raise(weeklyQuestModel, tempQuestData.weeklyQuest, user ? &user->quest.weeklyQuest : nullptr);
}

void QuestManager::UpdateCampaignQuestProgress(CampaignQuestType questType, int numberAcquired) {
    // Stopped here because CampaignQuest would otherwise append a new chain for the unknown kind.
    if (!IsKnown(questType)) {
        Engine::Log::Error("QuestManager: a campaign report of an unknown kind " +
                           std::to_string(static_cast<int>(questType)) + "; ignored");
        return;
    }
    CampaignQuestModel& chain = CampaignQuest(questType);
    // The report is a total and not a gain: level 12 reported twice stays 12.
    chain.AcquiredNumber = numberAcquired;
    if (chain.CanClaim())
        InvalidateNotification();
}

void QuestManager::UpdateAllCampaignQuestProgress() {
    const std::shared_ptr<User> user = builtFor_.lock();
    // Without a living document the chains keep the numbers they have.
    if (!user)
        return;
    UpdateCampaignQuestProgress(CampaignQuestType::CompleteStage, user->lb.currentAreaStage);
    UpdateCampaignQuestProgress(CampaignQuestType::CompleteArena, user->lb.currentAreaStage);
    UpdateCampaignQuestProgress(CampaignQuestType::ReachHeroLevel, user->mainCharacter.level);
    UpdateCampaignQuestProgress(CampaignQuestType::ReachPlayerLevel, user->progress.currentLevel);
    UpdateCampaignQuestProgress(CampaignQuestType::ReachVIPLevel, user->progress.currentLevelVip);
}

CampaignQuestModel& QuestManager::CampaignQuest(CampaignQuestType type) {
    for (auto& [key, chain] : campaignQuestDic) {
        if (key == type)
            return chain;
    }
    // Only an enumerator outside the five reaches here; it gets a chain of its own, never shown.
    Engine::Log::Error("QuestManager: no chain of kind " + std::to_string(static_cast<int>(type)));
    CampaignQuestModel chain;
    chain.Type = type;
    return campaignQuestDic.emplace_back(type, std::move(chain)).second;
}

// --- Claim tests ---------------------------------------------------------------------------------

QuestManager::ClaimStatus QuestManager::GetClaimRewardStatus(const QuestModel& questModel, int index) const {
    // An index without a chest is answered as not claimable and not treated as an error.
    if (index < 0 || static_cast<size_t>(index) >= questModel.RewardList.size())
        return ClaimStatus::NotClaimable;
    // The points are tested before the flag. A chest that needs 60 is not claimable at 40 points
    // even if it is marked claimed; from exactly 60 on, the flag decides.
    if (questModel.PointEarned < questModel.RewardList[static_cast<size_t>(index)].RequirePoint)
        return ClaimStatus::NotClaimable;
    // A chest without a flag counts as not claimed.
    const bool claimed = static_cast<size_t>(index) < questModel.ClaimedProgress.size() &&
                         questModel.ClaimedProgress[static_cast<size_t>(index)];
    return claimed ? ClaimStatus::Claimed : ClaimStatus::Claimable;
}

bool QuestManager::HasRepeatableQuestNotification(std::string_view groupType) const {
    const QuestModel& model = Group(groupType);
    for (const QuestItemModel& quest : model.QuestList) {
        if (quest.CanClaim())
            return true;
    }
    // A chest alone is enough for a notification, by the same test for which GetClaimRewardStatus
    // answers Claimable.
    for (size_t i = 0; i < model.RewardList.size(); ++i) {
        const bool claimed = i < model.ClaimedProgress.size() && model.ClaimedProgress[i];
        if (!claimed && model.RewardList[i].RequirePoint <= model.PointEarned)
            return true;
    }
    return false;
}

bool QuestManager::HasCampaignQuestNotification() const {
    for (const auto& [type, chain] : campaignQuestDic) {
        if (chain.CanClaim())
            return true;
    }
    return false;
}

bool QuestManager::HasNotification() {
    // The quests are scanned once and the answer is kept, so a change that can affect a claim has
    // to invalidate it or the old answer stays.
    if (isNotificationDataChecked)
        return hasNotification;
    isNotificationDataChecked = true;
    hasNotification = HasRepeatableQuestNotification(DailyGroupType) ||
                      HasRepeatableQuestNotification(WeeklyGroupType) || HasCampaignQuestNotification();
    return hasNotification;
}

// Only the named group is searched, so an id that exists in the other group is still reported as
// not found, with null as the result. The pointer leads into the model's list and is no longer
// valid after Init rebuilds it.
QuestItemModel* QuestManager::GetQuestItemModel(std::string_view id, std::string_view groupType) {
    auto find = [&](QuestModel& model) -> QuestItemModel* {
        for (QuestItemModel& quest : model.QuestList) {
            if (quest.Id == id)
                return &quest;
        }
        return nullptr;
    };
    QuestItemModel* found = nullptr;
    if (groupType == DailyGroupType)
        found = find(dailyQuestModel);
    if (!found && groupType == WeeklyGroupType)
        found = find(weeklyQuestModel);
    if (!found)
        Engine::Log::Error("Quest item not found: " + std::string(id));
    return found;
}

QuestModel& QuestManager::Group(std::string_view groupType) {
    // Any name other than the daily one selects the weekly group; an unknown name is not reported.
    return groupType == DailyGroupType ? dailyQuestModel : weeklyQuestModel;
}
const QuestModel& QuestManager::Group(std::string_view groupType) const {
    return groupType == DailyGroupType ? dailyQuestModel : weeklyQuestModel;
}

// --- Hooks ---------------------------------------------------------------------------------------

void QuestManager::InstallHooks(Engine::World& world) {
    // Reports before a login (or while one runs) have no document to count into; the manager reads
    // the document's values when it is built.
    auto ready = [] {
        // Looked up at each report and not once at installation, because the hooks can be
        // installed long before a login.
        const Sources sources = CurrentSources();
        return sources.user && sources.config;
    };
    world.Get<Server::ServerSeams>().updateCampaignQuestProgress = [ready](CampaignQuestType type,
                                                                           int number) {
        // Instance is reached only past the check, so an early report through a hook does not
        // create a manager without a player. Going through Instance each time also means that the
        // first report after a new login rebuilds the quests before it is counted.
        if (ready())
            Instance().UpdateCampaignQuestProgress(type, number);
    };
    auto& battle = world.Get<Logic::BattleSeams>();
    battle.updateQuestProgress = [ready](QuestType type, int number) {
        if (ready())
            Instance().UpdateQuestProgress(type, number);
    };
    battle.updateAllCampaignQuestProgress = [ready] {
        if (ready())
            Instance().UpdateAllCampaignQuestProgress();
    };
}

}  // namespace Brennic::Game::Quest
