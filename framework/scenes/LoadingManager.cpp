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

void LoadingManager::Awake() {
    // The hook runs once per run, so there is no earlier instance to defer to.
    instance_ = this;
    GetWorld().DontDestroyOnLoad(gameObject());
    TypeLoading = LoadingType::StartGame;
}

void LoadingManager::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}

}  // namespace Brennic::Game
