#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "net/transport/HttpRequest.h"
#include "platform/core/Task.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"

namespace Brennic::Server::Testing {

// A world fixture with a server manager (`Fixture`) against the local servers (tools/devserver),
// logged in as the new player "u-1" through the client's own portal read and login; the server keeps
// the player's document and decides every change. Skipped without the servers' npm packages.
template <class Fixture>
class WithLocalGameServer : public Fixture {
protected:
    void SetUp() override {
        if (!Engine::Testing::DevServerPackagesInstalled())
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
        servers = std::make_unique<Emberlode::Testing::DevServer>();
        ASSERT_TRUE(servers->Started());
        HttpRequest::SetPinnedKeys(servers->Settings().pinnedKeys);
        Deployment::Current() = servers->Settings();
        Manager().getConfigHostUrl = servers->Settings().portalUrl;
        Engine::Task<void> portal = Manager().GetServerConfig();
        ASSERT_TRUE(
            this->RunUntilReal([&] { return portal.IsCompleted(); }, std::chrono::seconds(10), "the portal"));
        portal.Result();
        Login();
    }
    // Logs in again, which reads the player document the server keeps.
    void Login() {
        Engine::Task<std::string> login = Manager().GetUserSave();
        ASSERT_TRUE(
            this->RunUntilReal([&] { return login.IsCompleted(); }, std::chrono::seconds(10), "the login"));
        ASSERT_EQ(login.Result(), "");
    }
    // Sets a field of the player's document on the server (`value` as JSON).
    void Set(const std::string& field, const std::string& value) {
        ASSERT_EQ(servers->Control("player-set u-1 " + field + " " + value), "OK player-set u-1 " + field);
    }

    std::unique_ptr<Emberlode::Testing::DevServer> servers;

private:
    static ServerManager& Manager() { return *ServerManager::Instance(); }
};

}  // namespace Brennic::Server::Testing
