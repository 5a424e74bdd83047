/*
 * Turns a sign-in with the games service into a server auth code, bridging the service's callbacks
 * to a coroutine. GetAuthCodeSocial configures the service first and authenticates second; the
 * callbacks put their answer in a shared optional, and the coroutine waits until that holds a
 * value. The configured flag and the last code live in the world's SocialLogin, so a new world
 * starts unconfigured.
 */
#include "server/signin/SocialLogin.h"

#include <memory>

#include "platform/core/Awaitables.h"
#include "platform/device/PlayGamesPlatform.h"

namespace Brennic::Game {

namespace {

using Engine::Social::IPlayGamesPlatform;

std::shared_ptr<IPlayGamesPlatform> Platform() {
    return Engine::World::Current().Get<Engine::Social::PlayGamesService>().SharedPlatform();
}

}  // namespace

SocialLogin& SocialLogin::State() {
    return Engine::World::Current().Get<SocialLogin>();
}

void SocialLogin::InitGooglePlayGames() {
    SocialLogin& state = State();
    if (state.isInitialized)
        return;
    Engine::Social::PlayGamesClientConfiguration configuration;
    configuration.scopes = {"profile"};
    configuration.requestServerAuthCode = true;
    configuration.forceRefreshToken = false;
    configuration.requestIdToken = true;
    const std::shared_ptr<IPlayGamesPlatform> platform = Platform();
    platform->InitializeInstance(configuration);
    // The service's debug log would write the codes and tokens it handles.
    platform->SetDebugLogEnabled(false);
    platform->Activate();
    state.isInitialized = true;
}

Engine::Task<std::string> SocialLogin::AuthenticateGooglePlayGames() {
    const std::shared_ptr<IPlayGamesPlatform> platform = Platform();
    const std::optional<std::string> last = State().lastAuthCode;
    // Set once the service has answered; the callbacks only store.
    auto code = std::make_shared<std::optional<std::string>>();
    // Held weakly, so a callback that the service keeps does not keep the service itself alive.
    std::weak_ptr<IPlayGamesPlatform> weakPlatform = platform;
    platform->Authenticate([code, last, weakPlatform](bool success) {
        const std::shared_ptr<IPlayGamesPlatform> service = weakPlatform.lock();
        // Failure is stored as an empty string, not left as an empty optional, because only a
        // stored value ends the wait below.
        if (!success || !service) {
            *code = std::string();
            return;
        }
        std::string current = service->GetServerAuthCode();
        // With "A" handed out last, an answer of "A" leads to a second request and the wait goes
        // on until that one is answered; an answer of "B" is stored at once.
        if (last && current == *last) {
            // Already handed out, and so already used: ask for another one.
            service->GetAnotherServerAuthCode(true,
                                              [code](std::string another) { *code = std::move(another); });
        } else {
            *code = std::move(current);
        }
    });
    auto answered = Engine::WaitUntil([code] { return code->has_value(); });
    co_await answered;
    State().lastAuthCode = **code;
    co_return **code;
}

Engine::Task<std::string> SocialLogin::GetAuthCodeSocial() {
    InitGooglePlayGames();
    Engine::Task<std::string> authenticated = AuthenticateGooglePlayGames();
    co_return co_await authenticated;
}

void SocialLogin::LogOut() {
    Platform()->SignOut();
}

}  // namespace Brennic::Game
