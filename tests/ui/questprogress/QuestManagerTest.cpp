/*
 * Checks how quests are built, counted, claimed and reset, and which of three places a change
 * reaches: the models the screen shows, the temporary copy of the quest part, or the player's
 * document. Progress reports go to all three, while claims stay out of the document. The manager
 * is built on first use from the tables and the save held by the server manager, so a test that
 * needs other data changes it before its first call to quests(). Later rebuilds come from the
 * daily reset event or from a new document.
 */
#include "ui/questprogress/QuestManager.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CampaignArea.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerSeams.h"
#include "tests/support/WorldTest.h"
#include "ui/questprogress/QuestSeams.h"

namespace Brennic::Game::Quest {
namespace {

using Server::Enum::CampaignQuestType;
using Server::Enum::QuestType;
using Server::SaveModel::QuestData;
using Server::SaveModel::User;
using Status = QuestManager::ClaimStatus;

// Two daily quests of the same kind and one of another, a weekly quest sharing the first kind, three
// daily chests and two chains; a player with some progress, one claimed quest and one chest flag.
class QuestManagerTest : public Engine::Testing::WorldTest {
protected:
    QuestManagerTest() {
        using namespace Server::ConfigModel;
        config_ = std::make_shared<Server::ConfigAll>();
        // A row holds id, kind, required count and score. The scores add up to 90, which is
        // exactly what the last daily chest asks for.
        config_->DailyQuestConfig = {{1, QuestType::SummonHero, 10, 20},
                                     {2, QuestType::CollectLoot, 1, 30},
                                     {3, QuestType::SummonHero, 5, 40}};
        config_->WeeklyQuestConfig = {{7, QuestType::SummonHero, 50, 10},
                                      {8, QuestType::StartArenaBattle, 3, 10}};
        // A row holds the score a chest needs and its reward. The repeated entry and the malformed
        // one are there for the parsing test.
        config_->DailyQuestReward = {{20, "CUR1-100"}, {50, "CUR2-5;CUR2-5"}, {90, "CUR1-x;CUR12-1"}};
        config_->WeeklyQuestReward = {{10, "CUR1-1000"}};
        // A row holds step id, kind, required value and reward. The two CompleteStage steps are
        // not neighbours in the table but still form one chain.
        config_->CampaignQuestConfig = {{"CS01", CampaignQuestType::CompleteStage, 1003, "CUR1-2000"},
                                        {"PL01", CampaignQuestType::ReachPlayerLevel, 5, "CUR1-10 CUR2-3"},
                                        {"CS02", CampaignQuestType::CompleteStage, 1005, "CUR2-50"}};
        config_->WorldMapConfig = {{1005}, {1006}};
        config_->PrepareData();
        auto& server = world().CreateObject("ServerManager").AddComponent<Server::ServerManager>();
        server.DataConfigs = config_;
        server.SaveData = Player();
        world().CreateObject("TimeManager").AddComponent<Server::TimeManager>();
    }

    static std::shared_ptr<User> Player() {
        auto user = std::make_shared<User>();
        // Count and claimed flag: 4 of the 10 required.
        user->quest.dailyQuest.progress["1"] = {4, false};
        user->quest.dailyQuest.progress["2"] = {1, true};
        // quest 3 has no entry
        user->quest.dailyQuest.claimReward = {true};
        // One day in milliseconds, counted from the start of 1970.
        user->quest.dailyQuest.resetTime = 86'400'000;
        user->quest.weeklyQuest.progress["7"] = {48, false};
        user->quest.weeklyQuest.progress["8"] = {2, false};
        user->quest.weeklyQuest.claimReward = {false, true, true};  // longer than the chests
        // The number of steps already claimed, which is also the index of the next one: 1 points
        // at CS02.
        user->quest.campaignQuest[CampaignQuestType::CompleteStage] = 1;
        user->lb.currentAreaStage = 1004;
        user->progress.currentLevel = 3;
        return user;
    }

