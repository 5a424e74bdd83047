/*
 * Tests the bounty screen against prepared answers instead of a server. A test edits the
 * configuration, puts quests and cards into the player's data, opens the board, queues an answer
 * where a request will follow, and taps widgets by path. It then checks the widgets, the player's
 * data and the requests recorded by Sent. The order matters: data goes in before the board opens,
 * and an answer is queued before the tap that sends its request. Together the tests cover the
 * rows, dispatch, claim, refresh, rebuilding, the tutorial and the level panel.
 */
#include <boost/json.hpp>

#include "framework/scenes/SceneManagerSupporter.h"
#include "platform/ui/Button.h"
#include "tests/ui/bounty/BountyTest.h"
#include "ui/bounty/BountyRules.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/tutorial/GuidedTutorial.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Testing {
namespace {

constexpr const char* kDispatch = "s_bounty/Canvas/Dispatch/";

class BountySceneTest : public BountyTest {
protected:
    // The candidate card of a hero card on the open dispatch panel.
    std::string Candidate(const std::string& heroId, const std::string& genId) {
        // The card's object name joins the hero's id and the card's own id, as in
        // CH01-idHC_CH01-1, so two cards of one hero remain distinct.
        return std::string(kDispatch) + "Heroes/Content/" + heroId + "-id" + genId;
    }
    bool Picked(const std::string& heroId, const std::string& genId) {
        return Widget(Candidate(heroId, genId)).GetComponent<InGame::CharacterCardViewItem>()->IsHighLight();
    }
    boost::json::object LastBody() {
        // Needs at least one recorded request. The list is held in a local so that its last
        // element stays valid while it is parsed.
        const auto sent = Sent();
        return boost::json::parse(sent.back().body).as_object();
    }
};

TEST_F(BountySceneTest, RowsShowUnstartedRunningAndFinishedQuestsInTheirPlaces) {
    EditConfig([](Server::ConfigAll& config) {
        // Configuration rows count from 0 and quest ids from 1, so quest 7 is row 6.
        config.BountyConfig[6].durationMinutes = 26 * 60;  // quest 7: a day and two hours
        config.BountyConfig[6].level = 7;
    });
    player().bounty.resetTime = kNowMs - 1000;  // already past: the countdown stays at zero
    PutQuest(1);
    PutQuest(2, kNowMs - 31 * kMinuteMs, {"HC_A"}, true);  // finished
    PutQuest(7, kNowMs, {"HC_B"});                         // just dispatched: about 26 hours left
    PutQuest(3);
    Server::SaveModel::BountyQuest stray;
    stray.id = 99;  // the configuration has no such quest
    // Put in directly and not through PutQuest. The board must leave this quest out and log it,
    // and still show the others.
    player().bounty.quests[99] = stray;
    OpenBoard();

    EXPECT_EQ(TextAt("s_bounty/Canvas/Header/Countdown"), "Resets in 00:00:00");
    EXPECT_EQ(TextAt("s_bounty/Canvas/Header/Level/Text"), "Lv.0");
    // Finished quests come first, then unstarted ones by id, then running ones. The order in which
    // they were put in plays no part.
    EXPECT_EQ(RowOrder(), (std::vector<std::string>{"Quest2", "Quest1", "Quest3", "Quest7"}));
    EXPECT_TRUE(log().Contains("quest 99 has no BountyConfig row"));

    EXPECT_EQ(TextAt(Row(1, "Action/Text")), "Dispatch");
    EXPECT_EQ(TextAt(Row(1, "Duration")), "00:30:00");
    EXPECT_EQ(TextAt(Row(1, "Description")), "Clear the road");
    EXPECT_FALSE(ShownAt(Row(1, "Progress")));

    EXPECT_EQ(TextAt(Row(2, "Action/Text")), "Claim");
    EXPECT_FALSE(ShownAt(Row(2, "Progress")));
    EXPECT_TRUE(ShownAt(Row(2, "Double")));

    // A span of a day or more shows all its hours.
    EXPECT_FALSE(ShownAt(Row(7, "Action")));
    EXPECT_FALSE(ShownAt(Row(7, "Duration")));
    // Refreshes the row right before the remaining time is computed, so that the text and the
    // expected value come from nearly the same moment.
    Board().UpdateQuestView();
    const std::int64_t left =
        Rpg::Utils::Utilities::FromUnixMsToTick(kNowMs + 26 * 60 * kMinuteMs) - clock().GetDateTimeNow();
    ASSERT_GT(left, 25 * 3600 * Engine::DateTime::TicksPerSecond);
    EXPECT_EQ(TextAt(Row(7, "Progress/Time")), BountyRules::FormatSpan(left));
    // Some time has passed since the dispatch, so slightly less than 26 hours remain and the hours
    // read 25.
    EXPECT_EQ(TextAt(Row(7, "Progress/Time")).substr(0, 2), "25");
    // The bar's width is the share of the time already gone, one minus what is left over the
    // whole. The tolerance of 1e-4 amounts to about nine seconds of the 26 hours.
    EXPECT_NEAR(Widget(Row(7, "Progress/Fill")).transform().localScale.x,
                1 - static_cast<double>(left) / (26.0 * 3600 * Engine::DateTime::TicksPerSecond), 1e-4);
    // Star level 7: two pink stars.
    EXPECT_TRUE(ShownAt(Row(7, "Stars/Star1")));
    EXPECT_FALSE(ShownAt(Row(7, "Stars/Star2")));
    EXPECT_EQ(SpriteAt(Row(7, "Stars/Star0")), "StarPink");
    EXPECT_EQ(SpriteAt(Row(3, "Stars/Star0")), "StarYellow");

    const std::string shown = TextAt(Row(7, "Progress/Time"));
    // Both texts have the same width, so comparing them as strings compares the times: a later
    // text must be the smaller one.
    RunSeconds(2);
    EXPECT_LT(TextAt(Row(7, "Progress/Time")), shown);
}

TEST_F(BountySceneTest, ADispatchPicksWithinTheLimitAndSendsThePicksInOrder) {
    EditConfig([](Server::ConfigAll& config) {
        // Row 5 belongs to quest 6. Three heroes are required by race, two Human and one Beast,
        // which is as many as the quest has slots.
        config.BountyConfig[5].bonusRaceRequire = "human-2;beast-1";  // quest 6, three heroes
    });
    AddCard("HC_CH02-1", "CH02", 1, 5);
    AddCard("HC_CB01-1", "CB01", 2, 3);
    AddCard("HC_CI01-1", "CI01", 1, 2);
    AddCard("HC_EH01-1", "EH01", 3, 1);
    AddCard("HC_CM01-1", "CM01", 1, 1);
    PutQuest(6);
    PutQuest(1, kNowMs, {"HC_CM01-1"});  // out on another quest: not a candidate
    OpenBoard();
    ASSERT_TRUE(Tap(Row(6, "Action")));
    ASSERT_TRUE(ShownAt("s_bounty/Canvas/Dispatch"));
    EXPECT_EQ(FindByPath(Candidate("CM01", "HC_CM01-1")), nullptr);
    // Three race marks and three slots, each numbered from 0, so number 2 is shown and number 3 is
    // not.
    EXPECT_TRUE(ShownAt(std::string(kDispatch) + "Races/Race2"));
    EXPECT_FALSE(ShownAt(std::string(kDispatch) + "Races/Race3"));
    EXPECT_FALSE(ShownAt(std::string(kDispatch) + "StarBonus"));
    EXPECT_TRUE(ShownAt(std::string(kDispatch) + "Slots/Slot2"));
    EXPECT_FALSE(ShownAt(std::string(kDispatch) + "Slots/Slot3"));
    EXPECT_FALSE(ShownAt(std::string(kDispatch) + "X2"));

    // An Immortal hero never meets the race requirement.
    ASSERT_TRUE(Tap(Candidate("CH02", "HC_CH02-1")));
    ASSERT_TRUE(Tap(Candidate("CI01", "HC_CI01-1")));
    ASSERT_TRUE(Tap(Candidate("CB01", "HC_CB01-1")));
    EXPECT_FALSE(ShownAt(std::string(kDispatch) + "X2"));
    // A fourth pick is ignored; unpicking frees a slot for the next one.
    ASSERT_TRUE(Tap(Candidate("CH01", "HC_CH01-1")));
    EXPECT_FALSE(Picked("CH01", "HC_CH01-1"));
    // Taking CI01 out and adding CH01 leaves the picks as CH02, CB01, CH01, with the newcomer at
    // the end. That is two Humans and one Beast, so the double appears.
    ASSERT_TRUE(Tap(Candidate("CI01", "HC_CI01-1")));
    ASSERT_TRUE(Tap(Candidate("CH01", "HC_CH01-1")));
    EXPECT_TRUE(ShownAt(std::string(kDispatch) + "X2"));
    EXPECT_TRUE(ShownAt(std::string(kDispatch) + "Races/Race0/Check"));
    EXPECT_TRUE(ShownAt(std::string(kDispatch) + "Races/Race2/Check"));

    // The race filter hides without unpicking; the dispatch still sends the hidden picks.
    ASSERT_TRUE(Tap(std::string(kDispatch) + "Filter/Beast"));
    EXPECT_FALSE(ShownAt(Candidate("CH02", "HC_CH02-1")));
    EXPECT_TRUE(Picked("CH02", "HC_CH02-1"));

    // Queued before the tap, so that the request finds its answer.
    Answer(R"({"bountyQuest":{"id":6,"startTime":)" + std::to_string(kNowMs) +
           R"(,"characterCardIds":["HC_CH02-1","HC_CB01-1","HC_CH01-1"],"bonusActive":true}})");
    ASSERT_TRUE(Tap(std::string(kDispatch) + "DispatchButton"));
    ASSERT_TRUE(RunUntilReal([&] { return player().bounty.quests[6].startTime != 0; }));
    const auto body = LastBody();
    EXPECT_EQ(Sent().back().path, "/user/start.bounty.quest");
    EXPECT_EQ(body.at("bountyQuestId").as_int64(), 6);
    // The order of the picks is part of what is sent, so the list is compared as text.
    EXPECT_EQ(boost::json::serialize(body.at("characterCardIds")),
              R"(["HC_CH02-1","HC_CB01-1","HC_CH01-1"])");
    // Taken over from the answer, along with the start time that moves the row to its running
    // state.
    EXPECT_TRUE(player().bounty.quests[6].bonusActive);
    EXPECT_FALSE(ShownAt("s_bounty/Canvas/Dispatch"));
    EXPECT_TRUE(ShownAt(Row(6, "Progress")));
    EXPECT_TRUE(ShownAt(Row(6, "Double")));
}

TEST_F(BountySceneTest, RequirementsThatDoNotReadAreLeftOutAndAQuestWithoutOnesShowsTheDoubleAtOnce) {
    EditConfig([](Server::ConfigAll& config) {
        // A race without a count and a star requirement in words are both refused by the parsers,
        // so each quest is treated as having no requirement. Quest 1 is the comparison, with its
        // row left as configured.
        config.BountyConfig[1].bonusRaceRequire = "human";     // quest 2: no count
        config.BountyConfig[3].bonusStarsRequire = "two-one";  // quest 4
    });
    PutQuest(1);
    PutQuest(2);
    PutQuest(4);
    OpenBoard();
    for (int id : {1, 2, 4}) {
        ASSERT_TRUE(Tap(Row(id, "Action"))) << id;
        EXPECT_TRUE(ShownAt(std::string(kDispatch) + "X2")) << id;
        EXPECT_FALSE(ShownAt(std::string(kDispatch) + "Races/Race0")) << id;
        EXPECT_FALSE(ShownAt(std::string(kDispatch) + "StarBonus")) << id;
        // Nothing is picked yet, so the dispatch cannot be sent even though the double is already
        // on show.
        EXPECT_FALSE(Widget(std::string(kDispatch) + "DispatchButton")
                         .GetComponent<Engine::UI::Button>()
                         ->interactable);
        // Closes just the dispatch panel, leaving the board open for the next quest's row.
        Board().OnKeyBack();
    }
    EXPECT_TRUE(log().Contains("\"human\" of quest 2 does not read"));
    EXPECT_TRUE(log().Contains("\"two-one\" of quest 4 does not read"));
}

TEST_F(BountySceneTest, AClaimTakesTheAnswersBoardAndShowsTheGain) {
    // The answer gives the new total and not the gain. With 700 owned and 4700 answered, the popup
    // has to show 4000, so the old amount must be taken before the total is overwritten.
    player().inventory.items["CUR1"] = 700;
    player().bounty.level = 1;
    PutQuest(1, kNowMs - 40 * kMinuteMs, {"HC_CH01-1"}, true);
    PutQuest(2);
    OpenBoard();
    // The answer's board: quest 1 gone, quest 2 replaced by 3 and 4, a new reset time and level.
    Answer(R"({"bonusActive":true,"rewardId":"CUR1","itemCount":4700,"questId":1,
               "bounty":{"resetTime":1798416000000,"level":2,"countToNextLevel":0,
                         "quests":{"3":{"id":3,"startTime":0},"4":{"id":4,"startTime":0}}}})");
    ASSERT_TRUE(Tap(Row(1, "Action")));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    EXPECT_EQ(Sent().back().path, "/user/claim.bounty.quest");
    EXPECT_EQ(LastBody().at("bountyQuestId").as_int64(), 1);
    auto* popup =
        dynamic_cast<InGame::PopupReward*>(screens().RegisteredController(Global::SceneName::PopupReward));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(*popup->dictRewardItemData.Find("CUR1"), 4000);
    EXPECT_EQ(player().inventory.items["CUR1"], 4700);
    EXPECT_EQ(player().bounty.resetTime, 1798416000000);
    EXPECT_EQ(player().bounty.level, 2);
    screens().Close();
    RunFrames(2);
    // The answer's board replaces the old one as a whole. Quest 2 is gone although it was never
    // claimed, because the answer does not list it.
    EXPECT_EQ(RowOrder(), (std::vector<std::string>{"Quest3", "Quest4"}));
    EXPECT_EQ(TextAt("s_bounty/Canvas/Header/Level/Text"), "Lv.2");
}

