/*
 * Checks how the quest manager sends its changed groups and what it does with the answers, calling
 * it directly with no quest screen open. A test claims quests, chests or steps, marks groups as
 * changed and starts the sync, then compares the request bodies, the player's document and the
 * manager's temporary state. Claims stay temporary until their group is accepted; a refusal shows
 * an error box that must be pressed before the sync can settle. Answers are scripted before the
 * sync that is to receive them.
 */
#include <gtest/gtest.h>

#include "tests/ui/quests/QuestTest.h"

namespace Brennic::Ui::Quests::Testing {
namespace {

using Server::Enum::QuestType;

// The quest manager's syncs against the scripted game server, without the screen.
class QuestSyncTest : public QuestTest {
protected:
    // Runs the game until the task completes, then hands out its value. The temporary task lives
    // until the end of the calling expression, so it can be held by reference here.
    template <class T>
    T Await(Engine::Task<T>&& task) {
        EXPECT_TRUE(RunUntilReal([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // Chosen over the template for tasks without a value, as a plain function wins when both
    // match.
    void Await(Engine::Task<void>&& task) {
        EXPECT_TRUE(RunUntilReal([&] { return task.IsCompleted(); }));
        task.Result();
    }
    // Starts the daily sync and waits until its request is out.
    void SyncNowLater() {
        // Requests pile up over a test, so the wait compares with the count before the sync. The
        // answer is still pending on return if it was scripted with a delay.
        const size_t before = Sent().size();
        quests().MarkChanged(true, false, false);
        quests().SyncChangedGroups();
        ASSERT_TRUE(RunUntilReal([&] { return Sent().size() > before; }));
    }
    // Waits for the whole sync but presses no error box, so the tests that expect a refusal spell
    // out these steps themselves.
    void SyncNow(bool daily, bool weekly, bool campaign) {
        quests().MarkChanged(daily, weekly, campaign);
        quests().SyncChangedGroups();
        ASSERT_TRUE(Settle());
    }
};

TEST_F(QuestSyncTest, OnlyTheChangedGroupsAreSentInTheirOrder) {
    const std::string daily = "/user/sync.daily.quest.data";
    const std::string weekly = "/user/sync.weekly.quest.data";
    const std::string campaign = "/user/sync.campaign.quest.data";
    struct Case {
        bool daily, weekly, campaign;
        std::vector<std::string> sent;
    };
    // The order of the cases matters: each group sent must lose its mark. The second case would
    // send the weekly group again, and the last one all three, if marks outlived an accepted sync.
    for (const Case& c : std::vector<Case>{{false, true, false, {weekly}},
                                           {true, false, true, {daily, campaign}},
                                           {true, true, true, {daily, weekly, campaign}},
                                           {false, false, false, {}}}) {
        // Only the paths added by this case are compared, those from index before onwards.
        const size_t before = Sent().size();
        SyncNow(c.daily, c.weekly, c.campaign);
        const std::vector<std::string> all = SentPaths();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  c.sent);
    }
}

TEST_F(QuestSyncTest, AClaimMadeWhileItsGroupIsAwayIsSentWithTheNextSync) {
    Await(quests().ClaimQuest("1", "D"));
    AnswerAfter(300, R"({"itemsRemain":{"CUR1":1300}})");
    SyncNowLater();
    // The request with quest 1 is already out, so this claim can reach neither its body nor the
    // document when the answer is written.
    Await(quests().ClaimQuest("2", "D"));
    // The count goes from 1 to 5 while the sync is away. Writing back the state that was sent
    // would lose those 4.
    quests().UpdateQuestProgress(QuestType::UseFastReward, 4);  // quest 4 counts on meanwhile
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(player().quest.dailyQuest.progress["1"].isClaimed);
    EXPECT_FALSE(player().quest.dailyQuest.progress["2"].isClaimed) << "not in the request, not written";
    EXPECT_EQ(player().quest.dailyQuest.progress["4"].acquireNumber, 5) << "the report survives the write";
    EXPECT_EQ(player().inventory.items["CUR1"], 1300);

    // The group is still marked changed: the next sync carries the claim. A hiding and a tab
    // switch while it is away start no second request of their own.
    AnswerAfter(300, "{}");
    // MarkChanged is left out on purpose: the claim of quest 2 must have kept the daily group
    // marked by itself.
    quests().SyncChangedGroups();
    ASSERT_TRUE(RunUntilReal([&] { return Sent().size() == 2; }));
    // Two more calls while the request is out stand for the hiding and the tab switch; the count
    // of 2 below shows they added nothing.
    quests().SyncChangedGroups();
    quests().SyncChangedGroups();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_NE(Sent()[1].body.find(R"("2":{"acquireNumber":1,"isClaimed":true})"), std::string::npos);
    EXPECT_TRUE(player().quest.dailyQuest.progress["2"].isClaimed);
}

TEST_F(QuestSyncTest, ARefusedSyncRollsBackOnlyWhatItsGroupOwns) {
    // Pending: a daily claim, a weekly chest and a campaign step; each case refuses one group.
    struct Case {
        const char* refused;  // the path answered with an error
        bool dailyKept, weeklyKept, campaignKept;
        const char* logLine;
    };
    for (const Case& c : std::vector<Case>{
             {"daily", false, true, false, "Reset daily quest data"},
             {"weekly", true, false, true, "Reset weekly quest data"},
             {"campaign", true, true, false, "Reset campaign quest data"},
         }) {
        SCOPED_TRACE(c.refused);
        // The result is not used; the call puts the manager in place before the document is
        // replaced and the new-day event is raised.
        quests();
        player().quest = {};  // a fresh day in the document, and the rebuild it brings
        // The reset lies a second after the fixture's now, so the fresh day is not over at once.
        player().quest.dailyQuest.resetTime = kNowMs + 1000;
        Server::TimeManager::Instance()->OnResetNewDay.Invoke();
        quests().UpdateQuestProgress(QuestType::CollectLoot, 1);     // daily 1
        quests().UpdateQuestProgress(QuestType::ChallengeBoss, 10);  // weekly 2 and daily 2
        Await(quests().ClaimQuest("1", "D"));
        Await(quests().ClaimQuest("2", "W"));
        // Depends on the claim just above: weekly quest 2 brings the points that the first weekly
        // chest needs.
        EXPECT_TRUE(Await(quests().ClaimReward("W", 0)));
        EXPECT_TRUE(Await(quests().ClaimCampaignQuest(CampaignQuestType::CompleteStage)).has_value());
        const std::string path = std::string("/user/sync.") + c.refused + ".quest.data";
        std::vector<std::pair<int, std::string>> replies;
        // One reply per group in the order of sending, with the error in the place of the refused
        // one. For "weekly" that is {}, the error, {}.
        for (const char* group : {"daily", "weekly", "campaign"})
            replies.emplace_back(200,
                                 std::string(group) == c.refused ? R"({"errorMessage":"REFUSED"})" : "{}");
        // The sequence is named after the case, so each round has its own replies.
        server().hostUrl = Peer().Sequence(std::string("rollback-") + c.refused, replies);
        quests().MarkChanged(true, true, true);
        quests().SyncChangedGroups();
        ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
        ASSERT_TRUE(PressErrorBox());
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(log().Contains(c.logLine));
        // The groups are not independent: a refused daily sync also undoes the campaign step,
        // while a refused weekly or campaign sync undoes only its own claims.
        EXPECT_EQ(quests().GetQuestItemModel("1", "D")->IsClaimed, c.dailyKept);
        EXPECT_EQ(quests().WeeklyQuestModel().ClaimedProgress[0], c.weeklyKept);
        // The index of the open step equals the number of claimed ones: 1 while the claim stands,
        // 0 once it is rolled back.
        EXPECT_EQ(quests().CampaignQuest(CampaignQuestType::CompleteStage).ActiveIndex,
                  c.campaignKept ? 1 : 0);
        EXPECT_EQ(quests().TempQuestData().campaignQuest.at(CampaignQuestType::CompleteStage),
                  c.campaignKept ? 1 : 0);
        EXPECT_EQ(quests().TempInventory().at("CUR1"), 1234) << "reloaded from the inventory";
        // Keeps the next case from finding its line in this case's log.
        log().Clear();
    }
}

TEST_F(QuestSyncTest, AnAnswerLackingAPartWritesNothingForIt) {
    // These start away from zero, so a missing part read as 0 and written would show up in the
    // checks below.
    player().progress.currentLevelVip = 2;
    player().bounty.level = 3;
    player().iap.pointBattlePass = 40;
    EXPECT_TRUE(Await(quests().ClaimCampaignQuest(CampaignQuestType::CompleteStage)).has_value());
    Answer(R"({"itemsRemain":{"NEW_ITEM":4}})");
    SyncNow(true, false, true);
    EXPECT_EQ(player().progress.currentLevelVip, 2);
    EXPECT_EQ(player().bounty.level, 3);
    EXPECT_EQ(player().iap.pointBattlePass, 40);
    EXPECT_EQ(player().inventory.items["NEW_ITEM"], 4) << "an id the inventory lacked is added";
    EXPECT_EQ(player().quest.campaignQuest[CampaignQuestType::CompleteStage], 1);

    // This time the item totals are missing and the VIP level and bounty are present, the reverse
    // of the first answer.
    Answer(R"({"currentLevelVip":3,"bountyData":{"level":5}})");
    SyncNow(false, false, true);
    EXPECT_EQ(player().progress.currentLevelVip, 3);
    EXPECT_EQ(player().bounty.level, 5);
    EXPECT_EQ(quests().CampaignQuest(CampaignQuestType::ReachVIPLevel).AcquiredNumber, 3)
        << "the VIP chain fed";
}

TEST_F(QuestSyncTest, ARollbackRecomputesTheRedDot) {
    // Starts at 2 so that daily quest 1 stays the only one to claim.
    for (int id = 2; id <= kDailyQuests; ++id)
        player().quest.dailyQuest.progress[std::to_string(id)].acquireNumber = 0;
    player().lb.currentAreaStage = 0;  // no campaign step reached
    Await(quests().ClaimQuest("1", "D"));
    EXPECT_EQ(quests().DailyQuestModel().PointEarned, 20);
    // The 20 points just earned open the first daily chest. Claiming it removes the last reason
    // for a red dot.
    ASSERT_TRUE(Await(quests().ClaimReward("D", 0)));
    // This call matters beyond its result: it stores a "no" that the rollback has to drop, or the
    // final check would get the old answer back.
    EXPECT_FALSE(quests().HasNotification()) << "nothing left to claim; the answer is cached";
    Answer(R"({"errorMessage":"REFUSED"})");
    quests().MarkChanged(true, false, false);
    quests().SyncChangedGroups();
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    ASSERT_TRUE(PressErrorBox());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(quests().HasNotification()) << "the quest and the chest are claimable again";
}

}  // namespace
}  // namespace Brennic::Ui::Quests::Testing
