/*
 * Tests the quest screen by tapping its buttons by scene path against scripted server answers, and
 * checks the campaign bar's arithmetic directly. A claim first changes temporary totals, which the
 * rows, chests and HUD show at once; the player's document is written when the changed group is
 * sent, on a tab switch or when the screen hides, and accepted. A refusal rolls the temporary
 * state back to the document. A test's starting state must therefore be set before the screen
 * opens, and an answer scripted before the action that sends its request.
 */
#include "ui/quests/QuestScene.h"

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "tests/ui/quests/QuestTest.h"
#include "ui/quests/QuestViewItem.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Quests::Testing {
namespace {

// The tab roots end in a slash because the helpers append to them. Row and Order add
// "Scroll/Content" themselves, so they take a tab root such as this one.
constexpr const char* kDaily = "s_quest/Canvas/Daily/";
constexpr const char* kWeekly = "s_quest/Canvas/Weekly/";
// This one already reaches into the list: a chain's name is appended directly, and it must not be
// passed to Row or Order.
constexpr const char* kCampaign = "s_quest/Canvas/Campaign/Scroll/Content/";

class QuestSceneTest : public QuestTest {
protected:
    // Opens the quest screen through the HUD's quest button.
    void OpenFromHud() {
        // The HUD must exist before the tap, since its quest button is the way in. The clock below
        // counts in ticks of 100 ns: 10'000 to a millisecond, so 5'000'000 is half a second.
        OverlayMenu& hud = MakeHud();
        // The server day as the fixture tells it, half a second before its start.
        Server::TimeManager::Instance()->utcStartTime =
            kNowTicks - 5'000'000 - Server::TimeManager::RealTimeSinceStartupMs() * 10'000;
        ASSERT_TRUE(Engine::UI::Tap(hud.btnQuest->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::Quest; }, 60, "the quest screen"));
        RunFrames(1);
    }
    // The cast result is dereferenced unchecked, so call this only once OpenFromHud has brought
    // the screen up.
    QuestScene& screen() { return *dynamic_cast<QuestScene*>(manager().RegisteredController("s_quest")); }
    // Row(kDaily, "7") gives "s_quest/Canvas/Daily/Scroll/Content/Quest7", without a trailing
    // slash, so callers add "/Claim" or "/Bar/Text".
    std::string Row(const char* tab, const std::string& id) {
        return std::string(tab) + "Scroll/Content/Quest" + id;
    }
    // Takes the full path of a row, from Row or from kCampaign plus a chain's name. The row must
    // exist, as the lookup is not checked.
    bool ClaimEnabled(const std::string& row) {
        return FindByPath(row + "/Claim")->GetComponent<Engine::UI::Button>()->interactable;
    }
    // The row names of a list in sibling order, shown ones only.
    std::vector<std::string> Order(const char* tab) {
        std::vector<std::string> out;
        // The campaign list is read by passing "s_quest/Canvas/Campaign/", not kCampaign, which
        // would double the "Scroll/Content" part.
        Engine::Transform& content = FindByPath(std::string(tab) + "Scroll/Content")->transform();
        for (size_t i = 0; i < content.childCount(); ++i)
            if (content.GetChild(i)->gameObject().activeSelf())
                out.push_back(content.GetChild(i)->gameObject().name());
        return out;
    }
    // Returns the name hash of the chest animator's current state, to be compared with Hash of a
    // state name. The animator sits on the child "Chest" inside the numbered chest.
    int ChestState(const char* tab, int index) {
        Engine::GameObject* chest =
            FindByPath(std::string(tab) + "Chests/Chest" + std::to_string(index) + "/Chest");
        return chest->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo().shortNameHash;
    }
    static int Hash(const char* state) { return Engine::Animator::StringToHash(state); }
    // Returns after one frame, while a sync started by the switch may still be running. Tests that
    // look at its outcome wait with Settle or RunUntilReal.
    void SwitchTab(const char* tab) {
        ASSERT_TRUE(Tap(std::string("s_quest/Canvas/Tabs/") + tab));
        RunFrames(1);
    }
};

