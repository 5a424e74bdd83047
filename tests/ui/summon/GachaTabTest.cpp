/*
 * Plays the chest and the wish list of the summon tab end to end: state goes into the player
 * model, taps change the widgets, and requests and answers carry the change back into the model.
 * The chest tests follow the summon count from a partly filled bar to a claim and on into the next
 * chest. The wish list tests edit slot lists in the popup, while the player's saved lists stay as
 * they are until a save succeeds. Player state is set before Open, since the opening fills the bar
 * and the rows; a later direct write needs SetCurrentReward to show.
 */
#include <boost/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/summon/SummonTest.h"
#include "ui/summon/GachaData.h"
#include "ui/summon/GachaScene.h"
#include "ui/summon/GachaWishListItem.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Gacha::Testing {
namespace {

using Server::Enum::RaceCharacterType;
constexpr const char* kSummon = "s_gacha/Canvas/Summon/";
constexpr const char* kWishList = "s_gacha/Canvas/Summon/WishList/";

// The summon tab's chest and wish list on the summon screen.
class GachaTabTest : public SummonTest {
protected:
    void Open() { OpenSummonScreen(); }
    GachaScene& screen() { return SummonScreen(); }
    std::string Bar() { return TextAt(std::string(kSummon) + "Chest/Bar/Text"); }
    bool ChestIs(const char* state) {
        return Widget(std::string(kSummon) + "Chest")
            .GetComponent<Engine::Animator>()
            ->GetCurrentAnimatorStateInfo(0)
            .IsName(state);
    }
    bool ChestTappable() {
        return Widget(std::string(kSummon) + "Chest").GetComponent<Engine::UI::Button>()->interactable;
    }

    // --- The wish list ----------------------------------------------------------------------------------
    std::string Row(const char* race) { return std::string(kWishList) + "Rows/" + race; }
    // A row's slots: the hero id shown, "" for an empty slot.
    std::vector<std::string> Slots(const char* race) {
        std::vector<std::string> ids;
        for (int i = 0; i < 3; ++i) {
            const std::string slot = Row(race) + "/Slots/Slot" + std::to_string(i);
            // A slot showing neither its card nor its empty marker yields "?", so it fails the
            // comparison and cannot pass as an empty one.
            ids.push_back(ShownAt(slot + "/Card")
                              ? Widget(slot + "/Card").GetComponent<WishListCard>()->CurrentCharacterId
                              : (ShownAt(slot + "/Empty") ? "" : "?"));
        }
        return ids;
    }
    // The grid's shown cards, "*" after a highlighted one.
    std::vector<std::string> Grid() {
        // Inactive cards are skipped, so the result reflects the race filter; GridAll reads the
        // same children without that test and gives the full offer. Both rely on each card object
        // being named after its hero id, as TapHero does.
        std::vector<std::string> shown;
        Engine::Transform& grid = Widget(std::string(kWishList) + "HeroList/Scroll/Grid").transform();
        for (size_t i = 0; i < grid.childCount(); ++i) {
            Engine::GameObject& card = grid.GetChild(i)->gameObject();
            if (card.activeSelf())
                shown.push_back(card.name() + (card.GetComponent<WishListCard>()->IsHighLight() ? "*" : ""));
        }
        return shown;
    }
    std::vector<std::string> GridAll() {
        std::vector<std::string> all;
        Engine::Transform& grid = Widget(std::string(kWishList) + "HeroList/Scroll/Grid").transform();
        for (size_t i = 0; i < grid.childCount(); ++i)
            all.push_back(grid.GetChild(i)->gameObject().name());
        return all;
    }
    bool TapHero(const std::string& id) { return Tap(std::string(kWishList) + "HeroList/Scroll/Grid/" + id); }
    bool PopupOpen() { return ShownAt(std::string(kWishList)); }
};

TEST_F(GachaTabTest, TheChestFillsAndShowsWhatItHoldsUntilFull) {
    player().gacha.gachaTimeCount = 4;
    Open();
    EXPECT_EQ(Bar(), "4/10");
    EXPECT_TRUE(ChestIs("treasure_chest"));
    // At 4 of 10 the tap that would claim a full chest opens the tooltip instead; the frames after
    // it give a stray claim time to appear.
    ASSERT_TRUE(Tap(std::string(kSummon) + "Chest"));
    EXPECT_TRUE(ShownAt("s_gacha/Tooltips/ToolTipLayer/ToolTip"));
    RunFrames(3);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GachaTabTest, AFullChestIsClaimedAndThePopupShowsOnlyTheGains) {
    player().gacha.gachaTimeCount = 12;  // more summons than the chest needs
    Open();
    EXPECT_EQ(Bar(), "10/10");
    EXPECT_TRUE(ChestIs("treasure_chest_small_open"));
    // The answer carries totals and the chest to fill next. CUR2 goes from 5000 to 5100, so the
    // popup must show 100; 12 summons less the 10 used leave 2, and fixed chest 1 needs 30, hence
    // "2/30".
    Answer(R"({"items":{"CUR2":5100},"loopRewardIndex":-1,"noneLoopRewardIndex":1,"gachaTimeCount":2})");
    ASSERT_TRUE(Tap(std::string(kSummon) + "Chest"));
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent()[0].method, "GET");
    EXPECT_EQ(Sent()[0].path, "/user/claim.gacha.reward");
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::PopupReward; }));
    auto* popup =
        dynamic_cast<InGame::PopupReward*>(screens().RegisteredController(Global::SceneName::PopupReward));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dictRewardItemData.Count(), 1u);
    EXPECT_EQ(*popup->dictRewardItemData.Find("CUR2"), 100);
    EXPECT_EQ(player().gacha.noneLoopRewardIndex, 1);
    EXPECT_EQ(player().gacha.gachaTimeCount, 2);
    EXPECT_EQ(Bar(), "2/30");
    EXPECT_EQ(TextAt("s_gacha/Canvas/Header/Slot0/Count"), "5100");
}

