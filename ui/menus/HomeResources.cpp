/*
 * Builds the home base and mode screens in code and connects the battle's result hooks to the home
 * base. Each builder makes a screen frame, puts an input group on its canvas, attaches the
 * controller and then stores the created widgets in the controller's reference fields.
 * Registration hands the builders to the world under their scene names. The two hooks look up the
 * loaded controller when they are called, so they hold no reference to a screen.
 */
#include "ui/menus/HomeResources.h"

#include <string>

#include "battle/logic/director/BattleSeams.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menus/BaseScene.h"
#include "ui/menus/ModeScene.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Screen;

// A hidden child image named `name`.
GameObject& HiddenMark(const std::string& name, Engine::Transform& parent) {
    // The mark is switched off from the start, so it stays unseen until other code activates it.
    GameObject& mark = AddImage(name, parent).gameObject();
    mark.SetActive(false);
    return mark;
}

// "s_base_menu": Canvas (the input group) with the buttons Gacha, StarUpgrade, Blacksmith, Totem
// and HallOfFame (each with Lock and RedDot), Shop and Guild.
void BuildBaseScene() {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::BaseMainMenu);
    Engine::Transform& canvas = frame.canvas->transform();
    // The group sits on the canvas object, above all the buttons built below, so one flag on it
    // can turn the input of the whole screen on or off.
    auto& group = frame.canvas->gameObject().AddComponent<Engine::UI::CanvasGroup>();
    auto& screen = AttachController<BaseScene>(frame);
    screen.canvasGroup = &group;
    // The entries point at the controller's own reference fields, so the loop fills those fields
    // directly. A new gated button needs one more entry here and its three fields in the
    // controller.
    struct Gated {
        const char* name;
        Engine::Ref<Engine::UI::Button>* button;
        Engine::Ref<GameObject>* lock;
        Engine::Ref<GameObject>* dot;
    };
    for (const Gated& gated :
         {Gated{"Gacha", &screen.btnGacha, &screen.lockGacha, &screen.gachaRedDot},
          Gated{"StarUpgrade", &screen.btnStarUpgrade, &screen.lockStarUpgrade, &screen.starUpgradeRedDot},
          Gated{"Blacksmith", &screen.btnBlacksmith, &screen.lockBlacksmith, &screen.blacksmithRedDot},
          Gated{"Totem", &screen.btnTotem, &screen.lockTotem, &screen.totemRedDot},
          Gated{"HallOfFame", &screen.btnHallOfFame, &screen.lockHallOfFame, &screen.wallOfHonorRedDot}}) {
        // Lock and RedDot become children of their button, which lets the same two names be used
        // under every button.
        Engine::UI::Button& button = AddButton(gated.name, canvas);
        *gated.button = &button;
        *gated.lock = &HiddenMark("Lock", button.transform());
        *gated.dot = &HiddenMark("RedDot", button.transform());
    }
    // Shop and Guild stand outside the table because they get neither a lock mark nor a red dot.
    screen.btnShop = &AddButton("Shop", canvas);
    screen.btnGuild = &AddButton("Guild", canvas);
}

// "s_mode_menu": Canvas (the input group) with the buttons Dungeon, Tower and Bounty (each with
// Lock/Text and, for the dungeon and the bounty board, RedDot) and Arena/Lock/Text.
void BuildModeScene() {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::ModeMainMenu);
    Engine::Transform& canvas = frame.canvas->transform();
    auto& group = frame.canvas->gameObject().AddComponent<Engine::UI::CanvasGroup>();
    auto& screen = AttachController<ModeScene>(frame);
    screen.canvasGroup = &group;
    // Builds a "Lock" panel with a "Text" child and returns only the text. The controller
    // therefore holds the label, and reaches the panel as the label's parent.
    auto lockLabel = [](Engine::Transform& parent) -> Engine::UI::Text& {
        GameObject& panel = AddPanel("Lock", parent);
        return AddText("Text", panel.transform());
    };
    Engine::UI::Button& dungeon = AddButton("Dungeon", canvas);
    screen.btnDungeon = &dungeon;
    screen.txtLockDungeon = &lockLabel(dungeon.transform());
    screen.dungeonRedDot = &HiddenMark("RedDot", dungeon.transform());
    Engine::UI::Button& tower = AddButton("Tower", canvas);
    screen.btnTower = &tower;
    // The tower gets a lock label but no red dot, unlike the dungeon and the bounty board.
    screen.txtLockTower = &lockLabel(tower.transform());
    Engine::UI::Button& bounty = AddButton("Bounty", canvas);
    screen.btnBounty = &bounty;
    screen.txtLockBounty = &lockLabel(bounty.transform());
    screen.bountyRedDot = &HiddenMark("RedDot", bounty.transform());
    // The arena is a plain image, not a button: it has no click to wire, and the controller keeps
    // only its lock label.
    GameObject& arena = AddImage("Arena", canvas).gameObject();
    screen.txtLockArena = &lockLabel(arena.transform());
}

// The home base screen's controller, when it is loaded.
BaseScene* LoadedBaseScene() {
    // The result is null when there is no scene manager, when no controller is registered under
    // the name, or when the one found is not a BaseScene. Callers must test it.
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    return screens ? dynamic_cast<BaseScene*>(screens->RegisteredController(Global::SceneName::BaseMainMenu))
                   : nullptr;
}

}  // namespace

void RegisterHomeScenes(Engine::World& world) {
    world.RegisterScene(std::string(Global::SceneName::BaseMainMenu), BuildBaseScene);
    world.RegisterScene(std::string(Global::SceneName::ModeMainMenu), BuildModeScene);
    auto& seams = world.Get<Game::Logic::BattleSeams>();
    // The hook captures nothing and finds the screen at each call, so it stays valid when the home
    // base is unloaded and built again. With no home base loaded the call does nothing.
    seams.tapGacha = [] {
        if (BaseScene* base = LoadedBaseScene())
            base->OnTapGacha();
    };
    seams.tapStarUpgrade = [] {
        if (BaseScene* base = LoadedBaseScene())
            base->OnTapStarUpgrade();
    };
}

}  // namespace Brennic::Ui::MainMenu
