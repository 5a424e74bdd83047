#pragma once

#include <functional>
#include <string>

#include "platform/core/Task.h"
#include "platform/core/World.h"
#include "ui/widgets/OverlayShowSetting.h"

namespace Engine {
class GameObject;
}

namespace Brennic::Game {

// The parts of the HUD overlay that the flows show or hide.
using OverlayShowSetting = Ui::MainMenu::OverlayShowSetting;

// The calls the start-up, loading and restart flows and the intro cinematic make into parts that
// are built later (the battle director's start and stop, the HUD overlay, store billing, the world
// map, the developer panel), as hook slots of one world; the screen areas reach the HUD overlay
// through them too. The owner of each behaviour fills its slot when it starts or registers; an empty
// slot does what its comment says, so the flows run into the main game before those parts
// exist. Main thread only; what a hook throws fails the flow that called it, which handles it as
// its own failure.
class GameFlowSeams final : public Engine::WorldService {
public:
    explicit GameFlowSeams(Engine::World& /*world*/) {}
    static GameFlowSeams& Current() { return Engine::World::Current().Get<GameFlowSeams>(); }

    // Builds the battle under the main game scene's root while the scene loads (the stage, the camera
    // rig, the ground, the battle director with its view and documents). Empty: the main game scene
    // holds no battle.
    std::function<void(Engine::GameObject& root)> buildBattleScene;
    // The battle director's start (CoreManager.Instance.Init): its saved formation spawned, its view
    // set up, the idle fight started. Empty: completes at once.
    std::function<Engine::Task<void>()> initBattle;
    // The battle director's forced stop (CoreManager.Instance.ForceStopGame), called by the restart
    // only while a director exists. Empty: completes at once.
    std::function<Engine::Task<void>()> forceStopBattle;

    // The HUD overlay's object (OverlayMenu.Instance), null while there is none. Empty: there is none.
    std::function<Engine::GameObject*()> overlayMenu;
    // OverlayMenu.Instance.ChangeShowSetting while a HUD exists (both filled by it). Empty: nothing.
    std::function<void(OverlayShowSetting setting)> changeOverlayShowSetting;
    // OverlayMenu.Instance.PopupToastMessage: a short toast of an already localised text, while a
    // HUD overlay exists. Empty: nothing.
    std::function<void(const std::string& message)> popupToastMessage;

    // Starts store billing (IAPManager.Instance.Init); returns at once. Empty: nothing.
    std::function<void()> initStoreBilling;
    // Prepares the world map scene once it has loaded (WorldMap3dScene.Instance.LoadData). Empty:
    // completes at once.
    std::function<Engine::Task<void>()> loadWorldMapData;
    // Sets the developer panel up once the main game scene is ready (GMTools.Instance.InitGeneral,
    // while a panel exists), in the builds that carry the developer screens. Empty: nothing.
    std::function<void()> initDeveloperPanel;
};

}  // namespace Brennic::Game