    // Reads through the server manager each time, so it follows a test that swaps the document.
    User& document() { return *Server::ServerManager::Instance()->SaveData; }
    // The first call builds the manager, and a later one rebuilds it if the document has been
    // replaced.
    QuestManager& quests() { return QuestManager::Instance(); }
    std::shared_ptr<Server::ConfigAll> config_;
};

TEST_F(QuestManagerTest, TheModelsAreBuiltFromTheTablesAndTheSavedPart) {
    QuestManager& manager = quests();
    EXPECT_EQ(manager.gameObject().name(), "QuestManager");
    const QuestModel& daily = manager.DailyQuestModel();
    ASSERT_EQ(daily.QuestList.size(), 3u);
    EXPECT_EQ(daily.QuestList[0].Id, "1");
    EXPECT_EQ(daily.QuestList[0].AcquiredNumber, 4);
    EXPECT_TRUE(daily.QuestList[1].IsClaimed);
    EXPECT_EQ(daily.QuestList[2].AcquiredNumber, 0) << "a quest the save lacks reads as 0";
    EXPECT_FALSE(daily.QuestList[2].IsClaimed);
    EXPECT_EQ(daily.PointEarned, 30) << "the score of the claimed quest";
    EXPECT_EQ(daily.ClaimedProgress, (std::vector<bool>{true, false, false}))
        << "a shorter save: the rest false";
    EXPECT_EQ(manager.WeeklyQuestModel().ClaimedProgress, std::vector<bool>{false}) << "a longer one: cut";
    // Milliseconds since 1970 become 100 ns ticks since year 1: times 10,000, plus the ticks up to
    // 1970. Here that is 621,356,832,000,000,000.
    EXPECT_EQ(daily.ResetTime, 86'400'000LL * 10'000 + 621'355'968'000'000'000LL);

    // The temporary copy holds the missing entry; the document does not.
    EXPECT_EQ(manager.TempQuestData().dailyQuest.progress.count("3"), 1u);
    EXPECT_EQ(document().quest.dailyQuest.progress.count("3"), 0u);
    // The save has no entry for this chain; the copy gets one with 0 steps claimed, so later reads
    // by key find it.
    EXPECT_EQ(manager.TempQuestData().campaignQuest.at(CampaignQuestType::ReachVIPLevel), 0);

    // The chains in their fixed order, fed from the document, with the saved claimed steps.
    std::vector<CampaignQuestType> order;
    for (const auto& [type, chain] : manager.CampaignQuestDic())
        order.push_back(type);
    EXPECT_EQ(order, (std::vector<CampaignQuestType>{
                         CampaignQuestType::CompleteStage, CampaignQuestType::ReachPlayerLevel,
                         CampaignQuestType::ReachHeroLevel, CampaignQuestType::CompleteArena,
                         CampaignQuestType::ReachVIPLevel}));
    const CampaignQuestModel& stage = manager.CampaignQuest(CampaignQuestType::CompleteStage);
    ASSERT_EQ(stage.QuestList.size(), 2u);
    EXPECT_EQ(stage.ActiveIndex, 1);
    EXPECT_EQ(stage.AcquiredNumber, 1004);
    // The arena chain is fed from the same campaign position as the stage chain, hence the same
    // 1004.
    EXPECT_EQ(manager.CampaignQuest(CampaignQuestType::CompleteArena).AcquiredNumber, 1004);
    EXPECT_EQ(manager.CampaignQuest(CampaignQuestType::ReachPlayerLevel).AcquiredNumber, 3);
}

// Display lists keep the entries of a reward as written, in two parallel lists of ids and amounts.
// This differs from ParseRewardConfig, where a repeated id ends up as one entry.
TEST_F(QuestManagerTest, RewardStringsKeepRepeatsAndSkipMalformedEntries) {
    QuestManager& manager = quests();
    const auto& chests = manager.DailyQuestModel().RewardList;
    EXPECT_EQ(chests[1].RewardItemIds, (std::vector<std::string>{"CUR2", "CUR2"}));
    EXPECT_EQ(chests[1].RewardItemQuantities, (std::vector<int>{5, 5}));
    // The chest loses its bad entry but not its index, so the saved claim flags still line up with
    // the chests.
    EXPECT_EQ(chests[2].RewardItemIds, std::vector<std::string>{"CUR12"}) << "the chest keeps its place";
    EXPECT_TRUE(log().Contains("\"CUR1-x\""));
    const auto& step = manager.CampaignQuest(CampaignQuestType::ReachPlayerLevel).QuestList.at(0);
    EXPECT_EQ(step.RewardItemIds, (std::vector<std::string>{"CUR1", "CUR2"})) << "blank-separated entries";
    EXPECT_EQ(step.RewardItemQuantities, (std::vector<int>{10, 3}));
}

TEST_F(QuestManagerTest, AReportRaisesEveryQuestOfItsKindInModelCopyAndDocument) {
    QuestManager& manager = quests();
    EXPECT_FALSE(manager.HasRepeatableQuestNotification("W"));
    // A summon that adds 8 cards and retires 2 at once reports 10.
    manager.UpdateQuestProgress(QuestType::SummonHero, 10);
    EXPECT_EQ(manager.DailyQuestModel().QuestList[0].AcquiredNumber, 14);
    EXPECT_EQ(manager.DailyQuestModel().QuestList[2].AcquiredNumber, 10);
    EXPECT_EQ(manager.WeeklyQuestModel().QuestList[0].AcquiredNumber, 58);
    EXPECT_EQ(manager.TempQuestData().dailyQuest.progress.at("3").acquireNumber, 10);
    EXPECT_EQ(manager.TempQuestData().weeklyQuest.progress.at("7").acquireNumber, 58);
    EXPECT_EQ(document().quest.dailyQuest.progress.at("1").acquireNumber, 14);
    EXPECT_EQ(document().quest.dailyQuest.progress.at("3").acquireNumber, 10) << "made in the document too";
    EXPECT_TRUE(manager.GetQuestItemModel("1", "D")->CanClaim());
    // 58 is past the required 50; at 48 the same question was answered with no.
    EXPECT_TRUE(manager.HasRepeatableQuestNotification("W"));

    // A claimed quest counts on without becoming claimable again; a kind no quest has changes
    // nothing; counts stop at the end of their range.
    manager.UpdateQuestProgress(QuestType::CollectLoot, 3);
    // 1 + 3, well over the required 1, yet the claimed flag keeps it from being offered again.
    EXPECT_EQ(manager.DailyQuestModel().QuestList[1].AcquiredNumber, 4);
    EXPECT_FALSE(manager.DailyQuestModel().QuestList[1].CanClaim());
    const User before = document();
    manager.UpdateQuestProgress(QuestType::ForgeEquipment, 1);
    EXPECT_EQ(document().quest.dailyQuest.progress.size(), before.quest.dailyQuest.progress.size());
    // 14 + INT_MAX does not fit in an int, so the counter has to stop at the limit and not wrap to
    // a negative number.
    manager.UpdateQuestProgress(QuestType::SummonHero, INT_MAX);
    EXPECT_EQ(manager.DailyQuestModel().QuestList[0].AcquiredNumber, INT_MAX);
    EXPECT_EQ(document().quest.weeklyQuest.progress.at("7").acquireNumber, INT_MAX);
}

TEST_F(QuestManagerTest, TheRedDotIsCachedUntilAnEventCanMakeSomethingClaimable) {
    QuestManager& manager = quests();
    // Nothing is open yet: the counts are 4 of 10, 0 of 5, 48 of 50 and 2 of 3, the one affordable
    // chest is claimed, and both chains are short of their step. This call also fills the cache.
    EXPECT_FALSE(manager.HasNotification());
    // Progress below every requirement keeps the cached answer, even when something else changed.
    manager.UpdateQuestProgress(QuestType::SummonHero, 1);
    EXPECT_FALSE(manager.HasNotification());
    // A report that reaches a requirement invalidates it.
    manager.UpdateQuestProgress(QuestType::SummonHero, 5);
    EXPECT_TRUE(manager.HasNotification());

    // A chain feed reaching the open step invalidates it; feeding a finished chain never does.
    document().quest.dailyQuest.progress.clear();
    document().quest.weeklyQuest.progress.clear();
    // The document is changed first and the event raised second, because the rebuild reads the
    // document as it stands at that moment.
    Server::TimeManager::Instance()->OnResetNewDay.Invoke();
    EXPECT_FALSE(manager.HasNotification()) << "a daily rebuild invalidates the cache";
    // CS02, the open step, asks for exactly 1005.
    manager.UpdateCampaignQuestProgress(CampaignQuestType::CompleteStage, 1005);
    EXPECT_TRUE(manager.HasNotification());
    EXPECT_TRUE(manager.HasCampaignQuestNotification());

    // Both steps of the chain count as claimed, so there is no open step left that a value could
    // reach.
    document().quest.campaignQuest[CampaignQuestType::CompleteStage] = 2;
    document().lb.currentAreaStage = 0;
    Server::TimeManager::Instance()->OnResetNewDay.Invoke();
    EXPECT_FALSE(manager.HasNotification());
    manager.UpdateCampaignQuestProgress(CampaignQuestType::CompleteStage, 999'999);
    EXPECT_FALSE(manager.HasCampaignQuestNotification()) << "a finished chain is never claimable";
}

// The thresholds are 20, 50 and 90. With 30 points the first chest is affordable but taken and the
// other two are out of reach; the indexes just outside the list are answered and not treated as
// errors.
TEST_F(QuestManagerTest, ChestStatus) {
    QuestManager& manager = quests();
    const QuestModel& daily = manager.DailyQuestModel();  // 30 points, first flag set
    struct Case {
        int index;
        Status status;
    } cases[] = {{0, Status::Claimed},
                 {1, Status::NotClaimable},
                 {2, Status::NotClaimable},
                 {-1, Status::NotClaimable},
                 {3, Status::NotClaimable}};
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetClaimRewardStatus(daily, c.index), c.status) << "chest " << c.index;
    // The status is worked out from the model passed in, so an altered copy is enough and the
    // manager's own model stays as it is.
    QuestModel scored = daily;
    // 50 points against a threshold of 50: an equal score is enough.
    scored.PointEarned = 50;
    scored.ClaimedProgress = {false, false, true};
    EXPECT_EQ(manager.GetClaimRewardStatus(scored, 0), Status::Claimable);
    EXPECT_EQ(manager.GetClaimRewardStatus(scored, 1), Status::Claimable);
    // The third chest needs 90, so the score is decisive even though its flag is set.
    EXPECT_EQ(manager.GetClaimRewardStatus(scored, 2), Status::NotClaimable) << "a set flag below the score";
}

TEST_F(QuestManagerTest, EachDailyResetRebuildsFromTheNewPartThenTellsTheScreen) {
    QuestManager& manager = quests();
    manager.TempQuestData().dailyQuest.progress["1"].isClaimed = true;  // a claim not yet sent
    std::vector<int> seen;
    // The listener reads the model while it is being called, so it sees the new day's numbers only
    // if the rebuild comes before the event.
    manager.OnResetQuest.AddListener(
        [&] { seen.push_back(manager.DailyQuestModel().QuestList[0].AcquiredNumber); });
    for (int day = 0; day < 3; ++day) {
        document().quest.dailyQuest.progress["1"] = {day, false};
        Server::TimeManager::Instance()->OnResetNewDay.Invoke();
    }
    // Three values for three resets also show that the manager handles the day event once each
    // time, however often it has been rebuilt.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(manager.TempQuestData().dailyQuest.progress.at("1").isClaimed)
        << "unsent claims are dropped";
    // The chains would grow with each reset if a rebuild added steps without clearing the old
    // ones.
    EXPECT_EQ(manager.CampaignQuest(CampaignQuestType::CompleteStage).QuestList.size(), 2u);
    EXPECT_EQ(manager.CampaignQuest(CampaignQuestType::ReachPlayerLevel).QuestList.size(), 1u);
}

TEST_F(QuestManagerTest, ANewLoginRebuildsEverythingForTheNewDocument) {
    QuestManager& manager = quests();
    manager.TempQuestData().dailyQuest.progress["1"].isClaimed = true;
    // An unsent amount from the old player, which must not carry over to the next one.
    manager.TempInventory()["CUR1"] = 500;
    auto next = std::make_shared<User>();
    next->quest.dailyQuest.progress["1"] = {9, false};
    Server::ServerManager::Instance()->SaveData = next;
    // Nothing announces the new login; this access is what notices that the document is a
    // different object.
    QuestManager& again = quests();
    EXPECT_EQ(&again, &manager) << "the same manager, rebuilt";
    // Read through the old reference, which stays good because the rebuild happens in place.
    EXPECT_EQ(manager.DailyQuestModel().QuestList[0].AcquiredNumber, 9);
    EXPECT_FALSE(manager.TempQuestData().dailyQuest.progress.at("1").isClaimed);
    EXPECT_EQ(manager.TempInventory().at("CUR1"), 0) << "reloaded from the new document's inventory";
    manager.UpdateQuestProgress(QuestType::SummonHero, 1);
    // 9 + 1, so the report went to the new document and its count was not taken from the old one.
    EXPECT_EQ(next->quest.dailyQuest.progress.at("1").acquireNumber, 10) << "reports reach the new document";
}

// The group letter chooses the table, D for daily and W for weekly. Both a missing id and an
// unknown letter give null, so callers have to check.
TEST_F(QuestManagerTest, FindingAQuestByGroup) {
    QuestManager& manager = quests();
    EXPECT_EQ(manager.GetQuestItemModel("2", "D")->Type, QuestType::CollectLoot);
    EXPECT_EQ(manager.GetQuestItemModel("8", "W")->Type, QuestType::StartArenaBattle);
    EXPECT_EQ(manager.GetQuestItemModel("8", "D"), nullptr) << "a daily lookup stays daily";
    EXPECT_TRUE(log().Contains("Quest item not found: 8"));
    EXPECT_EQ(manager.GetQuestItemModel("1", "X"), nullptr);
}

TEST_F(QuestManagerTest, RowsOfAnUnknownKindAreLoggedAndSkipped) {
    // The rows are added before the first quests() call, and the server manager shares this same
    // configuration object, so the build sees them.
    config_->DailyQuestConfig.push_back({9, static_cast<QuestType>(99), 1, 5});
    config_->CampaignQuestConfig.push_back({"XX01", static_cast<CampaignQuestType>(42), 1, ""});
    QuestManager& manager = quests();
    EXPECT_EQ(manager.DailyQuestModel().QuestList.size(), 3u);
    // The five known chains and no sixth one for the unknown kind.
    EXPECT_EQ(manager.CampaignQuestDic().size(), 5u);
    EXPECT_TRUE(log().Contains("quest 9 is of an unknown kind 99"));
    EXPECT_TRUE(log().Contains("step XX01 is of an unknown kind 42"));
}

// The hooks can fire at any time, also before a login, so they must cope with a server manager
// that has no document.
TEST_F(QuestManagerTest, TheHookSlotsReportIntoTheManagerOnlyWithADocument) {
    QuestManager::InstallHooks(world());
    Server::ServerManager& server = *Server::ServerManager::Instance();
    // Holds the player while the server manager lets go of it, so that the same document can be
    // put back.
    const std::shared_ptr<User> player = server.SaveData;
    server.SaveData.reset();
    Logic::BattleSeams::UpdateQuestProgress(QuestType::SummonHero, 1);
    server.UpdateLevelAccount(4, 0);  // logs that there is no document
    // Existing only looks, whereas Instance would build a manager and spoil the check.
    EXPECT_EQ(QuestManager::Existing(), nullptr) << "nothing to count into before a login";

    server.SaveData = player;
    Logic::BattleSeams::UpdateQuestProgress(QuestType::SummonHero, 2);
    // 4 + 2. The earlier report of 1 was dropped and not kept for later, or this would be 7.
    EXPECT_EQ(QuestManager::Existing()->DailyQuestModel().QuestList[0].AcquiredNumber, 6);
    server.UpdateLevelAccount(5, 0);
    EXPECT_EQ(quests().CampaignQuest(CampaignQuestType::ReachPlayerLevel).AcquiredNumber, 5);
    // Level 5 is exactly what the open step PL01 asks for.
    EXPECT_TRUE(quests().HasNotification());

    // The campaign position's reload feeds the chains from the document.
    player->lb.currentAreaStage = 1005;
    Logic::CampaignArea::RefreshData(*config_, player.get());
    EXPECT_EQ(quests().CampaignQuest(CampaignQuestType::CompleteStage).AcquiredNumber, 1005);
}

// Claims run without waiting when nothing refuses them; a refused one logs its message here, where no
// scene manager shows it.
template <class T>
T Done(Engine::Task<T>&& task) {
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}
// A task without a value needs its own overload, as there is no result to hand back. For such a
// task the compiler prefers this plain function to the template.
void Done(Engine::Task<void>&& task) {
    EXPECT_TRUE(task.IsCompleted());
    task.Result();
}

TEST_F(QuestManagerTest, RefusedClaimsShowTheirMessageAndChangeNothing) {
    QuestManager& manager = quests();
    // Finishes the stage chain first, so that a later claim on it is refused for having no step
    // left.
    manager.UpdateCampaignQuestProgress(CampaignQuestType::CompleteStage, 1005);
    EXPECT_TRUE(Done(manager.ClaimCampaignQuest(CampaignQuestType::CompleteStage)).has_value());
    // Taken after that successful claim, so the comparisons at the end cover the refused ones
    // alone.
    const QuestData before = manager.TempQuestData();
    const int score = manager.DailyQuestModel().PointEarned;
    Done(manager.ClaimQuest("9", "D"));
    // The refusals differ in cause: quest 9 does not exist, quest 1 stands at 4 of 10, and quest 2
    // is already claimed.
    Done(manager.ClaimQuest("1", "D"));
    Done(manager.ClaimQuest("2", "D"));  // claimed already: counted once
    // Chest 1 needs 50 points and the player has 30; chest 0 is affordable but its flag is set.
    EXPECT_FALSE(Done(manager.ClaimReward("D", 1)));
    EXPECT_FALSE(Done(manager.ClaimReward("D", 0)));  // claimed already
    // Chain claims answer with the step they claimed, so an empty optional is the refusal.
    EXPECT_FALSE(Done(manager.ClaimCampaignQuest(CampaignQuestType::ReachPlayerLevel)).has_value());
    EXPECT_FALSE(Done(manager.ClaimCampaignQuest(CampaignQuestType::CompleteStage)).has_value());
    for (const char* message :
         {"Cannot get questId = 9, groupType = D", "Cannot claim quest: 1, acquired: 4, required: 10",
          "Not enough point to claim reward", "Cannot claim: ReachPlayerLevel, acquired: 3, required: 5",
          "ActiveIndex is 2, >= questCount 2", "quest 2 of group D is claimed already"})
        EXPECT_TRUE(log().Contains(message)) << message;
    EXPECT_EQ(manager.DailyQuestModel().PointEarned, score);
    EXPECT_EQ(manager.TempQuestData().dailyQuest.claimReward, before.dailyQuest.claimReward);
    EXPECT_EQ(manager.TempQuestData().campaignQuest, before.campaignQuest);
}

TEST_F(QuestManagerTest, ClaimsGoToTheModelTheCopyAndTheTemporaryCurrenciesNeverTheDocument) {
    std::vector<std::pair<std::string, int>> shown;
    // Set before the manager exists, because building it already reports the totals.
    world().Get<QuestSeams>().setTemporaryCurrency = [&](const std::string& id, int value) {
        shown.emplace_back(id, value);
    };
    document().inventory.items = {{"CUR1", 10}, {"CUR2", 7}};
    QuestManager& manager = quests();
    // The order is that of the ids as text, which puts CUR11 before CUR2. A currency the inventory
    // lacks is shown as 0.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"CUR1", 10}, {"CUR11", 0}, {"CUR2", 7}}))
        << "the build shows the inventory's totals";
    shown.clear();
    // 4 + 6 brings quest 1 to exactly 10, and its score of 20 then lifts the points from 30 to 50,
    // the price of the second chest.
    manager.UpdateQuestProgress(QuestType::SummonHero, 6);
    Done(manager.ClaimQuest("1", "D"));
    EXPECT_EQ(manager.DailyQuestModel().PointEarned, 50);
    EXPECT_TRUE(manager.TempQuestData().dailyQuest.progress.at("1").isClaimed);
    EXPECT_FALSE(document().quest.dailyQuest.progress.at("1").isClaimed);
    // The amount is 5 and not 10, so CUR2 goes from 7 to 12.
    EXPECT_TRUE(Done(manager.ClaimReward("D", 1)));  // CUR2-5;CUR2-5: one id, the later amount
    EXPECT_TRUE(manager.DailyQuestModel().ClaimedProgress[1]);
    EXPECT_EQ(manager.TempQuestData().dailyQuest.claimReward, (std::vector<bool>{true, true, false}))
        << "the copy has a flag for every chest";
    EXPECT_EQ(document().quest.dailyQuest.claimReward, std::vector<bool>{true});
    // Opens CS02, whose reward of 50 takes CUR2 from 12 to 62.
    manager.UpdateCampaignQuestProgress(CampaignQuestType::CompleteStage, 1005);
    const auto step = Done(manager.ClaimCampaignQuest(CampaignQuestType::CompleteStage));
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->Id, "CS02");
    EXPECT_EQ(manager.TempQuestData().campaignQuest.at(CampaignQuestType::CompleteStage), 2);
    // Still the saved number of claimed steps; only the copy has moved on to 2.
    EXPECT_EQ(document().quest.campaignQuest.at(CampaignQuestType::CompleteStage), 1);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"CUR2", 12}, {"CUR2", 62}}))
        << "tracked currencies only: CUR1, CUR2, CUR11";
    EXPECT_EQ(manager.TempInventory().at("CUR1"), 10);
    // The later CUR1 replaces the earlier one and the bad CUR2 entry is left out. CUR3 is kept
    // although it is not a tracked currency: the parser does not filter by id.
    EXPECT_EQ(QuestManager::ParseRewardConfig("CUR1-100;CUR1-50;CUR2-x;CUR3-2"),
              (std::map<std::string, int>{{"CUR1", 50}, {"CUR3", 2}}));
}

