/*
 * Builds the character creation scene in code: an object tree, a CustomCharacterView that receives
 * references to its parts, and listeners that lead from the controls back to that view. The Add
 * helpers each create one named child and return what the caller needs next, a component or a
 * transform. Build works in that order because the view's fields need the finished tree and the
 * listeners need the view. Starting states are set without notification, so the matching visuals
 * are applied by hand.
 */
#include "battle/view/customize/CustomCharacterScreen.h"

#include <functional>
#include <string>

#include "battle/view/customize/CustomCharacterView.h"
#include "framework/scenes/Global.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace Brennic::Game::View {

namespace {

using Engine::GameObject;
using Global = Constant::Global;

Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Text>();
}

Engine::UI::Image& AddImage(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Image>();
}

// A toggle whose children are 0 "Background", 1 "Checkmark" (images), 2 the label or swatch and, when
// `fourth` is set, 3 the name (a text).
Engine::UI::Toggle& BuildToggle(GameObject& root, bool textLabel, bool fourth) {
    // Children are found by position, so the order of creation matters. The third child is made in
    // either case, as text or image, which keeps the optional name at index 3.
    root.AddComponent<Engine::UI::Image>();
    auto& toggle = root.AddComponent<Engine::UI::Toggle>();
    AddImage("Background", root.transform());
    AddImage("Checkmark", root.transform());
    if (textLabel)
        AddText("Label", root.transform());
    else
        AddImage("Swatch", root.transform());
    if (fourth)
        AddText("Name", root.transform());
    return toggle;
}

// The fixed choices, genders and classes, get all four children: 0 Background, 1 Checkmark, 2
// Swatch, 3 Name.
Engine::UI::Toggle& AddToggle(const std::string& name, Engine::Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    return BuildToggle(object, false, true);
}

// The list starts empty. Its transform goes to the view as a container, and the toggle group sits
// on the same object.
Engine::Transform& AddList(const std::string& name, Engine::Transform& parent) {
    GameObject& list = GameObject::CreateUI(name, &parent);
    // Choosing one switches the others off; switching every one off is allowed (random looks do).
    list.AddComponent<Engine::UI::ToggleGroup>().allowSwitchOff = true;
    return list.transform();
}

// The caption is child 0 of the button's object, and the image sits on the object itself.
Engine::UI::Button& AddButton(const std::string& name, Engine::Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    AddText("Text", object.transform());
    return object.AddComponent<Engine::UI::Button>();
}

