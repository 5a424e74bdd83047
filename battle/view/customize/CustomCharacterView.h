#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/fighter/CharacterModel.h"
#include "framework/scenes/Controller.h"
#include "model/save/User.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Canvas;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Game::View {
class Character3DModel;
}

// The main-character creation screen "s_character_customize", shown once during the first part of
// the tutorial: first the looks (sex, face, hair, tattoo and the hair, skin, eye and tattoo colours)
// and the name, with a live 3D preview; then the choice of a class, each a set of three starting
// items the player owns. Next in the class phase sends the choices to the game server in one
// request; on success they are written into the player document, tutorial part 1 is completed, the
// screen reports itself complete (`IsAsyncComplete`, which the loading flow waits for) and closes.
// A failed save shows the server's error box and leaves the class phase as it was, Next usable
// again (also when the box itself fails, which is logged); while a save is under way Next and Back
// do nothing, so one tap sends one request. A save the server accepted after the screen went still
// reaches the player document and the tutorial.
//
// The screen is built on its first appearance and keeps every choice and the name afterwards. The
// back key does nothing here. Random picks come from the shared helpers' generator (Utilities). A
// starting item the player lacks leaves that piece of the preview as it was, and a saved look id
// that is not a number 1 to 7 selects nothing, each with a log line. Main thread only.
class CustomCharacterView final : public Brennic::Rpg::SceneManager::Controller {
public:
    // A skin colour and the tattoo colours it gives, in table order.
    struct SkinColorPreset {
        Engine::Color SkinColor;
        std::vector<Engine::Color> TattooColors;
    };

    static constexpr int ChoiceCount = 7;
    static constexpr int NameLimit = 12;
    // The tutorial step whose end shows the screen during tutorial part 1 (the greeting).
    static constexpr int GreetingStep = 1005;

    // --- Layout ----------------------------------------------------------------------------------
    Engine::Ref<Engine::Transform> root3DView;
    // Toggle templates carry their label or swatch on child 2.
    Engine::TemplatePtr faceTogglePrefab;
    Engine::Ref<Engine::Transform> faceToggleContainer;
    Engine::TemplatePtr hairColorTogglePrefab;
    Engine::Ref<Engine::Transform> hairColorToggleContainer;
    Engine::TemplatePtr hairTogglePrefab;
    Engine::Ref<Engine::Transform> hairToggleContainer;
    Engine::TemplatePtr eyeColorTogglePrefab;
    Engine::Ref<Engine::Transform> eyeColorToggleContainer;
    Engine::TemplatePtr skinColorTogglePrefab;
    Engine::Ref<Engine::Transform> skinColorToggleContainer;
    Engine::TemplatePtr tattooColorTogglePrefab;
    Engine::Ref<Engine::Transform> tattooColorToggleContainer;
    Engine::TemplatePtr tattooTogglePrefab;
    Engine::Ref<Engine::Transform> tattooToggleContainer;
    Engine::Ref<Engine::UI::InputField> nameInputField;
    std::vector<std::string> firstMaleNameBase;
    std::vector<std::string> firstFemaleNameBase;
    std::vector<std::string> lastNameBase;
    Engine::Ref<Engine::GameObject> customizeGroup;
    Engine::Ref<Engine::GameObject> choseClassGroup;
    Engine::Ref<Engine::UI::Button> nextButton;
    Engine::Ref<Engine::UI::Text> descriptionClassText;
    Engine::Ref<Engine::UI::Image> avatarRangerImage;
    Engine::Ref<Engine::UI::Image> avatarWarriorImage;
    Engine::Ref<Engine::UI::Image> avatarMageImage;
    Engine::Ref<Engine::UI::Canvas> mainCanvas;

    // --- Filled at run time ------------------------------------------------------------------------
    std::vector<Engine::Color> hairColorSwatches;
    std::vector<Engine::Color> eyeColorSwatches;
    std::vector<SkinColorPreset> skinTattooColorPresets;
    int selectedSkinColorIndex = 0;
    int selectedTattooColorIndex = 0;
    std::vector<Engine::Ref<Engine::UI::Image>> tattooColorImages;
    // Face, hair, tattoo, hair colour, skin colour, eye colour, tattoo colour.
    std::vector<std::vector<Engine::Ref<Engine::UI::Toggle>>> allToggleList;
    std::string gender = "male";
    bool isChoosingClass = false;
    Brennic::Game::Model::CharacterModel mainCharacterModel;
    Engine::Ref<Brennic::Game::View::Character3DModel> character3DModel;
    Brennic::Server::SaveModel::MainCharacterData mainCharacterData;
    bool isInitialized = false;
    std::vector<std::string> hairColorIDs;
    std::vector<std::string> skinColorIDs;
    std::vector<std::string> eyeColorIDs;

    // --- Controls -----------------------------------------------------------------------------------
    void OnGenderChanged(bool isMale);
    void OnRandomNameClicked();
    void OnNextButtonClicked();
    void OnBackButtonClicked();
    void OnToggleWarriorClassClicked(bool isOn) { OnClassSelected(isOn, 0); }
    void OnToggleRangerClassClicked(bool isOn) { OnClassSelected(isOn, 1); }
    void OnToggleMageClassClicked(bool isOn) { OnClassSelected(isOn, 2); }
    // In each list, switches on the toggle at a random index.
    void RandomAllTogglesSelection();
    // In each list, switches every toggle off and then the one at a random index on.
    void RandomTogglesSelection();
    // Children 0 to 3 of the toggle white when it is on, grey when off.
    static void SetToggleViewState(Engine::UI::Toggle& toggle);
    // The toggle at full size when on, at three quarters when off.
    static void SetClassToggleView(Engine::UI::Toggle& toggle);
    void OnClassSelected(bool isSelected, int index);

    // A save is on its way to the game server.
    bool IsSaving() const { return saving; }

    // --- Controller --------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Brennic::Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override {}

protected:
    // Gives back the preview's parts.
    void OnDestroy() override;

private:
    Brennic::Game::Model::CharacterModel::CharacterOutSide& Looks();
    // Toggle `i` of list `list` was switched on.
    void OnChoice(size_t list, int i);
    void InitMainChar();
    void InitTogglesMainChar();
    // Writes the chosen items and the head-gear switch into the preview's description.
    void ApplyEquipment();
    void Load3DModel();
    Engine::Task<void> SaveCustomizedDataAsync();
    std::vector<Engine::Ref<Engine::UI::Toggle>> InitToggleNumber(const Engine::TemplatePtr& prefab,
                                                                  int length, Engine::Transform* container,
                                                                  std::function<void(int)> onChanged);
    std::vector<Engine::Ref<Engine::UI::Toggle>> InitToggleColor(const Engine::TemplatePtr& prefab,
                                                                 Engine::Transform* container,
                                                                 const std::vector<Engine::Color>& colors,
                                                                 std::function<void(int)> onChanged);
    void SwitchOn(size_t list, int index);
    void ApplyTattooSwatches();

    bool saving = false;
    Engine::Subscription greetingSubscription;
};
