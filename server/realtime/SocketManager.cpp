/*
 * Runs the realtime connection as coroutines that wait frame by frame on the main thread. Init
 * configures the client, registers the event handlers and waits until it is ready; Login and
 * Logout then park a callback under a request id, which OnReply takes out and runs. While
 * uiDisconnectState is 1, Update hands a lost connection to OnBackGroundDisconnect, which either
 * resumes and logs in again or closes and restarts. A server-ordered disconnect goes through
 * ForceDisconnect to the same restart. The two roads share restarting_ and the freeze count, and
 * they test their reference to the manager after waiting before they touch its members again.
 */
#include "server/realtime/SocketManager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "framework/scenes/BuildInfo.h"
#include "framework/scenes/Global.h"
#include "framework/ui/OverlayMessageBox.h"
#include "framework/ui/UiTexts.h"
#include "net/socketio/NativeSocketIO.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/system/SystemInfo.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerSeams.h"
#include "server/manager/StartupSeams.h"
#include "server/rules/Utilities.h"

namespace Brennic::External::InternalSocket {

namespace {

using Engine::Log;
using Server::ServerManager;
using Server::SaveModel::ServerStatus;
using SkeinSocketIO::SocketIO::NativeSocketIO;
using SkeinSocketIO::SocketIO::SocketIOSettings;

// Used when Init gets a reconnect time of zero or less, and by the loss handler when the client is
// gone.
constexpr int kDefaultReconnectMs = 5000;
// Longer stays are taken as this: beyond it the client's nanosecond arithmetic would overflow.
constexpr float kLongestIdleSeconds = 1e9f;

// In seconds. The deadlines use this clock and not game time, because FreezeGameTime stops game
// time while a lost connection is waited for.
double RealTime() {
    return Engine::World::Current().clock().Now();
}

// Wraps to 0 after 2147483647, since adding one to the largest int is undefined behaviour.
int NextId(int id) {
    return id == std::numeric_limits<int>::max() ? 0 : id + 1;
}

// Without a message box the body is only logged and the task completes at once, so a caller goes
// on to the restart as if the player had confirmed.
Engine::Task<void> ShowBox(std::string title, std::string body, std::string confirm) {
    Ui::OverlayMessageBox* box = Ui::OverlayMessageBox::Instance();
    if (!box) {
        Log::Warning("realtime: no message box to show \"" + body + "\"");
        co_return;
    }
    Engine::Task<void> shown = box->Show(std::move(title), std::move(body), std::move(confirm));
    co_await shown;
}

void ShowLoading(bool isOn) {
    if (ServerManager* manager = ServerManager::Instance())
        manager->ShowLoading(isOn);
}

}  // namespace

void SocketManager::OnSingletonAwake() {
    socket = GetComponent<NativeSocketIO>();
    if (!socket)
        Log::Error("SocketManager: its object carries no Socket.IO client");
    checkId = 0;
    callBackActions.clear();
    uiDisconnectState = 0;

    // Both hooks look the instance up when they are called and capture nothing, so a call made
    // when there is no manager closes nothing or reports false.
    Server::ServerSeams::Current().closeRealtimeConnection = []() -> Engine::Task<void> {
        if (SocketManager* manager = Instance()) {
            Engine::Task<void> closed = manager->CloseAsync();
            co_await closed;
        }
    };
    Server::StartupSeams::Current().startRealtimeConnection =
        [](std::string host, int port, float idleTimeToDc, float timeReconnect) -> Engine::Task<bool> {
        SocketManager* manager = Instance();
        if (!manager)
            co_return false;
        Engine::Task<bool> started = manager->Init(std::move(host), port, idleTimeToDc, timeReconnect);
        co_return co_await started;
    };
}

void SocketManager::OnSingletonDestroy() {
    // A duplicate that destroys itself must not empty the hooks, which still serve the first
    // instance.
    if (!HoldsInstance())
        return;
    Server::ServerSeams::Current().closeRealtimeConnection = nullptr;
    Server::StartupSeams::Current().startRealtimeConnection = nullptr;
}

// The client connects in the background; this coroutine only polls IsReady once a frame until the
// deadline.
Engine::Task<bool> SocketManager::Init(std::string url, int port, float idleTimeToDc, float timeReconnect) {
    if (url.empty())
        co_return false;
    Engine::Ref<NativeSocketIO> client = socket;
    if (!client)
        co_return false;
    SocketIOSettings settings;
    settings.url = std::move(url);
    settings.port = port;
    settings.pingTimeout = 2000;
    settings.pingInterval = 3000;
    settings.connectTimeOut = static_cast<float>(ConnectTimeOutSeconds);
    settings.autoDcBackgorundSecond = std::min(idleTimeToDc, kLongestIdleSeconds);
    settings.timeToDropAck = 1000;
    // Seconds become whole milliseconds: 2.5 gives 2500, and 0 or a negative value gives 5000. The
    // cap comes before the cast because converting a double beyond the int range is undefined.
    settings.reconnectTime =
        timeReconnect > 0
            ? static_cast<int>(std::min<double>(timeReconnect * 1000.0, std::numeric_limits<int>::max()))
            : kDefaultReconnectMs;
    // A login from an earlier connection must not be sent again when this one is lost and comes
    // back.
    lastLogin_.reset();
    client->Init(std::move(settings));
    // The handlers are in place before Connect, so an event that arrives early finds its receiver.
    RegisterEvent();
    client->Connect();

    Engine::Ref<SocketManager> self(this);
    const double started = RealTime();
    for (;;) {
        if (!self || !client)
            co_return false;
        if (client->IsReady()) {
            // Watching starts only here. Set any earlier, Update would take the connection still
            // being built for a lost one.
            uiDisconnectState = 1;
            co_return true;
        }
        if (RealTime() - started >= ConnectTimeOutSeconds) {
            Log::Warning("realtime: no connection within " +
                         std::to_string(static_cast<int>(ConnectTimeOutSeconds)) + " s");
            Engine::Task<void> closed = client->CloseAsync();
            co_await closed;
            co_return false;
        }
        co_await Engine::NextFrame();
    }
}

void SocketManager::RegisterEvent() {
    NativeSocketIO* client = socket.Get();
    if (!client)
        return;
    // The handlers hold this reference instead of a bare pointer, so an event delivered after the
    // manager is destroyed does nothing.
    Engine::Ref<SocketManager> self(this);
    client->On(std::string(LoginReceiveModel::EventName),
               [self](const SkeinSocketIO::Events::SocketIOEvent& e) {
                   if (self)
                       self->OnReply(e.data, true);
               });
    client->On(std::string(LogoutReceiveModel::EventName),
               [self](const SkeinSocketIO::Events::SocketIOEvent& e) {
                   if (self)
                       self->OnReply(e.data, false);
               });
    client->On(std::string(ForceDcReceiveModel::EventName),
               [self](const SkeinSocketIO::Events::SocketIOEvent& e) {
                   if (self)
                       self->OnForceDisconnect(e.data);
               });
}

// The flag only selects the model to parse and the name in the log; ids of both kinds are looked
// up in the one table. A reply that cannot be read is dropped, and its request keeps waiting until
// it times out.
void SocketManager::OnReply(const std::optional<std::string>& data, bool login) {
    const char* event = login ? "login" : "logout";
    int id = 0;
    try {
        if (!data)
            throw std::runtime_error("it carries no message");
        id = login ? FromJson<LoginReceiveModel>(*data).checkId : FromJson<LogoutReceiveModel>(*data).checkId;
    } catch (const std::exception& e) {
        Log::Warning(std::string("realtime: dropped a \"") + event + "\" reply: " + e.what());
        return;
    }
    const auto found = callBackActions.find(id);
    // No request waits under this id, for example because it timed out before the reply came.
    if (found == callBackActions.end())
        return;
    // The callback is moved out and its entry erased before it runs, so it may change the table
    // itself and a second reply with the same id finds nothing.
    std::function<void(std::string)> action = std::move(found->second);
    callBackActions.erase(found);
    if (action)
        action(*data);
}

void SocketManager::OnForceDisconnect(const std::optional<std::string>& data) {
    ForceDcReceiveModel model;
    try {
        if (!data)
            throw std::runtime_error("it carries no message");
        model = FromJson<ForceDcReceiveModel>(*data);
    } catch (const std::exception& e) {
        Log::Warning(std::string("realtime: dropped a \"forceDisconnect\": ") + e.what());
        return;
    }
    // Runs detached, because the handler has to return while the box may stay open for as long as
    // the player likes.
    Engine::Forget(ForceDisconnect(model.disconnectType));
}

Engine::Task<void> SocketManager::Login(LoginSendModel model) {
    if (!IsReady())
        co_return;
    // The id is taken and the counter advanced before the first wait, so overlapping requests
    // never share one: with checkId at 7 this request carries 7 and the next gets 8.
    model.checkId = checkId;
    checkId = NextId(checkId);
    // Stored before the reply arrives, so a connection lost while waiting still has a login to
    // send again.
    lastLogin_ = model;
    Engine::Task<void> answered = SendAndWait(LoginSendModel::EventName, ToJson(model), model.checkId);
    co_await answered;
}

Engine::Task<void> SocketManager::Logout(LogoutSendModel model) {
    if (!IsReady())
        co_return;
    model.checkId = checkId;
    checkId = NextId(checkId);
    // Forgotten before the wait, so a connection that drops and returns during the logout does not
    // announce the player again.
    lastLogin_.reset();
    Engine::Task<void> answered = SendAndWait(LogoutSendModel::EventName, ToJson(model), model.checkId);
    co_await answered;
}

Engine::Task<void> SocketManager::SendAndWait(std::string_view event, std::string json, int id) {
    const std::string name(event);
    // Owned by both the callback and this coroutine, so whichever lives longer still has valid
    // storage. Text in it is the sign that the reply has come; OnReply has parsed that text as
    // JSON by then, so it cannot be empty.
    auto reply = std::make_shared<std::string>();
    // Registered before the event is sent, so the reply cannot arrive ahead of its entry.
    callBackActions[id] = [reply](std::string text) { *reply = std::move(text); };
    if (NativeSocketIO* client = socket.Get())
        client->Emit(name, json);
    Engine::Ref<SocketManager> self(this);
    const double started = RealTime();
    while (reply->empty()) {
        if (RealTime() - started >= ReplyTimeOutSeconds) {
            // Without this the abandoned callback would stay in the table; now a late reply is
            // simply dropped.
            callBackActions.erase(id);
            throw std::runtime_error("The realtime server did not answer \"" + name + "\" within " +
                                     std::to_string(static_cast<int>(ReplyTimeOutSeconds)) + " seconds");
        }
        co_await Engine::NextFrame();
        if (!self)
            throw std::runtime_error("the realtime connection went away while \"" + name + "\" was awaited");
    }
}

Engine::Task<void> SocketManager::CloseAsync() {
    // Set before the client closes, so Update does not take a wanted close for a loss, and a loss
    // handler that is still waiting sees that its state 2 is gone and stands down.
    uiDisconnectState = 0;
    lastLogin_.reset();
    if (Engine::Ref<NativeSocketIO> client = socket) {
        Engine::Task<void> closed = client->CloseAsync();
        co_await closed;
    }
}

LoginSendModel SocketManager::LoginModelOfCurrentLogin() {
    const ServerManager* manager = ServerManager::Instance();
    if (!manager || !manager->SaveData)
        throw std::logic_error("the realtime login needs a logged-in player");
    LoginSendModel model;
    model.uid = manager->SaveData->userId;
    model.deviceId = Engine::SystemInfo::Current().deviceUniqueIdentifier;
    // The player's own server: the switch target is always spent once the login has succeeded.
    model.serverId = manager->SaveData->serverId;
    model.versionId = "v" + std::string(Game::BuildInfo::Version);
    return model;
}

bool SocketManager::IsConnect() const {
    const NativeSocketIO* client = socket.Get();
    return client && client->IsConnected();
}

bool SocketManager::IsReady() const {
    const NativeSocketIO* client = socket.Get();
    return client && client->IsReady();
}

void SocketManager::Update() {
    // The handler moves the state to 2 before its first wait, so one loss starts one handler.
    if (uiDisconnectState == 1 && socket && !IsConnect())
        Engine::Forget(OnBackGroundDisconnect());
}

void SocketManager::FreezeGameTime() {
    // Only the first freeze saves the factor; a nested one would save the 0 already in force. With
    // a factor of 1, two freezes and one thaw leave time stopped, and the second thaw restores 1.
    if (freezes_++ > 0)
        return;
    frozenFactor_ = Rpg::Utils::Utilities::GetTimeScaleDebug();
    Rpg::Utils::Utilities::SetTimeScaleDebug(0);
}

void SocketManager::ThawGameTime() {
    // A thaw without a matching freeze is ignored, which keeps the count from going negative.
    if (freezes_ == 0 || --freezes_ > 0)
        return;
    Rpg::Utils::Utilities::SetTimeScaleDebug(frozenFactor_);
}

Engine::Task<void> SocketManager::RestartIntoStart() {
    // A teardown that fails is logged and the start screen loads all the same: a game left half torn
    // down behind a blocked screen could never be left.
    try {
        const auto& restartGame = Server::ServerSeams::Current().restartGame;
        if (restartGame) {
            Engine::Task<void> restarted = restartGame();
            co_await restarted;
        }
    } catch (...) {
        Engine::LogFailure("the restart's teardown", std::current_exception());
    }
    ShowLoading(false);
    const Engine::AsyncOperation load =
        Engine::World::Current().LoadSceneAsync(Game::Constant::Global::SceneName::StartLoading);
    co_await load;
}

Engine::Task<void> SocketManager::ForceDisconnect(ServerStatus disconnectType) {
    if (restarting_) {
        Log::Warning("realtime: a forced disconnect while the game already restarts is ignored");
        co_return;
    }
    Engine::Ref<SocketManager> self(this);
    // Set before the first wait: a second forced disconnect is then ignored, and a loss handler in
    // its waiting loop leaves the restart to this one.
    restarting_ = true;
    uiDisconnectState = 0;
    FreezeGameTime();
    ShowLoading(true);
    // The connection is down before the box appears, however long the player leaves the box open.
    Engine::Task<void> closed = CloseAsync();
    co_await closed;

    std::string title;
    std::string body;
    switch (disconnectType) {
        case ServerStatus::Maintain:
            title = Ui::Localize("STRING_MAINTAIN_TITLE");
            body = Ui::Localize("STRING_MAINTAIN_DESCRIPTION");
            break;
        case ServerStatus::Update:
            title = Ui::Localize("STRING_FORCE_UPDATE_TITLE");
            body = Ui::Localize("STRING_FORCE_UPDATE_DESCRIPTION");
            break;
        case ServerStatus::None:
            title = Ui::Localize("STRING_FORCE_LOG_OUT_TITLE");
            body = Ui::Localize("STRING_FORCE_LOG_OUT_DESCRIPTION");
            break;
        default:
            // A reason this client does not know: the player is still told what happens.
            Log::Warning("realtime: forced disconnect for an unknown reason " +
                         std::to_string(static_cast<int>(disconnectType)));
            title = Ui::LocalizedOrEnglish("STRING_ALERT", "Alert");
            body = Ui::LocalizedOrEnglish("STRING_POPUP_DISCONNECT",
                                          "You have been disconnect to the game. Please login again.");
            break;
    }
    Engine::Task<void> confirmed = ShowBox(std::move(title), std::move(body), Ui::Localize("STRING_OK"));
    co_await confirmed;
    // This handler's freeze is given back before the restart, so it does not carry stopped time
    // into the start screen.
    if (self)
        ThawGameTime();
    // The error is kept until restarting_ has been cleared. If the flag stayed set, later forced
    // disconnects would be ignored.
    std::exception_ptr failure;
    try {
        Engine::Task<void> restarted = RestartIntoStart();
        co_await restarted;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        restarting_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

Engine::Task<void> SocketManager::OnBackGroundDisconnect() {
    Engine::Ref<SocketManager> self(this);
    Engine::Ref<NativeSocketIO> client = socket;
    uiDisconnectState = 2;
    ShowLoading(true);
    FreezeGameTime();
    // The client's setting is in milliseconds, so 5000 gives a wait of 5 seconds.
    const double wait = (client ? client->settings().reconnectTime : kDefaultReconnectMs) * 0.001;
    const double started = RealTime();
    // Nothing here asks the client to reconnect; the loop only waits for it to become ready again.
    // At least one frame passes, even with a wait of 0.
    do {
        co_await Engine::NextFrame();
        if (!self)
            co_return;
    } while (RealTime() - started <= wait && !(client && client->IsReady()));

    if (uiDisconnectState != 2 || restarting_) {
        // Closed meanwhile, or a forced disconnect takes the game down: that road restarts.
        ThawGameTime();
        ShowLoading(false);
        // Only this handler's own 2 is cleared; a 0 from CloseAsync or a 1 from a new Init stays
        // as it is.
        if (uiDisconnectState == 2)
            uiDisconnectState = 0;
        co_return;
    }
    if (client && client->IsReady()) {
        ThawGameTime();
        ShowLoading(false);
        // Watched again, and the player is announced on the new connection.
        uiDisconnectState = 1;
        // Login takes its own copy of the model, gives it a fresh id and stores it again as the
        // last login.
        if (lastLogin_)
            Engine::Forget(Login(*lastLogin_));
        co_return;
    }

    // The wait ran out without a ready client. From here on a forced disconnect is ignored, since
    // this road already ends in the restart.
    restarting_ = true;
    Engine::Task<void> closed = CloseAsync();
    co_await closed;
    Engine::Task<void> confirmed =
        ShowBox(Ui::LocalizedOrEnglish("STRING_ALERT", "Alert"),
                Ui::LocalizedOrEnglish("STRING_POPUP_DISCONNECT",
                                       "You have been disconnect to the game. Please login again."),
                Ui::LocalizedOrEnglish("STRING_OK", "Ok"));
    co_await confirmed;
    if (self)
        ThawGameTime();
    std::exception_ptr failure;
    try {
        Engine::Task<void> restarted = RestartIntoStart();
        co_await restarted;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        uiDisconnectState = 0;
        restarting_ = false;
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace Brennic::External::InternalSocket