TEST_F(QuestManagerTest, VipPointsOfAClaimFeedTheVipChainAtOnce) {
    using namespace Server::ConfigModel;
    // The points needed for levels 0, 1 and 2.
    config_->VipConfig = {VipConfig{.vip = 0, .point = 0}, VipConfig{.vip = 1, .point = 100},
                          VipConfig{.vip = 2, .point = 500}};
    config_->CampaignQuestConfig.push_back({"PL02", CampaignQuestType::ReachPlayerLevel, 1, "CUR11-450"});
    config_->CampaignQuestConfig.push_back({"RV01", CampaignQuestType::ReachVIPLevel, 2, "CUR2-1"});
    // The fixture prepared the tables before these rows were added, so it is done again before the
    // manager reads them.
    config_->PrepareData();
    // High enough for both steps of the level chain, PL01 at 5 and PL02 at 1, so they can be
    // claimed one after the other.
    document().progress.currentLevel = 9;
    document().inventory.items["CUR11"] = 90;
    QuestManager& manager = quests();
    manager.UpdateTempCurrencies();
    // 90 points are below the 100 of level 1, so the chain stands at 0 of 2.
    EXPECT_FALSE(manager.CampaignQuest(CampaignQuestType::ReachVIPLevel).CanClaim());
    // Steps are claimed in order: PL01 brings no CUR11, then PL02 adds 450. That makes 90 + 450 =
    // 540, past the 500 of level 2.
    EXPECT_TRUE(Done(manager.ClaimCampaignQuest(CampaignQuestType::ReachPlayerLevel)).has_value());
    EXPECT_TRUE(Done(manager.ClaimCampaignQuest(CampaignQuestType::ReachPlayerLevel)).has_value());
    EXPECT_EQ(manager.CampaignQuest(CampaignQuestType::ReachVIPLevel).AcquiredNumber, 2) << "540 points";
    EXPECT_TRUE(manager.CampaignQuest(CampaignQuestType::ReachVIPLevel).CanClaim()) << "before any sync";
}

}  // namespace
}  // namespace Brennic::Game::Quest
