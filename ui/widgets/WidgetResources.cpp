/*
 * Builds the shared widget trees in code and registers them with a world. Each builder creates the
 * child objects first and then stores pointers to them in the controller or cell component, which
 * is how the widget classes reach their parts. The two cell templates are made first because the
 * others build on them: the tooltip layer places a copy of the item cell, and both popups use the
 * reward cell. Object names and nesting form the layout, so a change to the tree has to be matched
 * in the pointers set beside it.
 */
#include "ui/widgets/WidgetResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "framework/widgets/FrameBorderManager.h"
#include "framework/widgets/ToolTipController.h"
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
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/ItemTooltipScene.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui::InGame {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;

using Screen::AddImage;
using Screen::AddTappableCell;
using Screen::AddText;
using Screen::AttachController;
using Screen::PopupFrame;
using Screen::Rect;
using Screen::Stretch;

// The item cell: a button over Background, Border, Icon, Tag, Check, Id, Stack, Special/Text and
// RedDot.
void BuildInventoryItem(GameObject& root) {
    // The button's handler is given as a member function, and the component that comes back is the
    // cell whose fields are filled in below.
    auto& cell = AddTappableCell(root, &InventoryItem::OnButtonClicked);
    Engine::Transform& at = root.transform();
    cell.backgroundImage = &AddImage("Background", at);
    cell.borderImage = &AddImage("Border", at);
    cell.iconImage = &AddImage("Icon", at);
    cell.tagImage = &AddImage("Tag", at);
    Engine::UI::Image& check = AddImage("Check", at);
    // Hidden in the template, so a new copy shows no check until this object is activated.
    check.gameObject().SetActive(false);
    cell.checkImage = &check;
    cell.txtId = &AddText("Id", at);
    cell.txtStack = &AddText("Stack", at);
    GameObject& special = GameObject::CreateUI("Special", &at);
    cell.txtSpecial = &AddText("Text", special.transform());
    GameObject& dot = AddImage("RedDot", at).gameObject();
    dot.SetActive(false);
    // Kept as the object, not as its image like the fields above, so the dot is switched by
    // activating it.
    cell.RedDot = &dot;
}

// The reward cell: a button over Background, Border, Icon, TagBg (with TagIcon), Value,
// Special/Text and StarPanel/Stars/Star0..Star4.
void BuildRewardItems(GameObject& root) {
    auto& cell = AddTappableCell(root, &RewardItems::OnButtonClicked);
    Engine::Transform& at = root.transform();
    cell.imgBg = &AddImage("Background", at);
    cell.imgBorder = &AddImage("Border", at);
    cell.imgIcon = &AddImage("Icon", at);
    Engine::UI::Image& tagBg = AddImage("TagBg", at);
    cell.imgTagBg = &tagBg;
    // Parented to TagBg, not to the cell, so the icon belongs to its background and is placed
    // relative to it.
    cell.imgTagIcon = &AddImage("TagIcon", tagBg.transform());
    cell.txtValue = &AddText("Value", at);
    GameObject& special = GameObject::CreateUI("Special", &at);
    cell.txtSpecial = &AddText("Text", special.transform());
    GameObject& panel = GameObject::CreateUI("StarPanel", &at);
    GameObject& row = GameObject::CreateUI("Stars", &panel.transform());
    // Appended in order, so `starImages[0]` is Star0 and `starImages[4]` is Star4.
    for (int i = 0; i < 5; ++i)
        cell.starImages.emplace_back(&AddImage("Star" + std::to_string(i), row.transform()));
    // Points at the outer StarPanel, not at the Stars row, so the panel is handled as one with all
    // its stars.
    cell.starPanel = &panel;
}

// The tooltip layer: ToolTip (faded by its group, hidden) with Border, TextPanel/Text and
// ItemPanel/Cells (the first item cell, then the Unavailable mark, kept last).
void BuildToolTipLayer(GameObject& root, const Engine::TemplatePtr& cell) {
    Stretch(root);
    GameObject& layer = GameObject::CreateUI("ToolTip", &root.transform());
    Stretch(layer);
    layer.AddComponent<Engine::UI::CanvasGroup>();
    GameObject& border = GameObject::CreateUI("Border", &layer.transform());
    Stretch(border);
    GameObject& textPanel = GameObject::CreateUI("TextPanel", &layer.transform());
    // A pivot x of 0.5 centres the panel on its position, so its width of 500 reaches 250 to each
    // side; a y of 0 puts the pivot on an edge, with the whole height of 160 on one side of it.
    Rect(textPanel).pivot = Engine::Vector2(0.5f, 0);
    Rect(textPanel).sizeDelta = Engine::Vector2(500, 160);
    textPanel.AddComponent<Engine::UI::Image>();
    Engine::UI::Text& text = AddText("Text", textPanel.transform());
    GameObject& itemPanel = GameObject::CreateUI("ItemPanel", &layer.transform());
    Rect(itemPanel).pivot = Engine::Vector2(0.5f, 0);
    Rect(itemPanel).sizeDelta = Engine::Vector2(600, 220);
    itemPanel.AddComponent<Engine::UI::Image>();
    GameObject& cells = GameObject::CreateUI("Cells", &itemPanel.transform());
    // A live copy of the item cell, made before Unavailable so that the mark follows it among the
    // children of Cells.
    GameObject& first = Engine::Instantiate(*cell, &cells.transform());
    GameObject& unavailable = AddImage("Unavailable", cells.transform()).gameObject();
    // Both panels are switched off separately from the layer, so activating the layer alone shows
    // neither; the panel that is wanted has to be activated too.
    textPanel.SetActive(false);
    itemPanel.SetActive(false);
    layer.SetActive(false);

    // The controller sits on the root and not on the ToolTip layer, so it stays on an active
    // object while the layer is hidden.
    auto& controller = root.AddComponent<ToolTipController>();
    controller.rootToolTip = &Rect(layer);
    controller.toolTipPanel = &Rect(textPanel);
    controller.toolTipText = &text;
    controller.borderRect = &Rect(border);
    controller.toolTipItemPanel = &Rect(itemPanel);
    // The controller gets both the copy already placed under Cells and, in the next field, the
    // template it was made from.
    controller.templateCell = first.GetComponent<InventoryItem>();
    controller.cellTemplate = cell;
    controller.unavailablePanel = &unavailable;
}

// Both popups in this file take their frame from here, so they share the same flag; the Screen::
// qualifier selects the two-argument function instead of this one.
PopupFrame BuildPopupFrame(std::string_view key) {
    return Screen::BuildPopupFrame(key, false);
}

// "s_popupReward": Canvas/Background (the full-screen close button) and Canvas/Box with Title and
// Scroll/Grid (four columns of 180 x 180 cells, 20 apart; two rows before it scrolls).
void BuildPopupReward(const Engine::TemplatePtr& cell) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupReward);
    Engine::Transform& canvas = frame.canvas->transform();
    // Created before Box, so it comes first among the canvas's children and the dimming layer lies
    // behind the box.
    GameObject& background = GameObject::CreateUI("Background", &canvas);
    Stretch(background);
    background.AddComponent<Engine::UI::Image>().color = Engine::Color(0, 0, 0, 0.6f);
    auto& backgroundButton = background.AddComponent<Engine::UI::Button>();
    GameObject& box = GameObject::CreateUI("Box", &canvas);
    Engine::UI::Text& title = AddText("Title", box.transform());
    GameObject& scrollObject = GameObject::CreateUI("Scroll", &box.transform());
    // Sized for the grid below: four columns take 4 * 180 + 3 * 20 = 780 of the 800 width, and two
    // rows take 2 * 180 + 20 = 380 of the 400 height. A third row would need 580 and has to be
    // scrolled to.
    Rect(scrollObject).sizeDelta = Engine::Vector2(800, 400);
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    GameObject& gridObject = GameObject::CreateUI("Grid", &scrollObject.transform());
    auto& grid = gridObject.AddComponent<Engine::UI::GridLayoutGroup>();
    grid.constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.cellSize = Engine::Vector2(180, 180);
    grid.spacing = Engine::Vector2(20, 20);
    // The scroll view moves the grid object itself, the same one the popup receives as the parent
    // of its rewards.
    scroll.content = &Rect(gridObject);

    auto& popup = AttachController<PopupReward>(frame);
    popup.txtTitle = &title;
    popup.btnBackground = &backgroundButton;
    popup.rewardTemplate = cell;
    popup.parentListReward = &gridObject.transform();
    popup.scrollRect = &scroll;
    // Goes with the scroll height of 400, which holds two rows; change the two together.
    popup.maxRow = 2;
    popup.gridContent = &grid;
}

