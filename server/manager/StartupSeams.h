#pragma once

#include <functional>
#include <string>

#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Brennic::Server {

// The call the start-up operations make into the realtime connection, which sits beside the server
// manager, as a hook slot of one world. The connection fills it when it starts; an empty slot does
// what its comment says. Main thread only.
class StartupSeams final : public Engine::WorldService {
public:
    explicit StartupSeams(Engine::World&) {}
    static StartupSeams& Current() { return Engine::World::Current().Get<StartupSeams>(); }

    // The realtime connection's start (SocketManager.Init): true once the connection is up. Empty:
    // false, with a logged error, since the game cannot go on without it.
    std::function<Engine::Task<bool>(std::string host, int port, float idleTimeToDc, float timeReconnect)>
        startRealtimeConnection;
};

}  // namespace Brennic::Server