TEST_F(QuestSceneTest, TheHudsQuestButtonOpensTheScreenWithItsRowsChestsAndCountdowns) {
    OpenFromHud();
    // Seven daily quests done (claimable, on top, the last reached on top) and quest 8 at 0 of 1.
    EXPECT_EQ(Order(kDaily), (std::vector<std::string>{"Quest7", "Quest6", "Quest5", "Quest4", "Quest3",
                                                       "Quest2", "Quest1", "Quest8"}));
    EXPECT_EQ(TextAt(Row(kDaily, "7") + "/Description"), "Buy in a store") << "QUEST_DAILY_ and 07";
    EXPECT_EQ(TextAt(Row(kDaily, "7") + "/Bar/Text"), "1/1");
    EXPECT_TRUE(ClaimEnabled(Row(kDaily, "7")));
    EXPECT_FALSE(ClaimEnabled(Row(kDaily, "8")));
    EXPECT_EQ(TextAt(Row(kDaily, "8") + "/Claim/Text"), "Claim");
    EXPECT_EQ(TextAt(std::string(kDaily) + "Point"), "0");

    // Chests at 20, 40, 60, 80 and 100 points along a bar 400 wide, all closed.
    std::vector<long> xs;
    // The bar is centred on 0, so a chest stands at points / 100 * 400 - 200: 20 points give -120,
    // 60 give 40 and 100 give 200. The positions are floats, hence the rounding before the
    // comparison.
    for (int i = 0; i < 5; ++i) {
        xs.push_back(std::lround(FindByPath(std::string(kDaily) + "Chests/Chest" + std::to_string(i))
                                     ->transform()
                                     .localPosition.x));
        EXPECT_EQ(ChestState(kDaily, i), Hash("treasure_chest"));
    }
    EXPECT_EQ(xs, (std::vector<long>{-120, -40, 40, 120, 200}));
    EXPECT_EQ(TextAt(std::string(kDaily) + "Chests/Chest4/Text"), "100");
    EXPECT_FALSE(ShownAt(std::string(kDaily) + "Chests/Chest")) << "the template is hidden";

    // 26 hours to the daily reset show as 02:00:00; the week shows its days.
    EXPECT_EQ(TextAt(std::string(kDaily) + "Refresh"), "Resets in 02:00:00");
    // The daily text has no day part, so its 26 hours lose 24, while the weekly text puts the days
    // in front.
    EXPECT_EQ(TextAt(std::string(kWeekly) + "Refresh"), "Resets in 3d05:12:09");
    RunFrames(31);
    EXPECT_EQ(TextAt(std::string(kDaily) + "Refresh"), "Resets in 01:59:59") << "counted down each second";
}

