#pragma once

#include <string>

#include "framework/scenes/Controller.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Dropdown;
class InputField;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

// The developer server chooser "s_chooseServer", a screen that runs before the normal start: the
// tester picks the account type (guest, the test account, Google), enters the test account's name
// and edits a few developer preferences, then starts the game from its first scene "s_init". Only
// developer builds carry it; nothing in the game opens it. It needs no scene manager.
class ChooseServerScene final : public Rpg::SceneManager::Controller {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> confirmButton;
    Engine::Ref<Engine::UI::Button> defaultButton;
    Engine::Ref<Engine::UI::InputField> urlInputField;
    Engine::Ref<Engine::UI::InputField> versionInputField;
    Engine::Ref<Engine::UI::InputField> userNameInputField;
    Engine::Ref<Engine::GameObject> userNamePanel;
    Engine::Ref<Engine::GameObject> localConfigPanel;
    Engine::Ref<Engine::UI::Toggle> localConfigToggle;
    Engine::Ref<Engine::UI::Text> buildInfoText;
    Engine::Ref<Engine::UI::Dropdown> loginTypeDropdown;
    Engine::Ref<Engine::UI::Text> errorText;
    // The build's defaults, written by OnTapDefault.
    std::string defaultUrlServer;
    std::string defaultUserName;

    std::string SceneName() const override;
    // Hides the refusal text and lists the account types by name, in value order.
    void OnAwake() override;

    // Saves the controls into the preferences; unless the type is GC with an empty user name,
    // starts the game from "s_init" (a TEST start skips the first-login panel).
    void OnTapConfirm();
    // Writes the default preferences and shows them.
    void OnTapDefault();
    // Accepts GUEST, TEST, and GG once a Google sign-in is recorded; anything else snaps back to
    // GUEST with a refusal text.
    void OnChangeLoginType(int index);
    // Shows every preference in its control.
    void BindData();

protected:
    void Start() override;
};

}  // namespace Brennic::Ui
