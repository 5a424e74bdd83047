/*
 * Connects the settings controls to their handlers and fills them from two sources: the saved
 * profile for the sound switches and the server manager's save data for the user id. OnAwake
 * attaches the listeners, while OnActive reloads the shown values. Several taps do no more than
 * hand a scene key to OpenPopup; a switch change goes both to the saved profile and to the running
 * sound manager. LogOutAsync is the one long path: it outlives the screen it started on, so its
 * order of steps and its checks on `self` matter.
 */
#include "ui/account/SettingScene.h"

#include <exception>

#include "framework/profile/GameServices.h"
#include "framework/scenes/BuildInfo.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/text/FormEncode.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "server/realtime/SocketManager.h"
#include "ui/account/PopupCommunity.h"
#include "ui/widgets/AccountFlow.h"
#include "ui/widgets/GameRestart.h"

namespace Brennic::Ui::Account {

namespace {
using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
}  // namespace

// Form encoding turns a space into "+" and a literal plus into "%2B", so each "+" still present
// stands for a space. A mailto link does not read "+" as a space, hence the second pass: "a b"
// becomes "a+b", then "a%20b".
std::string SettingScene::EscapeUrlForMail(std::string_view url) {
    std::string escaped = Engine::Text::FormEncode(url);
    std::string out;
    // A lower bound only: each replaced "+" adds two characters, so the string may still grow
    // beyond it.
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string SettingScene::SceneName() const {
    return std::string(Global::SceneName::Setting);
}

void SettingScene::OnAwake() {
    // Skips a control that is not set. The listener copies `this` and the member pointer, because
    // both `bind` and its parameters are gone by the time a click arrives.
    auto bind = [this](const Engine::Ref<Engine::UI::Button>& button, void (SettingScene::*tap)()) {
        if (button)
            button->onClick.AddListener([this, tap] { (this->*tap)(); });
    };
    bind(linkAccountButton, &SettingScene::OnTapLinkAccountButton);
    bind(switchAccountButton, &SettingScene::OnTapSwitchAccountButton);
    bind(selectServerButton, &SettingScene::OnTapSelectServerButton);
    bind(languageButton, &SettingScene::OnTapLanguageButton);
    bind(supportButton, &SettingScene::OnTapSupportButton);
    bind(termOfServiceButton, &SettingScene::OnTapTermOfServiceButton);
    bind(redemptionCodeButton, &SettingScene::OnTapRedemptionCodeButton);
    bind(communityButton, &SettingScene::OnTapCommunityButton);
    bind(creditsButton, &SettingScene::OnTapCreditsButton);
    bind(backButton, &SettingScene::OnTapBackButton);
    if (musicToggle)
        musicToggle->onValueChanged.AddListener([this](bool isOn) { OnToggleMusicChange(isOn); });
    if (soundToggle)
        soundToggle->onValueChanged.AddListener([this](bool isOn) { OnToggleSoundChange(isOn); });
    // Version "1.2" with build number 34 would read "v1.2.34".
    if (versionText)
        versionText->text = Engine::Text::Format("v{0}.{1}", std::string(Game::BuildInfo::Version),
                                                 Game::BuildInfo::BuildNumber);
}

// The passed data is not used. Nothing here is awaited, so the screen can report itself complete
// as soon as its values are bound.
void SettingScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    BindData();
    IsAsyncComplete = true;
}

// Both flags are copied before either switch is set, so a listener that writes to the profile
// during the first SetIsOn cannot change the value used for the second. Without a profile the
// switches keep their state; without save data the id line is emptied.
void SettingScene::BindData() {
    if (const auto* profile = GameServices::ProfileData()) {
        const bool music = profile->IsMusicOn;
        const bool sound = profile->IsSoundOn;
        if (musicToggle)
            musicToggle->SetIsOn(music);
        if (soundToggle)
            soundToggle->SetIsOn(sound);
    }
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (lastLoginIdText)
        lastLoginIdText->text = server && server->SaveData ? server->SaveData->userId : std::string();
}

// Saving and applying are independent: with no profile the music still changes for now, and with
// no sound manager the choice is still saved.
void SettingScene::OnToggleMusicChange(bool isOn) {
    if (auto* profile = GameServices::ProfileData()) {
        profile->IsMusicOn = isOn;
        GameServices::SaveData();
    }
    if (auto* sound = External::SoundManager::SoundManager::Instance())
        sound->SetBgmStatus(isOn);
}

void SettingScene::OnToggleSoundChange(bool isOn) {
    if (auto* profile = GameServices::ProfileData()) {
        profile->IsSoundOn = isOn;
        GameServices::SaveData();
    }
    if (auto* sound = External::SoundManager::SoundManager::Instance())
        sound->SetFxStatus(isOn);
}

// The popup's task is detached, so a tap returns at once and does not learn when the popup closes.
// Without a screen manager the tap does nothing.
void SettingScene::OpenPopup(std::string_view key) {
    if (Screens* screens = Screens::Instance())
        Engine::Forget(screens->Popup(key));
}

void SettingScene::OnTapLinkAccountButton() {
    OpenPopup(Global::SceneName::PopupLinkAccount);
}

// Detached as well; the confirmation box is part of the task, so nothing has changed yet when this
// returns.
void SettingScene::OnTapSwitchAccountButton() {
    Engine::Forget(LogOutAsync());
}

void SettingScene::OnTapSelectServerButton() {
    OpenPopup(Global::SceneName::PopupSwitchServer);
}

void SettingScene::OnTapLanguageButton() {
    OpenPopup(Global::SceneName::PopupLanguage);
}

// The user id goes into the subject so that a mail can be matched to its account: id 42 gives
// "[42] Support ticket", and no save data gives empty brackets. Subject and body are escaped
// before they are put into the link, the address is inserted as configured.
void SettingScene::OnTapSupportButton() {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const std::string userId = server && server->SaveData ? server->SaveData->userId : std::string();
    const std::string subject = EscapeUrlForMail("[" + userId + "] Support ticket");
    const std::string body = EscapeUrlForMail("");
    Engine::UrlOpener::Current().OpenURL(Engine::Text::Format(
        "mailto:{0}?subject={1}&body={2}", Server::Deployment::Current().supportEmail, subject, body));
}

void SettingScene::OnTapTermOfServiceButton() {
    PopupCommunity::OpenHyperLink("termofservice");
}

void SettingScene::OnTapRedemptionCodeButton() {
    OpenPopup(Global::SceneName::PopupGiftCode);
}

void SettingScene::OnTapCommunityButton() {
    OpenPopup(Global::SceneName::PopupCommunity);
}

// The credits are a panel inside this screen, not a popup of the screen manager, which is why
// OnKeyBack has to close them itself.
void SettingScene::OnTapCreditsButton() {
    if (panelCredit)
        panelCredit->SetActive(true);
}

void SettingScene::OnTapClosePopupCredit() {
    if (panelCredit)
        panelCredit->SetActive(false);
}

// Shares the back key's path, so with the credits open this button closes them first and leaves
// the screen only on the next tap.
void SettingScene::OnTapBackButton() {
    OnKeyBack();
}

void SettingScene::OnKeyBack() {
    if (panelCredit && panelCredit->activeSelf()) {
        OnTapClosePopupCredit();
        return;
    }
    Controller::OnKeyBack();
}

Engine::Task<void> SettingScene::LogOutAsync() {
    // Turns false once the screen is destroyed, which can happen during any of the awaits below;
    // members may be touched after an await only when it still holds.
    Engine::Ref<SettingScene> self(this);
    const int answer =
        co_await AccountFlow::AskBox(AccountFlow::Box("STRING_CONFIRM_LOG_OUT", false, "STRING_CANCEL"));
    // Only answer 1 goes on. `self` is tested before isLoggingOut because reading the member needs
    // a living screen. The flag is read after the answer, so of two open boxes the first one
    // confirmed wins.
    if (answer != 1 || !self || isLoggingOut)
        co_return;
    isLoggingOut = true;
    Engine::World& world = Engine::World::Current();
    // Written before the first teardown step, so a failure further down cannot leave the old value
    // behind.
    world.preferences().SetInt(Global::PlayerPrefKeys::SkipLogin, 0);
    // Held as a Ref and tested again before the loading layer is hidden, since the restart in
    // between may destroy the manager.
    Engine::Ref<Server::ServerManager> server(Server::ServerManager::Instance());
    if (server)
        server->ShowLoading(true);
    // The teardown destroys this screen; a step that fails is logged and the start screen loads all
    // the same, so that a half torn-down game is never left behind the loading layer.
    try {
        Engine::Task<void> restarted = Rpg::Utils::GameRestart::OnRestartGame();
        co_await restarted;
    } catch (...) {
        Engine::LogFailure("the log-out's restart", std::current_exception());
    }
    // Has its own try block, so a failed restart does not keep the realtime connection from being
    // closed.
    try {
        if (auto* socket = External::InternalSocket::SocketManager::Instance()) {
            Engine::Task<void> closed = socket->CloseAsync();
            co_await closed;
        }
    } catch (...) {
        Engine::LogFailure("the log-out's realtime close", std::current_exception());
    }
    if (server)
        server->ShowLoading(false);
    // Set before the load begins, so the type is already in place when the start scene comes up.
    if (Game::LoadingManager* loading = Game::LoadingManager::Instance())
        loading->TypeLoading = Game::LoadingManager::LoadingType::SwitchAccount;
    const Engine::AsyncOperation load = world.LoadSceneAsync(Global::SceneName::StartLoading);
    co_await load;
    // Matters only if the screen survived: a later log-out would otherwise be refused for good.
    if (self)
        isLoggingOut = false;
}

}  // namespace Brennic::Ui::Account
