#pragma once

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "net/transport/HttpRequest.h"
#include "platform/device/Device.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/StartupSeams.h"
#include "tests/server/manager/GameServerPeer.h"
#include "tests/server/manager/ManagerTest.h"
#include "tests/support/Pinning.h"

namespace Brennic::Server::Testing {

// A manager world whose one scripted peer plays portal, content and game server: every pin is the
// peer's key, and the deployment's token, password and store package are test values.
class StartupTest : public ManagerTest {
protected:
    static constexpr const char* kToken = "abcdefghijklmnopqrstuvwxyz012345";
    static constexpr const char* kPassword = "4321";
    static constexpr const char* kPackage = "com.example.game";

    void SetUp() override {
        if (!Engine::Testing::DevServerPackagesInstalled())
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
        ASSERT_TRUE(peer.Started());
        Brennic::Testing::PinOnePeer(peer.PublicKey());
        DeploymentSettings& settings = Deployment::Current();
        settings.portalToken = kToken;
        settings.loginPassword = kPassword;
        settings.storePackageId = kPackage;
    }

    StartupSeams& startup() { return StartupSeams::Current(); }
    Engine::Device& device() { return world().Get<Engine::Device>(); }

    // Waits until the box is up (failing the test past `limit`), then returns its three texts.
    std::vector<std::string> WaitForBox() {
        RunUntilReal([&] { return BoxShown(); }, std::chrono::seconds(10), "the box");
        return {BoxText("Title"), BoxText("Body"), BoxText("Confirm/Text")};
    }

    // Runs `task` to its end and returns its error's message; fails the test when it succeeds.
    template <class T>
    std::string FailureOf(Engine::Task<T>& task) {
        RunUntilReal([&] { return task.IsCompleted(); }, std::chrono::seconds(10), "the operation");
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        ADD_FAILURE() << "the operation succeeded";
        return "";
    }

    // Presses the box and waits until it has gone.
    void Press() {
        EXPECT_TRUE(PressBox());
        RunUntilReal([&] { return !BoxShown(); }, std::chrono::seconds(10), "the box to close");
    }

    GameServerPeer peer;
};

// A portal document whose addresses are the given ones.
inline std::string PortalDocument(int status, const std::string& apiUrl = "https://game.example",
                                  const std::string& bundleUrl = "https://cdn.example") {
    boost::json::object document = {
        {"api", {{"url", apiUrl}, {"version", "1"}}},
        {"assetBundle", {{"url", bundleUrl}, {"version", "b7"}}},
        {"cfgClient", {{"allConfig", "c"}, {"allSkillConfig", "s"}, {"localizationConfig", "l"}}},
        {"versionInfo", {{"status", status}}},
        {"socketInfo",
         {{"host", "rt.example"}, {"port", 3001}, {"idleTimeToDc", 45.5}, {"timeReconnect", 2.5}}},
    };
    return boost::json::serialize(document);
}

}  // namespace Brennic::Server::Testing