// "s_popupItemTooltip": Canvas/Box with Reward (a reward cell), Name and Description.
void BuildItemTooltip(const Engine::TemplatePtr& cell) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupTooltip);
    GameObject& box = GameObject::CreateUI("Box", &frame.canvas->transform());
    box.AddComponent<Engine::UI::Image>();
    GameObject& reward = Engine::Instantiate(*cell, &box.transform());
    // The copy takes the name of its role in this popup in place of the one it got from the
    // template.
    reward.SetName("Reward");
    Engine::UI::Text& name = AddText("Name", box.transform());
    Engine::UI::Text& description = AddText("Description", box.transform());
    auto& popup = AttachController<MainMenu::ItemTooltipScene>(frame);
    // Found because BuildRewardItems puts this component on the template's root, from which the
    // copy was made.
    popup.rewardItem = reward.GetComponent<RewardItems>();
    popup.nameText = &name;
    popup.descriptionText = &description;
    popup.IsAsyncComplete = true;  // authored ready, so that the opening completes
}

}  // namespace

// The templates have to exist before the registrations, since the builders below capture them.
void RegisterWidgetResources(Engine::World& world) {
    Engine::TemplatePtr item = Engine::MakeUITemplate("InventoryItem", BuildInventoryItem);
    Engine::TemplatePtr reward = Engine::MakeUITemplate("RewardItems", BuildRewardItems);
    Engine::Resources& resources = world.resources();
    resources.AddTemplate("InventoryItem", item);
    resources.AddTemplate("RewardItems", reward);
    // The template pointer is captured by value, because the stored builder outlives this
    // function's local variables; the scene builders below do the same.
    resources.AddTemplate("ToolTipLayer", Engine::MakeUITemplate("ToolTipLayer", [item](GameObject& root) {
                              BuildToolTipLayer(root, item);
                          }));
    world.RegisterScene(std::string(Global::SceneName::PopupReward), [reward] { BuildPopupReward(reward); });
    world.RegisterScene(std::string(Global::SceneName::PopupTooltip), [reward] { BuildItemTooltip(reward); });
    FrameBorderManager::RegisterKinds(world);
}

}  // namespace Brennic::Ui::InGame
