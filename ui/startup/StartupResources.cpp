/*
 * Builds the start-up scenes in code: each Build function creates the objects of one scene, adds
 * the components and fills the references that its screen component expects.
 * RegisterStartupResources hands these functions to the world under the scene names, so it has to
 * run before the first of those scenes is loaded. The screen components hold the behaviour; the
 * builders only set up the starting state, such as which parts are hidden or transparent. Small
 * helpers share the work of making texts, buttons and full-screen roots.
 */
#include "ui/startup/StartupResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "model/battle/ConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/startup/CinematicIntroScene.h"
#include "ui/startup/InitScene.h"
#include "ui/startup/LoadingScene.h"
#include "ui/startup/LoginPanel.h"
#include "ui/startup/MainGameScene.h"
#include "ui/startup/StartScene.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/GameRestart.h"

namespace Brennic::Game {

namespace {

using Engine::GameObject;
using Global = Constant::Global;

// Makes the object fill its parent: the anchors sit on the parent's opposite corners and both
// offsets are zero. The cast is unchecked, so the object's transform must be a RectTransform; the
// callers pass only objects made by CreateUI.
void Stretch(GameObject& object) {
    auto& rect = static_cast<Engine::RectTransform&>(object.transform());
    rect.anchorMin = Engine::Vector2(0, 0);
    rect.anchorMax = Engine::Vector2(1, 1);
    rect.SetOffsetMin(Engine::Vector2(0, 0));
    rect.SetOffsetMax(Engine::Vector2(0, 0));
}

// The text may be left out for labels that a screen component fills later, such as the version and
// status lines of the start screen.
Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent, std::string text = {}) {
    auto& label = GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Text>();
    label.text = std::move(text);
    return label;
}

// The image and the button share one object and the label is its child, so hiding that object
// hides all three. The component is returned; a caller that needs the object takes it through
// gameObject().
Engine::UI::Button& AddButton(const std::string& name, Engine::Transform& parent, const std::string& label) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    auto& button = object.AddComponent<Engine::UI::Button>();
    AddText("Text", object.transform(), label);
    return button;
}

// A full-screen root canvas at `order`.
GameObject& ScreenCanvas(const std::string& name, int order) {
    GameObject& root = GameObject::CreateUI(name);
    root.SetLayer("UI");
    root.AddComponent<Engine::UI::Canvas>().sortingOrder = order;
    return root;
}

void BuildInit() {
    GameObject::Create("InitScene").AddComponent<InitScene>();
    // The persistent box and sound manager; copies made by a later visit of this scene remove
    // themselves.
    Engine::World& world = Engine::World::Current();
    for (const char* persistent : {"OverlayMessageBox", "SoundManager"}) {
        // A name without a template is skipped without an error. Later code allows for that:
        // StartScene plays no music without a sound manager, and with no message box its sequence
        // stops at the first failure.
        if (Engine::TemplatePtr source = world.resources().LoadTemplate(persistent))
            Engine::Instantiate(source);
    }
}

// Creation order matters here, as later children lie over earlier ones: the background comes first
// and the login panel last, above the bar and the texts.
void BuildStart() {
    GameObject& root = ScreenCanvas("StartScene", 0);
    Engine::Transform& canvas = root.transform();
    GameObject::CreateUI("Background", &canvas).AddComponent<Engine::UI::Image>();
    GameObject& bar = GameObject::CreateUI("LoadingBar", &canvas);
    bar.AddComponent<Engine::UI::Image>();
    GameObject& fill = GameObject::CreateUI("Fill", &bar.transform());
    fill.AddComponent<Engine::UI::Image>();
    Engine::UI::Text& status = AddText("LoadingText", canvas);
    Engine::UI::Text& version = AddText("VersionText", canvas);
    Engine::UI::Text& lastId = AddText("LastLoginIdText", canvas);

    GameObject& panelObject = GameObject::CreateUI("LoginPanel", &canvas);
    Stretch(panelObject);
    panelObject.AddComponent<Engine::UI::Image>();
    Engine::UI::Button& google = AddButton("GoogleButton", panelObject.transform(), "Google");
    Engine::UI::Button& guest = AddButton("GuestButton", panelObject.transform(), "Guest");
    // Last in the panel, so that it covers both buttons while a sign-in runs.
    GameObject& blocker = GameObject::CreateUI("BlockRaycaster", &panelObject.transform());
    Stretch(blocker);
    // Fully transparent, so the buttons stay visible beneath it while it catches their touches.
    blocker.AddComponent<Engine::UI::Image>().color = Engine::Color(0, 0, 0, 0);
    blocker.SetActive(false);
    auto& panel = panelObject.AddComponent<LoginPanel>();
    panel.blockRaycaster = &blocker;
    panel.googleButton = &google;
    panel.guestButton = &guest;
    // Hidden until CheckLogin calls ShowLogin, which it does only while the SkipLogin preference
    // is 0.
    panelObject.SetActive(false);

    // Added once the parts exist, so that its references can be filled straight away. StartScene
    // accepts an empty label or bar reference, but CheckLogin throws without the panel when a
    // first login is due.
    auto& screen = root.AddComponent<StartScene>();
    auto& fillRect = static_cast<Engine::RectTransform&>(fill.transform());
    screen.loadingImage = &fillRect;
    screen.loadingBarMinValue = 0;
    screen.loadingBarMaxValue = 600;
    // Starts the bar empty, before the first UpdateLoadingBar sets the width from the same two
    // limits; half way, at 50, that gives 300.
    fillRect.sizeDelta.x = screen.loadingBarMinValue;
    screen.loadingText = &status;
    screen.versionText = &version;
    screen.lastLoginIdText = &lastId;
    screen.loginPanel = &panel;
}

