/*
 * Builds the developer screens and the GM tool panel in code instead of loading them from authored
 * assets. RegisterDeveloperResources hands the world one builder for each scene and a template for
 * the tools. A builder creates the object tree through the small Add helpers, each of which
 * returns the new component, and then stores those components in the public fields of the
 * controller it puts on the root. The controllers find their controls through these fields, so a
 * new control needs both an object here and an assignment to its field.
 */
#include "ui/developer/DeveloperResources.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/system/DebugConsole.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/developer/ChooseServerScene.h"
#include "ui/developer/GMTools.h"
#include "ui/developer/PerformanceChecking.h"

#ifndef EMBERLODE_DEVELOPER_SERVER_URL
// The build can define this macro to supply the default server URL; the fallback keeps the
// assignment in BuildChooseServer compiling when it does not. The value must be assignable to a
// std::string.
#define EMBERLODE_DEVELOPER_SERVER_URL ""
#endif
#ifndef EMBERLODE_DEVELOPER_TEST_ACCOUNT
#define EMBERLODE_DEVELOPER_TEST_ACCOUNT ""
#endif

namespace Brennic::Ui {

namespace {

using Engine::GameObject;

// Makes a bare label. Unlike AddWidget it puts no Image on the object.
Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Text>();
}

template <class T>
T& AddWidget(const std::string& name, Engine::Transform& parent) {
    // The Image and the widget share one object, and the widget is what the caller gets back. T is
    // named at the call, since it cannot be deduced from the arguments.
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    return object.AddComponent<T>();
}

Engine::UI::InputField& AddInput(const std::string& name, Engine::Transform& parent) {
    auto& field = AddWidget<Engine::UI::InputField>(name, parent);
    // The field shows its text through a separate child label, which has to be linked by hand.
    field.textComponent = &AddText("Text", field.transform());
    return field;
}

Engine::UI::Dropdown& AddDropdown(const std::string& name, Engine::Transform& parent) {
    auto& list = AddWidget<Engine::UI::Dropdown>(name, parent);
    // Only the caption is linked; the list starts without options. The login list is filled later
    // by ChooseServerScene::OnAwake, the performance lists by their builder.
    list.captionText = &AddText("Label", list.transform());
    return list;
}

// A scene root named by its key, with its own event system and one canvas; returns the canvas.
Engine::Transform& ScreenRoot(const std::string& key, GameObject** root) {
    *root = &GameObject::CreateUI(key);
    // The event system is a child of the root, so it belongs to the same tree as the screen. The
    // root goes back through the pointer argument because callers still need it for the controller
    // and for objects outside the canvas.
    GameObject::Create("EventSystem", &(*root)->transform()).AddComponent<Engine::UI::EventSystem>();
    GameObject& canvas = GameObject::CreateUI("Canvas", &(*root)->transform());
    canvas.AddComponent<Engine::UI::Canvas>();
    return canvas.transform();
}

void BuildChooseServer() {
    GameObject* root = nullptr;
    Engine::Transform& canvas = ScreenRoot("s_chooseServer", &root);
    Engine::UI::InputField& url = AddInput("Url", canvas);
    Engine::UI::InputField& version = AddInput("Version", canvas);
    // The name field sits inside its own panel so that BindData can show or hide it by switching
    // the panel alone.
    GameObject& namePanel = GameObject::CreateUI("UserNamePanel", &canvas);
    Engine::UI::InputField& name = AddInput("UserName", namePanel.transform());
    // Holds the toggle for the same reason: ChooseServerScene::Start hides the whole panel. The
    // version field has no panel, and there Start switches off the field's own object.
    GameObject& configPanel = GameObject::CreateUI("LocalConfigPanel", &canvas);
    auto& toggle = AddWidget<Engine::UI::Toggle>("LocalConfig", configPanel.transform());
    Engine::UI::Text& info = AddText("BuildInfo", canvas);
    Engine::UI::Dropdown& loginType = AddDropdown("LoginType", canvas);
    Engine::UI::Text& error = AddText("Error", canvas);
    auto& confirm = AddWidget<Engine::UI::Button>("Confirm", canvas);
    auto& defaults = AddWidget<Engine::UI::Button>("Default", canvas);

    // The controller skips a null control silently, so a field left out of the assignments below
    // would drop its feature without an error.
    auto& scene = root->AddComponent<ChooseServerScene>();
    scene.confirmButton = &confirm;
    scene.defaultButton = &defaults;
    scene.urlInputField = &url;
    scene.versionInputField = &version;
    scene.userNameInputField = &name;
    scene.userNamePanel = &namePanel;
    scene.localConfigPanel = &configPanel;
    scene.localConfigToggle = &toggle;
    scene.buildInfoText = &info;
    scene.loginTypeDropdown = &loginType;
    scene.errorText = &error;
    // OnTapDefault copies these two into the preferences, either on the button or when Start finds
    // no stored URL.
    scene.defaultUrlServer = EMBERLODE_DEVELOPER_SERVER_URL;
    scene.defaultUserName = EMBERLODE_DEVELOPER_TEST_ACCOUNT;
    scene.IsAsyncComplete = true;
}

// Receives its root from the template instead of making one with ScreenRoot, so it creates its own
// canvas and adds no event system.
void BuildGMTools(GameObject& root) {
    GameObject& canvasObject = GameObject::CreateUI("Canvas", &root.transform());
    // The high order places the tools above canvases with a lower sorting order.
    canvasObject.AddComponent<Engine::UI::Canvas>().sortingOrder = 31000;
    Engine::Transform& canvas = canvasObject.transform();
    auto& tools = root.AddComponent<GMTools>();
    tools.arenaStageText = &AddText("ArenaStage", canvas);
    tools.areaInputField = &AddInput("Area", canvas);
    tools.stageInputField = &AddInput("Stage", canvas);
    tools.changeAreaButton = &AddWidget<Engine::UI::Button>("ChangeArea", canvas);
    // This dropdown and the others in this builder are linked but left without options here.
    tools.itemDropdown = &AddDropdown("Item", canvas);
    tools.itemQuantityInputField = &AddInput("ItemQuantity", canvas);
    tools.addItemsButton = &AddWidget<Engine::UI::Button>("AddItems", canvas);
    tools.removeItemsButton = &AddWidget<Engine::UI::Button>("RemoveItems", canvas);
    tools.removeAllCurrenciesButton = &AddWidget<Engine::UI::Button>("RemoveAllCurrencies", canvas);
    tools.equipmentDropdown = &AddDropdown("Equipment", canvas);
    tools.equipmentQuantityInputField = &AddInput("EquipmentQuantity", canvas);
    tools.addEquipmentsButton = &AddWidget<Engine::UI::Button>("AddEquipments", canvas);
    tools.towerDropdown = &AddDropdown("Tower", canvas);
    tools.floorInputField = &AddInput("Floor", canvas);
    tools.resetTowerButton = &AddWidget<Engine::UI::Button>("ResetTower", canvas);
    tools.battlePassField = &AddInput("BattlePass", canvas);
    tools.addBattlePassButton = &AddWidget<Engine::UI::Button>("AddBattlePass", canvas);
    tools.resetDailyQuestButton = &AddWidget<Engine::UI::Button>("ResetDailyQuest", canvas);
    tools.resetWeeklyQuestButton = &AddWidget<Engine::UI::Button>("ResetWeeklyQuest", canvas);
    tools.resetDungeonButton = &AddWidget<Engine::UI::Button>("ResetDungeon", canvas);
    tools.resetBountyButton = &AddWidget<Engine::UI::Button>("ResetBounty", canvas);
    tools.resetGodSpeedButton = &AddWidget<Engine::UI::Button>("ResetGodSpeed", canvas);
    tools.idCharDropdown = &AddDropdown("Hero", canvas);
    tools.levelInputField = &AddInput("Level", canvas);
    tools.starInputField = &AddInput("Star", canvas);
    // Despite its name this field holds a button, while the two fields after it hold toggles.
    tools.requestAddCharacter = &AddWidget<Engine::UI::Button>("AddHero", canvas);
    tools.toggleGodMode = &AddWidget<Engine::UI::Toggle>("GodMode", canvas);
    tools.toggleFreeSpell = &AddWidget<Engine::UI::Toggle>("FreeSpell", canvas);
    tools.fpsText = &AddText("Fps", canvas);
    tools.systemInfoText = &AddText("SystemInfo", canvas);
    tools.memUsageText = &AddText("Memory", canvas);
    tools.safeAreaText = &AddText("SafeArea", canvas);
    tools.buildInfoText = &AddText("BuildInfo", canvas);
    GameObject& toast = GameObject::CreateUI("Toast", &canvas);
    // The group is on the parent and the message label is its child, so the toast can be handled
    // as one unit through the group.
    tools.toastMessageGroup = &toast.AddComponent<Engine::UI::CanvasGroup>();
    tools.toastMessageText = &AddText("Text", toast.transform());
    // The console hangs from the root as a plain object, outside the canvas.
    GameObject& console = GameObject::Create("Console", &root.transform());
    tools.debugConsole = &console.AddComponent<Engine::DebugConsole>();
}

// Takes the content as const and only reads it, so the scene can be built again from the same
// values.
void BuildPerformance(const PerformanceContent& content) {
    GameObject* root = nullptr;
    Engine::Transform& canvas = ScreenRoot("s_performance", &root);
    // The spawn point, light and camera are plain objects beside the canvas, not UI objects under
    // it.
    GameObject& spawn = GameObject::Create("SpawnRoot", &root->transform());
    GameObject& lightObject = GameObject::Create("Light", &root->transform());
    GameObject& cameraObject = GameObject::Create("Camera", &root->transform());

    auto& screen = root->AddComponent<PerformanceChecking>();
    screen.availableCharacterIds = content.availableCharacterIds;
    screen.avatarAtlas = content.avatarAtlas;
    // Makes a template whose builder adds nothing, which stands in for content that was not
    // supplied. If only effectFx1 is given, it is used as it is, while the fighter and the second
    // effect become empty named objects.
    auto plain = [](const char* name) { return Engine::MakeTemplate(name, [](GameObject&) {}); };
    screen.characterViewTemplate =
        content.characterViewTemplate ? content.characterViewTemplate : plain("Fighter");
    screen.effectFx1 = content.effectFx1 ? content.effectFx1 : plain("EffectFx1");
    screen.effectFx2 = content.effectFx2 ? content.effectFx2 : plain("EffectFx2");
    screen.rootSpawnTransform = &spawn.transform();
    // Each pass adds one entry to both lists, so the same index reaches the dropdown and the
    // amount label of one column. With columns at 3 the objects are Column0 to Column2; at 0 or
    // below there are none.
    for (int i = 0; i < content.columns; ++i) {
        GameObject& column = GameObject::CreateUI("Column" + std::to_string(i), &canvas);
        screen.characterIdDropdown.emplace_back(&AddDropdown("Hero", column.transform()));
        screen.characterAmountText.emplace_back(&AddText("Amount", column.transform()));
    }
    screen.fpsText = &AddText("Fps", canvas);
    screen.antiAliasDropdown = &AddDropdown("AntiAlias", canvas);
    // A dropdown reports the position, not the label: picking "4" gives 2. Reordering or inserting
    // options therefore changes what a given value means, here and in the two lists below.
    screen.antiAliasDropdown->AddOptions(std::vector<std::string>{"1", "2", "4", "8"});
    screen.textureSizeDropdown = &AddDropdown("TextureSize", canvas);
    screen.textureSizeDropdown->AddOptions(std::vector<std::string>{"Full", "Half", "Quarter", "Eighth"});
    screen.maxFpsDropdown = &AddDropdown("MaxFps", canvas);
    // The rates run downwards after the default, so "60" is position 1 and "30" is position 2.
    screen.maxFpsDropdown->AddOptions(std::vector<std::string>{"Default", "60", "30"});
    screen.dpiText = &AddText("Dpi", canvas);
    screen.scaleDpiText = &AddText("ScaleDpi", canvas);
    screen.systemSizeText = &AddText("SystemSize", canvas);
    screen.customDpiText = &AddText("CustomDpi", canvas);
    screen.light = &lightObject.AddComponent<Engine::Light>();
    screen.mainCam = &cameraObject.AddComponent<Engine::Camera>();
    // Each build makes a new pair of materials, so a change to them does not carry over to the
    // next time the scene is built.
    screen.baseTerrainMat = std::make_shared<Engine::Material>("BaseTerrain");
    screen.baseCharacterMat = std::make_shared<Engine::Material>("BaseCharacter");
}

}  // namespace

// The scene keys must match the names used elsewhere: "s_chooseServer" is also the root's name and
// what ChooseServerScene::SceneName returns.
void RegisterDeveloperResources(Engine::World& world, PerformanceContent performance) {
    world.RegisterScene("s_chooseServer", BuildChooseServer);
    // The lambda keeps its own copy of the content, because it can run after this function has
    // returned and its parameter is gone.
    world.RegisterScene("s_performance", [performance] { BuildPerformance(performance); });
    // The tools are registered as a template, not a scene, so they can be placed without a scene
    // of their own.
    world.resources().AddTemplate("GMTools", Engine::MakeUITemplate("GMTools", BuildGMTools));
}

}  // namespace Brennic::Ui
