#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "model/save/VersionConfigData.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "server/realtime/SocketModels.h"

namespace SkeinSocketIO::SocketIO {
class NativeSocketIO;
}

namespace Brennic::External::InternalSocket {

// The game's one realtime connection: connects the Socket.IO client on the same object to the host
// the portal names, announces the logged-in player ("login") and withdraws it ("logout"), matching
// each reply to its request by `checkId`, obeys the server's "forceDisconnect" and turns a
// connection that stays lost into a box and a restart into the start screen. A connection that
// comes back in time is watched again and the player is announced again.
//
// A component of a persistent object that also carries the client; the first instance is
// `Instance` for the whole run and a later one destroys its own object. Main thread only: the
// server's events reach it through the client's per-frame delivery.
class SocketManager final
    : public Engine::SingletonComponent<SocketManager, Engine::SingletonPolicy::KeepFirst> {
public:
    // How long Init waits for the connection, and Login and Logout for their replies (real time).
    static constexpr double ConnectTimeOutSeconds = 10;
    static constexpr double ReplyTimeOutSeconds = 10;

    // The client on the same object; null only when the object was made without one.
    Engine::Ref<SkeinSocketIO::SocketIO::NativeSocketIO> socket;
    // The id the next "login" or "logout" takes: 0 at creation, one more for each sent, never reset.
    int checkId = 0;
    // Replies awaited, by request id (one table for both kinds).
    std::map<int, std::function<void(std::string)>> callBackActions;
    // 0 not watched, 1 connected and watched, 2 a lost connection is being handled.
    int uiDisconnectState = 0;

    // Configures the client and connects: true once the connection is ready; false for an empty
    // host, or when it is not ready within ConnectTimeOutSeconds of real time (the client is then
    // closed). A port of 0 leaves the port out of the address.
    Engine::Task<bool> Init(std::string url, int port, float idleTimeToDc, float timeReconnect);
    // Stops watching and closes the client; completes when its socket and threads have stopped.
    Engine::Task<void> CloseAsync();
    // Sends "login" (the model's checkId is set here) and completes when the reply with its id has
    // come; at once, sending nothing, when the connection is not ready. Without a reply within
    // ReplyTimeOutSeconds of real time it fails with an error that says so.
    Engine::Task<void> Login(LoginSendModel model);
    // The same with "logout"; the connection no longer announces the player when it comes back.
    Engine::Task<void> Logout(LogoutSendModel model);
    bool IsConnect() const;
    bool IsReady() const;

    // The "login" of the current login: the player document's user and server ids, this device and
    // the build version. Throws std::logic_error when no login has succeeded.
    static LoginSendModel LoginModelOfCurrentLogin();

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void Update() override;

private:
    void RegisterEvent();
    void OnReply(const std::optional<std::string>& data, bool login);
    void OnForceDisconnect(const std::optional<std::string>& data);
    Engine::Task<void> ForceDisconnect(Server::SaveModel::ServerStatus disconnectType);
    Engine::Task<void> OnBackGroundDisconnect();
    // Sends `event` with `json` under `id` and waits for its reply.
    Engine::Task<void> SendAndWait(std::string_view event, std::string json, int id);
    // Game time stands still (the debug factor of the time scale is 0) from the first Freeze until
    // the last Thaw; the factor in force before the first is restored by the last.
    void FreezeGameTime();
    void ThawGameTime();
    // The restart into the start screen that ends a forced disconnect or a loss; a teardown that
    // fails is logged and the start screen loads all the same.
    Engine::Task<void> RestartIntoStart();

    // The last "login" sent since the last Init, re-sent when a lost connection comes back; cleared
    // by Logout and CloseAsync.
    std::optional<LoginSendModel> lastLogin_;
    int freezes_ = 0;
    float frozenFactor_ = 1;
    // A forced disconnect or a loss is on its way to the restart.
    bool restarting_ = false;
};

}  // namespace Brennic::External::InternalSocket
