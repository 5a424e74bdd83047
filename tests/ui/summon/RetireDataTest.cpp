/*
 * Drives the retire tab by tapping its widgets, then checks its slots, the requests that reach the
 * scripted game server and what the answers change in the player's document. The fixture adds
 * cards before the screen exists, and a test that needs other player state sets it before OpenTab.
 * An answer is scripted before the action that sends the request. Tests wait in real time for an
 * expected answer and run a few frames where nothing should be sent.
 */
#include <boost/json.hpp>

#include "platform/ui/Toggle.h"
#include "tests/ui/summon/SummonTest.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/summon/RetireData.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Gacha::Testing {
namespace {

constexpr const char* kRetire = "s_gacha/Canvas/Retire/";

// The retire tab of the summon screen.
class RetireDataTest : public SummonTest {
protected:
    RetireDataTest() {
        // Seven Common heroes (the fixture's CH01 at level 1 among them), one Elite.
        AddCard("HC_CH02-1", "CH02", 4);
        AddCard("HC_CB01-1", "CB01", 3);
        AddCard("HC_CB02-1", "CB02", 2);
        AddCard("HC_CM01-1", "CM01", 2);
        AddCard("HC_CM02-1", "CM02", 1);
        AddCard("HC_CI01-1", "CI01", 1);
        AddCard("HC_EH01-1", "EH01", 9);
    }

    GachaScene::RetireData& tab() { return *SummonScreen().retireData; }
    void OpenTab() {
        OpenSummonScreen();
        ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Retire"));
        RunFrames(2);
        ASSERT_TRUE(ShownAt("s_gacha/Canvas/Retire"));
    }
    void AddCard(const std::string& genId, const std::string& heroId, int level) {
        player().inventory.characterCards[genId] = {genId, heroId, 1, level};
    }
    // The base class name is needed here: this overload hides the one that takes a pool.
    std::vector<std::string> Listed() { return SummonTest::Listed(tab().listCharacterCardViewItems); }
    bool TapCard(const std::string& genId) {
        return SummonTest::TapCard(tab().listCharacterCardViewItems, genId);
    }
    // A copy of the five slots in order, with "" for a free one, so later taps do not change a
    // result already taken.
    std::vector<std::string> Slots() { return tab().currentSelectInventoryId; }
    // Moves only the widget. The document's autoRetire follows once the server has answered a
    // retire, a tab change or a close.
    void SetSwitch(bool on) {
        Widget(std::string(kRetire) + "AutoRetire").GetComponent<Engine::UI::Toggle>()->SetIsOn(on);
    }
};

TEST_F(RetireDataTest, OnlyCommonHeroesAtHomeAreListed) {
    // The quest holds HC_CM02-1, so that card is away. Of eight cards, this one and the Elite
    // HC_EH01-1 drop out and six stay listed.
    Server::SaveModel::BountyQuest quest;
    quest.id = 1;
    quest.startTime = 1;
    quest.characterCardIds = {"HC_CM02-1"};
    player().bounty.quests[1] = quest;
    OpenTab();
    // Highest level first (4, 3, 2, 2, 1, 1), and here equal levels stand in id order.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"HC_CH02-1", "HC_CB01-1", "HC_CB02-1", "HC_CM01-1",
                                                  "HC_CH01-1", "HC_CI01-1"}));
    ASSERT_TRUE(Tap(std::string(kRetire) + "Filter/Transcended"));
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(ShownAt(std::string(kRetire) + "NoMaterial"));
}

TEST_F(RetireDataTest, SlotsFillByTapOrAutoSelectOverTheShownCards) {
    OpenTab();
    ASSERT_TRUE(TapCard("HC_CB01-1"));
    ASSERT_TRUE(TapCard("HC_CM01-1"));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"HC_CB01-1", "HC_CM01-1", "", "", ""}));
    ASSERT_TRUE(TapCard("HC_CB01-1"));  // out again
    // Taking a card out leaves a gap; the cards behind it do not move up.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "HC_CM01-1", "", "", ""}));

    // Auto-select over a filter picks only the shown cards and leaves the rest free.
    ASSERT_TRUE(Tap(std::string(kRetire) + "Filter/Human"));
    ASSERT_TRUE(Tap(std::string(kRetire) + "AutoSelect"));
    // The filter shows CH02 and CH01, which take the free slots 0 and 2. HC_CM01-1 keeps slot 1
    // although the filter hides it.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"HC_CH02-1", "HC_CM01-1", "HC_CH01-1", "", ""}));
    ASSERT_TRUE(Tap(std::string(kRetire) + "Filter/All"));
    ASSERT_TRUE(Tap(std::string(kRetire) + "AutoSelect"));
    // Three cards are already slotted, so the next two in list order, CB01 (level 3) and CB02
    // (level 2), fill slots 3 and 4.
    EXPECT_EQ(Slots(),
              (std::vector<std::string>{"HC_CH02-1", "HC_CM01-1", "HC_CH01-1", "HC_CB01-1", "HC_CB02-1"}));

    // Full: a tap on a slotted card changes nothing; its slot takes it out.
    ASSERT_TRUE(TapCard("HC_CM01-1"));
    EXPECT_EQ(Slots()[1], "HC_CM01-1");
    ASSERT_TRUE(Tap(std::string(kRetire) + "Slots/Slot1/Card"));
    EXPECT_EQ(Slots()[1], "");
    EXPECT_TRUE(ShownAt(std::string(kRetire) + "Slots/Slot1/None"));
}

