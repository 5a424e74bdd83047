#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Brennic::Server {

// The calls the start-up operations make into parts that sit beside the server manager or above it
// (the asset manager, the realtime connection), as hook slots of one world. The owner of each behaviour
// fills its slot when it starts; an empty slot does what its comment says. Main thread only.
class StartupSeams final : public Engine::WorldService {
public:
    explicit StartupSeams(Engine::World&) {}
    static StartupSeams& Current() { return Engine::World::Current().Get<StartupSeams>(); }

    // The asset manager's manifest reader (ResourceManager.ReloadManifest): it throws when the text
    // is absent or not a manifest. Empty: the manifest is not read and no bundle is fetched.
    std::function<void(const std::optional<std::string>& manifestJson)> reloadManifest;
    // The asset manager's bundle download (ResourceManager.Download): completes when every bundle
    // of the manifest is on disk, reporting (count, total) as bundles arrive. Empty: completes at
    // once without a report.
    std::function<Engine::Task<void>(std::string baseUrl,
                                     std::function<void(int count, int total)> onProgress)>
        downloadBundles;

    // The realtime connection's start (SocketManager.Init): true once the connection is up. Empty:
    // false, with a logged error, since the game cannot go on without it.
    std::function<Engine::Task<bool>(std::string host, int port, float idleTimeToDc, float timeReconnect)>
        startRealtimeConnection;
};

}  // namespace Brennic::Server
