/*
 * Drives a developer screen through a set of stored preferences. OnAwake fills the account type
 * list, then Start writes defaults if no server URL is stored, copies the preferences into the
 * controls with BindData and only then attaches the listeners. From there a change of account type
 * is checked and stored at once by OnChangeLoginType, while the text fields and the toggle are
 * stored only by OnTapConfirm, which then loads the game's first scene. Each control is tested
 * before use, so a screen built without one still runs.
 */
#include "ui/developer/ChooseServerScene.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <vector>

#include "framework/scenes/BuildInfo.h"
#include "framework/scenes/Global.h"
#include "model/save/SaveEnums.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Brennic::Ui {

namespace {

using Server::Enum::AccountType;
using Global = Game::Constant::Global;

// The chooser's own preferences (the login type and the first-login flag are the game's shared keys).
constexpr std::string_view kUrlServer = "UrlServer";
constexpr std::string_view kUserName = "UserName";
constexpr std::string_view kUseLocalConfig = "UseLocalConfig";
constexpr std::string_view kVersionKey = "VersionKey";
constexpr std::string_view kGoogleId = "GoogleId";

// These values are compared with the dropdown's index and stored as the login type, so they match
// only while the enumerators are declared in value order from 0 without gaps.
constexpr int kGuest = static_cast<int>(AccountType::GUEST);
constexpr int kTest = static_cast<int>(AccountType::TEST);
constexpr int kGoogle = static_cast<int>(AccountType::GG);
constexpr int kGameCenter = static_cast<int>(AccountType::GC);

}  // namespace

std::string ChooseServerScene::SceneName() const {
    return "s_chooseServer";
}

void ChooseServerScene::OnAwake() {
    if (Engine::UI::Text* error = errorText.Get())
        error->gameObject().SetActive(false);
    if (Engine::UI::Dropdown* list = loginTypeDropdown.Get()) {
        std::vector<std::string> names;
        // Boost.Describe yields the enumerators in declaration order, so a new account type
        // appears in the list by itself. OnChangeLoginType still refuses it until it is added to
        // the accepted set there.
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<AccountType>>(
            [&](auto entry) { names.emplace_back(entry.name); });
        list->ClearOptions();
        list->AddOptions(names);
    }
}

void ChooseServerScene::Start() {
    // An empty URL marks preferences that were never filled in. OnTapDefault then also resets the
    // user name, the local config flag and the login type, not just the URL.
    if (GetWorld().preferences().GetString(kUrlServer).empty())
        OnTapDefault();
    // Binding comes before the listeners, so setting the stored login type here does not run
    // OnChangeLoginType, which could refuse it or clear the Google id.
    BindData();
    if (Engine::UI::Button* confirm = confirmButton.Get())
        confirm->onClick.AddListener([this] { OnTapConfirm(); });
    if (Engine::UI::Button* defaults = defaultButton.Get())
        defaults->onClick.AddListener([this] { OnTapDefault(); });
    if (Engine::UI::Dropdown* list = loginTypeDropdown.Get())
        list->onValueChanged.AddListener([this](int index) { OnChangeLoginType(index); });
    // The panel and the version field are hidden but stay bound: OnTapConfirm still reads them, so
    // their stored values are written back from the hidden controls.
    if (Engine::GameObject* panel = localConfigPanel.Get())
        panel->SetActive(false);
    if (Engine::UI::InputField* version = versionInputField.Get())
        version->gameObject().SetActive(false);
}

void ChooseServerScene::BindData() {
    Engine::Preferences& preferences = GetWorld().preferences();
    if (Engine::UI::InputField* url = urlInputField.Get())
        url->SetText(preferences.GetString(kUrlServer));
    if (Engine::UI::InputField* version = versionInputField.Get())
        version->SetText(preferences.GetString(kVersionKey));
    if (Engine::UI::InputField* name = userNameInputField.Get())
        name->SetText(preferences.GetString(kUserName));
    // Only 1 turns the toggle on. A stored 2 would show as off, and OnTapConfirm would then save
    // 0.
    if (Engine::UI::Toggle* toggle = localConfigToggle.Get())
        toggle->SetIsOn(preferences.GetInt(kUseLocalConfig) == 1);
    if (Engine::UI::Dropdown* list = loginTypeDropdown.Get())
        list->SetValue(preferences.GetInt(Global::PlayerPrefKeys::LoginType, 0));
    if (Engine::UI::Text* info = buildInfoText.Get()) {
        info->text = Engine::Text::Format("Version: {0} ({1})\nBuild: {2}\nGitHash: {3}",
                                          Game::BuildInfo::Version, Game::BuildInfo::Mode,
                                          Game::BuildInfo::BuildNumber, Game::BuildInfo::GitHash);
    }
    // Read after SetValue above, so the name panel follows the type just bound. It shows for TEST
    // alone and stays hidden if there is no dropdown.
    const Engine::UI::Dropdown* list = loginTypeDropdown.Get();
    if (Engine::GameObject* panel = userNamePanel.Get())
        panel->SetActive(list && list->value() == kTest);
}

