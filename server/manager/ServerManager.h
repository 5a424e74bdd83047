#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/request/AccountRequests.h"
#include "model/request/BattleRequests.h"
#include "model/request/HeroRequests.h"
#include "model/request/QuestRequests.h"
#include "model/request/StoreRequests.h"
#include "model/response/AccountResponses.h"
#include "model/response/BattleResponses.h"
#include "model/response/HeroResponses.h"
#include "model/response/QuestResponses.h"
#include "model/response/StoreResponses.h"
#include "model/save/User.h"
#include "model/save/VersionConfigData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/ui/Event.h"
#include "server/manager/GameServerEndpoints.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Brennic::Server {

class ConfigAll;
struct SkillManager;
struct LocalizationConfig;

// The client's one manager of what the server side gives it: the game server's address and the
// login's bearer value, the configuration and the player document, every game-server operation
// with its retry and error boxes and the touch blocker, and the local updaters of the player
// document. A component of a persistent object; the first instance is `Instance` for the whole
// run and a later one destroys its own object. Main thread only.
//
// The class is spread over one source file per concern: ServerManager.cpp (creation and
// lifetime), ServerManagerEndpoints.cpp (the operations and their template),
// ServerManagerBoxes.cpp (retry and error boxes, touch blocker), ServerManagerUpdaters.cpp (the
// player document's local updaters), ServerManagerStartup.cpp (the start-up operations: portal,
// bundles, documents, realtime connection) and ServerManagerLogin.cpp (login and account state).
class ServerManager final
    : public Engine::SingletonComponent<ServerManager, Engine::SingletonPolicy::KeepFirst> {
public:
    using ServerStatus = SaveModel::ServerStatus;
    // (item id, new total, new total minus the old one).
    using InventoryItemChanged = Engine::UI::Event<const std::string&, int, std::int64_t>;

    // ---- Login state ---------------------------------------------------------------------------
    // The game server's base address; every operation's path is appended to it.
    std::string hostUrl;
    // The whole "Authorization" value of game-server operations ("Bearer " and the login token);
    // empty until the first login, when the header is left out.
    std::string currentAuthorization;
    // The configuration in force; null until the first download.
    std::shared_ptr<const ConfigAll> DataConfigs;
    // The player document of the current login; null before a login and while one runs. Replaced
    // whole at every login; the updaters below change it in place.
    std::shared_ptr<SaveModel::User> SaveData;
    // Raised by UpdateInventoryItem after the bus has been told.
    InventoryItemChanged OnInventoryItemChanged;

    // ---- Game-server operations ------------------------------------------------------------------
    // Each sends its request and always completes with a response, however long the network fails
    // (the retry box waits for the player between attempts): a failure is a response whose
    // `errorMessage` is not empty. The request is serialised when the call is made, so the caller
    // may change or drop it at once.
#define BRENNIC_DECLARE_ENDPOINT(Name, Path, Verb, Does, TimeOut) \
    Engine::Task<ResponseModel::Name##Response> Name(const RequestModel::Name##Request& dataRequest);
    BRENNIC_GAME_SERVER_ENDPOINTS(BRENNIC_DECLARE_ENDPOINT)
#undef BRENNIC_DECLARE_ENDPOINT

    // ---- Boxes --------------------------------------------------------------------------------
    // Tells the player the network failed; completes when the player presses the box's button.
    // Throws when there is no message box to show it in.
    Engine::Task<void> ShowRetryBox();
    // Shows a failure the game server reported (the head of a failed response) and waits for the
    // press. A rejected token (HTTP 401), a forced log-out (4000001) and a signed-out or
    // logged-in-elsewhere account (401000, 401001) then restart the game into the start screen
    // with the loading kind SwitchAccount; the task completes when that scene has loaded.
    Engine::Task<void> ShowErrorBox(int httpCode, int errorCode, std::string msgError);
    // The text key shown for a server error code, or null for a code without one (the server's
    // own text is shown then).
    static const char* ErrorCodeKey(int errorCode);

    // ---- Touch blocker ------------------------------------------------------------------------
    // The full-screen layer that catches touches while blocked; the scene hands it over.
    Engine::Ref<Engine::UI::CanvasGroup> blockTouchCanvasGroup;
    // The routine that shows the layer; set exactly while touches are blocked.
    Engine::RoutineHandle blockTouchCoroutine;
    // Counted: each `true` is one holder, each `false` releases one, and touches are free again
    // when the last holder lets go. The layer is shown at once, unseen (opacity 0), and made
    // visible after one second of real time.
    void SetBlockTouch(bool isOn);
    // Whether any holder blocks touches; the back key is ignored meanwhile.
    bool IsBlockTouch() const {
        return blockHolders_ > 0;
    }
    // The same as SetBlockTouch, for flows that hide a long step behind the blocker.
    void ShowLoading(bool isOn) {
        SetBlockTouch(isOn);
    }

    // ---- Local updaters of the player document ---------------------------------------------------
    // Each acts on SaveData (and does nothing, with a log line, while there is none) and announces
    // its change on the event bus before it returns.
    // Adds every item of the item table that `user` lacks, with count 0.
    void UpdateUserData(SaveModel::User& user);
    // Stores an item total and announces it; the account experience "CUR3" is never stored.
    void UpdateInventoryItem(const std::string& key, int value);
    // Stores level and experience, then announces them and reports the level to the quests.
    void UpdateLevelAccount(int level, int exp);
    void UpdateCombatPower(int combatPower);
    // Copies a reply's totem into the document (slot by slot, in place) and brings the heroes named
    // by `cpData`'s keys to the totem level, capped at each hero's highest level. A reply without
    // both lists changes nothing. Throws std::out_of_range, before changing anything, when a card
    // it needs is not owned.
    void UpdateTotem(const SaveModel::TotemData& totem, const std::map<std::string, int>& cpData);
    // Equips an owned equipment card on the main character, in the slot of its type.
    void ChangeEquipmentCharacterForMain(const std::string& equipmentGenId);
    // Records a hero in the library; a new highest star adds race score. Throws std::out_of_range
    // for a hero or star the configuration lacks.
    void CheckUpdateLibrary(const SaveModel::InventoryCharacterCard& characterCard);
    // A hero's own level, also while the totem raises it; 0 for a card that is not owned.
    int GetOriginLevelCharacterByGenId(const std::string& characterGenId) const;
    void SetPointBattlePass(int value);
    void SetVipData(int levelVip);
    // A reply's side notices: new mail makes the mailbox reload at its next check.
    void UpdateNotify(const std::optional<SaveModel::NoticeObj>& noticeObj);

    // ==== Start-up operations and login ==========================================================
    // (ServerManagerStartup.cpp, ServerManagerLogin.cpp.) The start screen awaits the start-up
    // operations one at a time, in this order: GetServerConfig, DownloadAssetBundle, DownloadConfig,
    // DownloadSkillConfig, DownloadLocalizationConfig (then it initialises the text lookup),
    // InitSocket. Each completes when its result is in place; a network failure (and a document that
    // reads as nothing) waits at the retry box and tries again without limit; any other failure ends
    // the task with an error whose message says what failed, and the start screen runs the
    // sequence again from the beginning. The loading screen then awaits GetUserSave. None of them
    // may run twice at once.

    // The portal's base address (an HTTPS origin without a trailing slash), from the deployment.
    std::string getConfigHostUrl;
    // The current bundle set on the content server: its base address, platform folder and version.
    std::string assetBundleUrl;
    // The portal document in force; absent until the first GetServerConfig succeeded.
    std::optional<SaveModel::VersionConfigData> versionConfigData;
    // The skill and text documents in force; null until their first download, replaced at each.
    std::shared_ptr<const Server::SkillManager> SkillManager;
    std::shared_ptr<const Server::LocalizationConfig> LocalizationConfig;
    // The target of a pending server switch, -1 when none is pending. The server-switch popup sets it;
    // a successful GetUserSave sets it back to -1.
    int currentServerId = -1;
    // The account type of the next login; from the preference "LoginType" at creation.
    Enum::AccountType currentLoginType = Enum::AccountType::GUEST;

    // Reads the portal's version document, obeys its server status (the maintenance and update
    // boxes wait for the player, then the portal is asked again) and applies it.
    Engine::Task<void> GetServerConfig();
    // True when the server is not open: a box was shown and closed (and the store page opened for
    // an update); false at once for the status None.
    Engine::Task<bool> CheckServerStatus(const SaveModel::VersionConfigData& versionConfig);
    // Takes the game-server and bundle addresses of a portal document (also a server switch's).
    void ApplyVersionConfig(const SaveModel::VersionConfigData& versionConfig);
    // Reads the bundle manifest into the resource manager (which must exist) and has it bring every
    // bundle onto disk, forwarding its (count, total) reports to `callBack` when one is given.
    Engine::Task<void> DownloadAssetBundle(std::function<void(int count, int total)> callBack = {});
    // The three documents of the portal document's addresses: DataConfigs (indexed), SkillManager,
    // LocalizationConfig.
    Engine::Task<void> DownloadConfig();
    Engine::Task<void> DownloadSkillConfig();
    Engine::Task<void> DownloadLocalizationConfig();
    // Opens the realtime connection the portal document names; waits at the retry box while it
    // cannot be opened.
    Engine::Task<void> InitSocket();

    // The login, or a pending server switch in its place: "" once the bearer value and the player
    // document of the new login are in place (with the preferences, the local settings file and the
    // document's inventory brought up to date), otherwise the failure's text, after the error box
    // has been closed. SaveData stays null after a failure.
    Engine::Task<std::string> GetUserSave();
    void SetAuthorizationToken(const std::string& token);
    // Also stores the type in the preference "LoginType".
    void SetLoginType(Enum::AccountType loginType);
    Enum::AccountType GetCurrentLoginType() const {
        return currentLoginType;
    }
    void SetLoginServerId(int serverId) {
        currentServerId = serverId;
    }
    int GetLoginServerId() const {
        return currentServerId;
    }

private:
    // Creation's part of the start-up and login state: the portal address and the account type.
    void AwakeStartup();
    // One of the three documents: downloaded (with the retry box while the network fails or the
    // document reads as nothing) and handed to `read`, which stores it or throws.
    Engine::Task<void> DownloadDocument(const char* what, std::string url,
                                        std::function<void(const std::string& text)> read);

public:
    // ==== End of start-up operations and login ===================================================

protected:
    void OnSingletonAwake() override;

private:
    // The endpoint template: one operation's whole road, from serialising to the response. The
    // request is read only before the first suspension.
    template <class Response, class Request>
    Engine::Task<Response> CallEndpoint(GameServerEndpoint endpoint, const Request& dataRequest);
    Engine::Routine BlockTouchRoutine();
    // The document, or null after logging that `what` found none.
    SaveModel::User* Document(std::string_view what) const;

    int blockHolders_ = 0;
};

}  // namespace Brennic::Server
