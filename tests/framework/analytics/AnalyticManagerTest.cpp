/*
 * Drives the analytics manager against the world's analytics service, which records the events it
 * receives and lets a test hold, fail or change its dependency check. Init starts the check, a few
 * frames let the answer arrive, and LogEvent then sends, drops or reports an event depending on
 * how the check ended. The campaign test goes one step further and checks the parameters built
 * from a player's save.
 */
#include "framework/analytics/AnalyticManager.h"

#include <gtest/gtest.h>

#include "framework/analytics/CampaignEvents.h"
#include "model/save/User.h"
#include "platform/device/AnalyticsService.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Game::Analytic {
namespace {

using Engine::Analytics::AnalyticsService;
using Engine::Analytics::DependencyStatus;
using Value = std::variant<std::int64_t, double, std::string>;

class AnalyticManagerTest : public Engine::Testing::WorldTest {
protected:
    AnalyticsService& service() { return world().Get<AnalyticsService>(); }
    // The parameters of the last event the service received, as (name, value).
    std::vector<std::pair<std::string, Value>> LastParameters() {
        // Needs at least one recorded event, since back() on an empty list is undefined. The
        // callers assert the number of events first.
        std::vector<std::pair<std::string, Value>> out;
        for (const auto& parameter : service().events().back().parameters)
            out.emplace_back(parameter.name, parameter.value);
        return out;
    }
    // Inventory ids hold the card id between the underscore and the hyphen, so "HC_C012-77" is
    // sent as "C012" and "EC_W014-3" as "W014". "main00" has neither mark and is sent whole. The
    // empty second place is sent as "Empty".
    static Server::SaveModel::User Player() {
        Server::SaveModel::User user;
        user.formation.formationHeroes = {"main00", "", "HC_C012-77", "HC_E003-5", "HC_L001-9"};
        user.mainCharacter.level = 14;
        user.mainCharacter.weaponInventoryId = "EC_W014-3";
        user.mainCharacter.armorInventoryId = "EC_A002-1";
        user.mainCharacter.headGearInventoryId = "EC_H010-12";
        user.mainCharacter.trinketInventoryId = "EC_T001-2";
        return user;
    }
};

TEST_F(AnalyticManagerTest, EventsBeforeTheCheckAnswersAreDroppedAndAnUnavailableServiceDropsSilently) {
    // With the answer held back, the three frames below can't finish the initialisation, which
    // gives the early event something to arrive before.
    service().holdDependencyCheck = true;
    AnalyticManager::Init();
    AnalyticManager::Init();  // the wrapper is made once
    RunFrames(3);
    AnalyticManager::LogEvent("early", {});
    EXPECT_TRUE(log().Contains("Analytic not initialized"));
    EXPECT_FALSE(AnalyticManager::IsInitialized());

    // The status is set before the held check is answered, so that the answer carries it.
    service().dependencyStatus = DependencyStatus::UnavailableMissing;
    service().AnswerHeldChecks();
    RunFrames(2);
    EXPECT_TRUE(AnalyticManager::IsInitialized()) << "also when the service reported a problem";
    EXPECT_TRUE(log().Contains("UnavailableMissing"));
    // Clears the earlier "not initialized" line, so the error count below covers the dropped event
    // alone.
    log().Clear();
    AnalyticManager::LogEvent("dropped", {{"a", 1}});
    // The list is also free of "early", so an event logged before the answer is not kept and sent
    // later.
    EXPECT_TRUE(service().events().empty());
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u) << "dropped without a line";
}

// A check that fails differs from one that answers with a bad status: here the manager stays
// uninitialised, while the answered one above counts as initialised.
TEST_F(AnalyticManagerTest, AFailedCheckLeavesTheManagerUninitialised) {
    service().failDependencyCheck = true;
    AnalyticManager::Init();
    RunFrames(3);
    EXPECT_FALSE(AnalyticManager::IsInitialized());
    AnalyticManager::LogEvent("never", {});
    EXPECT_TRUE(service().events().empty());
}

