/*
 * Runs the wall of honor, its ranking lists and its reward popup against scripted server replies,
 * checking the widgets shown, the requests sent and the player document. A test queues its reply
 * before opening a screen, then waits until a widget or request appears, because the fetch
 * finishes later. Claim dots live in a static map shared by the wall and the popup, while calls to
 * the HUD seam are collected in the fixture. Replies are assembled from small JSON fragments, so a
 * test shows just the keys and names that matter to it.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/ui/account/AccountTest.h"
#include "ui/leaderboards/LeaderboardResources.h"
#include "ui/leaderboards/LeaderboardSeams.h"
#include "ui/leaderboards/PopupWoHReward.h"
#include "ui/leaderboards/WallOfHonorScene.h"
#include "ui/leaderboards/WoHLeaderBoardScene.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::WallOfHonor::Testing {
namespace {

using Account::Testing::AccountTest;
using Global = Game::Constant::Global;
using P = ProgressionType;

// These prefixes end in a slash, so callers append a bare widget path.
constexpr const char* kWall = "s_wallOfHonor/Canvas/";
constexpr const char* kList = "s_wohLeaderBoard/Canvas/";
constexpr const char* kPopup = "s_popupWohReward/Canvas/Box/List/";

// Returns a key together with its object, ready to be placed between the braces of a larger
// object. The text is inserted unescaped, so a name containing a quote would break the reply.
std::string Leader(const char* key, int point, const char* name) {
    return std::string("\"") + key + R"(":{"rank":1,"nickName":")" + name +
           R"(","currentLevel":30,"userId":"u-9","avatarId":"CHAR_LH01","point":)" + std::to_string(point) +
           "}";
}

// Returns only the object, unlike Leader, since callers write the milestone key themselves. The
// user id is built from the name, which keeps occupants distinct as long as their names differ.
std::string Occupant(const char* name) {
    return std::string(R"({"userId":"u-)") + name + R"(","nickName":")" + name +
           R"(","currentLevel":5,"avatarId":"CHAR_CH01","timestamp":1})";
}

class LeaderboardTest : public AccountTest {
protected:
    LeaderboardTest() {
        RegisterLeaderboardScenes(world());
        // Records each value sent to the HUD, so an empty list proves that it was never told
        // anything. The lambda holds this and is valid only as long as the fixture lives.
        LeaderboardSeams::Current().setHudLeaderboardNotification = [this](bool on) {
            hudDots.push_back(on);
        };
    }
    void OpenWall() { OpenView(Global::SceneName::WallOfHonor); }
    void OpenList(LeaderBoardIndex index) {
        auto data = std::make_shared<WoHLeaderBoardScene::WoHLeaderBoardData>();
        data->LbIndexName = index;
        Run(screens().AsyncView(Global::SceneName::WoHLeaderBoard, true, data, true));
    }
    void OpenRewards(P type) {
        auto data = std::make_shared<PopupWoHReward::PopupWoHRewardData>();
        data->ProgressionType = type;
        Run(screens().Popup(Global::SceneName::PopupWoHReward, data));
    }
    // What a milestone row shows: "claimed", "claim", "incomplete" (disabled) or "none".
    std::string RowState(int n) {
        // The questions are asked in order of precedence: a row that is not shown gives "hidden",
        // a claimed mark wins over any button, and the button's interactable state is read only
        // once the button is known to be shown.
        const std::string row = std::string(kPopup) + "Row" + std::to_string(n) + "/";
        if (!ShownAt(std::string(kPopup) + "Row" + std::to_string(n)))
            return "hidden";
        if (ShownAt(row + "Claimed"))
            return "claimed";
        if (!ShownAt(row + "ClaimButton"))
            return "none";
        auto* button = Widget(row + "ClaimButton").GetComponent<Engine::UI::Button>();
        return button->interactable ? "claim" : "incomplete";
    }
    // Returns the static map itself, so a test can seed it before opening a screen. Nothing here
    // resets it, which is why tests that depend on the dots assign all four types.
    std::map<P, bool>& Dots() { return WallOfHonorScene::HasNotifications(); }
    // Pumps the world until the asynchronous check completes and then compares its result. A
    // timeout ends only this helper, because a fatal assertion returns from the function it is in,
    // and the calling test goes on.
    void Check(bool expected) {
        Engine::Task<bool> check = WallOfHonorScene::CheckNotification();
        ASSERT_TRUE(RunUntilReal([&] { return check.IsCompleted(); }));
        EXPECT_EQ(check.Result(), expected);
    }

    std::vector<bool> hudDots;
};

// --- The wall ----------------------------------------------------------------------------------------

TEST_F(LeaderboardTest, TheWallShowsTheLeadersItIsGivenAndHidesTheRest) {
    // Two known boards, one unknown board, and nothing for human or machine. The unknown key must
    // be logged and skipped without disturbing the leaders around it.
    Answer("{\"data\":{" + Leader("normalLb:currentAreaStage", 12005, "Aldric") + "," +
           Leader("normalLb:beastScore", 77, "Brannoc") + "," + Leader("normalLb:arenaScore", 5, "Cora") +
           "}}");
    OpenWall();
    ASSERT_TRUE(RunUntilReal([&] { return ShownAt(std::string(kWall) + "Stage"); }));
    EXPECT_EQ(hudSettings, std::vector<int>{0});
    // Stage points pack area and stage into one number: 12005 is area 12 (divided by 1000) and
    // stage 5 (the remainder).
    EXPECT_EQ(TextAt(std::string(kWall) + "Stage/Point"), "12-5");
    EXPECT_EQ(TextAt(std::string(kWall) + "Stage/Name"), "Aldric");
    // The sprite name is the avatar id without its "CHAR_" prefix.
    EXPECT_EQ(SpriteAt(std::string(kWall) + "Stage/Avatar/Avatar"), "LH01");
    EXPECT_EQ(TextAt(std::string(kWall) + "Beast/Point"), "77");
    EXPECT_EQ(SpriteAt(std::string(kWall) + "Beast/Race"), "Race_Beast");
    EXPECT_FALSE(ShownAt(std::string(kWall) + "Human"));
    EXPECT_FALSE(ShownAt(std::string(kWall) + "Machine"));
    // A leader missing from the reply must also lose its button, not just its picture, so that no
    // list can be opened from it.
    EXPECT_FALSE(
        Widget(std::string(kWall) + "Human/Detail").GetComponent<Engine::UI::Button>()->interactable);
    EXPECT_TRUE(log().Contains("unknown board \"normalLb:arenaScore\""));
    ASSERT_EQ(SentPaths(), std::vector<std::string>{"/user/all.top1.lb"});
    EXPECT_EQ(Sent().front().method, "GET");
}

// Follows one cache through four openings: the first fails and stores nothing, the second fetches,
// the third reuses that answer, and the fourth comes after ten seconds and asks again.
TEST_F(LeaderboardTest, TheLeadersAreKeptForTenSecondsAndAFailedFetchAsksAgain) {
    AnswerInTurn("top", {{400, R"({"errorMessage":"STRING_ERR_LB","errorCode":4000500})"},
                         {200, "{\"data\":{" + Leader("normalLb:humanScore", 40, "Aldric") + "}}"}});
    OpenWall();
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    PressErrorBox();
    RunFrames(2);
    EXPECT_FALSE(ShownAt(std::string(kWall) + "Human"));
    screens().Close();
    RunFrames(2);
    // Opened again without moving the clock by hand, so the new request comes from the earlier
    // failure and not from an expired answer.
    OpenWall();
    ASSERT_TRUE(RunUntilReal([&] { return ShownAt(std::string(kWall) + "Human"); }));
    screens().Close();
    RunFrames(2);
    OpenWall();
    RunFrames(3);
    EXPECT_TRUE(ShownAt(std::string(kWall) + "Human"));
    // Still two requests after three openings, so the third was served from the kept leaders.
    EXPECT_EQ(Sent().size(), 2u);
    screens().Close();
    RunFrames(2);
    clock().Advance(10);
    RunFrames(1);
    OpenWall();
    // Only the sending of the third request matters here; its reply is not examined.
    ASSERT_TRUE(WaitForSent(3));
}

// A check merges its reply into the map: named types are written, unnamed ones keep their value,
// and unknown names are logged and skipped. A failed check returns false and leaves the map alone,
// even though it still holds lit types.
TEST_F(LeaderboardTest, TheCheckWritesTheTypesItNamesAndAFailureOnlyLogs) {
    // Beast and stage start lit and are absent from the reply, which makes it visible if a check
    // were to reset the types it does not mention.
    Dots() = {{P::humanProgression, false},
              {P::beastProgression, true},
              {P::machineProgression, false},
              {P::stageProgression, true}};
    AnswerInTurn("check", {{200, R"({"data":{"humanProgression":true,"dragonProgression":true}})"},
                           {400, R"({"errorMessage":"STRING_ERR_CHECK","errorCode":4000600})"}});
    Check(true);
    EXPECT_EQ(Dots(), (std::map<P, bool>{{P::humanProgression, true},
                                         {P::beastProgression, true},
                                         {P::machineProgression, false},
                                         {P::stageProgression, true}}));
    EXPECT_TRUE(log().Contains("unknown progression \"dragonProgression\""));
    Check(false);
    EXPECT_TRUE(log().Contains("STRING_ERR_CHECK"));
    // The check runs without the player asking for it, so its failure must not raise an error box
    // as a failed wall fetch does.
    EXPECT_FALSE(ErrorBoxShown());
    EXPECT_EQ(Dots()[P::humanProgression], true);

    Answer(R"({"data":{}})");
    OpenWall();
    // Two checks have already been sent, so the wall's own fetch is the third request.
    ASSERT_TRUE(WaitForSent(3));
    Settle();
    // The empty reply leaves the leaders hidden, so the dot's own active flag is read here instead
    // of its visibility, which would also depend on its parent.
    EXPECT_TRUE(Widget(std::string(kWall) + "Beast/RedDot").activeSelf());
    EXPECT_FALSE(Widget(std::string(kWall) + "Machine/RedDot").activeSelf());
}

// Checks that the button passes its own board along: the second request must name the machine
// score, not a default list.
TEST_F(LeaderboardTest, ALeaderOpensItsList) {
    Answer("{\"data\":{" + Leader("normalLb:machineScore", 12, "Aldric") + "}}");
    OpenWall();
    ASSERT_TRUE(RunUntilReal([&] { return ShownAt(std::string(kWall) + "Machine"); }));
    Tap(std::string(kWall) + "Machine/Detail");
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::WoHLeaderBoard; }));
    ASSERT_TRUE(WaitForSent(2));
    EXPECT_EQ(Sent()[1].body, R"({"lbName":"normalLb:machineScore"})");
}

// --- The lists ----------------------------------------------------------------------------------------

TEST_F(LeaderboardTest, RowsShowBadgesNumbersOrNotRankedAndThePlayersOwnRow) {
    // One row for each way of showing a rank: 2 has a badge, 7 is beyond the badges and shows a
    // number, and 0 means not ranked. The second row also has markup in its name and an empty
    // avatar id.
    Answer(
        R"({"selfRank":0,"listLb":[)"
        R"({"rank":2,"nickName":"Two","currentLevel":3,"userId":"a","avatarId":"CHAR_CH01","point":90},)"
        R"({"rank":7,"nickName":"<color=red>Seven</color>","currentLevel":3,"userId":"b","avatarId":"","point":50},)"
        R"({"rank":0,"nickName":"None","currentLevel":3,"userId":"c","avatarId":"CHAR_CH01","point":1}]})");
    // The reply carries only the player's rank, so the score in the player's own row has to come
    // from the player document.
    player().lb.humanScore = 33;
    OpenList(LeaderBoardIndex::humanScore);
    ASSERT_TRUE(RunUntilReal([&] { return ShownAt(std::string(kList) + "List/Row2"); }));
    EXPECT_EQ(TextAt(std::string(kList) + "Title"), "[TITLE_WOH_HUMAN]");
    EXPECT_TRUE(ShownAt(std::string(kList) + "List/Row0/Badges/Badge2"));
    EXPECT_FALSE(ShownAt(std::string(kList) + "List/Row0/Badges/Badge1"));
    EXPECT_FALSE(ShownAt(std::string(kList) + "List/Row0/Rank"));
    EXPECT_EQ(TextAt(std::string(kList) + "List/Row1/Rank"), "7");
    EXPECT_EQ(TextAt(std::string(kList) + "List/Row1/Name"), "<color=red>Seven</color>");
    // Names come from other players, so rich text is off and the color tag appears as plain
    // characters instead of styling the row.
    EXPECT_FALSE(
        Widget(std::string(kList) + "List/Row1/Name").GetComponent<Engine::UI::Text>()->supportRichText);
    EXPECT_EQ(TextAt(std::string(kList) + "List/Row2/Rank"), "[STRING_NOT_RANKED]");
    EXPECT_FALSE(ShownAt(std::string(kList) + "List/Row3"));
    EXPECT_TRUE(ShownAt(std::string(kList) + "Self"));
    EXPECT_EQ(TextAt(std::string(kList) + "Self/Point"), "33");
    EXPECT_EQ(TextAt(std::string(kList) + "Self/Name"), "Aldric");
    // A selfRank of 0 follows the same rule as rank 0 in the list.
    EXPECT_EQ(TextAt(std::string(kList) + "Self/Rank"), "[STRING_NOT_RANKED]");
}

// The cache is kept per board: opening the stage list twice sends one request, and the beast list
// sends another because a fresh stage answer says nothing about it.
TEST_F(LeaderboardTest, EachBoardIsKeptForTenSecondsOfItsOwn) {
    Answer(R"({"selfRank":4,"listLb":[{"rank":1,"nickName":"A","point":2003}]})");
    OpenList(LeaderBoardIndex::currentAreaStage);
    ASSERT_TRUE(RunUntilReal([&] { return ShownAt(std::string(kList) + "List/Row0"); }));
    // 2003 splits into area 2 and stage 3, the same packing as on the wall.
    EXPECT_EQ(TextAt(std::string(kList) + "List/Row0/Point"), "2-3");
    EXPECT_FALSE(ShownAt(std::string(kList) + "List/Row0/Race"));
    EXPECT_EQ(TextAt(std::string(kList) + "Self/Point"), "1-9");
    screens().Close();
    OpenList(LeaderBoardIndex::currentAreaStage);
    OpenList(LeaderBoardIndex::beastScore);
    ASSERT_TRUE(WaitForSent(2));
    // Leaves time for an unwanted third request to show up before the count is checked.
    Settle(50);
    EXPECT_EQ(SentPaths().size(), 2u);
    EXPECT_EQ(Sent()[1].body, R"({"lbName":"normalLb:beastScore"})");
}

// --- The rewards ----------------------------------------------------------------------------------------

TEST_F(LeaderboardTest, MilestoneRowsShowTheirFourStates) {
    // Three occupants, the first milestone claimed; the sample human table has three rows, so the
    // stage table (four rows) shows the unoccupied state too.
    player().wohData.currentReward["stageProgression"] = 0;
    // Milestones 0 to 2 are occupied and 3 is not. With 0 as the last claimed index, row 0 is
    // claimed, row 1 is next and can be claimed, row 2 is occupied but must wait its turn, and row
    // 3 is incomplete.
    Answer("{\"data\":{\"0\":" + Occupant("A") + ",\"1\":" + Occupant("B") + ",\"2\":" + Occupant("C") +
           "}}");
    OpenRewards(P::stageProgression);
    ASSERT_TRUE(RunUntilReal([&] { return ShownAt(std::string(kPopup) + "Row0"); }));
    EXPECT_EQ(Sent()[0].body, R"({"progressionName":"stageProgression"})");
    EXPECT_EQ(RowState(0), "claimed");
    EXPECT_EQ(RowState(1), "claim");
    EXPECT_EQ(RowState(2), "none");
    EXPECT_EQ(RowState(3), "incomplete");
    // The stage table has four rows, so a fifth must stay hidden.
    EXPECT_EQ(RowState(4), "hidden");
    EXPECT_EQ(TextAt(std::string(kPopup) + "Row3/Name"), "[STRING_UNOCCUPIED]");
    EXPECT_EQ(TextAt(std::string(kPopup) + "Row3/ClaimButton/Text"), "[STRING_INCOMPLETE]");
    EXPECT_EQ(TextAt(std::string(kPopup) + "Row1/ClaimButton/Text"), "[STRING_CLAIM]");
    EXPECT_EQ(TextAt(std::string(kPopup) + "Row1/Name"), "B");
    EXPECT_EQ(TextAt(std::string(kPopup) + "Row0/Description"), "Reach 1-5");
    EXPECT_TRUE(hudDots.empty());  // a claim remains: the dots stay
}

// Milestone keys are ordered as numbers: sorted as text, "10" would come before "2" and K would
// land in the wrong row. Keys that are not milestone numbers keep the order in which they arrived.
TEST_F(LeaderboardTest, OccupantsFollowTheirMilestoneKeysNotTheReplysOrder) {
    struct Case {
        // A vector of pairs, not a map, because a map would sort the keys and lose the order being
        // tested.
        std::vector<std::pair<const char*, const char*>> reply;  // (key, occupant's name) in wire order
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{{"10", "K"}, {"2", "C"}, {"0", "A"}, {"1", "B"}}, {"A", "B", "C", "K"}},
        {{{"b", "Y"}, {"a", "X"}}, {"Y", "X"}},  // keys that are no milestones: as received
        {{{"1", "B"}, {"-1", "Z"}}, {"B", "Z"}},
    };
    for (const Case& c : cases) {
        // Assembled by hand in the listed order. The length is above 1 once a first entry follows
        // the brace, and only then is a comma needed.
        std::string reply = "{";
        for (const auto& [key, name] : c.reply)
            reply += std::string(reply.size() > 1 ? "," : "") + "\"" + key + "\":" + Occupant(name);
        reply += "}";
        Server::ResponseModel::ProgressionOccupants occupants;
        Engine::Json::Document document(reply);
        Engine::Json::Read(document.Root(), occupants);
        std::vector<std::string> names;
        for (const auto& occupant : PopupWoHReward::OrderOccupants(occupants))
            names.push_back(occupant.nickName);
        EXPECT_EQ(names, c.names) << reply;
    }
}

// The reward index stands at 1 and milestone 2 is the last occupied one, so this claim leaves
// nothing more to collect. Only then is the type's dot cleared, and the HUD is told once.
TEST_F(LeaderboardTest, ClaimingTheLastOccupiedMilestoneClearsTheDotsAndShowsTheGain) {
    // Human is the only lit type, so clearing it leaves none and the value sent to the HUD has to
    // be false.
    Dots() = {{P::humanProgression, true},
              {P::beastProgression, false},
              {P::machineProgression, false},
              {P::stageProgression, false}};
    // Removes any starting stock, so that the count of 1 after the claim is exactly the gain.
    player().inventory.items.erase("CARD_ELITE");
    player().wohData.currentReward["humanProgression"] = 1;
    AnswerInTurn("claim", {{200, "{\"data\":{\"0\":" + Occupant("A") + ",\"1\":" + Occupant("B") +
                                     ",\"2\":" + Occupant("C") + "}}"},
                           {200, R"({"itemsGet":{"CARD_ELITE":1},"currentReward":{"humanProgression":2}})"}});
    OpenRewards(P::humanProgression);
    ASSERT_TRUE(RunUntilReal([&] { return RowState(2) == "claim"; }));
    // Opening the popup while a claim is still available must not touch the HUD dot.
    EXPECT_TRUE(hudDots.empty());
    Tap(std::string(kPopup) + "Row2/ClaimButton");
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    EXPECT_EQ(Sent()[1].body, R"({"progressionName":"humanProgression"})");
    EXPECT_EQ(player().wohData.currentReward["humanProgression"], 2);
    EXPECT_EQ(player().inventory.items["CARD_ELITE"], 1);
    // The row behind the reward popup is already redrawn, without the rewards being opened again.
    EXPECT_EQ(RowState(2), "claimed");
    EXPECT_FALSE(Dots()[P::humanProgression]);
    EXPECT_EQ(hudDots, std::vector<bool>{false});
}

// An index of -1 means nothing has been claimed, which makes milestone 0 the next one. After the
// refusal the index, the currency and the row must be as before, so the player can try the same
// claim again.
TEST_F(LeaderboardTest, ARefusedClaimChangesNothing) {
    player().wohData.currentReward["humanProgression"] = -1;
    AnswerInTurn("refused", {{200, "{\"data\":{\"0\":" + Occupant("A") + "}}"},
                             {400, R"({"errorMessage":"STRING_ERR_CLAIM","errorCode":4000700})"}});
    OpenRewards(P::humanProgression);
    ASSERT_TRUE(RunUntilReal([&] { return RowState(0) == "claim"; }));
    Tap(std::string(kPopup) + "Row0/ClaimButton");
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    // The error box is dismissed first, so the row is judged in the state the player returns to.
    PressErrorBox();
    RunFrames(2);
    EXPECT_EQ(player().wohData.currentReward["humanProgression"], -1);
    EXPECT_EQ(player().inventory.items["CUR2"], 500);
    EXPECT_EQ(RowState(0), "claim");
}

}  // namespace
}  // namespace Brennic::Ui::WallOfHonor::Testing
