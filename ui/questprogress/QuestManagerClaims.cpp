/*
 * Applies quest, chest and campaign claims locally and later carries them to the server. A claim
 * changes the display model and the temporary group together, and chests and campaign steps also
 * add to the temporary currencies; the player document stays untouched until a sync succeeds.
 * Claims neither mark a group nor send it: a caller uses MarkChanged first and SyncChangedGroups
 * after it, which starts the single RunSyncs loop. Each sync copies its temporary group, sends the
 * copy, and on success writes that same copy into the document. On failure it rebuilds the model
 * and the temporary group from the document, which drops the unsent claims.
 */
#include "ui/questprogress/QuestManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "model/config/ConfigAll.h"
#include "model/request/QuestRequests.h"
#include "model/response/QuestResponses.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "server/manager/ServerManager.h"
#include "ui/questprogress/QuestSeams.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Game::Quest {

namespace {

using Server::Enum::CampaignQuestType;
using Server::SaveModel::GroupQuest;
using Server::SaveModel::User;
using Ui::InGame::ServerFlow;

// The temporary currencies: gold, the premium currency and the VIP points.
constexpr const char* kTrackedCurrencies[] = {"CUR1", "CUR2", "CUR11"};
constexpr const char* kVipPoints = "CUR11";

// Whether two groups hold the same claims: quest flags and chest flags (counts aside).
bool SameClaims(const GroupQuest& a, const GroupQuest& b) {
    // Equal sizes plus every id of `a` being found in `b` prove that both hold the same ids, so
    // the loop need not be run the other way round. The chest lists must match in length too:
    // {true} and {true, false} count as different.
    if (a.claimReward != b.claimReward || a.progress.size() != b.progress.size())
        return false;
    for (const auto& [id, progress] : a.progress) {
        const auto other = b.progress.find(id);
        if (other == b.progress.end() || other->second.isClaimed != progress.isClaimed)
            return false;
    }
    return true;
}

// The pointer is borrowed from `builtWith_`, so it must not be kept across a co_await, during
// which a rebuild could replace the configuration.
const Server::ConfigAll* ConfigOf(const std::shared_ptr<const Server::ConfigAll>& config) {
    return config.get();
}

}  // namespace

// --- Temporary currencies ------------------------------------------------------------------------

void QuestManager::UpdateTempCurrencies() {
    // `builtFor_` is a weak pointer, so the document may be gone by now; every total then becomes
    // 0.
    const std::shared_ptr<User> user = builtFor_.lock();
    for (const char* id : kTrackedCurrencies) {
        int total = 0;
        if (user) {
            const auto held = user->inventory.items.find(id);
            total = held == user->inventory.items.end() ? 0 : held->second;
        }
        // This overwrites the old total, including rewards added by claims since the last reload.
        // An entry is written even for a currency the player doesn't hold, because
        // TemporaryUpdateReward only adds to ids that already have one.
        tempInventory[id] = total;
    }
}

void QuestManager::ShowTempCurrenciesOnHud() {
    // The HUD hook may be unset, in which case the totals are still kept but nothing is drawn.
    const auto& show = QuestSeams::Current().setTemporaryCurrency;
    if (!show)
        return;
    for (const auto& [id, total] : tempInventory)
        show(id, total);
}

void QuestManager::TemporaryUpdateReward(const std::map<std::string, int>& rewardAdded) {
    const auto& show = QuestSeams::Current().setTemporaryCurrency;
    for (const auto& [id, amount] : rewardAdded) {
        // Ids without an entry are passed over. A reward "CUR1-100;X-5" raises CUR1 by 100 and
        // leaves X out, since other items reach the player only through the totals in a sync's
        // answer.
        const auto tracked = tempInventory.find(id);
        if (tracked == tempInventory.end())
            continue;
        tracked->second = SaturatingAdd(tracked->second, amount);
        if (show)
            show(id, tracked->second);
    }
}

