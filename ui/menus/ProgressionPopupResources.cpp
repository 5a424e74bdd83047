/*
 * Builds the widget trees of three popup scenes in code and registers a builder for each with the
 * world. A builder makes a screen frame, fills its canvas, attaches the popup's controller and
 * then hands it references to the widgets it works with. The item cell template is loaded once at
 * registration and shared by the fast rewards grid and the day cards. The day card template is put
 * together from it before the login scene is registered, because that scene's builder captures it.
 */
#include "ui/menus/ProgressionPopupResources.h"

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
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menus/PopupFastRewards.h"
#include "ui/menus/PopupLevelUpAccount.h"
#include "ui/menus/PopupSevenDaysLogin.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/ListConsumableItems.h"
#include "ui/widgets/MenuSeams.h"

namespace Brennic::Ui::InGame {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Screen;

// The layout group places the children, so cells added to the returned panel need no positions of
// their own. With a cell size of 160 and a spacing of 16, neighbouring cells start 176 units
// apart.
GameObject& Grid(const char* name, Engine::Transform& parent) {
    GameObject& cells = AddPanel(name, parent);
    auto& grid = cells.AddComponent<Engine::UI::GridLayoutGroup>();
    grid.cellSize = Engine::Vector2(160, 160);
    grid.spacing = Engine::Vector2(16, 16);
    return cells;
}

// "s_fastRewards": Canvas with Box holding Cells, Remain, Reset, Use (its Cost label and Icon) and
// Close.
void BuildFastRewards(const Engine::TemplatePtr& cell) {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::FastRewards);
    GameObject& box = AddImage("Box", frame.canvas->transform()).gameObject();
    GameObject& cells = Grid("Cells", box.transform());
    Engine::UI::Text& remain = AddText("Remain", box.transform());
    Engine::UI::Text& reset = AddText("Reset", box.transform());
    Engine::UI::Button& use = AddButton("Use", box.transform());
    // Cost and Icon are children of the button itself, so they move with it.
    Engine::UI::Text& cost = AddText("Cost", use.transform());
    Engine::UI::Image& icon = AddImage("Icon", use.transform());
    Engine::UI::Button& close = AddButton("Close", box.transform(), "X");

    // Attached once the widgets exist, so that the references can all be filled in one go. A
    // widget added above also needs its assignment here if the controller is to reach it.
    auto& popup = AttachController<PopupFastRewards>(frame);
    popup.btnClose = &close;
    popup.btnUse = &use;
    popup.txtRemain = &remain;
    popup.txtReset = &reset;
    popup.txtCost = &cost;
    popup.resourceIcon = &icon;
    // The grid is left empty here: the popup gets the template and the parent instead of finished
    // cells.
    popup.cellTemplate = cell;
    popup.cellParent = &cells.transform();
}

// One day card: Title, Rewards (a list of item cells) and Claim with its Text.
Engine::TemplatePtr DayCard(const Engine::TemplatePtr& cell) {
    // The lambda keeps its own copy of cell, so it does not depend on the reference parameter
    // still being alive when the template is built.
    return Engine::MakeUITemplate("SevenDaysLoginItem", [cell](GameObject& root) {
        Engine::UI::Text& title = AddText("Title", root.transform());
        GameObject& rewards = AddPanel("Rewards", root.transform());
        // One cell is placed in the list from the start. The list gets that instance as
        // cellTemplate and the template it was made from as cellSource.
        GameObject& first = Engine::Instantiate(cell, &rewards.transform());
        auto& list = rewards.AddComponent<ListConsumableItems>();
        list.cellTemplate = first.GetComponent<InventoryItem>();
        list.cellSource = cell;
        Engine::UI::Button& claim = AddButton("Claim", root.transform());
        auto& card = root.AddComponent<SevenDaysLoginItem>();
        card.btnClaim = &claim;
        // The lookup result is used without a null check, so this relies on AddButton giving the
        // button a child named Text even when no caption is passed.
        card.textBtnClaim = claim.transform().Find("Text")->GetComponent<Engine::UI::Text>();
        card.txtTitle = &title;
        card.listConsumableItems = &list;
    });
}

// "s_sevenDaysLogin": Canvas with Days (the cards Day1, Day2, ...) and Back.
void BuildSevenDaysLogin(const Engine::TemplatePtr& card) {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::SevenDaysLogin);
    Engine::Transform& canvas = frame.canvas->transform();
    GameObject& days = AddPanel("Days", canvas);
    Engine::UI::Button& back = AddButton("Back", canvas, "Back");
    auto& popup = AttachController<PopupSevenDaysLogin>(frame);
    popup.btnBack = &back;
    popup.sevenDaysLoginItem = card;
    popup.itemParent = &days.transform();
}

// "s_popupLevelUpAccount": Canvas with Background (closes it) and Stats (a canvas group) holding Old
// and New.
void BuildLevelUpAccount() {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupLevelUpAccount);
    Engine::Transform& canvas = frame.canvas->transform();
    Engine::UI::Button& background = AddButton("Background", canvas);
    // Stretched so that a tap beside the stats also lands on this button.
    Stretch(background.gameObject());
    GameObject& stats = AddPanel("Stats", canvas);
    auto& group = stats.AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Text& oldLevel = AddText("Old", stats.transform());
    Engine::UI::Text& newLevel = AddText("New", stats.transform());
    auto& popup = AttachController<PopupLevelUpAccount>(frame);
    popup.txtOldLevel = &oldLevel;
    popup.txtNewLevel = &newLevel;
    popup.statCanvasGroups = &group;
    // The cast gives OnClick a target of the same class as the member pointer. A tap therefore
    // runs the controller's own OnKeyBack, with no separate closing code.
    OnClick(Engine::Ref<Engine::UI::Button>(&background), static_cast<Rpg::SceneManager::Controller&>(popup),
            &Rpg::SceneManager::Controller::OnKeyBack);
}

}  // namespace

void RegisterProgressionPopups(Engine::World& world) {
    Engine::TemplatePtr cell = world.resources().LoadTemplate("InventoryItem");
    world.RegisterScene(std::string(Global::SceneName::FastRewards), [cell] { BuildFastRewards(cell); });
    Engine::TemplatePtr card = DayCard(cell);
    // The card template is captured by value, so the builder keeps its own hold on it after this
    // function returns.
    world.RegisterScene(std::string(Global::SceneName::SevenDaysLogin),
                        [card] { BuildSevenDaysLogin(card); });
    world.RegisterScene(std::string(Global::SceneName::PopupLevelUpAccount), BuildLevelUpAccount);
    // InboxManager::UpdateItems calls this slot with the level held before a credit and waits for
    // the returned task before it goes on.
    world.Get<MainMenu::MenuSeams>().popupLevelUpAccount = [](int oldLevel) {
        return PopupLevelUpAccount::Show(oldLevel);
    };
}

}  // namespace Brennic::Ui::InGame
