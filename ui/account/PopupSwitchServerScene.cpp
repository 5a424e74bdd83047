/*
 * Fills a list of game servers and carries out the move to a chosen one. OnAwake creates the rows
 * once, hidden; LoadData matches the server's answer to them by index, and a tapped row hands its
 * name to OnSelectServer, which turns it back into an index. serverState is the gate between these
 * steps: a switch starts only from 0, and a load or a switch holds it at 1, which also blocks the
 * back key. A switch records its target first, then restarts the game, logs out of the realtime
 * server and loads the loading screen.
 */
#include "ui/account/PopupSwitchServerScene.h"

#include <exception>

#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/realtime/SocketManager.h"
#include "ui/widgets/AccountFlow.h"
#include "ui/widgets/AvatarUi.h"
#include "ui/widgets/GameRestart.h"

namespace Brennic::Ui::Account {

namespace {

using Global = Game::Constant::Global;

// Real time, so the list's age and the logout deadline do not depend on game time.
double Now() {
    return Engine::World::Current().time().realtimeSinceStartup;
}

// Without a manager or a player document the result is -1, which equals no row index, so no row
// then counts as the current server.
int CurrentServerIndex() {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    return server && server->SaveData ? server->SaveData->serverId : -1;
}

// The 0-based index of a server name: its digits after dropping every "S", minus 1; -1 when they do
// not read as a server number.
int ServerIndexOf(const std::string& serverId) {
    // "S12" leaves the digits "12" and gives index 11. "S0" gives -1, which the caller rejects
    // just like an unreadable name.
    std::string digits;
    for (const char c : serverId) {
        if (c != 'S')
            digits += c;
    }
    // Four digits keep the number at 9999 or below, so the multiplication further down cannot
    // overflow an int.
    if (digits.empty() || digits.size() > 4)
        return -1;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number - 1;
}

// The realtime "logout", given at most `seconds` of real time; a failure or no answer in time is
// logged and the switch goes on.
Engine::Task<void> BoundedLogout(double seconds) {
    auto* socket = External::InternalSocket::SocketManager::Instance();
    if (!socket)
        co_return;
    // Shared between this function and the wait's condition, which keeps its own copy of the
    // pointer.
    auto logout = std::make_shared<Engine::Task<void>>(socket->Logout({}));
    const double deadline = Now() + seconds;
    auto done = Engine::WaitUntil([logout, deadline] { return logout->IsCompleted() || Now() >= deadline; });
    co_await done;
    // The wait ends for either reason, so completion is tested again to tell an answer from a
    // timeout.
    if (!logout->IsCompleted()) {
        Engine::Log::Warning(
            "server switch: the realtime server did not answer the logout in time; going on");
        // Handed over by move so that the unfinished logout is not destroyed along with the last
        // shared pointer on return.
        Engine::Forget(std::move(*logout));
        co_return;
    }
    // Reading the result brings out an exception the logout ended with; Guarded keeps it from
    // stopping the switch.
    Engine::Guarded("the server switch's realtime logout", [&] { logout->Result(); });
}

}  // namespace

void PopupSwitchServerData::Init(PopupSwitchServerScene& switchServerScene, int index) {
    refScene = &switchServerScene;
    rowIndex = index;
    if (selectButton)
        selectButton->onClick.AddListener([this] { OnTapSelectButton(); });
}

// Rows are refilled by later loads, so the badge is switched both ways: a row that had no account
// shows it again once one exists.
void PopupSwitchServerData::SetData(const std::string& serverId, const std::string& userId,
                                    const std::string& userName, const std::string& avatarId, int level,
                                    bool isActive) {
    if (serverIdText)
        serverIdText->text = serverId;
    if (userNameText)
        userNameText->text = userName;
    if (avatarUi) {
        avatarUi->gameObject().SetActive(!userId.empty());
        if (!userId.empty())
            avatarUi->SetData(avatarId, level);
    }
    currentServerId = serverId;
    if (selectButton)
        selectButton->interactable = isActive;
}

void PopupSwitchServerData::OnTapSelectButton() {
    // The row of the current login's server is never chosen; its index tells it, whatever the user
    // ids look like.
    if (rowIndex == CurrentServerIndex())
        return;
    if (PopupSwitchServerScene* scene = refScene.Get())
        Engine::Forget(scene->OnSelectServer(currentServerId));
}

std::string PopupSwitchServerScene::SceneName() const {
    return std::string(Global::SceneName::PopupSwitchServer);
}

void PopupSwitchServerScene::OnAwake() {
    if (closeButton)
        closeButton->onClick.AddListener([this] { OnTapBackButton(); });
    if (serverDataTemplate) {
        // Without a list root the rows go directly under the popup. Each row's index is also the
        // server id that LoadData looks up for it, so the creation order matters.
        Engine::Transform* parent = serverListRoot ? serverListRoot.Get() : &transform();
        for (int i = 0; i < MaxServers; ++i) {
            Engine::GameObject& row = Engine::Instantiate(serverDataTemplate, parent);
            row.SetName("Server" + std::to_string(i));
            row.SetActive(false);
            if (auto* data = row.GetComponent<PopupSwitchServerData>()) {
                data->Init(*this, i);
                listServerDatas.emplace_back(data);
            }
        }
    }
    serverState = -1;
    lastTimeLoadServer = std::numeric_limits<float>::lowest();
}

void PopupSwitchServerScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // Set before the load starts, so the opening does not wait for the server's answer.
    IsAsyncComplete = true;
    Engine::Forget(LoadData());
}