void QuestManager::CheckTempLevelUpVip() {
    const std::shared_ptr<User> user = builtFor_.lock();
    const int documentLevel = user ? user->progress.currentLevelVip : 0;
    int points = 0;
    // The temporary total comes first because it includes points from unsent claims; the inventory
    // is asked only when the total has not been loaded yet.
    if (const auto tracked = tempInventory.find(kVipPoints); tracked != tempInventory.end())
        points = tracked->second;
    else if (user && user->inventory.items.count(kVipPoints))
        points = user->inventory.items.at(kVipPoints);
    int level = documentLevel;
    if (const Server::ConfigAll* config = ConfigOf(builtWith_); config && !config->VipConfig.empty()) {
        const auto& rows = config->VipConfig;
        // Starts at the last row, the result when no row asks for more points than the player has.
        level = static_cast<int>(rows.size()) - 1;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The level is the index of the last row before the first one that costs too much, so
            // the rows must be in ascending order of points. With rows 0, 100 and 300, 150 points
            // stop at index 2 and give level 1, while exactly 300 give level 2. If even row 0 is
            // out of reach the result is -1, which the max below lifts to the document's level.
            if (rows[i].point > points) {
                level = static_cast<int>(i) - 1;
                break;
            }
        }
    }
    // The points were read from a document that already stands at its level; a table that asks for
    // more than the server reckoned must not take a reached step away.
    UpdateCampaignQuestProgress(CampaignQuestType::ReachVIPLevel, std::max(level, documentLevel));
}

std::map<std::string, int> QuestManager::ParseRewardConfig(std::string_view rewardString) {
    std::vector<std::string> ids;
    std::vector<int> amounts;
    // The two lists are parallel, an id and its amount sharing a position.
    // "CUR1-100;CUR2-5;CUR1-20" ends as CUR1 = 20 and CUR2 = 5, because the assignment replaces
    // instead of adding.
    ParseReward(rewardString, ";", "-", "a quest reward", ids, amounts);
    std::map<std::string, int> out;
    for (size_t i = 0; i < ids.size(); ++i)
        out[ids[i]] = amounts[i];
    return out;
}

void QuestManager::SaveProgressQuestData(const GroupQuest& sourceData, GroupQuest& targetData) {
    // The target list is only ever lengthened; flags beyond the end of the source keep their
    // values.
    if (targetData.claimReward.size() < sourceData.claimReward.size())
        targetData.claimReward.resize(sourceData.claimReward.size(), false);
    for (size_t i = 0; i < sourceData.claimReward.size(); ++i)
        targetData.claimReward[i] = sourceData.claimReward[i];
    for (const auto& [id, progress] : sourceData.progress) {
        // A quest the target doesn't know yet is created here with its default values before the
        // merge.
        Server::SaveModel::QuestProgress& target = targetData.progress[id];
        // The source may be a copy taken when a request left. If it says 3 and reports have since
        // raised the target to 5, 5 stays. The claimed flag below has no such protection and is
        // taken from the source as it is.
        target.acquireNumber = std::max(target.acquireNumber, progress.acquireNumber);
        target.isClaimed = progress.isClaimed;
    }
    targetData.resetTime = sourceData.resetTime;
}

// --- Claims --------------------------------------------------------------------------------------

Engine::Task<void> QuestManager::ClaimQuest(std::string id, std::string groupType) {
    // Points into the model's own quest list. After a co_await the list may have been rebuilt, so
    // the refusal branches return without touching it again.
    QuestItemModel* quest = GetQuestItemModel(id, groupType);
    if (!quest) {
        Engine::Task<void> shown =
            ServerFlow::ShowPureMessage("Cannot get questId = " + id + ", groupType = " + groupType);
        co_await shown;
        co_return;
    }
    if (quest->IsClaimed) {
        // A second tap before the row was redrawn: the score is counted once.
        Engine::Log::Warning("QuestManager: quest " + id + " of group " + groupType +
                             " is claimed already; refused");
        co_return;
    }
    if (quest->AcquiredNumber < quest->RequireNumber) {
        Engine::Task<void> shown = ServerFlow::ShowPureMessage(
            "Cannot claim quest: " + id + ", acquired: " + std::to_string(quest->AcquiredNumber) +
            ", required: " + std::to_string(quest->RequireNumber));
        co_await shown;
        co_return;
    }
    // Nothing is awaited from here to the end, so on the main thread no second claim can slip in
    // between the checks above and the three writes. Model, temporary group and score must change
    // together, or a later sync would send something other than what the screen shows.
    const bool daily = groupType == DailyGroupType;
    QuestModel& model = daily ? dailyQuestModel : weeklyQuestModel;
    GroupQuest& temporary = daily ? tempQuestData.dailyQuest : tempQuestData.weeklyQuest;
    model.PointEarned = SaturatingAdd(model.PointEarned, quest->Point);
    // The sync sends this flag; `IsClaimed` on the model only serves the display and the check
    // against a second tap.
    temporary.progress[quest->Id].isClaimed = true;
    quest->IsClaimed = true;
    InvalidateNotification();
}

