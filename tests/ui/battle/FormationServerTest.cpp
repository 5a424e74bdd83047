#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

namespace Brennic::Ui::InGame::Testing {
namespace {

using namespace std::chrono_literals;

// The local game server's formation change, through the client's own operation: a new player
// logged in to the devserver of the test.
class FormationServerTest : public Engine::Testing::NetWorldTest {
protected:
    void SetUp() override {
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
    void Login() {
        auto login = server->GetUserSave();
        ASSERT_EQ(Await(login, 20s), "");
    }
    std::string Change(std::vector<std::string> places, std::string formationId) {
        Server::RequestModel::ChangeFormationRequest request;
        request.formation = std::move(places);
        request.formationId = std::move(formationId);
        auto call = server->ChangeFormation(request);
        return Await(call, 20s).errorMessage;
    }
    std::string AHero() const { return server->SaveData->inventory.characterCards.begin()->first; }

    std::unique_ptr<Emberlode::Testing::DevServer> servers;
    Server::ServerManager* server = nullptr;
};

TEST_F(FormationServerTest, TheServerKeepsAValidFormationPerKindAndRefusesTheOthers) {
    const std::string hero = AHero();
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{hero, "", "", "", ""}, ""},               // no main character
        {{hero, "main00", "main00", "", ""}, ""},   // the main character twice
        {{"HC_none", "main00", "", "", ""}, ""},    // a card the player lacks
        {{hero, hero, "main00", "", ""}, ""},       // a card twice
        {{hero, "main00", "", ""}, ""},             // four places
        {{hero, "main00", "", "", ""}, "nowhere"},  // no such formation
    };
    for (const auto& [places, id] : refused)
        EXPECT_NE(Change(places, id), "") << ::testing::PrintToString(places) << " " << id;

    const std::vector<std::string> campaign = {"main00", hero, "", "", ""};
    const std::vector<std::string> tower = {"", "", hero, "main00", ""};
    EXPECT_EQ(Change(campaign, ""), "");
    EXPECT_EQ(Change(tower, "human"), "");
    EXPECT_EQ(Change(campaign, "DB01"), "");
    Login();
    EXPECT_EQ(server->SaveData->formation.formationHeroes, campaign);
    EXPECT_EQ(server->SaveData->tower.towerInfos.at("human").lstHeroId, tower);
    EXPECT_EQ(server->SaveData->dungeon.formations.at("DB01"), campaign);
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