TEST_F(QuestSceneTest, AClaimAndAChestShowAtOnceAndTheTabSwitchSendsTheDailyGroup) {
    OpenFromHud();
    ASSERT_TRUE(Tap(Row(kDaily, "1") + "/Claim"));
    // The score flies from the row to the counter's burst, swinging sideways on the way.
    Engine::GameObject* trail = FindByPath("s_quest/Canvas/QuestScoreTrail");
    // The trail is a temporary object under the canvas, found by name while the flight lasts; the
    // pointer is used only until the frames that end the flight.
    ASSERT_NE(trail, nullptr);
    auto* burst = FindByPath("s_quest/Canvas/ScoreBurst")->GetComponent<Engine::ParticleSystem>();
    EXPECT_FALSE(burst->isPlaying());
    RunFrames(8);
    // The swing is on the trail's child, as an offset from the flying parent, so the child's local
    // x shows it apart from the flight itself.
    EXPECT_NE(trail->transform().GetChild(0)->localPosition.x, 0.0f);
    // With the 8 frames before, 32 have now passed, enough for the flight to end. One more frame
    // is run before the trail is looked up again, and it is gone by then.
    RunFrames(24);
    EXPECT_TRUE(burst->isPlaying()) << "played when the flight ends";
    RunFrames(1);
    EXPECT_EQ(FindByPath("s_quest/Canvas/QuestScoreTrail"), nullptr) << "the trail is gone";
    EXPECT_EQ(TextAt(std::string(kDaily) + "Point"), "20");
    EXPECT_EQ(TextAt(Row(kDaily, "1") + "/Claim/Text"), "Claimed");
    EXPECT_FALSE(ClaimEnabled(Row(kDaily, "1")));
    EXPECT_EQ(Order(kDaily).back(), "Quest1") << "a claimed row goes to the bottom";
    EXPECT_EQ(ChestState(kDaily, 0), Hash("treasure_chest_small_open"));
    // The claim only marks the daily group as changed. No request goes out until the tab switch
    // further down.
    EXPECT_TRUE(screen().isDailyDataChanged);

    // Quest 1 brought 20 points, exactly what the first chest needs.
    ASSERT_TRUE(Tap(std::string(kDaily) + "Chests/Chest0"));
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupReward; }, 30, "the reward popup"));
    auto* popup =
        dynamic_cast<InGame::PopupReward*>(manager().RegisteredController(Global::SceneName::PopupReward));
    EXPECT_EQ(*popup->dictRewardItemData.Find("CUR1"), 3000);
    // 1234 in the inventory plus the chest's 3000.
    EXPECT_EQ(GoldShown(), "4234") << "the chest's gold on the HUD at once";
    EXPECT_EQ(player().inventory.items["CUR1"], 1234) << "the document waits for the server";
    EXPECT_EQ(ChestState(kDaily, 0), Hash("treasure_chest_open"));
    manager().Close();
    RunFrames(2);
    // Closing the popup uncovers the quest screen but does not hide it, so nothing is sent yet.
    EXPECT_TRUE(Sent().empty());

    // The total is 4300 rather than the 4234 already on the HUD, so the checks below can tell the
    // server's number from the local sum.
    Answer(R"({"itemsRemain":{"CUR1":4300},"pointBattlePass":20})");
    SwitchTab("Weekly");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(SentPaths(), std::vector<std::string>{"/user/sync.daily.quest.data"});
    // The body carries the group's whole state, claimed quests and the five chest flags, not just
    // the latest change.
    const std::string body = Sent()[0].body;
    EXPECT_NE(body.find(R"("1":{"acquireNumber":1,"isClaimed":true})"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("claimReward":[true,false,false,false,false])"), std::string::npos) << body;
    EXPECT_TRUE(player().quest.dailyQuest.progress["1"].isClaimed);
    EXPECT_EQ(player().quest.dailyQuest.claimReward[0], true);
    EXPECT_EQ(player().inventory.items["CUR1"], 4300);
    EXPECT_EQ(GoldShown(), "4300") << "the HUD follows the server's total";
    EXPECT_EQ(player().iap.pointBattlePass, 20);

    // The weekly tab's own claims wait for the next switch or the hiding.
    quests().UpdateQuestProgress(Server::Enum::QuestType::ChallengeBoss, 10);
    // The progress was reported to the manager behind the screen's back, so the rows are redrawn
    // before the tap. Ten boss challenges complete weekly quest 2.
    screen().RefreshView();
    ASSERT_TRUE(Tap(Row(kWeekly, "2") + "/Claim"));
    RunFrames(1);
    EXPECT_EQ(Sent().size(), 1u);
    // No popup is open here, so this closes the quest screen itself, and hiding it sends the
    // weekly group.
    manager().Close();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SentPaths().back(), "/user/sync.weekly.quest.data");
    EXPECT_EQ(Sent().size(), 2u) << "the daily group is not sent again";
}