Engine::Task<bool> QuestManager::ClaimReward(std::string groupQuest, int index) {
    const bool daily = groupQuest == DailyGroupType;
    QuestModel& model = daily ? dailyQuestModel : weeklyQuestModel;
    if (GetClaimRewardStatus(model, index) != ClaimStatus::Claimable) {
        Engine::Task<void> shown = ServerFlow::ShowPureMessage("Not enough point to claim reward");
        co_await shown;
        co_return false;
    }
    // The reward row is looked up before anything is changed, so a chest without one is refused
    // with all state intact. A negative index would turn into a huge number in the casts, fail
    // both size tests and be refused the same way.
    const Server::ConfigAll* config = ConfigOf(builtWith_);
    const std::string* rewardText = nullptr;
    if (config && daily && static_cast<size_t>(index) < config->DailyQuestReward.size())
        rewardText = &config->DailyQuestReward[static_cast<size_t>(index)].reward;
    else if (config && !daily && static_cast<size_t>(index) < config->WeeklyQuestReward.size())
        rewardText = &config->WeeklyQuestReward[static_cast<size_t>(index)].reward;
    if (!rewardText) {
        Engine::Log::Error(std::string("QuestManager: chest ") + std::to_string(index) + " of group " +
                           groupQuest + " has no reward row; not offered");
        co_return false;
    }
    const std::map<std::string, int> reward = ParseRewardConfig(*rewardText);
    GroupQuest& temporary = daily ? tempQuestData.dailyQuest : tempQuestData.weeklyQuest;
    // The flag list may be shorter than the chest's position. Claiming chest 2 on an empty list
    // grows it to three entries: false, false, true.
    if (temporary.claimReward.size() <= static_cast<size_t>(index))
        temporary.claimReward.resize(static_cast<size_t>(index) + 1, false);
    temporary.claimReward[static_cast<size_t>(index)] = true;
    if (model.ClaimedProgress.size() <= static_cast<size_t>(index))
        model.ClaimedProgress.resize(static_cast<size_t>(index) + 1, false);
    model.ClaimedProgress[static_cast<size_t>(index)] = true;
    TemporaryUpdateReward(reward);
    InvalidateNotification();
    co_return true;
}

