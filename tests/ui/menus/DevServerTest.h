#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "net/transport/HttpRequest.h"
#include "server/manager/DeploymentSettings.h"
#include "server/rules/Utilities.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"
#include "tests/ui/menus/ProgressionTest.h"

namespace Brennic::Ui::MainMenu::Testing {

// The progression world against the local game server (tools/devserver), logged in as the new player
// "u-1"; the server keeps the player's document and decides every claim.
class DevServerTest : public ProgressionTest {
protected:
    void SetUp() override {
        if (!Engine::Testing::DevServerPackagesInstalled())
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
        servers = std::make_unique<Emberlode::Testing::DevServer>();
        ASSERT_TRUE(servers->Started());
        Server::HttpRequest::SetPinnedKeys(servers->Settings().pinnedKeys);
        Server::Deployment::Current() = servers->Settings();
        server().getConfigHostUrl = servers->Settings().portalUrl;
        Engine::Task<void> portal = server().GetServerConfig();
        ASSERT_TRUE(RunUntilReal([&] { return portal.IsCompleted(); }, "the portal"));
        portal.Result();
        Login();
    }
    void Login() {
        Engine::Task<std::string> login = server().GetUserSave();
        ASSERT_TRUE(RunUntilReal([&] { return login.IsCompleted(); }, "the login"));
        ASSERT_EQ(login.Result(), "");
        Game::Logic::AreaManager::Instance().SetNextAreaStage(
            Rpg::Utils::Utilities::GetNextAreaStage(*server().DataConfigs, player().lb.currentAreaStage));
    }
    // Sets a field of the server's copy of the player (a JSON value).
    void Set(const std::string& field, const std::string& value) {
        ASSERT_EQ(servers->Control("player-set u-1 " + field + " " + value), "OK player-set u-1 " + field);
    }
    // How many requests of `method` `path` the game server received.
    size_t Requests(std::string_view method, std::string_view path) const {
        return servers->Count("REQ game " + std::string(method) + " " + std::string(path));
    }

    // Frames until `done`, bounded by real time (the server answers in its own time).
    bool RunUntilReal(const std::function<bool()>& done, std::string_view what = "condition",
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "gave up waiting for " << what;
                return false;
            }
            world().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool WaitForTopReal(std::string_view key) {
        return RunUntilReal([&] { return Top() == key; }, key);
    }

    std::unique_ptr<Emberlode::Testing::DevServer> servers;
};

}  // namespace Brennic::Ui::MainMenu::Testing