TEST_F(QuestSceneTest, ARefusedDailySyncRollsTheGroupAndTheUnsentCampaignClaimsBack) {
    // Set before the screen opens, so that the premium counter starts from 100.
    player().inventory.items["CUR2"] = 100;
    OpenFromHud();
    // Four claims at 20 points each make 80, enough for Chest0 at 20 and Chest3 at 80.
    for (const char* id : {"1", "2", "3", "4"}) {
        ASSERT_TRUE(Tap(Row(kDaily, id) + "/Claim"));
        RunFrames(1);
    }
    for (const char* chest : {"Chest0", "Chest3"}) {  // CUR1-3000 and CUR2-50
        ASSERT_TRUE(Tap(std::string(kDaily) + "Chests/" + chest));
        ASSERT_TRUE(
            RunUntil([&] { return Top() == Global::SceneName::PopupReward; }, 30, "the reward popup"));
        manager().Close();
        RunFrames(1);
    }
    EXPECT_EQ(GemsShown(), "150") << "the premium counter rises at once";

    // The daily group goes out with the switch and is refused a little later; meanwhile the stage
    // chain's first step (1-3, reached at 1004) is claimed.
    AnswerAfter(400, R"({"errorMessage":"STRING_QUEST_REFUSED","errorCode":7})");
    SwitchTab("Campaign");
    // The next claim has to fall between the request and its answer, so the test waits for the
    // request to be out and relies on the 400 ms delay for the rest.
    ASSERT_TRUE(RunUntilReal([&] { return Sent().size() == 1; }));
    EXPECT_EQ(TextAt(std::string(kCampaign) + "CompleteStage/Description"), "Clear stage 1-3");
    // The player stands at stage 4 of the area, but the bar stops at the step's total of 3.
    EXPECT_EQ(TextAt(std::string(kCampaign) + "CompleteStage/Bar/Text"), "3/3");
    ASSERT_TRUE(Tap(std::string(kCampaign) + "CompleteStage/Claim"));
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupReward; }, 30, "the reward popup"));
    manager().Close();
    RunFrames(1);
    EXPECT_EQ(TextAt(std::string(kCampaign) + "CompleteStage/Description"), "Clear stage 1-5");
    EXPECT_EQ(TextAt(std::string(kCampaign) + "CompleteStage/Bar/Text"), "4/5");
    // 1234 + 3000 + 2000 = 6234, although neither gain is in the inventory yet.
    EXPECT_EQ(GoldShown(), "6234") << "the chest's 3000 and the step's 2000";

    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    // The refusal stays on screen until its box is pressed, so this comes before waiting for the
    // sync to settle.
    ASSERT_TRUE(PressErrorBox());
    ASSERT_TRUE(Settle());
    RunFrames(1);
    EXPECT_TRUE(log().Contains("Reset daily quest data"));
    EXPECT_EQ(GoldShown(), "1234") << "the HUD back to the inventory";
    EXPECT_EQ(GemsShown(), "100");
    // The temporary totals are reloaded whole from the inventory, which takes the campaign step's
    // 2000 away together with the refused chest's 3000. The step's claim has to be undone with it,
    // or it would count as claimed with its reward gone.
    EXPECT_EQ(quests().TempInventory().at("CUR1"), 1234) << "and so the temporary totals";
    EXPECT_TRUE(ShownAt(std::string(kCampaign) + "CompleteStage"));
    EXPECT_EQ(TextAt(std::string(kCampaign) + "CompleteStage/Description"), "Clear stage 1-3")
        << "the unsent step claimable again";
    EXPECT_TRUE(ClaimEnabled(std::string(kCampaign) + "CompleteStage"));
    EXPECT_TRUE(quests().HasNotification()) << "the red-dot answer was recomputed";
    SwitchTab("Daily");
    EXPECT_TRUE(ClaimEnabled(Row(kDaily, "1"))) << "claimable again";
    EXPECT_EQ(TextAt(std::string(kDaily) + "Point"), "0");
    EXPECT_EQ(ChestState(kDaily, 0), Hash("treasure_chest"));
    // The document never took the claims: it is written only from an accepted sync.
    EXPECT_FALSE(player().quest.dailyQuest.progress["1"].isClaimed);
    EXPECT_EQ(player().quest.campaignQuest[CampaignQuestType::CompleteStage], 0);
}

TEST_F(QuestSceneTest, AChestNotClaimableShowsItsContentsMarkedAvailableOrNot) {
    // Quest 1 claimed gives 20 points, and its chest is already taken. The two chests tapped below
    // thus fail to be claimable for different reasons, too few points and already claimed.
    player().quest.dailyQuest.progress["1"].isClaimed = true;
    player().quest.dailyQuest.claimReward[0] = true;
    OpenFromHud();
    // The marker is looked up again on each call, so the same check serves both tooltips.
    const auto unavailableShown = [&] {
        return FindByPath("s_quest/Canvas/ToolTipLayer/ToolTip/ItemPanel/Cells/Unavailable")->activeSelf();
    };
    ASSERT_TRUE(Tap(std::string(kDaily) + "Chests/Chest1"));  // 40 points, 20 earned
    RunFrames(3);
    EXPECT_TRUE(ShownAt("s_quest/Canvas/ToolTipLayer/ToolTip/ItemPanel"));
    EXPECT_FALSE(unavailableShown()) << "it can still be earned";
    ASSERT_TRUE(Tap(std::string(kDaily) + "Chests/Chest0"));  // claimed
    RunFrames(3);
    EXPECT_TRUE(unavailableShown());
    EXPECT_EQ(Top(), Global::SceneName::Quest) << "no claim, no popup";
}

