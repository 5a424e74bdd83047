#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/save/SaveEnums.h"

namespace Engine::UI {
class Button;
}

namespace Brennic::Ui::Account {

// The link-account popup "s_popupLinkAccount": binds the current game account to a Google account
// through the platform sign-in (its one-time server auth code goes to the game server, which keeps
// the link), so that later launches log in with Google. Only the Google entry leads to a link. The
// auth code is never logged or stored: the device keeps only the login type and a marker that it
// signed in. Kept loaded once opened; every opening refreshes the buttons from the login type.
class PopupLinkAccountScene final : public Rpg::SceneManager::Controller {
public:
    // What the preference "GoogleId" holds once this device has linked with Google.
    static constexpr const char* GoogleIdMarker = "linked";

    Engine::Ref<Engine::UI::Button> closeButton;
    // One entry per account type, by its value; entries may be empty.
    std::vector<Engine::Ref<Engine::UI::Button>> socialButtons;
    // An attempt is running: the close button does nothing meanwhile.
    bool isNetworkBusy = false;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    void OnTapBackButton();
    // Starts a link attempt for `accountType` without waiting for it.
    void OnTapLinkAccount(Server::Enum::AccountType accountType);
    // One attempt: the sign-in's code, the server's link, the preferences; a refused link offers a
    // fresh sign-in with another account.
    Engine::Task<void> LinkAccount(Server::Enum::AccountType accountType);
    // The sign-in service's server auth code, "" when the sign-in failed.
    static Engine::Task<std::string> GoogleLogin();
};

// The switch-account popup "s_popupSwitchAccount": its Google button only writes a log line; no
// screen opens it (the account is changed by logging out).
class PopupSwitchAccountScene final : public Rpg::SceneManager::Controller {
public:
    Engine::Ref<Engine::UI::Button> googleAccountButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    bool isNetworkBusy = false;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    // Closes the popup unless `isNetworkBusy`.
    void OnKeyBack() override;
    void OnTapGoogleAccountButton();
};

}  // namespace Brennic::Ui::Account
