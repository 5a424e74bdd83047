#pragma once

#include <gtest/gtest.h>

#include "server/manager/ServerManager.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/support/LocalServers.h"
#include "tests/support/ServerWorld.h"

namespace Brennic::Server::Testing {

// A new player logged in to the devserver of the test, through the client's own portal read and
// login: the server manager with its boxes and touch blocker, and the servers to send control
// commands to. Skipped when the devserver's npm packages are missing.
class DevServerLoginTest : public Brennic::Testing::WithLocalServers<Engine::Testing::NetWorldTest> {
protected:
    DevServerLoginTest() : server(&Brennic::Testing::MakeServerWorld(world())) { RunFrames(1); }

    Server::ServerManager* server;
};

}  // namespace Brennic::Server::Testing