TEST_F(GachaTabTest, AChestTheTablesLackIsUnavailableAndTheLoopWrapsAround) {
    player().gacha.noneLoopRewardIndex = 7;  // the fixed sequence has three chests
    Open();
    EXPECT_FALSE(ChestTappable());
    EXPECT_TRUE(log().Contains("the player's chest 7 is not in GachaReward"));

    // The loop index takes over from the fixed index, which is still 7. With two chests, 3 wraps
    // to 3 % 2 = 1, the second, which needs 150. The model is written directly, so
    // SetCurrentReward has to be called to refresh the widgets.
    player().gacha.loopRewardIndex = 3;  // the loop has two chests: the second one
    player().gacha.gachaTimeCount = 20;
    screen().gachaData->SetCurrentReward();
    EXPECT_TRUE(ChestTappable());
    EXPECT_EQ(Bar(), "20/150");
}

TEST_F(GachaTabTest, WishListRowsPickAndFreeHeroesAndTheBackKeySavesAChange) {
    // A saved list shorter than its row, and races without a list.
    player().gacha.wishListConfig = {{RaceCharacterType::Human, {"EH01"}}};
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "WishListButton"));
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(TextAt(Row("Human") + "/Name"), "Human");
    EXPECT_EQ(Slots("Human"), (std::vector<std::string>{"EH01", "", ""}));
    EXPECT_EQ(Slots("Beast"), (std::vector<std::string>{"", "", ""}));
    // The grid never offers Common, Immortal or Transcended heroes; higher rarity first.
    EXPECT_EQ(GridAll(), (std::vector<std::string>{"LB01", "LH01", "LM01", "EB01", "EH01", "EM01"}));
    EXPECT_FALSE(ShownAt(std::string(kWishList) + "HeroList"));

    // Choosing a row opens the hero list and narrows it to that race; EH01 is highlighted because
    // it already holds a slot.
    ASSERT_TRUE(Tap(Row("Human")));
    EXPECT_EQ(Grid(), (std::vector<std::string>{"LH01", "EH01*"}));
    ASSERT_TRUE(TapHero("LH01"));  // lands in the first free slot, one the saved list never had
    EXPECT_EQ(Slots("Human"), (std::vector<std::string>{"EH01", "LH01", ""}));
    ASSERT_TRUE(TapHero("EH01"));  // a highlighted hero leaves its slot
    // Freeing a slot leaves a gap at its position: LH01 stays in Slot1 and is not moved up.
    EXPECT_EQ(Slots("Human"), (std::vector<std::string>{"", "LH01", ""}));
    EXPECT_EQ(Grid(), (std::vector<std::string>{"LH01*", "EH01"}));

    ASSERT_TRUE(Tap(Row("Beast")));
    EXPECT_EQ(Grid(), (std::vector<std::string>{"LB01", "EB01"}));
    ASSERT_TRUE(TapHero("EB01"));
    ASSERT_TRUE(Tap(Row("Beast") + "/Slots/Slot0"));  // a filled slot on the row frees it
    EXPECT_EQ(Slots("Beast"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Grid(), (std::vector<std::string>{"LB01", "EB01"}));
    // Slot0, freed above, is the first free one again, so LB01 leads the Beast list in the saved
    // body.
    ASSERT_TRUE(TapHero("LB01"));

    // An empty object is enough as an answer: what is stored afterwards is the list that was sent,
    // not something read from the server.
    Answer("{}");
    screen().OnKeyBack();
    EXPECT_FALSE(PopupOpen());  // the back key closes at once; the save runs on
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(Sent()[0].path, "/user/update.gacha.wishList");
    // All three races are sent, the untouched Machine too, and each list is filled with "" to the
    // three slots of its row.
    EXPECT_EQ(boost::json::parse(Sent()[0].body), boost::json::parse(R"({"wishListConfig":{
        "Human":["","LH01",""],"Beast":["LB01","",""],"Machine":["","",""]}})"));
    ASSERT_TRUE(RunUntilReal([&] {
        return player().gacha.wishListConfig[RaceCharacterType::Human] ==
               std::vector<std::string>{"", "LH01", ""};
    }));
    EXPECT_EQ(player().gacha.wishListConfig[RaceCharacterType::Beast],
              (std::vector<std::string>{"LB01", "", ""}));
}

