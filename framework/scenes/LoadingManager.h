#pragma once

#include "platform/core/Singleton.h"

namespace Engine {
class World;
}

namespace Brennic::Game {

// Holds the pending loading kind: the code that loads the loading screen (or the start screen,
// whose sequence ends by loading it) sets the kind first, and the loading screen carries it out.
// Made once per run by a start-up hook on the persistent object "[General] Loading Manager".
class LoadingManager final
    : public Engine::SingletonComponent<LoadingManager, Engine::SingletonPolicy::TakeOver> {
public:
    enum class LoadingType { StartGame = 0, ToWorldMap = 1, ToIdleGame = 2, SwitchAccount = 3 };

    // The one instance; null before the start-up hook ran and once its object is destroyed.

    // The kind the next loading screen carries out; it keeps its value until a caller sets it again.
    LoadingType TypeLoading = LoadingType::StartGame;

    // Adds the start-up hook that creates the manager before the first scene loads.
    static void AddStartupHook(Engine::World& world);

protected:
    void OnSingletonAwake() override;

private:
};

}  // namespace Brennic::Game
