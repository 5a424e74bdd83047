#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/manager/ServerManager.h"
#include "tests/server/manager/DevServerLoginTest.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

using namespace std::chrono_literals;

// The local game server's formation change, through the client's own operation: a new player
// logged in to the devserver of the test.
class FormationServerTest : public Server::Testing::DevServerLoginTest {
protected:
    std::string Change(std::vector<std::string> places, std::string formationId) {
        Server::RequestModel::ChangeFormationRequest request;
        request.formation = std::move(places);
        request.formationId = std::move(formationId);
        auto call = server->ChangeFormation(request);
        return Await(call, 20s).errorMessage;
    }
    std::string AHero() const { return server->SaveData->inventory.characterCards.begin()->first; }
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
