/*
 * Plays boss fights through the director and checks what comes after them: the report to the
 * server, the result popup, the answer given there and the lobby or idle fight it leads to. A test
 * first shapes the saved document with Set, calls Start, usually queues an answer for the popup,
 * and then has FightBoss settle the fight as won or lost. RunReal runs frames until the awaited
 * screen or state turns up. The checks read what was recorded on the way: screen data, analytics
 * events, jumps and the document itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/battle/logic/director/EndOfFightFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::BattleState;
using Testing::EndOfFightTest;

class BossEndTest : public EndOfFightTest {
protected:
    // The parameter `name` of the analytics event at `index`.
    std::string EventText(size_t index, const std::string& name) {
        // Both at and std::get throw when the event is missing or its parameter holds something
        // other than text, so a wrong index or type fails the test instead of giving a wrong text.
        for (const auto& parameter : analytics().events().at(index).parameters)
            if (parameter.name == name)
                return std::get<std::string>(parameter.value);
        // ADD_FAILURE does not return from the function, which makes it usable where a value must
        // be returned; the test counts as failed whatever the caller then compares.
        ADD_FAILURE() << "no parameter " << name;
        return "";
    }
    // Both halves are needed: the mode outlives the sequence that set it, and a running sequence
    // may belong to a boss fight.
    bool IdleRunning() { return core().StateBattle() == BattleState::IdleLoop && core().IsSequenceRunning(); }
};

TEST_F(BossEndTest, AWonFightIsReportedItsGainsShownAndTheLobbyOpensForTheNextStage) {
    // Level 1 with 80 of 100 experience: the server's 50 take the account to level 2 with 30.
    Set({{"progress.currentExp", "80"}, {"other.battleId", R"("b-1")"}});
    Start();
    screens->answers = {ResultAnswer::FightAgain};
    FightBoss(true);
    // The lobby is the last step after this answer, so once its data is there the report, the
    // popup and the document's changes can be checked without further waiting.
    ASSERT_TRUE(RunReal([&] { return Last<LobbyBattleData>("s_lobbyBattle") != nullptr; }, "the lobby"));

    EXPECT_EQ(Reports("end.boss.battle"), 1u);
    EXPECT_EQ(document().lb.currentAreaStage, 1001);
    // The id of a finished fight is used up: the accepted report leaves a new one in the document
    // for the next fight.
    EXPECT_NE(document().other.battleId, "b-1");
    EXPECT_FALSE(document().other.battleId.empty());
    // The account starts with 1000 of this currency, and the win adds 200.
    EXPECT_EQ(document().inventory.items["CUR1"], 1200);
    EXPECT_EQ(document().inventory.items["CUR2"], 10);
    EXPECT_EQ(document().inventory.items["CUR3"], 0) << "experience is never stored as an item";
    EXPECT_EQ(document().progress.currentLevel, 2);
    EXPECT_EQ(document().progress.currentExp, 30);

    const auto popup = Last<PopupResultData>("s_resultBattleBoss");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsPlayerWin);
    EXPECT_EQ(popup->Title, "Stage 1-1");
    // The popup lists the experience as CUR3 beside the currencies, although the document keeps it
    // only as level and experience.
    EXPECT_EQ(popup->DictReward, (std::map<std::string, int>{{"CUR1", 200}, {"CUR2", 10}, {"CUR3", 50}}));
    EXPECT_EQ(popup->NextStage, 1002);
    EXPECT_TRUE(popup->HaveNextStage);
    EXPECT_EQ(popup->ListAllCharacter.size(), core().GetCurrentCharacters().Count());
    EXPECT_EQ(popup->TotalPlayerCp, core().TotalPlayerCp());

    const auto lobby = Last<LobbyBattleData>("s_lobbyBattle");
    EXPECT_EQ(lobby->StateBattle, BattleState::BossLoop);
    EXPECT_EQ(lobby->IdStage, "1002");
    // Stages 1001 and 1002 lie in the same area, so the map already shown can stay.
    EXPECT_FALSE(lobby->IsNeedLoadMap);
    EXPECT_FALSE(lobby->IsRetry);
    EXPECT_EQ(Stack(), std::vector<std::string>{"s_lobbyBattle"}) << "the boss-battle screen closed";

    // The campaign events, sent although the new player's main character wears no trinket.
    ASSERT_EQ(analytics().events().size(), 2u);
    EXPECT_EQ(analytics().events()[0].name, "campaign_start");
    EXPECT_EQ(analytics().events()[1].name, "campaign_end");
    EXPECT_EQ(EventText(0, "trinketId"), "");
    EXPECT_EQ(EventText(1, "charSlot3"), "main00");
    EXPECT_EQ(EventText(1, "result"), "Win");
    EXPECT_FALSE(log().Contains("Analytic exception"));
}

// All five answers are tried one after another on one running director, so a round also shows that
// the one before left it fit for another boss fight.
TEST_F(BossEndTest, ALostFightSendsNothingAndEachAnswerLeadsWhereItSays) {
    struct Case {
        int answer;
        // The tabs and screens opened after the popup, in the order they are expected.
        std::vector<std::string> jumps;
    };
    const Case cases[] = {
        {ResultAnswer::FightAgain, {}},
        {ResultAnswer::Continue, {}},
        {ResultAnswer::Formation, {"tab 3"}},
        {ResultAnswer::Summon, {"tab 0", "gacha"}},
        {ResultAnswer::StarUpgrade, {"tab 0", "starUpgrade"}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        jumps.clear();
        // The recorded screen data pile up over the rounds, so a new popup or lobby is recognised
        // by the count growing past the one taken here.
        const size_t popups = screens->DataOf("s_resultBattleBoss").size();
        const size_t lobbies = screens->DataOf("s_lobbyBattle").size();
        screens->answers = {c.answer};
        FightBoss(false);
        ASSERT_TRUE(
            RunReal([&] { return screens->DataOf("s_resultBattleBoss").size() > popups; }, "the popup"));
        const auto popup = Last<PopupResultData>("s_resultBattleBoss");
        EXPECT_FALSE(popup->IsPlayerWin);
        EXPECT_TRUE(popup->DictReward.empty());
        EXPECT_EQ(popup->Title, "Stage 1-1");
        // A loss clears nothing: the last cleared stage stays 0, and the next one is still 1001.
        EXPECT_EQ(popup->NextStage, 1001) << "the same stage again";
        EXPECT_FALSE(popup->HaveNextStage);

        if (c.answer == ResultAnswer::FightAgain) {
            ASSERT_TRUE(
                RunReal([&] { return screens->DataOf("s_lobbyBattle").size() > lobbies; }, "the lobby"));
            const auto lobby = Last<LobbyBattleData>("s_lobbyBattle");
            EXPECT_EQ(lobby->IdStage, "1001");
            EXPECT_FALSE(lobby->IsNeedLoadMap);
            EXPECT_EQ(core().StateBattle(), BattleState::BossLoop) << "the lobby starts the next fight";
        } else {
            // The idle fight may be running before the last jump is made, so the wait asks for
            // both; the names and order of the jumps are compared further down.
            ASSERT_TRUE(
                RunReal([&] { return IdleRunning() && jumps.size() == c.jumps.size(); }, "the idle fight"));
            // The follow-up's pause ends with the loading indicator down.
            RunFrames(40);
            EXPECT_FALSE(loading.back());
            EXPECT_EQ(screens->DataOf("s_lobbyBattle").size(), lobbies);
        }
        EXPECT_EQ(jumps, c.jumps);
        const std::vector<std::string> stack = Stack();
        // Only the boss-battle screen is counted, since the lobby opened by the first answer may
        // still be on the stack.
        EXPECT_EQ(std::count(stack.begin(), stack.end(), "s_battleBoss"), 0)
            << "the boss-battle screen closed";
        // The events of earlier rounds are kept, so the last one belongs to this fight.
        EXPECT_EQ(EventText(analytics().events().size() - 1, "result"), "Lose");
    }
    EXPECT_EQ(Reports("end.boss.battle"), 0u);
    EXPECT_EQ(document().lb.currentAreaStage, 0);
}

TEST_F(BossEndTest, AReportTheServerRefusesShowsItsTextAndGoesBackToTheIdleFightWithNothingChanged) {
    // The first call gives both sides the id b-1; the second, with false, changes the server's
    // copy alone, so the report carries an id the server no longer accepts.
    Set({{"other.battleId", R"("b-1")"}});
    Set({{"other.battleId", R"("b-2")"}}, false);  // the fight's id is out of date on the server
    Start();
    FightBoss(true);
    EXPECT_EQ(PressBox(), "The battle id is not the one of this fight");
    ASSERT_TRUE(RunReal([&] { return IdleRunning(); }, "the idle fight"));
    EXPECT_TRUE(screens->DataOf("s_resultBattleBoss").empty()) << "no popup";
    EXPECT_TRUE(Stack().empty()) << "the boss-battle screen closed";
    EXPECT_EQ(document().lb.currentAreaStage, 0);
    EXPECT_EQ(document().other.battleId, "b-1");
    // The same win, when accepted, raises this to 1200.
    EXPECT_EQ(document().inventory.items["CUR1"], 1000);
}

TEST_F(BossEndTest, AWinThatEntersTheNextAreaLoadsItAndTheWorldsLastStageOffersNoNextStage) {
    // Stage 1010 is the first area's last: the idle fight after it starts in area 2.
    Set({{"lb.currentAreaStage", "1009"}});
    Start();
    screens->answers = {ResultAnswer::Continue};
    FightBoss(true);
    ASSERT_TRUE(RunReal([&] { return IdleRunning() && !view().environments.empty(); }, "the idle fight"));
    EXPECT_EQ(view().environments.back(), 2);
    EXPECT_EQ(Last<PopupResultData>("s_resultBattleBoss")->Title, "Stage 1-10");
    EXPECT_EQ(Last<PopupResultData>("s_resultBattleBoss")->NextStage, 2001);

    // The director is not restarted: the stage of a boss fight follows from the document, so 2009
    // here makes the next one 2010.
    Set({{"lb.currentAreaStage", "2009"}});
    screens->answers = {ResultAnswer::Continue};
    FightBoss(true);
    // The first fight's popup is still recorded, so the second fight's is there once the count is
    // 2.
    ASSERT_TRUE(RunReal([&] { return screens->DataOf("s_resultBattleBoss").size() == 2; }, "the popup"));
    const auto last = Last<PopupResultData>("s_resultBattleBoss");
    EXPECT_EQ(last->Title, "Stage 2-10");
    EXPECT_FALSE(last->HaveNextStage);
    EXPECT_EQ(document().lb.currentAreaStage, 2010);
}

TEST_F(BossEndTest, WithoutAResultPopupToShowTheFightEndsAsContinue) {
    // With its scene unregistered the popup cannot open and no answer can come; the flow must
    // still find its way back to the idle fight.
    world().UnregisterScene("s_resultBattleBoss");
    Start();
    FightBoss(false);
    ASSERT_TRUE(RunReal([&] { return IdleRunning(); }, "the idle fight"));
    EXPECT_TRUE(log().Contains("The result popup could not be shown"));
    EXPECT_TRUE(Stack().empty()) << "the boss-battle screen closed";
}

TEST_F(BossEndTest, TheDirectorGoingWhileThePopupWaitsEndsTheFlowQuietly) {
    Start();
    FightBoss(false);
    // No answer is queued, so the popup stays open and the flow is held there.
    ASSERT_TRUE(RunReal([&] { return !screens->DataOf("s_resultBattleBoss").empty(); }, "the popup"));
    // The watch goes first because its check asks the director for its sequences at the end of
    // every frame.
    world().Destroy(*FindByPath("FrameWatch"));
    world().Destroy(core().gameObject());
    RunFrames(2);
    // A flow still alive would take this answer and open the lobby, which makes the empty list
    // below proof that it ended.
    screens->answers = {ResultAnswer::FightAgain};
    RunFrames(10);
    EXPECT_TRUE(screens->DataOf("s_lobbyBattle").empty());
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Brennic::Game::Logic
