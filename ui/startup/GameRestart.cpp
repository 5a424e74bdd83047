/*
 * Takes the running game apart step by step: event registrations first, then the battle, the scene
 * manager, the HUD overlay and the tutorial object. Each later step is skipped when its object
 * does not exist, so a restart also works before the game is fully built. The restartGame hook set
 * by FillSeam leads here, and no new scene is loaded by this code.
 */
#include "ui/startup/GameRestart.h"

#include "battle/logic/CoreManager.h"
#include "framework/events/EventObsever.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/manager/ServerSeams.h"
#include "ui/startup/GameFlowSeams.h"

namespace Brennic::Rpg::Utils {

Engine::Task<void> GameRestart::OnRestartGame() {
    Engine::Log::Info("restart: tearing the game down");
    Engine::World& world = Engine::World::Current();
    Game::GameFlowSeams& seams = Game::GameFlowSeams::Current();

    Brennic::EventSystem::EventObsever::Instance().UnRegisterAllEvent();

    if (Game::Logic::CoreManager::Instance() && seams.forceStopBattle) {
        Engine::Task<void> stopped = seams.forceStopBattle();
        co_await stopped;
    }

    if (Engine::Ref<SceneManager::SceneManager> screens = SceneManager::SceneManager::Instance()) {
        Engine::Task<void> reset = screens->ResetAll();
        co_await reset;
        // The reference is tested again because the scene manager may have gone away while the
        // reset was awaited.
        if (screens)
            world.Destroy(screens->gameObject());
    }

    if (seams.overlayMenu) {
        if (Engine::GameObject* overlay = seams.overlayMenu())
            world.Destroy(*overlay);
    }

    if (TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->IsActive())
        tutorial->gameObject().SetActive(false);
}

void GameRestart::FillSeam(Engine::World& world) {
    world.Get<Server::ServerSeams>().restartGame = [] { return OnRestartGame(); };
}

}  // namespace Brennic::Rpg::Utils
