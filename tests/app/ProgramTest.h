#pragma once

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "framework/scenes/Global.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "server/manager/DeploymentSettings.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/server/manager/DevServer.h"
#include "tests/support/LocalServers.h"
#include "ui/startup/MainGameScene.h"

namespace Emberlode::Testing {

using namespace std::chrono_literals;

// The program's world, composed as the program composes it, against the local servers of the test;
// its frames run on the manual clock (a thirtieth of a second each) while the network runs in real
// time, as in the other network tests.
class ProgramTest : public Brennic::Testing::WithLocalServers<Engine::Testing::NetWorldTest> {
protected:
    void TearDown() override {
        // What the program and the servers said, for a failed test.
        if (HasFailure()) {
            for (const std::string& line : log().Lines())
                std::cerr << "client: " << line << "\n";
            if (servers)
                for (const std::string& line : servers->Lines({""}))
                    std::cerr << "servers: " << line << "\n";
        }
    }
    // The servers only: the program takes their settings and goes the road itself.
    void SetUp() override { StartServers(); }
    // Composes and boots the program with the servers' settings (changed by `adjust` first).
    void Boot(const std::function<void(Brennic::Server::DeploymentSettings&)>& adjust = {}) {
        Brennic::Server::DeploymentSettings settings = servers->Settings();
        if (adjust)
            adjust(settings);
        ComposeApplication(world(), settings, collectIntervalSeconds);
        world().Boot(Brennic::Game::Constant::Global::SceneName::InitGame);
    }
    static bool InTheGame() {
        using Global = Brennic::Game::Constant::Global;
        const Brennic::Game::MainGameScene* game = Brennic::Game::MainGameScene::Instance();
        return game && game->IsInitialized() &&
               !Engine::World::Current().GetSceneByName(Global::SceneName::MainLoading) &&
               !Engine::World::Current().GetSceneByName(Global::SceneName::StartLoading);
    }
    bool ReachTheGame(std::chrono::milliseconds limit = 60s) {
        return RunUntilReal([] { return InTheGame(); }, limit, "the main game");
    }
    // The realtime server logs the player out; the program starts again and logs in.
    bool RestartByLogOut() {
        return servers->Control("force-disconnect 2").rfind("OK", 0) == 0 &&
               RunUntilReal([] { return !InTheGame(); }, 20s, "the restart") && ReachTheGame();
    }
    std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        for (Engine::Scene* scene : world().loadedScenes())
            names.push_back(scene->name());
        return names;
    }
    std::string BoxTitle() {
        return FindByPath("OverlayMessageBox/Box/Panel/Title")->GetComponent<Engine::UI::Text>()->text;
    }

    // The headless player's idle-loot interval for Boot; 0 never.
    double collectIntervalSeconds = 0;
};

}  // namespace Emberlode::Testing