Engine::Task<std::optional<CampaignQuestItemModel>> QuestManager::ClaimCampaignQuest(
    CampaignQuestType questType) {
    CampaignQuestModel& chain = CampaignQuest(questType);
    // Points at a step inside the chain and is null once every step has been claimed. It is valid
    // only until the chain is advanced or rebuilt.
    const CampaignQuestItemModel* step = chain.OpenStep();
    if (!step) {
        Engine::Task<void> shown = ServerFlow::ShowPureMessage(
            Engine::Text::Format("ActiveIndex is {0}, >= questCount {1}", chain.ActiveIndex,
                                 static_cast<int>(chain.QuestList.size())));
        co_await shown;
        co_return std::nullopt;
    }
    if (chain.AcquiredNumber < step->RequireNumber) {
        Engine::Task<void> shown = ServerFlow::ShowPureMessage(
            "Cannot claim: " + ChainName(questType) + ", acquired: " + std::to_string(chain.AcquiredNumber) +
            ", required: " + std::to_string(step->RequireNumber));
        co_await shown;
        co_return std::nullopt;
    }
    const Server::ConfigAll* config = ConfigOf(builtWith_);
    const Server::ConfigModel::CampaignQuestConfig* row =
        config ? config->CampaignQuestConfigRef.Find(step->Id) : nullptr;
    // This check comes before the chain moves on, since a step advanced without its reward row
    // would be used up for nothing.
    if (!row) {
        Engine::Log::Error("QuestManager: campaign step " + step->Id +
                           " is not in CampaignQuestConfig; not offered");
        co_return std::nullopt;
    }
    const std::map<std::string, int> reward = ParseRewardConfig(row->reward);
    // Copied before the index advances, so the caller gets a step of its own that later changes to
    // the chain can't affect.
    CampaignQuestItemModel claimed = *step;
    chain.ActiveIndex += 1;
    // The temporary count is the number of claimed steps and moves in step with `ActiveIndex`. A
    // kind without an entry starts at 0, so its first claim stores 1.
    int& count = tempQuestData.campaignQuest[questType];
    count = SaturatingAdd(count, 1);
    TemporaryUpdateReward(reward);
    // Must follow TemporaryUpdateReward: a reward with CUR11 raises the VIP points, and this may
    // complete a step of the ReachVIPLevel chain straight away.
    CheckTempLevelUpVip();
    InvalidateNotification();
    co_return claimed;
}

// --- Syncs ---------------------------------------------------------------------------------------

void QuestManager::MarkChanged(bool daily, bool weekly, bool campaign) {
    // Flags are only ever raised here. RunSyncs lowers each one just before it sends the group.
    changedDaily_ = changedDaily_ || daily;
    changedWeekly_ = changedWeekly_ || weekly;
    changedCampaign_ = changedCampaign_ || campaign;
}

void QuestManager::SyncChangedGroups() {
    // A run is under way and may already be past the caller's group, so it is asked for another
    // round instead of a second run being started.
    if (syncRunning_) {
        syncAgain_ = true;
        return;
    }
    // Raised before the task starts, so that a call made from within the run takes the branch
    // above.
    syncRunning_ = true;
    Engine::Forget(RunSyncs());
}

