#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/ui/FrameworkResources.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "server/manager/ServerManager.h"
#include "tests/support/WorldTest.h"

// The server manager as the tests of every layer above it set it up. Header-only, so a test
// program links what it linked before.
namespace Brennic::Testing {

// The sample configuration's document (data/config/config.json).
inline std::string SampleConfigText() {
    return Engine::Testing::ReadSourceFile("data/config/config.json");
}

// The manager's touch blocker as its scene has it: a transparent canvas group on an inactive child.
inline Engine::UI::CanvasGroup& AddTouchBlocker(Server::ServerManager& manager) {
    Engine::GameObject& layer = Engine::GameObject::Create("BlockTouch", &manager.transform());
    auto& blocker = layer.AddComponent<Engine::UI::CanvasGroup>();
    blocker.alpha = 0;
    layer.SetActive(false);
    manager.blockTouchCanvasGroup = &blocker;
    return blocker;
}

// A server manager holding `config` and `user` (add its touch blocker where the test needs one).
inline Server::ServerManager& MakeServerManager(std::shared_ptr<const Server::ConfigAll> config,
                                                std::shared_ptr<Server::SaveModel::User> user) {
    auto& manager = Engine::GameObject::Create("ServerManager").AddComponent<Server::ServerManager>();
    manager.DataConfigs = std::move(config);
    manager.SaveData = std::move(user);
    return manager;
}

// The battle's configuration holder, reading the server manager's configuration.
inline void MakeBattleConfig() {
    Game::Model::ConfigManager::SetDataConfigsSource([] {
        const Server::ServerManager* manager = Server::ServerManager::Instance();
        return manager ? manager->DataConfigs.get() : nullptr;
    });
    Engine::GameObject::Create("ConfigManager").AddComponent<Game::Model::ConfigManager>();
}

// The world a server manager needs to show its boxes: the framework's resources, an event system
// kept across scene loads, the overlay message box, and the manager with its touch blocker.
inline Server::ServerManager& MakeServerWorld(Engine::World& world) {
    Ui::RegisterFrameworkResources(world);
    Engine::GameObject& events = world.CreateObject("EventSystem");
    events.AddComponent<Engine::UI::EventSystem>();
    world.DontDestroyOnLoad(events);
    Engine::Instantiate(world.resources().LoadTemplate("OverlayMessageBox"));
    auto& manager = world.CreateObject("ServerManager").AddComponent<Server::ServerManager>();
    AddTouchBlocker(manager);
    return manager;
}

}  // namespace Brennic::Testing