TEST_F(RetireDataTest, ARetireSendsTheSlotsInOrderAndAppliesTheAnswer) {
    player().inventory.items["CUR8"] = 5;
    // Both heroes retired below stand in the formation; the formation in the answer replaces this
    // one.
    player().formation.formationHeroes = {"", "HC_CH01-1", "main00", "HC_CB01-1", ""};
    OpenTab();
    ASSERT_TRUE(Tap(std::string(kRetire) + "RetireButton"));  // no slot filled: nothing is sent
    RunFrames(3);
    EXPECT_TRUE(Sent().empty());

    ASSERT_TRUE(TapCard("HC_CB01-1"));
    ASSERT_TRUE(TapCard("HC_CH01-1"));
    SetSwitch(true);
    // HC_GONE is not among the player's cards: it is logged and skipped, while HC_CH02-1 still
    // goes from level 4 to 2.
    Answer(R"({"itemsGet":{"CUR8":25},"formation":{"formationHeroes":["","","main00","",""]},
               "enableAutoRetire":true,"charactersLevelChanged":{"HC_GONE":3,"HC_CH02-1":2},
               "dungeonFormations":{}})");
    ASSERT_TRUE(Tap(std::string(kRetire) + "RetireButton"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].path, "/user/retire.follower");
    // Parsing and serializing again removes differences in spacing, but the order of the keys
    // still counts.
    EXPECT_EQ(boost::json::serialize(boost::json::parse(Sent()[0].body)),
              R"({"characterCardIds":["HC_CB01-1","HC_CH01-1"],"enableAutoRetire":true})");
    EXPECT_FALSE(player().inventory.characterCards.contains("HC_CB01-1"));
    EXPECT_FALSE(player().inventory.characterCards.contains("HC_CH01-1"));
    EXPECT_EQ(player().formation.formationHeroes, (std::vector<std::string>{"", "", "main00", "", ""}));
    EXPECT_TRUE(player().gacha.autoRetire);
    EXPECT_EQ(player().inventory.characterCards["HC_CH02-1"].level, 2);
    EXPECT_TRUE(log().Contains("unknown hero card \"HC_GONE\""));
    auto* popup =
        dynamic_cast<InGame::PopupReward*>(screens().RegisteredController(Global::SceneName::PopupReward));
    // The answer carries the new total, the popup the gain: 25 - 5 = 20.
    EXPECT_EQ(*popup->dictRewardItemData.Find("CUR8"), 20);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", "", "", ""}));
    // Seven Common heroes less the two retired; no quest keeps one away in this test.
    EXPECT_EQ(Listed().size(), 5u);
}

TEST_F(RetireDataTest, AChangedSwitchIsSentWhenTheTabIsLeftOrTheScreenClosed) {
    OpenTab();
    // Unchanged: leaving sends nothing.
    ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Summon"));
    RunFrames(3);
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Retire"));
    RunFrames(2);

    // Refused: the tab stays, the switch as the player left it.
    SetSwitch(true);
    Answer(R"({"errorMessage":"STRING_INVALID_AUTO_RETIRE"})", 400);
    ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Reset"));
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    ASSERT_TRUE(PressErrorBox());
    RunFrames(3);
    EXPECT_TRUE(ShownAt("s_gacha/Canvas/Retire"));
    EXPECT_FALSE(ShownAt("s_gacha/Canvas/Reset"));
    EXPECT_FALSE(player().gacha.autoRetire);

    // Closing the screen from the tab sends it too.
    Answer(R"({"enable":true})");
    // The switch is still on from the refused attempt and the document still says off, so closing
    // finds a change without another SetSwitch.
    SummonScreen().OnKeyBack();
    ASSERT_TRUE(RunUntilReal([&] { return player().gacha.autoRetire; }));
    // The refused request is in the list too, so the last entry is the one to check.
    EXPECT_EQ(Sent().back().path, "/user/set.auto.retire");
    EXPECT_EQ(boost::json::serialize(boost::json::parse(Sent().back().body)), R"({"enable":true})");
}

}  // namespace
}  // namespace Brennic::Ui::Gacha::Testing