Engine::Task<void> QuestManager::RunSyncs() {
    // The manager can be destroyed while a request is away. This reference is tested after each
    // co_await, before any member is touched.
    Engine::Ref<QuestManager> self(this);
    std::exception_ptr failure;
    try {
        do {
            // Lowered before the flags are read; a call arriving during one of the awaits below
            // raises it again and earns another round. Only this flag repeats the loop: a group
            // marked after its turn, without a new call to SyncChangedGroups, waits for the next
            // call.
            syncAgain_ = false;
            if (changedDaily_) {
                // Lowered before sending, not after, so that a mark set while the request is away
                // survives.
                changedDaily_ = false;
                Engine::Task<void> sent = SyncDailyQuestData();
                co_await sent;
                if (!self)
                    co_return;
            }
            if (changedWeekly_) {
                changedWeekly_ = false;
                Engine::Task<void> sent = SyncWeeklyQuestData();
                co_await sent;
                if (!self)
                    co_return;
            }
            if (changedCampaign_) {
                changedCampaign_ = false;
                Engine::Task<void> sent = SyncCampaignQuestData();
                co_await sent;
                if (!self)
                    co_return;
            }
        } while (syncAgain_);
    } catch (...) {
        // The exception is held until `syncRunning_` has been lowered. Otherwise every later
        // SyncChangedGroups would take the run for active and nothing would be sent again.
        failure = std::current_exception();
    }
    if (self)
        syncRunning_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

Engine::Task<void> QuestManager::SyncDailyQuestData() {
    Engine::Task<void> sent = SyncGroup(true);
    co_await sent;
}

Engine::Task<void> QuestManager::SyncWeeklyQuestData() {
    Engine::Task<void> sent = SyncGroup(false);
    co_await sent;
}

void QuestManager::RollBackCommon(bool resetChains) {
    // The reload has to come before the HUD call, which shows whatever `tempInventory` holds.
    UpdateTempCurrencies();
    ShowTempCurrenciesOnHud();
    if (const std::shared_ptr<User> user = builtFor_.lock(); user && resetChains) {
        for (auto& [type, chain] : campaignQuestDic) {
            const auto saved = user->quest.campaignQuest.find(type);
            const int claimed = saved == user->quest.campaignQuest.end() ? 0 : saved->second;
            // The saved count is also the index of the next open step. The clamp keeps it within
            // the chain: a saved 7 on a chain of five steps becomes 5, meaning no step is left
            // open.
            chain.ActiveIndex = std::clamp(claimed, 0, static_cast<int>(chain.QuestList.size()));
        }
    }
    InvalidateNotification();
}

Engine::Task<void> QuestManager::SyncGroup(bool daily) {
    const char* what = daily ? "daily" : "weekly";
    Server::ServerManager* server = Server::ServerManager::Instance();
    // The shared pointer keeps this document alive for the whole request, even if a new login
    // replaces it, and lets the code below recognise such a change by comparing pointers.
    const std::shared_ptr<User> user = builtFor_.lock();
    if (!server || !user) {
        Engine::Log::Error(std::string("QuestManager: no server or player document to send the ") + what +
                           " quests to");
        co_return;
    }
    const Engine::Ref<QuestManager> self(this);
    // What goes out is what a success writes: claims made while the request is away stay unsent.
    const GroupQuest snapshot = daily ? tempQuestData.dailyQuest : tempQuestData.weeklyQuest;
    // The document the snapshot belongs to; a success that finds another one (a new login) or the
    // group replaced by the daily refresh writes only the item totals.
    auto apply = [&self, &user, &snapshot, daily](const auto& response) {
        Server::ServerManager* current = Server::ServerManager::Instance();
        const bool sameDocument = current && current->SaveData == user;
        GroupQuest& saved = daily ? user->quest.dailyQuest : user->quest.weeklyQuest;
        // A different reset time means the group was refreshed while the request was away. Writing
        // the copy then would put the old period's claims into the new one.
        if (sameDocument && saved.resetTime == snapshot.resetTime)
            SaveProgressQuestData(snapshot, saved);
        else
            Engine::Log::Warning(
                "QuestManager: the quests changed while their sync was away; its claims "
                "are not written");
        // With the same document, totals and battle-pass points are written even if the group was
        // refreshed, as they don't depend on the period. After a new login nothing of the answer
        // is written.
        if (sameDocument) {
            ServerFlow::WriteTotals(response.itemsRemain);
            if (response.pointBattlePass)
                current->SetPointBattlePass(*response.pointBattlePass);
        }
        // The document is updated above even if the manager is gone; only the comparison of claims
        // needs it.
        if (QuestManager* manager = self.Get()) {
            const GroupQuest& now =
                daily ? manager->tempQuestData.dailyQuest : manager->tempQuestData.weeklyQuest;
            // Counts are left out of the comparison, so progress reported meanwhile does not cause
            // another request by itself, while a new claim does.
            if (!SameClaims(now, snapshot))
                manager->MarkChanged(daily, !daily, false);
        }
    };
    bool synced = false;
    if (daily) {
        Server::RequestModel::SyncDailyQuestDataRequest request;
        request.questData = snapshot;
        Engine::Task<bool> run =
            ServerFlow::Run("the daily quest sync", server->SyncDailyQuestData(request), apply);
        synced = co_await run;
    } else {
        Server::RequestModel::SyncWeeklyQuestDataRequest request;
        request.questData = snapshot;
        Engine::Task<bool> run =
            ServerFlow::Run("the weekly quest sync", server->SyncWeeklyQuestData(request), apply);
        synced = co_await run;
    }
    // Everything below is the rollback. It needs the manager's members, so it is skipped if the
    // manager is gone.
    if (synced || !self)
        co_return;
    Engine::Log::Info(daily ? "Reset daily quest data" : "Reset weekly quest data");
    if (builtFor_.lock() != user)
        co_return;  // rebuilt from another document meanwhile: nothing of this one is left to undo
    QuestModel& model = daily ? dailyQuestModel : weeklyQuestModel;
    // The document never received the unsent claims, so rebuilding from it makes them claimable
    // again while reported progress, which is written there directly, is kept.
    model.InitData(daily ? user->quest.dailyQuest : user->quest.weeklyQuest,
                   daily ? dailyPoints_ : weeklyPoints_);
    // A daily failure also drops the campaign's unsent claims; a weekly one leaves the chains alone.
    RollBackCommon(daily);
    // Rebuilds the same parts whose models were reset above. If a temporary group kept its claims,
    // the next sync would send rewards the screen no longer shows as claimed.
    if (daily)
        InitTemporaryQuestData(true, false, true);
    else
        InitTemporaryQuestData(false, true, false);
    // Comes last, so that listeners redraw from models, currencies and temporary groups that are
    // already rolled back.
    OnQuestRolledBack.Invoke();
}

Engine::Task<void> QuestManager::SyncCampaignQuestData() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    const std::shared_ptr<User> user = builtFor_.lock();
    if (!server || !user) {
        Engine::Log::Error("QuestManager: no server or player document to send the campaign quests to");
        co_return;
    }
    const Engine::Ref<QuestManager> self(this);
    // The counts are totals of claimed steps, not increments, so writing them into the document
    // replaces the old values and needs no addition.
    const std::map<CampaignQuestType, int> snapshot = tempQuestData.campaignQuest;
    auto apply = [&self, &user,
                  &snapshot](const Server::ResponseModel::SyncCampaignQuestDataResponse& response) {
        Server::ServerManager* current = Server::ServerManager::Instance();
        // Unlike the daily and weekly syncs there is no reset time to compare; only a change of
        // document makes the answer void.
        if (!current || current->SaveData != user) {
            Engine::Log::Warning(
                "QuestManager: a new login while the campaign sync was away; its answer is "
                "not written");
            return;
        }
        for (const auto& [type, count] : snapshot)
            user->quest.campaignQuest[type] = count;
        ServerFlow::WriteTotals(response.itemsRemain);
        if (response.currentLevelVip)
            current->SetVipData(*response.currentLevelVip);
        if (response.bountyData)
            user->bounty = *response.bountyData;
        const QuestSeams& seams = QuestSeams::Current();
        if (seams.checkRedDotLeftSideBar)
            seams.checkRedDotLeftSideBar();
        if (seams.checkRedDotBottomBar)
            seams.checkRedDotBottomBar();
        if (QuestManager* manager = self.Get()) {
            // The level is taken from the document, not from the answer, so the chain is fed a
            // value even when the answer carries no VIP level.
            manager->UpdateCampaignQuestProgress(CampaignQuestType::ReachVIPLevel,
                                                 user->progress.currentLevelVip);
            // A step claimed while the request was away makes the temporary count higher than the
            // sent one, for example 4 against 3, and the campaign is marked to be sent again.
            if (manager->tempQuestData.campaignQuest != snapshot)
                manager->MarkChanged(false, false, true);
        }
    };
    Server::RequestModel::SyncCampaignQuestDataRequest request;
    request.questData = snapshot;
    Engine::Task<bool> run =
        ServerFlow::Run("the campaign quest sync", server->SyncCampaignQuestData(request), apply);
    const bool synced = co_await run;
    if (synced || !self)
        co_return;
    Engine::Log::Info("Reset campaign quest data");
    // If the manager was rebuilt from another document, its chains and temporary counts belong to
    // that one and must not be reset here.
    if (builtFor_.lock() != user)
        co_return;
    // Sets the chains back to the document's counts, and the next call does the same for the
    // temporary counts. The daily and weekly temporary groups keep their unsent claims.
    RollBackCommon(true);
    InitTemporaryQuestData(false, false, true);
    OnQuestRolledBack.Invoke();
}

}  // namespace Brennic::Game::Quest