void BuildLoading() {
    // Order 100 places this canvas above root canvases with a lower order, such as the start
    // screen's 0.
    GameObject& root = ScreenCanvas("LoadingScene", 100);
    // The group sits on the root, so its alpha applies to the art, the error text and the button
    // together.
    auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
    Engine::Transform& canvas = root.transform();
    GameObject& art = GameObject::CreateUI("Art", &canvas);
    Stretch(art);
    art.AddComponent<Engine::UI::Image>();
    Engine::UI::Text& error = AddText("ErrorMsgText", canvas);
    Engine::UI::Button& button = AddButton("ContinueButton", canvas, "Tap to continue");
    button.gameObject().SetActive(false);
    auto& screen = root.AddComponent<LoadingScene>();
    screen.mainCanvasGroup = &group;
    screen.errorMsgText = &error;
    screen.continueButton = &button;
}

void BuildMainGame() {
    GameObject& root = GameObject::Create("MainGameScene");
    root.AddComponent<MainGameScene>();
    // The battle's objects come through the seam, which keeps this code free of battle types. It
    // gets the root after MainGameScene has been added; with the seam unset, the scene holds that
    // component alone.
    if (const auto& battle = GameFlowSeams::Current().buildBattleScene)
        battle(root);
}

// The story's stills and captions.
struct IntroStep {
    const char* still;
    const char* message;
    float duration;
};
// The rows are added to the screen's steps in this order. The first text names the object created
// for the still, and the caption text is passed on as it stands.
constexpr IntroStep kIntroSteps[] = {
    {"Still1", "STRING_INTRO_1", 4.0f},
    {"Still2", "STRING_INTRO_2", 4.0f},
    {"Still3", "STRING_INTRO_3", 4.0f},
    {"Still4", "STRING_INTRO_4", 5.0f},
};

// The stills and the camera are plain scene objects under the root, while the black cover, the
// caption box and the skip button live on a canvas of their own.
void BuildCinematicIntro() {
    GameObject& root = GameObject::CreateUI(std::string(Global::SceneName::CinematicIntro));
    GameObject& systemObject = GameObject::Create("EventSystem", &root.transform());
    auto& system = systemObject.AddComponent<Engine::UI::EventSystem>();
    GameObject& stills = GameObject::Create("Stills", &root.transform());
    GameObject& cameraObject = GameObject::Create("CameraScene", &root.transform());
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    GameObject& background = GameObject::Create("BackgroundPattern", &stills.transform());

    GameObject& canvasObject = GameObject::CreateUI("Canvas", &root.transform());
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    // Created before the caption box and the skip button, so both lie over the black and can be
    // seen while it is opaque.
    GameObject& cover = GameObject::CreateUI("BlackFade", &canvasObject.transform());
    Stretch(cover);
    auto& coverImage = cover.AddComponent<Engine::UI::Image>();
    // Opaque at first, while the caption box below starts at alpha 0: the scene opens on black
    // with no caption.
    coverImage.color = Engine::Color(0, 0, 0, 1);
    GameObject& box = GameObject::CreateUI("MessageBox", &canvasObject.transform());
    auto& boxGroup = box.AddComponent<Engine::UI::CanvasGroup>();
    boxGroup.alpha = 0;
    Engine::UI::Text& caption = AddText("MessageText", box.transform());
    Engine::UI::Button& skip = AddButton("SkipButton", canvasObject.transform(), "Skip");

    auto& screen = root.AddComponent<Ui::MainMenu::CinematicIntroScene>();
    screen.canvasArray = {Engine::Ref<Engine::UI::Canvas>(&canvas)};
    screen.eventSystem = &system;
    screen.messageBox = &boxGroup;
    screen.messageText = &caption;
    screen.messageBoxFadeTime = 0.5f;
    screen.messageBoxFadeDelay = 0.5f;
    screen.blackFade = &coverImage;
    screen.blackFadeTime = 1.0f;
    screen.cameraScene = &camera;
    screen.mainBounds = Engine::Vector2(16, 9);
    screen.spriteBackgroundPattern = &background.transform();
    screen.skipButton = &skip;
    // Makes one inactive object per row and gives the screen its reference together with the
    // caption and duration, so a new row in the table needs no other change here.
    for (const IntroStep& step : kIntroSteps) {
        GameObject& still = GameObject::Create(step.still, &stills.transform());
        still.SetActive(false);
        screen.steps.push_back({&still, step.message, step.duration});
    }
}

// Fills the template's root, not an object of a scene; StartScene makes the live copy from it with
// Instantiate.
void BuildConfigManager(GameObject& root) {
    // The race-against-race damage table is content of the holder; the sample game has none.
    root.AddComponent<Model::ConfigManager>();
}

}  // namespace

void RegisterStartupResources(Engine::World& world) {
    world.RegisterScene(std::string(Global::SceneName::InitGame), BuildInit);
    world.RegisterScene(std::string(Global::SceneName::StartLoading), BuildStart);
    world.RegisterScene(std::string(Global::SceneName::MainLoading), BuildLoading);
    world.RegisterScene(std::string(Global::SceneName::MainGame), BuildMainGame);
    world.RegisterScene(std::string(Global::SceneName::CinematicIntro), BuildCinematicIntro);
    world.resources().AddTemplate("Setting/ConfigManager",
                                  Engine::MakeTemplate("ConfigManager", BuildConfigManager));
    Rpg::Utils::GameRestart::FillSeam(world);
}

}  // namespace Brennic::Game