TEST_F(QuestSceneTest, TheCampaignTabShowsOneRowPerUnfinishedChainAlsoAfterARollback) {
    // The value counts the claimed steps of a chain, so it is also the index of the next open one.
    // At 2 the two-step arena chain has none left and its row is hidden.
    player().quest.campaignQuest[CampaignQuestType::CompleteArena] = 2;   // both arena steps claimed
    player().quest.campaignQuest[CampaignQuestType::ReachHeroLevel] = 2;  // its last step open
    // Level 41 reaches the open step at 40, so the row is claimable and its bar reads 40/40, not
    // 41/40.
    player().mainCharacter.level = 41;
    OpenFromHud();
    SwitchTab("Campaign");
    EXPECT_FALSE(ShownAt(std::string(kCampaign) + "CompleteArena"));
    EXPECT_EQ(
        Order("s_quest/Canvas/Campaign/"),
        (std::vector<std::string>{"ReachHeroLevel", "CompleteStage", "ReachPlayerLevel", "ReachVIPLevel"}))
        << "reached steps on top, the last visited first";
    EXPECT_EQ(TextAt(std::string(kCampaign) + "ReachHeroLevel/Description"), "Hero level 40");
    EXPECT_EQ(TextAt(std::string(kCampaign) + "ReachHeroLevel/Bar/Text"), "40/40");
    EXPECT_FALSE(ClaimEnabled(std::string(kCampaign) + "ReachVIPLevel"));

    // The chain's last step claimed hides its row; a refused sync brings it back.
    ASSERT_TRUE(Tap(std::string(kCampaign) + "ReachHeroLevel/Claim"));
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupReward; }, 30, "the reward popup"));
    manager().Close();
    RunFrames(1);
    EXPECT_FALSE(ShownAt(std::string(kCampaign) + "ReachHeroLevel"));
    // Scripted before the switch, because leaving the campaign tab is what sends the group.
    Answer(R"({"errorMessage":"STRING_QUEST_REFUSED"})");
    SwitchTab("Daily");
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    ASSERT_TRUE(PressErrorBox());
    ASSERT_TRUE(Settle());
    // Only the campaign group was changed here, so no daily or weekly request is expected.
    EXPECT_EQ(SentPaths(), std::vector<std::string>{"/user/sync.campaign.quest.data"});
    EXPECT_TRUE(log().Contains("Reset campaign quest data"));
    // The row is checked after coming back to the tab, and must be both shown and claimable, since
    // a finished chain had hidden it.
    SwitchTab("Campaign");
    EXPECT_TRUE(ShownAt(std::string(kCampaign) + "ReachHeroLevel"));
    EXPECT_TRUE(ClaimEnabled(std::string(kCampaign) + "ReachHeroLevel"));
}

TEST_F(QuestSceneTest, CampaignBarsShowTheStageWithinItsAreaAndArenaChainsAsAreas) {
    // The sample world has areas 1 and 2 of ten stages each.
    struct Case {
        CampaignQuestType type;
        // For stages both numbers are area * 1000 + stage, so 2005 is stage 5 of area 2. For the
        // level chains they are plain levels.
        int current, total;
        std::pair<int, int> shown;
    } cases[] = {
        {CampaignQuestType::CompleteStage, 2003, 2005, {3, 5}},
        {CampaignQuestType::CompleteStage, 1008, 2005, {0, 5}},  // an earlier area
        {CampaignQuestType::CompleteStage, 3001, 2005, {5, 5}},  // past it: a full bar
        {CampaignQuestType::CompleteStage, 2005, 2005, {5, 5}},
        {CampaignQuestType::CompleteArena, 1010, 2000, {1, 2}},  // the last stage of area 1
        {CampaignQuestType::CompleteArena, 1004, 2000, {0, 2}},
        {CampaignQuestType::CompleteArena, 2001, 2000, {2, 2}},
        {CampaignQuestType::ReachHeroLevel, 31, 30, {31, 30}},  // the bar shows the smaller: 30/30
        {CampaignQuestType::ReachVIPLevel, 0, 1, {0, 1}},
    };
    // CampaignProgress is static and needs no open screen. Stage steps compare within the target's
    // area: 2003 of 2005 gives 3 of 5, and another area gives an empty or a full bar. Arena steps
    // count finished areas: 1010 ends area 1 and gives 1 of 2, while 1004 gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(QuestViewItem::CampaignProgress(c.type, c.current, c.total), c.shown)
            << static_cast<int>(c.type) << " " << c.current << " of " << c.total;
}

}  // namespace
}  // namespace Brennic::Ui::Quests::Testing
