#pragma once

#include <optional>
#include <string>

#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Brennic::Game {

// Signs the player in with the platform's games service and hands out the one-time server auth
// codes that the game server exchanges for the player's identity: a fresh one at every call, so a
// code is never handed out twice in a row. The state (whether the service is configured, the last
// code handed out) belongs to the current world. Main thread only; the codes are never logged.
class SocialLogin final : public Engine::WorldService {
public:
    explicit SocialLogin(Engine::World&) {}

    // Configures the service when needed, then authenticates: a server auth code, or "" when the
    // sign-in failed or was refused. Waits as long as the service takes to answer.
    static Engine::Task<std::string> GetAuthCodeSocial();
    static void LogOut();
    // Configures and activates the service, once per world. Its debug log stays off.
    static void InitGooglePlayGames();
    // One authentication; the code it yields (also "") becomes the last code handed out.
    static Engine::Task<std::string> AuthenticateGooglePlayGames();

    bool isInitialized = false;
    // None until the first authentication has ended.
    std::optional<std::string> lastAuthCode;

private:
    static SocialLogin& State();
};

}  // namespace Brennic::Game
