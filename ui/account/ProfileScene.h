#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/scenes/Controller.h"
#include "platform/core/Template.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Account {

// The profile screen "s_profile": the player's name, level, avatar, user id, campaign stage, server,
// guild line and combat power over the main character in 3D; the name panel (the first rename free,
// later ones at the configured cost), the avatar chooser over every configured hero, and the way to
// the settings screen. Opened full-screen from the HUD's avatar; kept loaded once opened, so the
// rename cost and the avatar toggles are prepared once, the account lines at every opening.
class ProfileScene final : public Rpg::SceneManager::Controller {
public:
    static constexpr int NameCharacterLimit = 12;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Image> avatarImage;
    Engine::Ref<Engine::UI::Text> playerNameText;
    Engine::Ref<Engine::UI::Text> playerLevelText;
    Engine::Ref<Engine::UI::Text> idText;
    Engine::Ref<Engine::UI::Text> stageText;
    Engine::Ref<Engine::UI::Text> serverText;
    Engine::Ref<Engine::UI::Text> guildText;
    Engine::Ref<Engine::UI::Text> powerText;
    Engine::Ref<Engine::UI::Button> settingButton;
    Engine::Ref<Engine::Transform> root3DView;
    Engine::Ref<Engine::GameObject> changingNamePopup;
    Engine::Ref<Engine::UI::InputField> inputName;
    Engine::Ref<Engine::UI::Image> renameCostIconImage;
    Engine::Ref<Engine::UI::Text> renameCostText;
    Engine::Ref<Engine::UI::Text> changeButtonText;
    Engine::Ref<Engine::GameObject> changingAvatarPopup;
    Engine::Ref<Engine::UI::Image> selectedAvatarImage;
    Engine::Ref<Engine::Transform> allAvatarContainer;
    // One avatar toggle; the avatar's image is the image on the first child of its first child.
    Engine::TemplatePtr avatarItemTemplate;
    // The exclusive group the avatar toggles join.
    Engine::Ref<Engine::UI::ToggleGroup> avatarToggleGroup;

    // --- State ------------------------------------------------------------------------------------
    std::string costItemId;
    int costItemCount = 0;
    bool isInitAvatarSelection = false;
    std::string selectedAvatarId;
    std::map<std::string, Engine::Ref<Engine::UI::Toggle>> dicAvatarItems;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    // The avatar chooser, else the name panel, else the screen (hiding the 3D view).
    void OnKeyBack() override;

    // --- Controls -----------------------------------------------------------------------------------
    void OnTapSettingButton();
    void OnChangeNameButtonClicked();
    void OnConfirmChangeNameButtonClicked();
    void OnChangeAvatarButtonClicked();
    void OnConfirmChangeAvatarButtonClicked();
    void OnAvatarSelected(const std::string& avatarId);

    // The account lines from the player document.
    void ShowData();

private:
    void InitChangeNamePanel();
    void LoadAllAvatars();
    void SetCurrentAvatarSelected(std::string avatarId);
    Engine::Task<void> SaveNameAsync(std::string name);
    Engine::Task<void> SaveAvatarIdAsync(std::string avatarId, std::string previousId);
};

}  // namespace Brennic::Ui::Account
