#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/ui/FrameworkResources.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"

namespace Brennic::Server::Testing {

// A new player logged in to the devserver of the test, through the client's own portal read and
// login: the server manager with its boxes and touch blocker, and the servers to send control
// commands to. Skipped when the devserver's npm packages are missing.
class DevServerLoginTest : public Engine::Testing::NetWorldTest {
protected:
    void SetUp() override {
        using namespace std::chrono_literals;
        if (!Engine::Testing::DevServerPackagesInstalled())
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
        servers = std::make_unique<Emberlode::Testing::DevServer>();
        ASSERT_TRUE(servers->Started());
        Server::HttpRequest::SetPinnedKeys(servers->Settings().pinnedKeys);
        Server::Deployment::Current() = servers->Settings();
        Ui::RegisterFrameworkResources(world());
        world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        Engine::GameObject& object = world().CreateObject("ServerManager");
        server = &object.AddComponent<Server::ServerManager>();
        Engine::GameObject& layer = world().CreateObject("BlockTouch", &object.transform());
        server->blockTouchCanvasGroup = &layer.AddComponent<Engine::UI::CanvasGroup>();
        layer.SetActive(false);
        RunFrames(1);
        auto portal = server->GetServerConfig();
        Await(portal, 20s);
        Login();
    }
    // Logs in again, which reads the player document the server keeps.
    void Login() {
        using namespace std::chrono_literals;
        auto login = server->GetUserSave();
        ASSERT_EQ(Await(login, 20s), "");
    }

    std::unique_ptr<Emberlode::Testing::DevServer> servers;
    Server::ServerManager* server = nullptr;
};

}  // namespace Brennic::Server::Testing