void ChooseServerScene::OnTapDefault() {
    Engine::Preferences& preferences = GetWorld().preferences();
    preferences.SetString(kUrlServer, defaultUrlServer);
    preferences.SetString(kUserName, defaultUserName);
    preferences.SetInt(kUseLocalConfig, 1);
    // Stored before BindData on purpose of order: if setting the list to GUEST fires
    // OnChangeLoginType, the previous type already equals GUEST and the Google id is kept.
    preferences.SetInt(Global::PlayerPrefKeys::LoginType, kGuest);
    BindData();
}

void ChooseServerScene::OnChangeLoginType(int index) {
    Engine::Preferences& preferences = GetWorld().preferences();
    const bool accepted =
        index == kGuest || index == kTest || (index == kGoogle && !preferences.GetString(kGoogleId).empty());
    if (accepted) {
        // The old type has to be read before the new one is stored below. Going from GG to GUEST
        // clears the Google id, so picking GG again is refused until an id is recorded; picking
        // the type already stored leaves the id alone.
        const int previous = preferences.GetInt(Global::PlayerPrefKeys::LoginType, 0);
        if ((index == kGuest || index == kTest) && previous != index)
            preferences.SetString(kGoogleId, "");
        if (Engine::UI::Text* error = errorText.Get())
            error->gameObject().SetActive(false);
        const Engine::UI::Dropdown* list = loginTypeDropdown.Get();
        // Storing the list's own value first means that BindData sets the list to what it already
        // shows. BindData also reloads the other controls, so text not yet confirmed gives way to
        // the stored text.
        preferences.SetInt(Global::PlayerPrefKeys::LoginType, list ? list->value() : index);
        BindData();
        return;
    }
    // Snapping back to GUEST is itself an accepted change, which runs first; the refusal shows after.
    if (Engine::UI::Dropdown* list = loginTypeDropdown.Get())
        list->SetValue(kGuest);
    if (Engine::UI::Text* error = errorText.Get()) {
        // GG gets here only when no Google id is stored, hence its own message. Any other refused
        // type, such as GC, gets the general one.
        error->text = index == kGoogle ? "Need sign in google at link account or switch account first"
                                       : "Only support TEST, GUEST and GG now";
        error->gameObject().SetActive(true);
    }
}

// Reads the controls directly, not the earlier preferences; a missing control is saved as empty
// text, 0 or off.
void ChooseServerScene::OnTapConfirm() {
    Engine::Preferences& preferences = GetWorld().preferences();
    const std::string userName = userNameInputField ? userNameInputField->text() : std::string();
    const int loginType = loginTypeDropdown ? loginTypeDropdown->value() : 0;
    preferences.SetString(kUrlServer, urlInputField ? urlInputField->text() : std::string());
    preferences.SetString(kUserName, userName);
    preferences.SetInt(kUseLocalConfig, localConfigToggle && localConfigToggle->isOn() ? 1 : 0);
    preferences.SetInt(Global::PlayerPrefKeys::LoginType, loginType);
    preferences.SetString(kVersionKey, versionInputField ? versionInputField->text() : std::string());
    // The preferences are already saved at this point, so GC without a name keeps them but stays
    // on this screen.
    if (loginType == kGameCenter && userName.empty())
        return;
    if (loginType == kTest)
        preferences.SetInt(Global::PlayerPrefKeys::SkipLogin, 1);
    GetWorld().LoadSceneAsync(Global::SceneName::InitGame, Engine::LoadSceneMode::Single);
}

}  // namespace Brennic::Ui
