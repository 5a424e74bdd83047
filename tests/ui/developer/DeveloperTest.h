#pragma once

#include <memory>

#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "server/manager/ServerManager.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Ui::Testing {

// A world with an event system and a server manager holding a small configuration: three items
// (a hero-shard id among them), two equipment kinds, two towers and three heroes.
class DeveloperTest : public Engine::Testing::WorldTest {
protected:
    DeveloperTest() {
        world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        auto config = std::make_shared<Server::ConfigAll>();
        using namespace Server::ConfigModel;
        for (const char* id : {"CUR1", "HS_CH01", "ITEM014"})
            config->ItemConfig.push_back(ItemConfig{id, {}, {}});
        for (const char* id : {"W0101", "A0101"})
            config->EquipmentConfig.push_back(EquipmentConfig{.equipmentId = id});
        for (const char* type : {"all", "human"})
            config->OpenTowerConfig.push_back(OpenTowerConfig{type, "0;1"});
        for (const char* id : {"CH01", "EB02", "LM03"})
            config->FollowerCharacter.push_back(FollowerCharacter{.followerId = id});
        config->PrepareData();
        Engine::GameObject& object = world().CreateObject("ServerManager");
        object.AddComponent<Server::ServerManager>().DataConfigs = config;
        RunFrames(1);
    }
};

}  // namespace Brennic::Ui::Testing
