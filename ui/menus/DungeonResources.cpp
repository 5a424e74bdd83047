/*
 * Builds the dungeon screen's widgets in code and hands them to a DungeonScene.
 * RegisterDungeonScene loads the reward cell template and registers a builder under the scene's
 * name; the builder then makes the frame, fills its canvas, attaches the controller and sets its
 * references. The controller reaches its widgets through these references, so a new widget needs
 * both its creation and its assignment here.
 */
#include "ui/menus/DungeonResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/herowidgets/DragAccelerator.h"
#include "ui/menus/DungeonScene.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Screen;

// "s_dungeon": Canvas with CurrentBoss, BossName, Skills (Active, Passive0, Passive1: buttons),
// Damage, Remaining, Rewards (the first cell Reward), Previous, Next, Challenge, Info, Back, View3D
// (the boss model's root) and Drag (the drag surface).
void BuildDungeonScene(const Engine::TemplatePtr& cell) {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::Dungeon);
    Engine::Transform& canvas = frame.canvas->transform();
    Engine::UI::Text& current = AddText("CurrentBoss", canvas);
    Engine::UI::Text& name = AddText("BossName", canvas);
    GameObject& skills = AddPanel("Skills", canvas);
    // The order is a contract with DungeonScene: image 0 is the active skill and image i is
    // passive i - 1. The images come from buttons because the controller looks up the Button
    // beside each image to bind its tap.
    std::vector<Engine::Ref<Engine::UI::Image>> images;
    for (const char* skill : {"Active", "Passive0", "Passive1"})
        images.emplace_back(AddButton(skill, skills.transform()).GetComponent<Engine::UI::Image>());
    Engine::UI::Text& damage = AddText("Damage", canvas);
    Engine::UI::Text& remaining = AddText("Remaining", canvas);
    GameObject& rewards = AddPanel("Rewards", canvas);
    // Made as a child of Rewards, because DungeonScene puts further cells under this cell's
    // parent.
    GameObject& first = Engine::Instantiate(cell, &rewards.transform());
    first.SetName("Reward");
    Engine::UI::Button& previous = AddButton("Previous", canvas, "<");
    Engine::UI::Button& next = AddButton("Next", canvas, ">");
    Engine::UI::Button& challenge = AddButton("Challenge", canvas, "Challenge");
    Engine::UI::Button& info = AddButton("Info", canvas, "?");
    Engine::UI::Button& back = AddButton("Back", canvas, "Back");
    GameObject& view = AddPanel("View3D", canvas);
    GameObject& drag = AddImage("Drag", canvas).gameObject();
    auto& accelerator = drag.AddComponent<InGame::DragAccelerator>();

    auto& screen = AttachController<DungeonScene>(frame);
    screen.currentBossText = &current;
    screen.bossNameText = &name;
    screen.skillImages = std::move(images);
    screen.damageDealtLastTimeText = &damage;
    screen.remainingChallengeText = &remaining;
    // The controller gets both the live first cell, which it fills and whose parent it uses, and
    // the template from which it makes more cells when a reward has several entries.
    screen.rewardCellTemplate = first.GetComponent<InGame::InventoryItem>();
    screen.rewardCellPrefab = cell;
    screen.challengeButton = &challenge;
    screen.nextButton = &next;
    screen.previousButton = &previous;
    screen.infoButton = &info;
    screen.backButton = &back;
    screen.root3DView = &view.transform();
    screen.drag3DView = &accelerator;
}

}  // namespace

void RegisterDungeonScene(Engine::World& world) {
    Engine::TemplatePtr cell = world.resources().LoadTemplate("InventoryItem");
    // The builder captures its own copy of the template pointer, so it does not depend on this
    // function's local when it runs later.
    world.RegisterScene(std::string(Global::SceneName::Dungeon), [cell] { BuildDungeonScene(cell); });
}

}  // namespace Brennic::Ui::MainMenu
