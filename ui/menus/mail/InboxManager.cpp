/*
 * Keeps a local copy of the mailbox that menus can change at once, and reports those changes to
 * the server in batches. ReadMail, DeteleMail and ClaimMail mark a mail, put its id in one of
 * three pending sets and set nextTime; Update watches that time and starts LoadData or UpdateData.
 * A mailbox in either answer goes through UpdateInbox, which replaces the copy and tells the
 * listeners, and credited items go on to UpdateItems. Both exchanges share these fields with the
 * menus while they wait, so they check afterwards that the object and its activation are still the
 * same.
 */
#include "ui/menus/mail/InboxManager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "framework/scenes/Global.h"
#include "model/config/ConfigAll.h"
#include "model/request/BattleRequests.h"
#include "model/response/BattleResponses.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerSeams.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/MenuSeams.h"

namespace Brennic::Ui::Mail {

namespace {

using Status = Server::Enum::MailItemStatus;

// Can be null, so callers test the result before using it.
Server::ServerManager* Manager() {
    return Server::ServerManager::Instance();
}

// Compares the raw number, since a status from the server may match no enumerator. This relies on
// none and deleted being the lowest and highest values: a status added after deleted would make
// UpdateInbox skip its mails.
bool KnownStatus(Status status) {
    const int value = static_cast<int>(status);
    return value >= static_cast<int>(Status::none) && value <= static_cast<int>(Status::deleted);
}

}  // namespace

// --- Creation -----------------------------------------------------------------------------------------

void InboxManager::AddStartupHook(Engine::World& world) {
    world.AddStartupHook([] { Create(); });
}

InboxManager& InboxManager::Create() {
    if (InboxManager* existing = Instance())
        return *existing;
    Engine::GameObject& object = Engine::GameObject::Create(ObjectName);
    Engine::World::Current().DontDestroyOnLoad(object);
    auto& made = object.AddComponent<InboxManager>();
    // The stored function holds no pointer to this object. ForceLoad looks the instance up on each
    // call and does nothing if there is none.
    Engine::World::Current().Get<Server::ServerSeams>().inboxForceLoad = [] { ForceLoad(); };
    return made;
}

void InboxManager::OnSingletonAwake() {
    active = false;
    // Already due, but Update does nothing until SetActive turns the manager on.
    nextTime = Now();
    isForceLoad = false;
    mailsRead.clear();
    mailsClaim.clear();
    mailsDelete.clear();
}

double InboxManager::Now() const {
    return GetWorld().time().unscaledTime;
}

// Falls back to the device clock when there is no TimeManager. That value is converted from Unix
// milliseconds to ticks, so callers compare the same unit either way.
std::int64_t InboxManager::ServerNow() {
    if (const Server::TimeManager* clock = Server::TimeManager::Instance())
        return clock->GetDateTimeNow();
    return Rpg::Utils::Utilities::FromUnixMsToTick(Engine::DateTime::UtcNowUnixMilliseconds());
}

// --- Activation -------------------------------------------------------------------------------------------

void InboxManager::SetActive(bool value) {
    InboxManager* inbox = Instance();
    if (!inbox || inbox->active == value)
        return;
    inbox->active = value;
    if (!value) {
        inbox->Forget();
        return;
    }
    ForceLoad();
    // A limit of -1 means the configuration has not been read yet. If it is not available now, the
    // limit stays -1 and the next activation tries again; until then GetMails returns the list
    // uncut.
    if (inbox->limitDisplay == -1)
        inbox->ReadConfig();
}

// Raising the generation makes an exchange still under way drop its answer and skip its requeue,
// so mails of the earlier activation cannot come back. The display limit and the delays are kept.
void InboxManager::Forget() {
    ++generation_;
    allData.reset();
    currentMails.reset();
    mailsRead.clear();
    mailsClaim.clear();
    mailsDelete.clear();
    isForceLoad = false;
    nextTime = -1;
}

void InboxManager::ReadConfig() {
    const Server::ServerManager* manager = Manager();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    if (!config)
        return;
    Server::ConfigModel::MailboxConfig row;
    if (!config->MailboxConfig.empty())
        row = config->MailboxConfig.front();
    // Zero or negative settings fall back to the defaults: a displayLimit of 0 gives 30, while 50
    // stays 50.
    limitDisplay = row.displayLimit > 0 ? row.displayLimit : 30;
    readUpdate = row.readUpdate > 0 ? row.readUpdate : 10;
    deleteUpdate = row.deleteUpdate > 0 ? row.deleteUpdate : 1;
    claimUpdate = row.claimUpdate > 0 ? row.claimUpdate : 1;
}

// Replaces a later send time, so pending changes go out with the forced exchange. At 0.4 s into a
// run the time becomes 0 instead of -0.6, which Update would take as nothing scheduled.
void InboxManager::ForceLoad() {
    if (InboxManager* inbox = Instance()) {
        // Due at once; never below 0, which would mean nothing is scheduled (the first second of a run).
        inbox->nextTime = std::max(0.0, inbox->Now() - 1);
        inbox->isForceLoad = true;
    }
}

// --- Reading
// ------------------------------------------------------------------------------------------------

bool InboxManager::ContainsMail(const std::string& mailId) {
    const InboxManager* inbox = Instance();
    return inbox && inbox->allData && inbox->allData->contains(mailId);
}

std::optional<MailItem> InboxManager::GetMail(const std::string& mailId) {
    const InboxManager* inbox = Instance();
    if (!inbox || !inbox->allData)
        return std::nullopt;
    const auto found = inbox->allData->find(mailId);
    if (found == inbox->allData->end())
        return std::nullopt;
    return found->second;
}

std::vector<MailItem> InboxManager::GetMails() {
    const InboxManager* inbox = Instance();
    return GetMails(inbox ? inbox->limitDisplay : -1);
}

std::vector<MailItem> InboxManager::GetMails(int size) {
    std::vector<MailItem> mails;
    const InboxManager* inbox = Instance();
    if (!inbox || !inbox->allData)
        return mails;
    const std::int64_t now = ServerNow();
    for (const auto& [id, mail] : *inbox->allData) {
        if (!inbox->mailsDelete.contains(id) && !mail.IsExpired(now))
            mails.push_back(mail);
    }
    // The map yields mails in id order and the sort is stable, so mails with the same creation
    // time stay in id order between calls. Cutting after the sort drops the oldest ones.
    std::stable_sort(mails.begin(), mails.end(), CompareDate);
    // A negative size means no limit; 0 gives an empty list.
    if (size >= 0 && mails.size() > static_cast<size_t>(size))
        mails.resize(static_cast<size_t>(size));
    return mails;
}

// Must stay a strict comparison: with >= equal dates would each sort before the other, which
// std::stable_sort does not allow.
bool InboxManager::CompareDate(const MailItem& a, const MailItem& b) {
    return a.createdAt > b.createdAt;
}

bool InboxManager::RedDot() {
    const InboxManager* inbox = Instance();
    if (!inbox || !inbox->currentMails)
        return false;
    const std::int64_t now = ServerNow();
    return std::any_of(inbox->currentMails->begin(), inbox->currentMails->end(),
                       [now](const MailItem& mail) { return mail.IsUnread() || mail.CanClaim(now); });
}

// --- Local changes
// ------------------------------------------------------------------------------------------

void InboxManager::Schedule(float delay) {
    nextTime = Now() + delay;
}

void InboxManager::ReadMail(const std::string& mailId) {
    InboxManager* inbox = Instance();
    if (!inbox || !inbox->allData || inbox->mailsRead.contains(mailId))
        return;
    const auto found = inbox->allData->find(mailId);
    // A mail that is no longer unread is left alone, so opening it again neither rewrites its
    // status nor pushes back the send.
    if (found == inbox->allData->end() || !found->second.IsUnread())
        return;
    found->second.status = Status::read;
    inbox->mailsRead.insert(mailId);
    inbox->Schedule(inbox->readUpdate);
}

void InboxManager::DeteleMail(const std::string& mailId) {
    InboxManager* inbox = Instance();
    if (!inbox || !inbox->allData || inbox->mailsDelete.contains(mailId))
        return;
    const auto found = inbox->allData->find(mailId);
    if (found == inbox->allData->end())
        return;
    // The mail is marked and not erased: its entry has to stay in allData, because Requeue puts
    // back only ids it still finds there.
    found->second.status = Status::deleted;
    inbox->mailsDelete.insert(mailId);
    inbox->Schedule(inbox->deleteUpdate);
}

void InboxManager::DeteleMails(const std::vector<std::string>& mailIds) {
    for (const std::string& id : mailIds)
        DeteleMail(id);
}

std::optional<Rpg::Utils::DictReward> InboxManager::ClaimMail(const std::string& mailId) {
    InboxManager* inbox = Instance();
    if (!inbox || !inbox->allData)
        return std::nullopt;
    const auto found = inbox->allData->find(mailId);
    if (found == inbox->allData->end() || !found->second.CanClaim(ServerNow()))
        return std::nullopt;
    // Only the local copy changes here. The rewards returned are the amounts listed in the mail;
    // the player's totals wait for the server's answer in UpdateItems.
    found->second.status = Status::claimed;
    inbox->mailsClaim.insert(mailId);
    inbox->Schedule(inbox->claimUpdate);
    Rpg::Utils::DictReward rewards;
    for (const auto& [id, amount] : found->second.RewardItems())
        rewards.Set(id, amount);
    return rewards;
}

Rpg::Utils::DictReward InboxManager::ClaimMails(const std::vector<std::string>& mailIds) {
    Rpg::Utils::DictReward sum;
    for (const std::string& id : mailIds) {
        const std::optional<Rpg::Utils::DictReward> rewards = ClaimMail(id);
        if (!rewards)
            continue;
        for (const auto& [item, amount] : *rewards) {
            const int* held = sum.Find(item);
            // Added in 64 bits and clamped, so a large sum stops at the int limit instead of
            // overflowing. Two mails with 50 and 30 of one item give 80.
            const int64_t total = static_cast<int64_t>(held ? *held : 0) + amount;
            sum.Set(item, static_cast<int>(std::clamp<int64_t>(total, INT_MIN, INT_MAX)));
        }
    }
    return sum;
}

// --- The tick and the exchanges
// ------------------------------------------------------------------------------

void InboxManager::Update() {
    if (!active || nextTime < 0 || nextTime > Now())
        return;
    // An empty mailbox takes the same path as one not loaded yet: there is no mail to report a
    // change for, so it is simply fetched again.
    if (allData && !allData->empty()) {
        if (!isForceLoad && mailsRead.empty() && mailsClaim.empty() && mailsDelete.empty())
            return;
        std::set<std::string> read = std::move(mailsRead);
        std::set<std::string> claim = std::move(mailsClaim);
        std::set<std::string> remove = std::move(mailsDelete);
        // A moved-from set has no guaranteed content, so each is cleared explicitly. Changes made
        // while the batch is under way then collect in empty sets and form the next batch.
        mailsRead.clear();
        mailsClaim.clear();
        mailsDelete.clear();
        // Reset before the exchange starts, so that the following ticks do not start a second one.
        // A new local change or Requeue sets it again.
        nextTime = -1;
        isForceLoad = false;
        Engine::Forget(UpdateData(std::move(read), std::move(claim), std::move(remove)));
    } else {
        nextTime = -1;
        Engine::Forget(LoadData());
    }
}

Engine::Task<void> InboxManager::LoadData() {
    Engine::Ref<InboxManager> self(this);
    const int generation = generation_;
    Server::ServerManager* manager = Manager();
    if (!manager)
        co_return;
    std::exception_ptr failure;
    try {
        Engine::Task<Server::ResponseModel::MailboxGetResponse> call = manager->MailboxGet({});
        const Server::ResponseModel::MailboxGetResponse response = co_await call;
        // self is tested first, because generation_ may be read only while the object still
        // exists.
        if (!self || generation != generation_)
            co_return;
        if (!response.errorMessage.empty())
            Engine::Log::Warning("InboxManager: the mailbox could not be loaded: " + response.errorMessage);
        else if (response.mailbox)
            UpdateInbox(response.mailbox->items);
        else
            Engine::Log::Warning("InboxManager: the mailbox answer holds no mailbox; nothing changes");
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation is passed on and not logged as a failed load.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Engine::LogFailure("InboxManager: loading the mailbox", failure);
}

// Merges the ids of an unanswered batch with changes made since. Ids whose mail has left allData
// are dropped, and a send time already set by a newer change is kept.
void InboxManager::Requeue(const std::set<std::string>& readIds, const std::set<std::string>& claimIds,
                           const std::set<std::string>& deleteIds) {
    auto back = [this](const std::set<std::string>& ids, std::set<std::string>& into) {
        for (const std::string& id : ids) {
            if (allData && allData->contains(id))
                into.insert(id);
        }
    };
    back(readIds, mailsRead);
    back(claimIds, mailsClaim);
    back(deleteIds, mailsDelete);
    if (!mailsRead.empty() || !mailsClaim.empty() || !mailsDelete.empty()) {
        if (nextTime < 0)
            Schedule(readUpdate);
    }
}

Engine::Task<void> InboxManager::UpdateData(std::set<std::string> readIds, std::set<std::string> claimIds,
                                            std::set<std::string> deleteIds) {
    Engine::Ref<InboxManager> self(this);
    const int generation = generation_;
    Server::ServerManager* manager = Manager();
    if (!manager)
        co_return;
    Server::RequestModel::MailboxUpdateRequest request;
    request.readItemIds.emplace(readIds.begin(), readIds.end());
    request.claimeditemIds.emplace(claimIds.begin(), claimIds.end());
    request.deletedItemIds.emplace(deleteIds.begin(), deleteIds.end());
    const std::vector<std::string> claimedIds(claimIds.begin(), claimIds.end());
    std::exception_ptr failure;
    bool answered = false;
    try {
        Engine::Task<Server::ResponseModel::MailboxUpdateResponse> call = manager->MailboxUpdate(request);
        const Server::ResponseModel::MailboxUpdateResponse response = co_await call;
        // An answer for an earlier activation ends here, before it can touch the mails or credit
        // items to the player now loaded.
        if (!self || generation != generation_)
            co_return;
        if (!response.errorMessage.empty()) {
            Engine::Log::Warning("InboxManager: the mailbox changes were refused (" + response.errorMessage +
                                 "); they are sent again");
        } else {
            // Set before the answer is applied: if a later step throws, the batch is still not
            // requeued, so claims the server has accepted are not sent twice.
            answered = true;
            if (response.mailbox)
                UpdateInbox(response.mailbox->items);
            else
                Engine::Log::Warning("InboxManager: the mailbox answer holds no mailbox; the mails stay");
            if (!response.items.empty()) {
                // Runs after UpdateInbox, so OnClaimed listeners already see the new mails when
                // the answer held a mailbox.
                Engine::Task<void> credited = UpdateItems(response, claimedIds);
                co_await credited;
            }
        }
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Engine::LogFailure("InboxManager: sending the mailbox changes", failure);
    if (!answered && self && generation == generation_)
        Requeue(readIds, claimIds, deleteIds);
}

void InboxManager::UpdateInbox(const std::map<std::string, MailItem>& serverMails) {
    InboxChanged changed;
    // Has to run before allData is replaced, as it compares the old ids with the new ones. The raw
    // answer is used, so a mail skipped below does not count as deleted. On the first answer the
    // set stays empty.
    if (allData) {
        for (const auto& [id, mail] : *allData) {
            if (!serverMails.contains(id))
                changed.mailsDeleted.insert(id);
        }
    }
    std::map<std::string, MailItem> mails;
    for (const auto& [id, mail] : serverMails) {
        if (!KnownStatus(mail.status)) {
            Engine::Log::Warning("InboxManager: mail \"" + id + "\" has the unknown status " +
                                 std::to_string(static_cast<int>(mail.status)) + "; it is skipped");
            continue;
        }
        if (mail.createdAt <= 0) {
            Engine::Log::Warning("InboxManager: mail \"" + id + "\" has no creation time; it is skipped");
            continue;
        }
        MailItem kept = mail;
        // The map key decides the id, whatever the mail itself carried.
        kept.mailId = id;
        mails.emplace(id, std::move(kept));
    }
    allData = std::move(mails);
    // GetMails reads allData, so the new mails must be in place first.
    currentMails = GetMails(limitDisplay);
    changed.mails = *currentMails;
    OnChanged.Deliver("InboxManager.OnChanged", [&](const auto& listener) { listener(changed); });
    RefreshHudDots();
}

Engine::Task<void> InboxManager::UpdateItems(const Server::ResponseModel::MailboxUpdateResponse& response,
                                             std::vector<std::string> claimedIds) {
    Rpg::Utils::DictReward credited;
    for (const auto& [id, amount] : response.items)
        credited.Set(id, amount);
    // Copied out before the listeners run and before the wait further down, so the later steps do
    // not depend on the caller's reference.
    const std::map<std::string, int> items = response.items;
    const int currentLevel = response.currentLevel;
    const int currentExp = response.currentExp;
    const int currentVip = response.currentVip;
    const std::optional<int> maxSlotChar = response.maxSlotChar;
    const std::optional<Server::SaveModel::BountyData> bounty = response.bounty;
    OnClaimed.Deliver("InboxManager.OnClaimed",
                      [&](const auto& listener) { listener(credited, claimedIds); });

    Server::ServerManager* manager = Manager();
    if (!manager || !manager->SaveData)
        co_return;
    for (const auto& [id, amount] : items) {
        // Looked up again for each item, since the update at the end of the pass may change the
        // map. Holding 120 and being credited 30 stores 150; the sum is made in 64 bits and
        // clamped.
        const auto& held = manager->SaveData->inventory.items;
        const auto found = held.find(id);
        const int64_t total = (found == held.end() ? 0 : found->second) + static_cast<int64_t>(amount);
        manager->UpdateInventoryItem(id, static_cast<int>(std::clamp<int64_t>(total, INT_MIN, INT_MAX)));
    }
    if (items.contains("CUR3")) {
        // Read before the update below overwrites it: it decides whether the level changed and is
        // the level passed to the popup.
        const int oldLevel = manager->SaveData->progress.currentLevel;
        if (currentLevel > 0) {
            manager->UpdateLevelAccount(currentLevel, currentExp);
            if (currentLevel != oldLevel) {
                if (const auto& levelUp = MainMenu::MenuSeams::Current().popupLevelUpAccount) {
                    Engine::Task<void> closed = levelUp(oldLevel);
                    // The steps below wait until the level-up popup is closed.
                    co_await closed;
                } else {
                    Engine::Log::Info("InboxManager: the account rose from level " +
                                      std::to_string(oldLevel) + "; there is no level-up popup to show it");
                }
            }
        } else {
            Engine::Log::Warning(
                "InboxManager: experience was credited without the new account level; the level "
                "stays");
        }
    }
    // Fetched again because the wait above may have been long enough for the manager or its save
    // data to go away.
    manager = Manager();
    if (!manager || !manager->SaveData)
        co_return;
    if (items.contains("CUR11")) {
        manager->SetVipData(currentVip);
        // The slot limit and the bounty are optional in the answer; when absent, the saved values
        // stay.
        if (maxSlotChar)
            manager->SaveData->inventory.maxSlotChar = *maxSlotChar;
        if (bounty)
            manager->SaveData->bounty = *bounty;
        if (const auto& quests = Server::ServerSeams::Current().updateCampaignQuestProgress)
            Engine::Guarded("campaign quest progress", [&] {
                // Comes after SetVipData because the level is read back from the save data and not
                // from the answer.
                quests(Server::Enum::CampaignQuestType::ReachVIPLevel,
                       manager->SaveData->progress.currentLevelVip);
            });
    }
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance()) {
        hud->CheckRedDotLeftSideBar();
        hud->CheckRedDotBottomBar();
    }
}

// Does nothing while there is no HUD, so an answer that arrives then still updates the mails.
void InboxManager::RefreshHudDots() const {
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->CheckInboxNotification();
}

}  // namespace Brennic::Ui::Mail
