#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/save/MailItem.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "server/rules/Utilities.h"

namespace Engine {
class World;
}

namespace Brennic::Server::ResponseModel {
struct MailboxUpdateResponse;
}

namespace Brennic::Ui::Mail {

using Server::SaveModel::MailItem;

// What a server answer changed in the mailbox: the new displayed list and the ids the previous
// answer held that the new one no longer does.
struct InboxChanged {
    std::vector<MailItem> mails;
    std::set<std::string> mailsDeleted;
};

// The client's copy of the player's mailbox: the mails of the last server answer, the displayed
// list, and the reads, claims and deletions the player made, applied to the local copy at once and
// sent to the game server as one batch after a quiet time ("/user/mailbox": GET while nothing is
// loaded, POST otherwise). A component of the persistent object "[General] Inbox Manager", made by
// its start-up hook; the object only ticks, the operations are static and act on the world's one
// manager (nothing without it), so nothing outlives the world.
//
// Timing: the delays (configured by MailboxConfig, defaults 10 s after a read, 1 s after a claim or a
// deletion) run on unscaled time, so battle speed and pause do not change them. The cache works only
// while active: the HUD activates it when it comes up over a player and deactivates it when it
// goes; deactivation forgets the mails and every pending change (they belong to that account), and
// the next activation loads with GET.
//
// A batch keeps its ids pending until the server answers it without an error: a refused or failed
// batch puts them back and is sent again after the read delay. The items of an answer are the
// amounts the claimed mails credited; they are added to the player's totals and raised on
// OnClaimed, after the answer. Mails the server sends with a status outside the known ones or
// without a creation time are skipped with a log line. Main thread only.
class InboxManager final : public Engine::SingletonComponent<InboxManager, Engine::SingletonPolicy::KeepFirst,
                                                             Engine::SingletonLifetime::Persistent> {
public:
    static constexpr const char* ObjectName = "[General] Inbox Manager";

    // Makes the persistent manager before the first scene loads, unless one exists.
    static void AddStartupHook(Engine::World& world);
    // Makes the manager now, unless one exists; returns it.
    static InboxManager& Create();

    // Nothing when unchanged. Activating forces a load at the next tick and, the first time, reads
    // the configuration; deactivating forgets the mails and the pending changes.
    static void SetActive(bool value);
    // The next tick loads or sends even without a pending change.
    static void ForceLoad();

    static bool ContainsMail(const std::string& mailId);
    // A copy of the mail, or none when the last answer did not hold it.
    static std::optional<MailItem> GetMail(const std::string& mailId);
    // The displayed list: the mails neither deleted locally nor expired, newest first, at most
    // `size` (the configured display limit by default). Empty before the first answer.
    static std::vector<MailItem> GetMails();
    static std::vector<MailItem> GetMails(int size);

    // Local changes; each re-schedules the send by its own delay.
    static void ReadMail(const std::string& mailId);
    static void DeteleMail(const std::string& mailId);
    static void DeteleMails(const std::vector<std::string>& mailIds);
    // The mail's rewards when it could be claimed (it is then marked claimed), else none.
    static std::optional<Rpg::Utils::DictReward> ClaimMail(const std::string& mailId);
    // The summed rewards of every mail of `mailIds` that could be claimed.
    static Rpg::Utils::DictReward ClaimMails(const std::vector<std::string>& mailIds);

    // A displayed mail is unread or can be claimed; false before the first answer.
    static bool RedDot();
    // Newest first by creation time.
    static bool CompareDate(const MailItem& a, const MailItem& b);

    // --- Events (of the world's manager) ------------------------------------------------------------
    // Raised whenever a server answer replaced the mails.
    Engine::ListenerList<std::function<void(const InboxChanged&)>> OnChanged;
    // Raised with the items a batch's claims credited (item id -> amount) and the ids of the mails
    // that batch claimed, after the server's answer.
    Engine::ListenerList<
        std::function<void(const Rpg::Utils::DictReward& items, const std::vector<std::string>& claimedIds)>>
        OnClaimed;

    // --- State ------------------------------------------------------------------------------------
    // The mails of the last server answer; none before the first.
    std::optional<std::map<std::string, MailItem>> allData;
    std::optional<std::vector<MailItem>> currentMails;
    std::set<std::string> mailsRead;
    std::set<std::string> mailsClaim;
    std::set<std::string> mailsDelete;
    // Unscaled seconds at which the next send or load is due; -1: nothing scheduled.
    double nextTime = -1;
    bool isForceLoad = false;
    bool active = false;
    int limitDisplay = -1;
    float readUpdate = 10;
    float deleteUpdate = 1;
    float claimUpdate = 1;

    // The clock of the delays: unscaled seconds since the world started.
    double Now() const;
    // The server-aligned now in ticks, which decides expiry.
    static std::int64_t ServerNow();

    // The two exchanges (started by the tick) and their common steps.
    Engine::Task<void> LoadData();
    Engine::Task<void> UpdateData(std::set<std::string> readIds, std::set<std::string> claimIds,
                                  std::set<std::string> deleteIds);
    void UpdateInbox(const std::map<std::string, MailItem>& serverMails);
    Engine::Task<void> UpdateItems(const Server::ResponseModel::MailboxUpdateResponse& response,
                                   std::vector<std::string> claimedIds);

protected:
    void OnSingletonAwake() override;
    void Update() override;

private:
    void Schedule(float delay);
    void Forget();
    void ReadConfig();
    void Requeue(const std::set<std::string>& readIds, const std::set<std::string>& claimIds,
                 const std::set<std::string>& deleteIds);
    void RefreshHudDots() const;

    // Counts deactivations: an answer that arrives for an earlier activation is dropped.
    int generation_ = 0;
};

}  // namespace Brennic::Ui::Mail
