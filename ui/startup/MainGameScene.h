#pragma once

#include "platform/core/Singleton.h"
#include "platform/core/Task.h"

namespace Brennic::Game {

// The object of the main game scene ("s_mainGame"): the handle through which the loading screen
// starts the battle director. The newest one is `Instance`; it goes with its scene. Main thread only.
class MainGameScene final
    : public Engine::SingletonComponent<MainGameScene, Engine::SingletonPolicy::TakeOver,
                                        Engine::SingletonLifetime::Scene> {
public:
    // Awaits the battle director's start, then fills a live debug panel's lists. Once it has
    // succeeded, later calls complete at once, so a rerun of the loading road starts no second idle
    // fight in the same scene; a call while one runs waits for it and then does the same.
    Engine::Task<void> InitData();
    bool IsInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
    bool initializing_ = false;
};

}  // namespace Brennic::Game
