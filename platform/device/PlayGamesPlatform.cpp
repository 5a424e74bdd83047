/*
 * Supplies the sign-in platform a world holds by default, which refuses sign-in and has no auth
 * codes, and lets another replace it. A null replacement becomes a fresh default, so Platform()
 * can dereference the pointer without a check.
 */
#include "platform/device/PlayGamesPlatform.h"

namespace Engine::Social {

namespace {

// No sign-in service on this device: nothing signs in.
class NoPlayGames final : public IPlayGamesPlatform {
public:
    void InitializeInstance(const PlayGamesClientConfiguration&) override {}
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool)> callback) override {
        // Runs inside the call itself, so the caller's state must be ready before it calls
        // Authenticate.
        if (callback)
            callback(false);
    }
    std::string GetServerAuthCode() override { return {}; }
    void GetAnotherServerAuthCode(bool, std::function<void(std::string)> callback) override {
        if (callback)
            callback({});
    }
    void SignOut() override {}
};

}  // namespace

PlayGamesService::PlayGamesService(World&) : platform_(std::make_shared<NoPlayGames>()) {}

void PlayGamesService::SetPlatform(std::shared_ptr<IPlayGamesPlatform> platform) {
    platform_ = platform ? std::move(platform) : std::make_shared<NoPlayGames>();
}

}  // namespace Engine::Social
