/*
 * Tears the running game down so that it can be started again, with one teardown at a time per
 * world. OnRestartGame either joins the restart recorded in RunningRestart or records its own,
 * runs TearDown and passes the outcome to those waiting. TearDown works through the event bus,
 * battle, screens, HUD overlay and tutorial in that order. FillSeam makes the restart reachable
 * from the server manager.
 */
#include "ui/widgets/GameRestart.h"

#include <exception>
#include <memory>

#include "battle/logic/director/CoreManager.h"
#include "framework/events/EventObsever.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TaskCompletionSource.h"
#include "platform/core/World.h"
#include "server/manager/ServerSeams.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Rpg::Utils {

namespace {

// The restart under way in one world, which a second caller awaits instead of tearing down twice.
class RunningRestart final : public Engine::WorldService {
public:
    explicit RunningRestart(Engine::World& /*world*/) {}
    std::shared_ptr<Engine::TaskCompletionSource<void>> running;
};

Engine::Task<void> TearDown();

}  // namespace

Engine::Task<void> GameRestart::OnRestartGame() {
    RunningRestart& state = Engine::World::Current().Get<RunningRestart>();
    // The shared pointer is copied so the completion source outlives the first restart clearing
    // its slot while this call still waits.
    if (const std::shared_ptr<Engine::TaskCompletionSource<void>> running = state.running) {
        Engine::Task<void> first = running->GetTask();
        co_await first;
        co_return;
    }
    const auto running = std::make_shared<Engine::TaskCompletionSource<void>>();
    state.running = running;
    // The exception is kept rather than rethrown at once, so that the slot is cleared and waiters
    // are told on failure too.
    std::exception_ptr failure;
    try {
        Engine::Task<void> done = TearDown();
        co_await done;
    } catch (...) {
        failure = std::current_exception();
    }
    // The service is looked up afresh after the await, and its slot cleared only if it still holds
    // this call's own source. Clearing comes before completion, so a waiter that resumes and
    // restarts again begins a new teardown instead of joining the finished one.
    if (RunningRestart* current = Engine::World::Current().TryGet<RunningRestart>();
        current && current->running == running)
        current->running.reset();
    if (failure) {
        running->TrySetException(failure);
        std::rethrow_exception(failure);
    }
    running->TrySetResult();
}

namespace {

Engine::Task<void> TearDown() {
    Engine::Log::Info("restart: tearing the game down");
    Engine::World& world = Engine::World::Current();
    Game::GameFlowSeams& seams = Game::GameFlowSeams::Current();

    // The bus is emptied first, so events raised by the later steps don't reach listeners that are
    // being torn down.
    Brennic::EventSystem::EventObsever::Instance().UnRegisterAllEvent();

    if (Game::Logic::CoreManager::Instance() && seams.forceStopBattle) {
        Engine::Task<void> stopped = seams.forceStopBattle();
        co_await stopped;
    }

    if (Engine::Ref<SceneManager::SceneManager> screens = SceneManager::SceneManager::Instance()) {
        Engine::Task<void> reset = screens->ResetAll();
        co_await reset;
        // The reference is tested again because the scene manager may have gone while its reset
        // was awaited.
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

}  // namespace

void GameRestart::FillSeam(Engine::World& world) {
    world.Get<Server::ServerSeams>().restartGame = [] { return OnRestartGame(); };
}

}  // namespace Brennic::Rpg::Utils
