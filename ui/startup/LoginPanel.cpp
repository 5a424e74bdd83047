/*
 * Lets the player choose between a Google sign-in and a guest login. ShowLogin opens the panel and
 * waits on isWaitingResult; the button handlers record the account type with the server manager
 * and clear that flag, which closes the panel. A failed Google sign-in leaves the flag set, so the
 * player can try again or go on as a guest.
 */
#include "ui/startup/LoginPanel.h"

#include <exception>

#include "framework/scenes/Global.h"
#include "model/config/Enums.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "server/manager/ServerManager.h"
#include "server/signin/SocialLogin.h"

namespace Brennic::Game {

namespace {

constexpr std::string_view kGoogleId = "GoogleId";

void SetLoginType(Server::Enum::AccountType type) {
    // A missing manager is only logged, so the panel still closes after a choice.
    if (Server::ServerManager* manager = Server::ServerManager::Instance())
        manager->SetLoginType(type);
    else
        Engine::Log::Error("LoginPanel: there is no server manager to take the login type");
}

}  // namespace

void LoginPanel::Awake() {
    if (Engine::UI::Button* google = googleButton.Get())
        google->onClick.AddListener([this] { OnGoogleLoginButtonClicked(); });
    if (Engine::UI::Button* guest = guestButton.Get())
        guest->onClick.AddListener([this] { OnGuestLoginButtonClicked(); });
}

Engine::Task<void> LoginPanel::ShowLogin() {
    Engine::Ref<LoginPanel> self(this);
    gameObject().SetActive(true);
    // Set before the wait begins; a value left false by an earlier login would complete it at
    // once.
    isWaitingResult = true;
    // The Google button always starts a fresh sign-in.
    SocialLogin::LogOut();
    auto chosen = Engine::WaitUntil([self] { return !self || !self->isWaitingResult; });
    co_await chosen;
    if (self)
        gameObject().SetActive(false);
}

void LoginPanel::OnGoogleLoginButtonClicked() {
    Engine::Forget(GoogleLogin());
}

Engine::Task<void> LoginPanel::GoogleLogin() {
    Engine::Ref<LoginPanel> self(this);
    // Active only while the sign-in is pending and taken away on success and failure alike, since
    // the panel is used again after a failure.
    if (Engine::GameObject* blocker = blockRaycaster.Get())
        blocker->SetActive(true);
    std::string authCode;
    try {
        Engine::Task<std::string> signedIn = SocialLogin::GetAuthCodeSocial();
        authCode = co_await signedIn;
    } catch (...) {
        // A sign-in that fails outright counts as a failed one: the panel stays usable.
        Engine::LogFailure("the platform sign-in", std::current_exception());
        authCode.clear();
    }
    // The panel may have been destroyed during the sign-in, and everything below uses its members.
    if (!self)
        co_return;
    if (Engine::GameObject* blocker = blockRaycaster.Get())
        blocker->SetActive(false);
    if (authCode.empty()) {
        Engine::Log::Error("Login GG failed");
        co_return;
    }
    GetWorld().preferences().SetString(kGoogleId, GoogleIdMarker);
    SetLoginType(Server::Enum::AccountType::GG);
    // Reached only with a non-empty code, after the marker and the account type are stored, so
    // ShowLogin's caller continues with both in place.
    isWaitingResult = false;
    Engine::Log::Info("Login GG successfully");
}

void LoginPanel::OnGuestLoginButtonClicked() {
    isWaitingResult = false;
    SetLoginType(Server::Enum::AccountType::GUEST);
}

void LoginPanel::TestSkipLogin(int value) {
    Engine::World::Current().preferences().SetInt(Constant::Global::PlayerPrefKeys::SkipLogin, value);
}

}  // namespace Brennic::Game
