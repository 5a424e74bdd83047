/*
 * Builds the item bag and the popup for using a consumable, and registers both with the world.
 * Each builder makes a popup frame, adds its widgets inside the box and passes them to the
 * controller's fields. The shared item cell is looked up inside the scene closures, so it may be
 * registered after these scenes.
 */
#include "ui/heroes/InventoryResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/heroes/SceneInventory.h"
#include "ui/heroes/UsingConsumableScene.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Screen;

// "s_inventory": Canvas/Box with Grid (the cells) and Close.
void BuildInventory(const Engine::TemplatePtr& cell) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::Inventory);
    Engine::Transform& box = frame.box->transform();
    GameObject& grid = GameObject::CreateUI("Grid", &box);
    // The grid places the cells itself, each 160 by 160, so the code that adds them need not
    // position them.
    grid.AddComponent<Engine::UI::GridLayoutGroup>().cellSize = Engine::Vector2(160, 160);
    Engine::UI::Button& close = AddButton("Close", box);
    auto& screen = AttachController<SceneInventory>(frame);
    // No cell is created here. The controller gets the template and the grid's transform and can
    // fill the bag from them.
    screen.itemCellPrefab = cell;
    screen.contentInventory = &grid.transform();
    screen.btnClose = &close;
}

// "s_popupUsingConsumable": Canvas/Box with Item (a cell), Name, Description, Input (Slider, Minus,
// Plus), Count, Reward (Icon, Value), Confirm and Close.
void BuildUsingConsumable(const Engine::TemplatePtr& cell) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupUsingConsumable);
    Engine::Transform& box = frame.box->transform();
    // Unlike the bag, the popup shows a single item, so its one cell is made at build time and its
    // InventoryItem is passed on below.
    GameObject& item = Engine::Instantiate(cell, &box);
    item.SetName("Item");
    Engine::UI::Text& name = AddText("Name", box);
    Engine::UI::Text& description = AddText("Description", box);
    GameObject& input = GameObject::CreateUI("Input", &box);
    // The group covers the slider and both step buttons, so they can be dimmed or blocked
    // together.
    auto& inputGroup = input.AddComponent<Engine::UI::CanvasGroup>();
    GameObject& sliderObject = GameObject::CreateUI("Slider", &input.transform());
    auto& slider = sliderObject.AddComponent<Engine::UI::Slider>();
    // Amounts are whole items, so the slider must not stop between two integers.
    slider.SetWholeNumbers(true);
    Engine::UI::Button& minus = AddButton("Minus", input.transform());
    Engine::UI::Button& plus = AddButton("Plus", input.transform());
    Engine::UI::Text& count = AddText("Count", box);
    GameObject& reward = GameObject::CreateUI("Reward", &box);
    Engine::UI::Image& rewardIcon = AddImage("Icon", reward.transform());
    Engine::UI::Text& rewardValue = AddText("Value", reward.transform());
    // The reward block starts hidden, with its icon and value already connected.
    reward.SetActive(false);
    Engine::UI::Button& confirm = AddButton("Confirm", box);
    Engine::UI::Button& close = AddButton("Close", box);

    // The controller comes last, when the widgets its fields point to already exist.
    auto& popup = AttachController<UsingConsumableScene>(frame);
    popup.itemView = item.GetComponent<InventoryItem>();
    popup.itemNameText = &name;
    popup.itemDescriptionText = &description;
    popup.amountSlider = &slider;
    popup.buttonConfirm = &confirm;
    popup.buttonMinus = &minus;
    popup.buttonAdd = &plus;
    popup.textCount = &count;
    popup.rewardObjectGroup = &reward;
    popup.rewardIconImage = &rewardIcon;
    popup.rewardValueText = &rewardValue;
    popup.buttonClose = &close;
    popup.inputCanvasGroup = &inputGroup;
}

}  // namespace

void RegisterInventoryScenes(Engine::World& world) {
    // The closures keep this pointer and use it when a scene is built, so the world has to outlive
    // its registered scenes.
    Engine::World* owner = &world;
    world.RegisterScene(std::string(Global::SceneName::Inventory),
                        [owner] { BuildInventory(owner->resources().LoadTemplate("InventoryItem")); });
    world.RegisterScene(std::string(Global::SceneName::PopupUsingConsumable),
                        [owner] { BuildUsingConsumable(owner->resources().LoadTemplate("InventoryItem")); });
}

}  // namespace Brennic::Ui::InGame
