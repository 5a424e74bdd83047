/*
 * Checks how the last cleared stage leads to the next one and how that stage's enemies are read
 * from the sample configuration. The chosen stage is shared state held by AreaManager: RefreshData
 * sets it from the player's document, and the enemy lists and the cinematic type are then looked
 * up for it, so a test has to set the stage before asking. The parser of the enemy texts is also
 * tried directly, without a stage.
 */
#include "battle/logic/director/CampaignArea.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/logic/director/BattleSeams.h"
#include "model/battle/AreaManager.h"
#include "server/rules/Utilities.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using CampaignAreaTest = Engine::Testing::WorldTest;
using Testing::SampleConfig;

// "<id>-<level>" per place, "" for an empty one.
std::vector<std::string> Places(const std::vector<std::optional<Model::CharacterInfo>>& list) {
    // Each place gives one entry, so equal results mean equal length and the same gaps. The text
    // holds only id and level; star, scale and IsMain have to be compared separately.
    std::vector<std::string> out;
    for (const auto& place : list)
        out.push_back(place ? place->CharacterId + "-" + std::to_string(place->Level) : "");
    return out;
}

TEST_F(CampaignAreaTest, TheNextStageFollowsTheLastOneClearedAndBringsTheQuestsUpToDate) {
    int reports = 0;
    BattleSeams::Current().updateAllCampaignQuestProgress = [&] { ++reports; };
    Server::SaveModel::User player = Testing::SamplePlayer();
    // With -1 nothing is cleared and the first stage comes next; 1004 leads on within its area;
    // 1010 ends area 1 and leads to 2001; 2010 is the last stage of all and stays the next one.
    struct Case {
        int lastCleared, next, area, stage;
    } cases[] = {{-1, 1001, 1, 1}, {1004, 1005, 1, 5}, {1010, 2001, 2, 1}, {2010, 2010, 2, 10}};
    for (const Case& c : cases) {
        player.lb.currentAreaStage = c.lastCleared;
        CampaignArea::RefreshData(SampleConfig(), &player);
        EXPECT_EQ(AreaManager::Instance().NextAreaStage(), c.next);
        EXPECT_EQ(AreaManager::Instance().NextArea(), c.area);
        EXPECT_EQ(AreaManager::Instance().NextStage(), c.stage);
    }
    // Without a player the stage is chosen as if nothing were cleared.
    CampaignArea::RefreshData(SampleConfig(), nullptr);
    EXPECT_EQ(AreaManager::Instance().NextAreaStage(), 1001);
    // Four cases and the call without a player: the quests are brought up to date in each of them.
    EXPECT_EQ(reports, 5);

    // A quest hook that fails is logged; the stage is still refreshed.
    BattleSeams::Current().updateAllCampaignQuestProgress = [] { throw std::runtime_error("quests down"); };
    // This leads to 1002, not the 1001 left by the call without a player, so a refresh cut short
    // by the failing hook would be noticed.
    player.lb.currentAreaStage = 1001;
    CampaignArea::RefreshData(SampleConfig(), &player);
    EXPECT_EQ(AreaManager::Instance().NextAreaStage(), 1002);
    EXPECT_TRUE(log().Contains("quests down"));
}

TEST_F(CampaignAreaTest, TheStagesEnemyListsAndCinematic) {
    AreaManager::Instance().SetNextAreaStage(1001);
    // The third place is empty and stays in the list, so the enemies behind it keep their
    // positions.
    EXPECT_EQ(Places(CampaignArea::SpawnIdleEnemyCurrentStage(SampleConfig())),
              (std::vector<std::string>{"CB01-2", "CM01-2", "", "CH02-2", "CB02-2"}));
    EXPECT_EQ(CampaignArea::GetTypeCinematicBoss(SampleConfig()), 0);
    AreaManager::Instance().SetNextAreaStage(1005);
    const auto boss = CampaignArea::SpawnBossEnemyCurrentStage(SampleConfig());
    // An assertion, because the lines below index the list and dereference its places.
    ASSERT_EQ(boss.size(), 4u);
    EXPECT_EQ(boss[0]->CharacterId, "LB01");
    // The first place of a boss list is the boss itself; those after it are ordinary fighters.
    EXPECT_TRUE(boss[0]->IsMain);
    EXPECT_EQ(boss[0]->Star, 3);
    EXPECT_FLOAT_EQ(boss[0]->ScaleBoss, 1.5f);
    EXPECT_FALSE(boss[1]->IsMain);
    EXPECT_EQ(CampaignArea::GetTypeCinematicBoss(SampleConfig()), 1);

    AreaManager::Instance().SetNextAreaStage(9999);
    // A stage missing from the configuration throws rather than giving an empty list, which would
    // look like a stage without enemies.
    EXPECT_THROW(CampaignArea::SpawnIdleEnemyCurrentStage(SampleConfig()), std::out_of_range);
}

