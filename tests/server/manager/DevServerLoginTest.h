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
#include "tests/support/LocalServers.h"
#include "tests/support/ServerWorld.h"

namespace Brennic::Server::Testing {

// A new player logged in to the devserver of the test, through the client's own portal read and
// login: the server manager with its boxes and touch blocker, and the servers to send control
// commands to. Skipped when the devserver's npm packages are missing.
class DevServerLoginTest : public Brennic::Testing::WithLocalServers<Engine::Testing::NetWorldTest> {
protected:
    void SetUp() override {
        StartServers();
        if (!ServersUp())
            return;
        server = &Brennic::Testing::MakeServerWorld(world());
        RunFrames(1);
        ReadPortal();
        if (!HasFatalFailure())
            Login();
    }

    Server::ServerManager* server = nullptr;
};

}  // namespace Brennic::Server::Testing