TEST_F(BountySceneTest, ARefusedClaimLeavesTheBoardAsItWas) {
    PutQuest(1, kNowMs - 40 * kMinuteMs, {"HC_CH01-1"});
    OpenBoard();
    // By the client's clock the quest is finished, so the row offers the claim and it is the
    // answer that refuses it. Neither the data nor the rows may change before the answer is known.
    Answer(R"({"errorMessage":"STRING_BOUNTY_QUEST_NOT_FINISHED"})", 400);
    ASSERT_TRUE(Tap(Row(1, "Action")));
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    EXPECT_EQ(player().bounty.quests.size(), 1u);
    EXPECT_EQ(RowOrder(), (std::vector<std::string>{"Quest1"}));
}

TEST_F(BountySceneTest, TheRefreshIsConfirmedThenSentOnlyWhileAQuestIsUnstarted) {
    player().inventory.items["CUR2"] = 100;
    // The only quest is running, so there is nothing to replace. The confirm popup still comes
    // first, and the notice follows in place of a request.
    PutQuest(1, kNowMs, {"HC_CH01-1"});
    OpenBoard();
    ASSERT_TRUE(Tap("s_bounty/Canvas/Header/RefreshButton"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 30, "the confirm popup"));
    EXPECT_EQ(TextAt("s_popupConfirmPurchase/Canvas/Box/Cost/Value"), "20");
    ASSERT_TRUE(Tap("s_popupConfirmPurchase/Canvas/Box/Confirm"));
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupMessage; }, 30, "the notice"));
    EXPECT_EQ(MessageShown(), "Every quest is under way");
    EXPECT_TRUE(Sent().empty());
    screens().Close();
    RunFrames(2);

    // Added to the player's data while the board stays open. The next refresh is allowed, so the
    // check reads the data as it stands at that moment.
    PutQuest(2);
    Answer(R"({"itemUsed":"CUR2","itemRemain":80,"bounty":{"resetTime":1,"level":1,
               "quests":{"1":{"id":1,"startTime":)" +
           std::to_string(kNowMs) + R"(},"5":{"id":5,"startTime":0}}}})");
    ASSERT_TRUE(Tap("s_bounty/Canvas/Header/RefreshButton"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 30, "the confirm popup"));
    ASSERT_TRUE(Tap("s_popupConfirmPurchase/Canvas/Box/Confirm"));
    // The answer's remaining amount is taken over: 100 less the price of 20.
    ASSERT_TRUE(RunUntilReal([&] { return player().inventory.items["CUR2"] == 80; }));
    EXPECT_EQ(Sent().back().method, "GET");
    EXPECT_EQ(Sent().back().path, "/user/refresh.bounty");
    RunFrames(2);
    // The new quest 5 is unstarted and therefore stands above quest 1, which is still running.
    EXPECT_EQ(RowOrder(), (std::vector<std::string>{"Quest5", "Quest1"}));
}