TEST_F(AnalyticManagerTest, ParametersGoByTheKindOfTheirValue) {
    AnalyticManager::Init();
    RunFrames(3);
    ASSERT_TRUE(AnalyticManager::IsInitialized());
    // Integers arrive as 64-bit values, and 9000000000 would not fit in 32 bits. Floats arrive as
    // doubles; 0.5 is exact in both, so plain equality works. Booleans become the texts "True" and
    // "False". The entry without a value is logged and left out while the others still go, so
    // eight entries give seven parameters.
    AnalyticManager::LogEvent("kinds", {{"i", 7},
                                        {"l", std::int64_t{9000000000}},
                                        {"f", 0.5f},
                                        {"d", 2.25},
                                        {"s", std::string("text")},
                                        {"yes", true},
                                        {"no", false},
                                        {"none", std::monostate{}}});
    ASSERT_EQ(service().events().size(), 1u);
    EXPECT_EQ(service().events()[0].name, "kinds");
    const std::vector<std::pair<std::string, Value>> expected = {{"i", std::int64_t{7}},
                                                                 {"l", std::int64_t{9000000000}},
                                                                 {"f", 0.5},
                                                                 {"d", 2.25},
                                                                 {"s", std::string("text")},
                                                                 {"yes", std::string("True")},
                                                                 {"no", std::string("False")}};
    // Variants are equal only when they hold the same type, so this also checks the kind: an
    // integer 7 would not match a double 7.0.
    EXPECT_EQ(LastParameters(), expected);
    EXPECT_TRUE(log().Contains("Invalid type for key none: "));
}

// A single "A" is returned unchanged although it is a capital, and so is "ÉLAN", whose first
// letter lies outside ASCII.
TEST_F(AnalyticManagerTest, ToCamelCaseLowersTheFirstCharacterOfTextsOfTwoOrMore) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"A", "A"}, {"Ab", "ab"}, {"StageId", "stageId"}, {"charSlot1", "charSlot1"},
        {"ÉLAN", "ÉLAN"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AnalyticEventBase::ToCamelCase(in), out) << in;
}

TEST_F(AnalyticManagerTest, CampaignEventsCarryTheFormationAndTheMainCharactersEquipment) {
    AnalyticManager::Init();
    RunFrames(3);
    const Server::SaveModel::User player = Player();
    CampaignAnalytics::LogStart(player, 2007);
    CampaignAnalytics::LogEnd(player, 2007, "Retreat");
    ASSERT_EQ(service().events().size(), 2u);
    EXPECT_EQ(service().events()[0].name, "campaign_start");
    EXPECT_EQ(service().events()[1].name, "campaign_end");
    // The order matters, because the lists are compared element by element: stage, five formation
    // places, level, then equipment. The end event adds its result after these, and it is the one
    // LastParameters reads, being logged last.
    std::vector<std::pair<std::string, Value>> expected = {
        {"stageId", std::int64_t{2007}},     {"charSlot1", std::string("main00")},
        {"charSlot2", std::string("Empty")}, {"charSlot3", std::string("C012")},
        {"charSlot4", std::string("E003")},  {"charSlot5", std::string("L001")},
        {"mainCharLevel", std::int64_t{14}}, {"weaponId", std::string("W014")},
        {"armorId", std::string("A002")},    {"headgearId", std::string("H010")},
        {"trinketId", std::string("T001")}};
    expected.emplace_back("result", std::string("Retreat"));
    EXPECT_EQ(LastParameters(), expected);

    // A slot without a card, or a formation of fewer than five places, sends nothing.
    Server::SaveModel::User noTrinket = player;
    // Unlike an empty formation place, an empty equipment id has no replacement text and makes the
    // whole event fail.
    noTrinket.mainCharacter.trinketInventoryId = "";
    Server::SaveModel::User shortFormation = player;
    // Leaves four places where the event reads five.
    shortFormation.formation.formationHeroes.pop_back();
    for (const auto& broken : {noTrinket, shortFormation}) {
        log().Clear();
        CampaignAnalytics::LogStart(broken, 2007);
        EXPECT_TRUE(log().Contains("Analytic exception: "));
    }
    // Still the two events from above: a failed build sends no partial event, and the exception
    // doesn't reach the caller.
    EXPECT_EQ(service().events().size(), 2u);
}

}  // namespace
}  // namespace Brennic::Game::Analytic