// Lists read once and kept give every stage what reading it afresh gives, the idle and the boss
// lists apart, and those handed out earlier stay as they were.
TEST_F(CampaignAreaTest, KeptEnemyListsEqualFreshOnes) {
    TextReadings<std::vector<std::optional<Model::CharacterInfo>>> idle;
    TextReadings<std::vector<std::optional<Model::CharacterInfo>>> boss;
    AreaManager::Instance().SetNextAreaStage(1005);
    // The reference is held while the loop adds the lists of other stages. The keeper must not
    // move or rewrite a list it has handed out, and the copy of its places taken next is what
    // shows this at the end.
    const auto& firstBoss = CampaignArea::SpawnBossEnemyCurrentStage(SampleConfig(), boss);
    const std::vector<std::string> firstPlaces = Places(firstBoss);
    // The first round fills the kept lists and the second is answered from them, so both ways are
    // compared with a fresh reading.
    for (int round = 0; round < 2; ++round)
        for (const auto& stage : SampleConfig().WorldMapConfig) {
            SCOPED_TRACE(stage.id);
            AreaManager::Instance().SetNextAreaStage(stage.id);
            EXPECT_EQ(Places(CampaignArea::SpawnIdleEnemyCurrentStage(SampleConfig(), idle)),
                      Places(CampaignArea::SpawnIdleEnemyCurrentStage(SampleConfig())));
            const auto& kept = CampaignArea::SpawnBossEnemyCurrentStage(SampleConfig(), boss);
            const auto fresh = CampaignArea::SpawnBossEnemyCurrentStage(SampleConfig());
            // The loop below uses the index and the filled places of one list on the other, which
            // is sound only once both are known to have the same length and gaps.
            ASSERT_EQ(Places(kept), Places(fresh));
            for (size_t i = 0; i < kept.size(); ++i) {
                if (kept[i]) {
                    EXPECT_EQ(kept[i]->Star, fresh[i]->Star);
                }
            }
        }
    EXPECT_EQ(Places(firstBoss), firstPlaces);
}

TEST_F(CampaignAreaTest, HeroListPlacesAreSeparatedConsistently) {
    using Rpg::Utils::Utilities;
    // A semicolon with the blanks around it is one separator, and so is a run of blanks alone. Two
    // semicolons enclose an empty place even with a blank between them, a semicolon at the end
    // adds one, and blanks at either end of the text add nothing.
    struct Case {
        const char* text;
        std::vector<std::string> places;
    } cases[] = {
        {"CB01-5;;EH02-5", {"CB01-5", "", "EH02-5"}},      {"CB01-5; EH02-5", {"CB01-5", "EH02-5"}},
        {"CB01-5 ;EH02-5", {"CB01-5", "EH02-5"}},          {"CB01-5  EH02-5", {"CB01-5", "EH02-5"}},
        {" CB01-5 ; ; EH02-5 ", {"CB01-5", "", "EH02-5"}}, {"CB01-5;EH02-5;", {"CB01-5", "EH02-5", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Places(Utilities::ParseStringToListCharacter(c.text, false)), c.places) << c.text;
    // With true an entry is read in its boss form, where star and scale follow the level:
    // LI01-30-5-1.5 is level 30, star 5, scale 1.5.
    const auto boss = Utilities::ParseStringToListCharacter("LI01-30-5-1.5; CB01-28-3-1", true);
    ASSERT_EQ(boss.size(), 2u);
    EXPECT_TRUE(boss[0]->IsMain);
    EXPECT_FLOAT_EQ(boss[0]->ScaleBoss, 1.5f);
    EXPECT_EQ(boss[1]->Star, 3);
    EXPECT_FALSE(boss[1]->IsMain);
}

}  // namespace
}  // namespace Brennic::Game::Logic
