#pragma once

#include <string>
#include <string_view>

#include "net/transport/PinnedKeys.h"
#include "platform/core/World.h"

namespace Brennic::Server {

// What the deployment the client is built for supplies: where the portal is and how the client
// proves itself to it and to the game server, the servers' pinned keys, the store package and,
// for a local set-up, the realtime host. Several values are secrets: nothing here is ever logged.
struct DeploymentSettings {
    // The portal's HTTPS origin, without a trailing slash.
    std::string portalUrl;
    // The portal's bearer token (32 lowercase letters and digits).
    std::string portalToken;
    // The password every login sends (4 digits).
    std::string loginPassword;
    PinnedKeys pinnedKeys;
    // The game's id in the store, for the store page of a forced update.
    std::string storePackageId;
    // When not empty, the realtime connection goes to this host instead of the one the portal names.
    std::string realtimeHost;

    // Reads the settings file's JSON text (the keys are the field names; "pinnedKeys" holds "cdn",
    // "portal" and a list "logic" of at most four keys). Missing keys stay empty. Malformed JSON or
    // a value of the wrong kind throws std::runtime_error naming the key, never the value.
    static DeploymentSettings Parse(std::string_view text);
};

// The deployment settings of one world; the composition root fills them before the first scene.
class Deployment final : public Engine::WorldService {
public:
    explicit Deployment(Engine::World&) {}
    static DeploymentSettings& Current() { return Engine::World::Current().Get<Deployment>().settings; }

    DeploymentSettings settings;
};

}  // namespace Brennic::Server
