#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "net/transport/HttpRequest.h"
#include "platform/core/Task.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"

namespace Brennic::Testing {

// A world fixture (`Base`, a WorldTest) against the local servers of the test (tools/devserver, on
// loopback with keys of their own): the client pins their keys, takes their deployment settings,
// reads their portal and logs in as the new player "u-1" through its own calls; the server keeps
// the player's document and decides every change. Skipped without the servers' npm packages.
// SetUp runs the whole road on the world's server manager; a fixture that builds its world or goes
// another way between the steps calls them from its own SetUp, each step after ServersUp().
template <class Base>
class WithLocalServers : public Base {
protected:
    // How long one step of the road may take.
    static constexpr std::chrono::seconds kRoadLimit{20};

    void SetUp() override {
        StartServers();
        if (!ServersUp())
            return;
        ReadPortal();
        if (!::testing::Test::HasFatalFailure())
            Login();
    }

    // Starts the servers and puts their keys and settings in force; skips the test without their
    // packages.
    void StartServers() {
        if (!Engine::Testing::DevServerPackagesInstalled())
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
        servers = std::make_unique<Emberlode::Testing::DevServer>();
        ASSERT_TRUE(servers->Started());
        Server::HttpRequest::SetPinnedKeys(servers->Settings().pinnedKeys);
        Server::Deployment::Current() = servers->Settings();
    }
    // Whether StartServers brought them up (not when the test was skipped or failed there).
    bool ServersUp() const {
        return servers && servers->Started() && !::testing::Test::IsSkipped() &&
               !::testing::Test::HasFatalFailure();
    }
    // Reads the servers' portal document through the server manager.
    void ReadPortal() {
        RoadManager().getConfigHostUrl = servers->Settings().portalUrl;
        Engine::Task<void> portal = RoadManager().GetServerConfig();
        ASSERT_TRUE(this->RunUntilReal([&] { return portal.IsCompleted(); }, kRoadLimit, "the portal"));
        portal.Result();
    }
    // Logs in (again), which reads the player document the server keeps.
    void Login() {
        Engine::Task<std::string> login = RoadManager().GetUserSave();
        ASSERT_TRUE(this->RunUntilReal([&] { return login.IsCompleted(); }, kRoadLimit, "the login"));
        ASSERT_EQ(login.Result(), "");
    }
    // Sets a field of the player's document on the server (a dotted path, `value` as JSON).
    void Set(const std::string& field, const std::string& value) {
        ASSERT_EQ(servers->Control("player-set u-1 " + field + " " + value), "OK player-set u-1 " + field);
    }
    // How many requests the game server logged as "REQ game <what>..." (a method and path, or a start).
    size_t Requests(const std::string& what) const { return servers->Count("REQ game " + what); }

    std::unique_ptr<Emberlode::Testing::DevServer> servers;

private:
    static Server::ServerManager& RoadManager() { return *Server::ServerManager::Instance(); }
};

}  // namespace Brennic::Testing
