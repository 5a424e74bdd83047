#pragma once

#include "platform/core/Task.h"

namespace Engine {
class World;
}

namespace Brennic::Rpg::Utils {

// The teardown that lets the game start again without restarting the process: it forgets every
// event-bus listener, stops the battle, unloads every screen and removes the scene manager, the
// HUD overlay and the tutorial's overlay. Persistent managers (server, realtime connection, sound,
// pools, ...) and the main game scene stay; the caller decides what loads next ("s_start" or
// "s_loading"). It fills the server manager's restart seam, which the error box and the realtime
// connection call. Main thread only.
class GameRestart {
public:
    GameRestart() = delete;

    // Each step after the previous one: the event bus emptied; a battle director's forced stop
    // awaited; a scene manager's reset awaited and its object destroyed; a HUD overlay's object
    // destroyed; an active tutorial object deactivated. What the forced stop or the reset throws
    // fails the restart and skips the steps after it. Completes when the teardown is done. A call
    // while a restart runs tears nothing down itself: it completes (or fails) with the running one.
    static Engine::Task<void> OnRestartGame();

    // Puts OnRestartGame into the server manager's restart seam of `world`.
    static void FillSeam(Engine::World& world);
};

}  // namespace Brennic::Rpg::Utils