TEST_F(BountySceneTest, ShowingTheBoardAgainRebuildsWhenAnotherFlowChangedItsQuests) {
    PutQuest(1);
    PutQuest(2);
    OpenBoard();
    screens().Close();
    RunFrames(3);
    // The same number of quests, other ids.
    player().bounty.quests.clear();
    // Comparing the number of quests would miss this change, as there are two before and two
    // after.
    PutQuest(3);
    PutQuest(4);
    OpenBoard();
    EXPECT_EQ(RowOrder(), (std::vector<std::string>{"Quest3", "Quest4"}));
    // Proves that the new rows also react to taps and are not just drawn.
    ASSERT_TRUE(Tap(Row(3, "Action")));
    EXPECT_TRUE(ShownAt("s_bounty/Canvas/Dispatch"));

    // A new day rebuilds the open board.
    player().bounty.quests.clear();
    PutQuest(5);
    // The board is on show here, so the rebuild has to come from the event and not from an
    // opening.
    clock().OnResetNewDay.Invoke();
    RunFrames(1);
    EXPECT_EQ(RowOrder(), (std::vector<std::string>{"Quest5"}));
}

TEST_F(BountySceneTest, TheNewDayListenerGoesWithTheScreen) {
    OpenBoard();
    // Others may listen to the same event, so the test compares the count before and after and
    // does not expect zero.
    const size_t listening = clock().OnResetNewDay.listenerCount();
    EXPECT_GE(listening, 1u);
    // The destruction is given two frames to take effect before the listeners are counted again.
    world().Destroy(Board().gameObject());
    RunFrames(2);
    EXPECT_EQ(clock().OnResetNewDay.listenerCount(), listening - 1);
    // With the screen gone, raising the event must not reach into the destroyed object.
    clock().OnResetNewDay.Invoke();
}