TEST_F(GachaTabTest, AFullRowTakesNoMoreAndAnUnchangedListSendsNothing) {
    // Saved Common heroes still show; a saved list longer than its row keeps its extra entry, which
    // never counts as a change.
    player().gacha.wishListConfig = {{RaceCharacterType::Beast, {"CB01", "CB02", "LB01"}},
                                     {RaceCharacterType::Machine, {"LM01", "EM01", "", "EM02"}}};
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "WishListButton"));
    ASSERT_TRUE(Tap(Row("Beast")));
    EXPECT_EQ(Slots("Beast"), (std::vector<std::string>{"CB01", "CB02", "LB01"}));
    // With three saved heroes no slot is free, so the tap neither replaces one nor highlights
    // EB01. CB01 and CB02 hold slots although the grid has no card for them.
    ASSERT_TRUE(TapHero("EB01"));
    EXPECT_EQ(Grid(), (std::vector<std::string>{"LB01*", "EB01"}));
    EXPECT_EQ(Slots("Beast"), (std::vector<std::string>{"CB01", "CB02", "LB01"}));

    ASSERT_TRUE(Tap(Row("Machine")));
    ASSERT_TRUE(Tap(Row("Machine") + "/Slots/Slot2"));  // empty already
    EXPECT_EQ(Grid(), (std::vector<std::string>{"LM01*", "EM01*"}));
    // Removing LM01 frees Slot0 and picking it again puts it back there. Equality with the saved
    // list decides whether to send, not the fact that taps were made.
    ASSERT_TRUE(TapHero("LM01"));
    ASSERT_TRUE(TapHero("LM01"));  // picked again: the list is as saved
    EXPECT_EQ(Slots("Machine"), (std::vector<std::string>{"LM01", "EM01", ""}));
    ASSERT_TRUE(Tap(std::string(kWishList) + "Close"));
    EXPECT_FALSE(PopupOpen());
    RunFrames(5);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GachaTabTest, LeavingTheTabKeepsTheWishListOpenUntilItsSaveSucceeds) {
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "WishListButton"));
    ASSERT_TRUE(Tap(Row("Human")));
    ASSERT_TRUE(TapHero("LH01"));

    Answer(R"({"errorMessage":"STRING_UNKNOWN_HERO","errorCode":4000200})", 400);
    // Leaving the tab starts the save and holds the switch back. After the refusal the popup stays
    // with its edit, and the model is still empty because the list is not written on failure.
    ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Retire"));
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(ShownAt("s_gacha/Canvas/Summon"));  // the switch stopped
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    ASSERT_TRUE(PressErrorBox());
    RunFrames(2);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(player().gacha.wishListConfig.empty());

    Answer("{}");
    // No hero is tapped again: LH01 is still in the edited list, so the second attempt sends the
    // same change.
    ASSERT_TRUE(Tap("s_gacha/Canvas/Tabs/Reset"));
    ASSERT_TRUE(RunUntilReal([&] { return !PopupOpen(); }));
    EXPECT_EQ(player().gacha.wishListConfig[RaceCharacterType::Human],
              (std::vector<std::string>{"LH01", "", ""}));
    EXPECT_EQ(Sent().size(), 2u);
}

}  // namespace
}  // namespace Brennic::Ui::Gacha::Testing
