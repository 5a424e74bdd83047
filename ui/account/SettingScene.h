#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/scenes/Controller.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Account {

// The settings screen "s_setting", opened full-screen from the profile: music and sound switches,
// the build version and the user id, and the ways to linking the account, logging out, the server
// popup, the language popup, the support mail, the terms of service, the community and gift-code
// popups and the credits panel. Logging out is how the player changes accounts: it clears the
// first-login flag and restarts the game into the start screen. Kept loaded once opened.
class SettingScene final : public Rpg::SceneManager::Controller {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> linkAccountButton;
    Engine::Ref<Engine::UI::Button> switchAccountButton;
    Engine::Ref<Engine::UI::Button> selectServerButton;
    Engine::Ref<Engine::UI::Button> languageButton;
    Engine::Ref<Engine::UI::Button> supportButton;
    Engine::Ref<Engine::UI::Button> termOfServiceButton;
    Engine::Ref<Engine::UI::Button> redemptionCodeButton;
    Engine::Ref<Engine::UI::Button> communityButton;
    Engine::Ref<Engine::UI::Button> creditsButton;
    Engine::Ref<Engine::UI::Button> backButton;
    Engine::Ref<Engine::UI::Toggle> musicToggle;
    Engine::Ref<Engine::UI::Toggle> soundToggle;
    Engine::Ref<Engine::GameObject> panelCredit;
    Engine::Ref<Engine::UI::Text> versionText;
    Engine::Ref<Engine::UI::Text> lastLoginIdText;

    // --- State ------------------------------------------------------------------------------------
    // A log-out is running; a second confirmed one does nothing meanwhile.
    bool isLoggingOut = false;

    // The text URL-escaped by the form encoder, each "+" then written "%20".
    static std::string EscapeUrlForMail(std::string_view url);

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    // The credits panel when it is open, else the screen.
    void OnKeyBack() override;

    // --- Controls -----------------------------------------------------------------------------------
    void OnTapLinkAccountButton();
    void OnTapSwitchAccountButton();
    void OnTapSelectServerButton();
    void OnTapLanguageButton();
    void OnTapSupportButton();
    void OnTapTermOfServiceButton();
    void OnTapRedemptionCodeButton();
    void OnTapCommunityButton();
    void OnToggleMusicChange(bool isOn);
    void OnToggleSoundChange(bool isOn);
    void OnTapCreditsButton();
    void OnTapClosePopupCredit();
    void OnTapBackButton();

    // The log-out: confirmed by the player, then the first-login flag cleared, the game torn down,
    // the realtime connection closed and the start screen loaded. Completes when it has loaded (or
    // at once when not confirmed or when one already runs).
    Engine::Task<void> LogOutAsync();

private:
    void BindData();
    void OpenPopup(std::string_view key);
};

}  // namespace Brennic::Ui::Account
