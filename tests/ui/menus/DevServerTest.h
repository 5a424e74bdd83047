#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/transport/HttpRequest.h"
#include "server/manager/DeploymentSettings.h"
#include "server/rules/Utilities.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/support/LocalServers.h"
#include "tests/ui/menus/ProgressionTest.h"

namespace Brennic::Ui::MainMenu::Testing {

// The progression world against the local game server (tools/devserver), logged in as the new player
// "u-1"; the server keeps the player's document and decides every claim.
class DevServerTest : public Brennic::Testing::WithLocalServers<ProgressionTest> {
protected:
    void SetUp() override {
        WithLocalServers::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            MeetTheServersStage();
    }
    // Logs in again, which reads the player document the server keeps.
    void Login() {
        WithLocalServers::Login();
        MeetTheServersStage();
    }
    // The idle fight goes on from the stage the server's player stands at.
    void MeetTheServersStage() {
        Game::Logic::AreaManager::Instance().SetNextAreaStage(
            Rpg::Utils::Utilities::GetNextAreaStage(*server().DataConfigs, player().lb.currentAreaStage));
    }
    // How many requests of `method` `path` the game server received.
    size_t Requests(std::string_view method, std::string_view path) const {
        return WithLocalServers::Requests(std::string(method) + " " + std::string(path));
    }

    bool WaitForTopReal(std::string_view key) {
        return RunUntilReal([&] { return Top() == key; }, key);
    }
};

}  // namespace Brennic::Ui::MainMenu::Testing