void PopupSwitchServerScene::OnTapBackButton() {
    OnKeyBack();
}

void PopupSwitchServerScene::OnKeyBack() {
    // After a failed load (state -1) the popup can be left too; only running work holds it.
    if (serverState != 1)
        Controller::OnKeyBack();
}

Engine::Task<void> PopupSwitchServerScene::LoadData() {
    // A list loaded at second 100 is reused until second 160. State -1 skips the age test, so a
    // failed reload is retried at the next opening even if an earlier success is recent.
    if (serverState != -1 && Now() - lastTimeLoadServer < CacheSeconds)
        co_return;
    // A second load alongside a running one would fill the same rows twice.
    if (serverState == 1)
        co_return;
    Engine::Ref<PopupSwitchServerScene> self(this);
    serverState = 1;
    try {
        Server::ServerManager* server = Server::ServerManager::Instance();
        if (!server)
            throw std::runtime_error("there is no server manager");
        const Server::ResponseModel::ServerInfoResponse response = co_await server->ServerInfo({});
        // The popup may have been destroyed during the request; its members are touched only after
        // this test.
        if (!self)
            co_return;
        if (!response.errorMessage.empty()) {
            // Set before the box is awaited, so the popup can be closed or reloaded while the
            // message is still open.
            serverState = -1;
            co_await AccountFlow::ShowIfFailed(response);
            co_return;
        }
        serverState = 0;
        // The cap is compared as an inclusive index: a serverLasted of 3 shows rows 0 to 3, named
        // S1 to S4, and hides the others.
        const int cap = std::min(response.serverLasted, MaxServers);
        const int current = CurrentServerIndex();
        for (int i = 0; i < static_cast<int>(listServerDatas.size()); ++i) {
            PopupSwitchServerData* row = listServerDatas[static_cast<size_t>(i)].Get();
            if (!row)
                continue;
            if (i > cap) {
                row->gameObject().SetActive(false);
                continue;
            }
            const std::string name = Engine::Text::Format("S{0}", i + 1);
            const Server::SaveModel::ServerInfo* account = nullptr;
            for (const auto& info : response.lstUserInfo) {
                if (info.serverId == i) {
                    account = &info;
                    break;
                }
            }
            // A server without an account still gets a usable button, so the player can start
            // there. If that server is the current one, the index test in OnTapSelectButton still
            // refuses it.
            if (account)
                row->SetData(name, account->userId, account->nickName, account->avatarId,
                             account->currentLevel, account->serverId != current);
            else
                row->SetData(name, "", "", "", 0, true);
            row->gameObject().SetActive(true);
        }
        // Stamped only after the rows are filled, so a load that throws does not renew the cache.
        lastTimeLoadServer = Now();
    } catch (...) {
        if (self)
            serverState = -1;
        Engine::Forget(AccountFlow::ShowFailure("the server list", std::current_exception()));
    }
}

// The name is taken by value because the row that owns the original is destroyed during the
// switch.
Engine::Task<void> PopupSwitchServerScene::OnSelectServer(std::string serverId) {
    if (serverState != 0)
        co_return;
    const int target = ServerIndexOf(serverId);
    if (target < 0) {
        Engine::Log::Error("server switch: \"" + serverId + "\" names no server");
        co_return;
    }
    // Not set back afterwards: a second tap or the back key stays without effect until the popup
    // is destroyed.
    serverState = 1;
    Engine::World& world = Engine::World::Current();
    // Held as a Ref so that it can be tested again after the restart, when the loading display has
    // to be taken down.
    Engine::Ref<Server::ServerManager> server(Server::ServerManager::Instance());
    if (server) {
        server->currentServerId = target;
        server->ShowLoading(true);
    }
    // The teardown destroys this popup; from here on only locals are used. A step that fails is
    // logged and the loading screen loads all the same.
    try {
        Engine::Task<void> restarted = Rpg::Utils::GameRestart::OnRestartGame();
        co_await restarted;
    } catch (...) {
        Engine::LogFailure("the server switch's restart", std::current_exception());
    }
    co_await BoundedLogout(LogoutWaitSeconds);
    if (server)
        server->ShowLoading(false);
    // Set before the load begins, so the loading screen finds it when it starts.
    if (Game::LoadingManager* loading = Game::LoadingManager::Instance())
        loading->TypeLoading = Game::LoadingManager::LoadingType::SwitchAccount;
    const Engine::AsyncOperation load = world.LoadSceneAsync(Global::SceneName::MainLoading);
    co_await load;
}

}  // namespace Brennic::Ui::Account
