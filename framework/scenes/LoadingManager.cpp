#include "framework/scenes/LoadingManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Brennic::Game {

void LoadingManager::AddStartupHook(Engine::World& world) {
    world.AddStartupHook([&world] {
        Engine::GameObject& object = world.CreateObject("[General] Loading Manager");
        object.AddComponent<LoadingManager>();
    });
}

void LoadingManager::OnSingletonAwake() {
    // The hook runs once per run, so there is no earlier instance to defer to.
    TypeLoading = LoadingType::StartGame;
}

}  // namespace Brennic::Game