TEST_F(BountySceneTest, TheBountyTutorialLightsTheFirstRowsButtonAndItsPressSavesTheStep) {
    Tutorial::RegisterTutorialResources(world());
    // The bounty tutorial stands at part 3, so the press is expected to save part 4.
    player().tutorial.features = {{"intro", 7}, {"bounty", 3}};
    Engine::Instantiate(world().resources().LoadTemplate("Setting/TutorialManager"));
    Tutorial::GuidedTutorial& tutorial = *Tutorial::GuidedTutorial::Instance();
    tutorial.CheckCurrentPart();
    tutorial.ActivateFeatureTutorial("bounty");
    // Put in against the order of their ids. The highlight must go to the row shown first, quest
    // 1, and not to the quest added first.
    PutQuest(2);
    PutQuest(1);
    OpenBoard();
    RunFrames(2);
    ASSERT_TRUE(tutorial.highlightObject);
    // Compares addresses, so it has to be this very button and not one that merely looks the same.
    EXPECT_EQ(&tutorial.highlightObject->gameObject(), &Widget(Row(1, "Action")));
    ASSERT_TRUE(Tap(Row(1, "Action")));
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent()[0].path, "/user/set.completed.tutorial");
    // Both sides are parsed before comparing, so the order of the keys in the body does not
    // matter.
    EXPECT_EQ(boost::json::parse(Sent()[0].body), boost::json::parse(R"({"part":4,"feature":"bounty"})"));
}

