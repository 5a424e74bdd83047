#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine::Social {

// How the game configures the platform's sign-in client.
struct PlayGamesClientConfiguration {
    std::vector<std::string> scopes;
    bool requestServerAuthCode = false;
    bool forceRefreshToken = false;  // with the server auth code
    bool requestIdToken = false;
};

// The platform's games sign-in service (Google Play Games on an Android device): configure it once,
// authenticate the local user, and hand out one-time server auth codes that the game server
// exchanges for the player's identity. Callbacks come on the main thread, at once or on a later
// frame; an implementation may never call back.
class IPlayGamesPlatform {
public:
    virtual ~IPlayGamesPlatform() = default;
    virtual void InitializeInstance(const PlayGamesClientConfiguration& configuration) = 0;
    // The service's own debug log, which may write codes and tokens.
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    // Makes the service the engine's social platform.
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(bool success)> callback) = 0;
    // The current server auth code; empty when there is none.
    virtual std::string GetServerAuthCode() = 0;
    virtual void GetAnotherServerAuthCode(bool reAuthenticate,
                                          std::function<void(std::string code)> callback) = 0;
    virtual void SignOut() = 0;
};

// The sign-in service of one world. Without a platform service of its own (as on this machine) it
// holds a stand-in on which every authentication fails at once; tests put a scripted one in.
class PlayGamesService final : public WorldService {
public:
    explicit PlayGamesService(World&);
    IPlayGamesPlatform& Platform() { return *platform_; }
    // The same, for callers that must keep it alive across its callbacks.
    std::shared_ptr<IPlayGamesPlatform> SharedPlatform() const { return platform_; }
    void SetPlatform(std::shared_ptr<IPlayGamesPlatform> platform);

private:
    std::shared_ptr<IPlayGamesPlatform> platform_;
};

}  // namespace Engine::Social