void Build() {
    GameObject& root = GameObject::CreateUI(std::string(Global::SceneName::MainCharacterCustomization));
    auto& events =
        GameObject::Create("EventSystem", &root.transform()).AddComponent<Engine::UI::EventSystem>();
    // A plain object outside the canvas, because it serves as the root of the view's 3D content.
    GameObject& preview = GameObject::Create("Preview", &root.transform());
    GameObject& canvasObject = GameObject::CreateUI("Canvas", &root.transform());
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    Engine::Transform& board = canvasObject.transform();

    GameObject& looks = GameObject::CreateUI("Customize", &board);
    GameObject& gender = GameObject::CreateUI("Gender", &looks.transform());
    // Unlike the groups made by AddList, this one keeps the default for switching off, as does the
    // class group below.
    auto& genderGroup = gender.AddComponent<Engine::UI::ToggleGroup>();
    Engine::UI::Toggle& male = AddToggle("Male", gender.transform());
    Engine::UI::Toggle& female = AddToggle("Female", gender.transform());
    male.SetIsOnWithoutNotify(true);
    Engine::Transform& faces = AddList("Faces", looks.transform());
    Engine::Transform& hairs = AddList("Hairs", looks.transform());
    Engine::Transform& tattoos = AddList("Tattoos", looks.transform());
    Engine::Transform& hairColors = AddList("HairColors", looks.transform());
    Engine::Transform& skinColors = AddList("SkinColors", looks.transform());
    Engine::Transform& eyeColors = AddList("EyeColors", looks.transform());
    Engine::Transform& tattooColors = AddList("TattooColors", looks.transform());
    GameObject& nameObject = GameObject::CreateUI("Name", &looks.transform());
    nameObject.AddComponent<Engine::UI::Image>();
    auto& name = nameObject.AddComponent<Engine::UI::InputField>();
    // The input field does not look for its text here; the child is created and assigned
    // explicitly.
    name.textComponent = &AddText("Text", nameObject.transform());
    Engine::UI::Button& randomName = AddButton("RandomName", looks.transform());

    GameObject& classes = GameObject::CreateUI("ChooseClass", &board);
    auto& classGroup = classes.AddComponent<Engine::UI::ToggleGroup>();
    Engine::UI::Toggle& warrior = AddToggle("Warrior", classes.transform());
    Engine::UI::Toggle& ranger = AddToggle("Ranger", classes.transform());
    Engine::UI::Toggle& mage = AddToggle("Mage", classes.transform());
    Engine::UI::Image& warriorAvatar = AddImage("AvatarWarrior", classes.transform());
    Engine::UI::Image& rangerAvatar = AddImage("AvatarRanger", classes.transform());
    Engine::UI::Image& mageAvatar = AddImage("AvatarMage", classes.transform());
    Engine::UI::Text& description = AddText("Description", classes.transform());
    Engine::UI::Button& back = AddButton("Back", classes.transform());
    // The screen opens on the looks panel. The class panel is built in full and only then hidden,
    // since the view and the listeners below need its controls from the start.
    classes.SetActive(false);

    // Placed on the board and not in a panel, so it stays visible when either panel is hidden;
    // Back belongs to the class panel and disappears with it.
    Engine::UI::Button& next = AddButton("Next", board);

    // The fields are filled after the component is added, so the view's constructor cannot rely on
    // any of them.
    auto& screen = root.AddComponent<CustomCharacterView>();
    screen.canvasArray = {Engine::Ref<Engine::UI::Canvas>(canvas)};
    screen.eventSystem = &events;
    screen.mainCanvas = &canvas;
    screen.root3DView = &preview.transform();
    // One template serves the face, hair and tattoo lists: children 0 Background, 1 Checkmark and
    // 2 Label, with no name.
    const auto numbers =
        Engine::MakeUITemplate("NumberToggle", [](GameObject& r) { BuildToggle(r, true, false); });
    // The four colour lists share this one; it differs from the number template in child 2, which
    // is an image to carry the colour instead of a text.
    const auto swatches =
        Engine::MakeUITemplate("ColorToggle", [](GameObject& r) { BuildToggle(r, false, false); });
    screen.faceTogglePrefab = numbers;
    screen.hairTogglePrefab = numbers;
    screen.tattooTogglePrefab = numbers;
    screen.hairColorTogglePrefab = swatches;
    screen.skinColorTogglePrefab = swatches;
    screen.eyeColorTogglePrefab = swatches;
    screen.tattooColorTogglePrefab = swatches;
    screen.faceToggleContainer = &faces;
    screen.hairToggleContainer = &hairs;
    screen.tattooToggleContainer = &tattoos;
    screen.hairColorToggleContainer = &hairColors;
    screen.skinColorToggleContainer = &skinColors;
    screen.eyeColorToggleContainer = &eyeColors;
    screen.tattooColorToggleContainer = &tattooColors;
    screen.nameInputField = &name;
    screen.firstMaleNameBase = {"Aldric", "Bram", "Corwin", "Dorian", "Evander"};
    screen.firstFemaleNameBase = {"Alys", "Brenna", "Cora", "Delphine", "Elowen"};
    screen.lastNameBase = {"Ash", "Blackwood", "Crane", "Dunmore", "Everhart"};
    screen.customizeGroup = &looks;
    screen.choseClassGroup = &classes;
    screen.nextButton = &next;
    screen.descriptionClassText = &description;
    screen.avatarRangerImage = &rangerAvatar;
    screen.avatarWarriorImage = &warriorAvatar;
    screen.avatarMageImage = &mageAvatar;

    // The controls' bindings, as the screen's layout makes them.
    Engine::Ref<CustomCharacterView> self(screen);
    // Turns a method of the view into a listener. The inner lambda takes whatever arguments the
    // event sends, such as a toggle's bool, and passes them on, so one helper serves toggles and
    // buttons alike. It holds a reference that is checked at each call, so an event arriving after
    // the view is destroyed does nothing.
    auto call = [self](auto method) {
        return [self, method](auto... arguments) {
            if (CustomCharacterView* live = self.Get())
                (live->*method)(arguments...);
        };
    };
    // Male is already on when it joins, so the group starts with a selection.
    male.SetGroup(&genderGroup);
    female.SetGroup(&genderGroup);
    // Only Male reports the gender. Choosing Female makes the group switch Male off, which raises
    // Male's event with false; listening to both would report one change twice.
    male.onValueChanged.AddListener(call(&CustomCharacterView::OnGenderChanged));
    for (Engine::UI::Toggle* toggle : {&male, &female}) {
        // Made afresh for each toggle and copied into the listener, which outlives this loop and
        // must check that the toggle still exists.
        Engine::Ref<Engine::UI::Toggle> held(toggle);
        toggle->onValueChanged.AddListener([held](bool) {
            if (Engine::UI::Toggle* live = held.Get())
                CustomCharacterView::SetToggleViewState(*live);
        });
        // The starting state raised no event, so the look is brought into line here once.
        CustomCharacterView::SetToggleViewState(*toggle);
    }
    // Set silently, so the view's handler for the warrior class does not run during the build;
    // only the toggle's look is updated below.
    warrior.SetIsOnWithoutNotify(true);
    for (Engine::UI::Toggle* toggle : {&warrior, &ranger, &mage}) {
        toggle->SetGroup(&classGroup);
        Engine::Ref<Engine::UI::Toggle> held(toggle);
        toggle->onValueChanged.AddListener([held](bool) {
            if (Engine::UI::Toggle* live = held.Get())
                CustomCharacterView::SetClassToggleView(*live);
        });
        CustomCharacterView::SetClassToggleView(*toggle);
    }
    // Each class has its own handler, unlike the genders. Going from Warrior to Mage changes two
    // toggles, so a handler can also be called for the one being switched off, with false.
    warrior.onValueChanged.AddListener(call(&CustomCharacterView::OnToggleWarriorClassClicked));
    ranger.onValueChanged.AddListener(call(&CustomCharacterView::OnToggleRangerClassClicked));
    mage.onValueChanged.AddListener(call(&CustomCharacterView::OnToggleMageClassClicked));
    randomName.onClick.AddListener(call(&CustomCharacterView::OnRandomNameClicked));
    next.onClick.AddListener(call(&CustomCharacterView::OnNextButtonClicked));
    back.onClick.AddListener(call(&CustomCharacterView::OnBackButtonClicked));
}

}  // namespace

// Registers the builder under the same name that Build gives to the scene's root object. Build
// captures nothing, so it depends on no state from the time of registration.
void RegisterCustomCharacterScreen(Engine::World& world) {
    world.RegisterScene(std::string(Global::SceneName::MainCharacterCustomization), Build);
}

}  // namespace Brennic::Game::View