TEST_F(BountySceneTest, TheLevelPanelShowsTheNextLevelOrAFullBarAtTheTop) {
    player().bounty.level = 1;
    player().bounty.countToNextLevel = 4;
    OpenBoard();
    ASSERT_TRUE(Tap("s_bounty/Canvas/Header/Level"));
    EXPECT_EQ(TextAt("s_bounty/Canvas/LevelPanel/Title"), "Board level 1");
    EXPECT_EQ(TextAt("s_bounty/Canvas/LevelPanel/Bar/Text"), "4/10");
    EXPECT_TRUE(ShownAt("s_bounty/Canvas/LevelPanel/Next"));
    EXPECT_FALSE(ShownAt("s_bounty/Canvas/LevelPanel/MaxLevel"));
    // Level 1 offers stars 1 to 3, level 2 stars 1 to 4.
    EXPECT_EQ(Widget("s_bounty/Canvas/LevelPanel/Current/Stars").transform().childCount(), 3u);
    EXPECT_EQ(Widget("s_bounty/Canvas/LevelPanel/Next/Stars").transform().childCount(), 4u);

    // The back key closes the panels, then the screen.
    Board().OnKeyBack();
    EXPECT_FALSE(ShownAt("s_bounty/Canvas/LevelPanel"));
    player().bounty.level = 3;  // the top level, nothing left to count
    player().bounty.countToNextLevel = 0;
    ASSERT_TRUE(Tap("s_bounty/Canvas/Header/Level"));
    EXPECT_FALSE(ShownAt("s_bounty/Canvas/LevelPanel/Next"));
    EXPECT_TRUE(ShownAt("s_bounty/Canvas/LevelPanel/MaxLevel"));
    // At the top level there is nothing left to count, and the bar is full instead of empty
    // although the count is 0.
    EXPECT_FLOAT_EQ(Widget("s_bounty/Canvas/LevelPanel/Bar/Fill").transform().localScale.x, 1.0f);
    Board().OnKeyBack();
    RunFrames(1);
    EXPECT_EQ(Top(), Global::SceneName::Bounty);
    Board().OnKeyBack();
    RunFrames(3);
    EXPECT_NE(Top(), Global::SceneName::Bounty);

    // A board level without its row: that half of the panel has no stars, and the rest shows.
    player().bounty.level = 7;
    OpenBoard();
    ASSERT_TRUE(Tap("s_bounty/Canvas/Header/Level"));
    EXPECT_TRUE(log().Contains("Config not found for bounty level 7"));
    EXPECT_TRUE(ShownAt("s_bounty/Canvas/LevelPanel"));
}

}  // namespace
}  // namespace Brennic::Ui::Testing
