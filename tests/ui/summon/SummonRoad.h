#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "net/transport/HttpRequest.h"
#include "server/manager/DeploymentSettings.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"

namespace Brennic::Ui::Gacha::Testing {

// A summoning fixture (`Fixture`, SummonTest or one derived from it) against the local game server
// (tools/devserver), logged in as the new player "u-1". Skipped without the servers' npm packages.
template <class Fixture>
class SummonRoad : public Fixture {
protected:
    void SetUp() override {
        if (!Engine::Testing::DevServerPackagesInstalled())
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
        servers = std::make_unique<Emberlode::Testing::DevServer>();
        ASSERT_TRUE(servers->Started());
        Server::HttpRequest::SetPinnedKeys(servers->Settings().pinnedKeys);
        Server::Deployment::Current() = servers->Settings();
        this->server().getConfigHostUrl = servers->Settings().portalUrl;
        Engine::Task<void> portal = this->server().GetServerConfig();
        ASSERT_TRUE(
            this->RunUntilReal([&] { return portal.IsCompleted(); }, std::chrono::seconds(10), "the portal"));
        portal.Result();
        Login();
    }
    void Login() {
        Engine::Task<std::string> login = this->server().GetUserSave();
        ASSERT_TRUE(
            this->RunUntilReal([&] { return login.IsCompleted(); }, std::chrono::seconds(10), "the login"));
        ASSERT_EQ(login.Result(), "");
    }
    // Sets a field of the player's document on the server (`value` as JSON).
    void Set(const std::string& field, const std::string& value) {
        ASSERT_EQ(servers->Control("player-set u-1 " + field + " " + value), "OK player-set u-1 " + field);
    }

    std::unique_ptr<Emberlode::Testing::DevServer> servers;
};

}  // namespace Brennic::Ui::Gacha::Testing
