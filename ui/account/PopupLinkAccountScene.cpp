/*
 * Carries a Google link from the tap on a social button to the saved login type: a coroutine gets
 * the sign-in's auth code, sends it to the game server and writes the preferences once the server
 * accepts. OnActive reads that same login type, so calling it again after a link is what disables
 * the Google button. The coroutine runs on after the tap returns and may outlast the popup, which
 * it therefore reaches through a Ref tested after its waits. The switch-account popup at the end
 * takes no part in this.
 */
#include "ui/account/PopupLinkAccountScene.h"

#include <exception>

#include "framework/scenes/Global.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "server/manager/ServerManager.h"
#include "server/signin/SocialLogin.h"
#include "ui/widgets/AccountFlow.h"

namespace Brennic::Ui::Account {

namespace {
using Global = Game::Constant::Global;
using Server::Enum::AccountType;
// Holds GoogleIdMarker after a link, not an account id.
constexpr std::string_view GoogleIdKey = "GoogleId";
}  // namespace

std::string PopupLinkAccountScene::SceneName() const {
    return std::string(Global::SceneName::PopupLinkAccount);
}

void PopupLinkAccountScene::OnAwake() {
    if (closeButton)
        closeButton->onClick.AddListener([this] { OnTapBackButton(); });
    // The index doubles as the AccountType value, so an empty entry is skipped but keeps its
    // place: the button at index 2 passes type 2 whatever lies before it. The lambda copies i
    // because the loop is long over when a tap comes.
    for (size_t i = 0; i < socialButtons.size(); ++i) {
        if (socialButtons[i])
            socialButtons[i]->onClick.AddListener(
                [this, i] { OnTapLinkAccount(static_cast<AccountType>(static_cast<int>(i))); });
    }
}

void PopupLinkAccountScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    isNetworkBusy = false;
    // A device without this preference counts as a guest, which leaves the Google button usable.
    const int loginType = Engine::World::Current().preferences().GetInt(Global::PlayerPrefKeys::LoginType,
                                                                        static_cast<int>(AccountType::GUEST));
    for (size_t i = 0; i < socialButtons.size(); ++i) {
        if (Engine::UI::Button* button = socialButtons[i].Get())
            button->interactable =
                i != static_cast<size_t>(AccountType::GG) || loginType != static_cast<int>(AccountType::GG);
    }
    IsAsyncComplete = true;
}

void PopupLinkAccountScene::OnTapBackButton() {
    if (!isNetworkBusy)
        OnKeyBack();
}

void PopupLinkAccountScene::OnTapLinkAccount(AccountType accountType) {
    Engine::Forget(LinkAccount(accountType));
}

// Catches nothing: a sign-in that throws ends in LinkAccount's handler, while an empty code leads
// to its not-signed-in box.
Engine::Task<std::string> PopupLinkAccountScene::GoogleLogin() {
    std::string code = co_await Game::SocialLogin::GetAuthCodeSocial();
    co_return code;
}

Engine::Task<void> PopupLinkAccountScene::LinkAccount(AccountType accountType) {
    Engine::Ref<PopupLinkAccountScene> self(this);
    isNetworkBusy = true;
    std::string socialId;
    try {
        if (accountType == AccountType::GG)
            socialId = co_await GoogleLogin();
        // Types other than GG get here with an empty code as well, so they end in the same box as
        // a failed sign-in.
        if (socialId.empty()) {
            co_await AccountFlow::ShowBox(AccountFlow::Box("STRING_NOT_SIGNIN"));
        } else if (Server::ServerManager* server = Server::ServerManager::Instance()) {
            Server::RequestModel::LinkGoogleAccountRequest request;
            request.serverAuthCode = socialId;
            const Server::ResponseModel::LinkGoogleAccountResponse response =
                co_await server->LinkGoogleAccount(request);
            // True means the failure has already been shown, so the branch has nothing left to do.
            // Only an answer without such a failure is judged by isSuccess.
            if (co_await AccountFlow::ShowIfFailed(response)) {
            } else if (response.isSuccess) {
                // Written even if the popup is gone, since the server has already made the link;
                // only the button refresh needs the popup.
                Engine::Preferences& preferences = Engine::World::Current().preferences();
                if (accountType == AccountType::GG)
                    preferences.SetString(GoogleIdKey, GoogleIdMarker);
                preferences.SetInt(Global::PlayerPrefKeys::LoginType, static_cast<int>(accountType));
                if (self)
                    OnActive(nullptr);
            } else {
                const int answer =
                    co_await AccountFlow::AskBox(AccountFlow::Box("STRING_ACCOUNT_ALREADY_LINK"));
                if (answer == 1) {
                    Game::SocialLogin::LogOut();
                    if (self) {
                        isNetworkBusy = false;
                        OnTapLinkAccount(accountType);
                    }
                }
            }
        }
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the message is started without
        // waiting; the exception pointer keeps the exception alive beyond the handler.
        Engine::Forget(AccountFlow::ShowFailure("the account link", std::current_exception()));
    }
    socialId.clear();
    if (self)
        isNetworkBusy = false;
}

std::string PopupSwitchAccountScene::SceneName() const {
    return std::string(Global::SceneName::PopupSwitchAccount);
}

void PopupSwitchAccountScene::OnAwake() {
    if (closeButton)
        closeButton->onClick.AddListener([this] { OnKeyBack(); });
    if (googleAccountButton)
        googleAccountButton->onClick.AddListener([this] { OnTapGoogleAccountButton(); });
}

void PopupSwitchAccountScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    isNetworkBusy = false;
    IsAsyncComplete = true;
}

void PopupSwitchAccountScene::OnKeyBack() {
    if (!isNetworkBusy)
        Controller::OnKeyBack();
}

void PopupSwitchAccountScene::OnTapGoogleAccountButton() {
    Engine::Log::Error("Not implemented");
}

}  // namespace Brennic::Ui::Account
