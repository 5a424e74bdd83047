/*
 * Builds the widget trees of the idle screen and the idle-reward popup in code and hands the world
 * one builder per scene name. Both builders work in the same order: the frame, the widgets under
 * its canvas, the controller, and last the controller's fields, which are pointed at the widgets
 * just made. The item cell template is loaded once, at registration, and travels to the popup
 * through its builder. The dungeon and progression scenes are registered by their own functions,
 * called from here with the same world.
 */
#include "ui/menus/MenuResources.h"

#include <memory>
#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menus/DungeonResources.h"
#include "ui/menus/IdleScene.h"
#include "ui/menus/PopupIdleReward.h"
#include "ui/menus/ProgressionPopupResources.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Screen;

// "s_idle_menu": Canvas with Area, Stage and MaxStage, and the buttons IdleLoot (its animator),
// GodSpeed (with RedDot), Ads and WorldMap.
void BuildIdleScene() {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::IdleMainMenu);
    Engine::Transform& canvas = frame.canvas->transform();
    // The group sits on the canvas object, above the four buttons, so one switch can block them
    // together. The controller receives it as inputGroup.
    auto& group = frame.canvas->gameObject().AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Text& area = AddText("Area", canvas);
    Engine::UI::Text& stage = AddText("Stage", canvas);
    Engine::UI::Text& maxStage = AddText("MaxStage", canvas);
    Engine::UI::Button& loot = AddButton("IdleLoot", canvas);
    auto& lootAnimator = loot.gameObject().AddComponent<Engine::Animator>();
    // The loot box's four looks.
    lootAnimator.SetRuntimeAnimatorController(
        TriggerStates("IdleLootBox", {"Box_0", "Box_1", "Box_2", "Box_3"}));
    // The screen fires the box's trigger as it is enabled, before the animator's own enabling, which
    // would otherwise forget it.
    lootAnimator.keepAnimatorStateOnDisable = true;
    Engine::UI::Button& godSpeed = AddButton("GodSpeed", canvas);
    // The dot is a child of the GodSpeed button and is built hidden, so it stays off until other
    // code turns it on.
    GameObject& dot = AddImage("RedDot", godSpeed.transform()).gameObject();
    dot.SetActive(false);
    Engine::UI::Button& ads = AddButton("Ads", canvas);
    Engine::UI::Button& worldMap = AddButton("WorldMap", canvas);

    // The fields are filled only after the controller is attached, so code that runs during the
    // attaching would still find them empty.
    auto& screen = AttachController<IdleScene>(frame);
    screen.btnIdleLoot = &loot;
    screen.idleLootAnimator = &lootAnimator;
    screen.btnGodSpeed = &godSpeed;
    screen.btnAds = &ads;
    screen.btnWorldMap = &worldMap;
    screen.txtCurrentArea = &area;
    screen.txtCurrentStage = &stage;
    screen.txtMaxStage = &maxStage;
    screen.fastRewardRedDot = &dot;
    screen.inputGroup = &group;
}

// "s_idleReward": Canvas with Background (the full-screen claim button) and Box holding Gold, Exp and
// Power (each Icon and Rate), Cells (five item cells Cell0..Cell4), Time, Collect and Later.
void BuildPopupIdleReward(const Engine::TemplatePtr& cell) {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::IdleLoot);
    Engine::Transform& canvas = frame.canvas->transform();
    // Created before Box, so it comes first among the canvas's children and the box lies over it
    // where siblings are drawn in order.
    Engine::UI::Button& background = AddButton("Background", canvas);
    Stretch(background.gameObject());
    // The image is used without a null check, so AddButton has to give its object an Image. Black
    // at 0.6 alpha dims what lies beneath without hiding it.
    background.GetComponent<Engine::UI::Image>()->color = Engine::Color(0, 0, 0, 0.6f);
    GameObject& box = AddImage("Box", canvas).gameObject();
    // Holds pointers to widgets that the scene tree owns. It serves only to carry them from the
    // lambda below to the popup's fields.
    struct Rate {
        Engine::UI::Image* icon;
        Engine::UI::Text* text;
    };
    // Makes one row under the box: "Gold" gives Box/Gold with the children Icon and Rate.
    auto rate = [&box](const char* name) {
        GameObject& row = AddPanel(name, box.transform());
        return Rate{&AddImage("Icon", row.transform()), &AddText("Rate", row.transform())};
    };
    const Rate gold = rate("Gold");
    const Rate exp = rate("Exp");
    const Rate power = rate("Power");
    GameObject& cells = AddPanel("Cells", box.transform());
    auto& grid = cells.AddComponent<Engine::UI::GridLayoutGroup>();
    // One row of five cells is 5 * 160 + 4 * 16 = 864 units wide.
    grid.cellSize = Engine::Vector2(160, 160);
    grid.spacing = Engine::Vector2(16, 16);
    Engine::UI::Text& time = AddText("Time", box.transform());
    Engine::UI::Button& collect = AddButton("Collect", box.transform(), "Collect");
    Engine::UI::Button& later = AddButton("Later", box.transform(), "Later");

    auto& popup = AttachController<InGame::PopupIdleReward>(frame);
    popup.txtIdleGold = gold.text;
    popup.txtIdleExp = exp.text;
    popup.txtIdlePower = power.text;
    popup.iconIdleGold = gold.icon;
    popup.iconIdleExp = exp.icon;
    popup.iconIdlePower = power.icon;
    popup.txtCoolDown = &time;
    popup.btnCollectReward = &collect;
    popup.btnBackground = &background;
    popup.btnCollectLater = &later;
    // The popup gets the template and the parent instead of finished cells; the Cells panel is
    // still empty when this builder ends.
    popup.cellTemplate = cell;
    popup.cellParent = &cells.transform();
}

}  // namespace

void RegisterMenuScenes(Engine::World& world) {
    world.RegisterScene(std::string(Global::SceneName::IdleMainMenu), BuildIdleScene);
    Engine::TemplatePtr cell = world.resources().LoadTemplate("InventoryItem");
    // The lambda gives the builder, which needs a template, the same argument-free form as
    // BuildIdleScene. The capture is by value because `cell` is a local that is gone once
    // registration returns.
    world.RegisterScene(std::string(Global::SceneName::IdleLoot), [cell] { BuildPopupIdleReward(cell); });
    RegisterDungeonScene(world);
    InGame::RegisterProgressionPopups(world);
}

}  // namespace Brennic::Ui::MainMenu
