/*
 * Exercises raising a hero's star by giving up other heroes, from the pass that marks cards
 * through the choice by hand, the confirmation and the result to the automatic proposals. Canned
 * answers stand ready before a tap sends the request, and the tests then compare the request body,
 * the player's save and the visible parts of the screen. The answers name the raised heroes, while
 * the heroes given up are taken out of the save by the client. Entries are found by a path that
 * contains the card's star, so it has to be built from the save as it is at that moment.
 */
#include "ui/heroes/StarUpgradeScene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/heroes/HeroGrowthTest.h"
#include "ui/heroes/AutoStarUpItem.h"
#include "ui/heroes/CharacterStarUpgradeViewItem.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

constexpr const char* kScreen = "s_starUpgrade/Canvas/";

class StarUpgradeTest : public HeroGrowthTest {
protected:
    StarUpgradeTest() {
        // Common heroes stop at star 4 here.
        std::shared_ptr<Server::ConfigAll> config = CopyConfig();
        // The limit is changed in a copy, prepared, and installed last, so no screen sees a
        // half-edited configuration.
        config->StarLimit[0].maxStar = 4;
        config->PrepareData();
        server().DataConfigs = config;
    }

    // The genIds the notify pass marks, in list order.
    static std::vector<std::string> Marked() {
        std::vector<std::string> marked;
        // Besides calling back for each marked card, the pass fills the automatic sets that
        // AvailableAutoCards() returns, so a test calls this helper before it reads them.
        StarUpgradeScene::CheckNotifyAvailableCard(StarUpgradeScene::GetCharacterCardList(),
                                                   [&](const StarUpgradeScene::Card& card) {
                                                       marked.push_back(card.genId);
                                                       return true;
                                                   });
        // Sorting by genId makes the result independent of the order of the card list.
        std::sort(marked.begin(), marked.end());
        return marked;
    }
    // The cast is dereferenced unchecked, so the screen must have been opened and not yet
    // destroyed.
    StarUpgradeScene& screen() {
        return *dynamic_cast<StarUpgradeScene*>(manager().RegisteredController("s_starUpgrade"));
    }
    // Builds a path such as "s_starUpgrade/Canvas/List/Content/CH02-idHC_a-star2". It changes when
    // the star does, and at() throws for a card that has left the inventory.
    std::string Entry(const std::string& genId) {
        const auto& card = player().inventory.characterCards.at(genId);
        return std::string(kScreen) + "List/Content/" + card.characterId + "-id" + genId + "-star" +
               std::to_string(card.star);
    }
    // The hero card of a list entry or a slot (the card names itself after what it shows).
    Engine::GameObject& CardAt(const std::string& path) {
        return Widget(path).GetComponent<CharacterStarUpgradeViewItem>()->characterCardView->gameObject();
    }
    // Returns whether the tap was taken; for a dimmed card it is false.
    bool TapCard(const std::string& genId) { return Engine::UI::Tap(CardAt(Entry(genId))); }
    bool Dimmed(const std::string& genId) {
        return CardAt(Entry(genId)).transform().Find("Disable")->gameObject().activeInHierarchy();
    }
    bool Notified(const std::string& genId) { return ShownAt(Entry(genId) + "/Notify"); }
    // Two copies of an Immortal at star 2 (one material raises it) chosen, and the confirmation up.
    void ConfirmImmortalPair() {
        // HC_a is tapped first and becomes the hero to raise, HC_b its material. An assertion that
        // fails in here ends just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop as well.
        AddHero("HC_a", "EI02", 2);
        AddHero("HC_b", "EI02", 2);
        OpenScreen("s_starUpgrade");
        ASSERT_TRUE(TapCard("HC_a"));
        ASSERT_TRUE(TapCard("HC_b"));
        ASSERT_TRUE(Tap(std::string(kScreen) + "Confirm"));
    }
    // The hero card a selection slot shows ("" for a suggestion).
    std::string SlotCard(int slot) {
        // Slot 0 holds the hero to raise and the later slots the materials. A card view without
        // data gives "?", which matches no genId and makes the failed comparison readable.
        const std::string path = std::string(kScreen) + "Slots/Slot" + std::to_string(slot);
        if (ShownAt(path + "/Suggest"))
            return "";
        auto* view = CardAt(path).GetComponent<CharacterCardViewItem>();
        return view->InventoryData ? view->InventoryData->genId : "?";
    }
};

TEST_F(StarUpgradeTest, TheNotifyPassMarksCardsWithEnoughMaterialsAndCollectsTheAutoSets) {
    struct Hero {
        const char* heroId;
        int star;
        int copies;
    };
    // `marked` counts the cards the pass reports, and `autoSets` pairs each key with its number of
    // cards. A null `logged` means that the log is not looked at.
    struct Case {
        const char* name;
        std::vector<Hero> heroes;
        size_t marked;
        std::vector<std::pair<std::string, size_t>> autoSets;
        const char* logged = nullptr;
    };
    // A key is made of hero, present star and number of materials: "CH02-2-2" is CH02 at star 2
    // asking for two others, so three copies suffice. In the race case, each of the three CH cards
    // counts the other two although the heroes differ. Six copies stay together under one key
    // here; cutting them into rows is left to the automatic popup.
    const Case cases[] = {
        {"two copies are short of a third", {{"CH02", 2, 2}}, 0, {}},
        {"three copies each count the other two", {{"CH02", 2, 3}}, 3, {{"CH02-2-2", 3}}},
        {"six copies make one set of six", {{"CH02", 2, 6}}, 6, {{"CH02-2-2", 6}}},
        {"race letters I and T use the special table", {{"EI02", 2, 2}}, 2, {{"EI02-2-1", 2}}},
        {"a card at its highest star is never offered", {{"CH02", 4, 3}}, 0, {}},
        {"same race marks but never makes an auto set", {{"CH01", 3, 1}, {"CH02", 3, 2}}, 3, {}},
        {"more materials than the slots hold", {{"LH01", 5, 5}}, 0, {}, "asks 4 materials"},
        {"no requirement row", {{"LH01", 8, 3}}, 0, {}, "no requirement row for star 9"},
        {"sets of one hero at two stars stay apart",
         {{"LH01", 2, 3}, {"LH01", 4, 3}},
         6,
         {{"LH01-2-2", 3}, {"LH01-4-2", 3}}},
        {"stars 1 and 10 are not listed", {{"LH01", 1, 3}, {"LH01", 10, 3}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().inventory.characterCards.clear();
        // Runs on across all heroes of a case, so that two groups do not get the same genId and
        // overwrite each other.
        int n = 0;
        for (const Hero& hero : c.heroes) {
            for (int i = 0; i < hero.copies; ++i)
                AddHero("HC_" + std::to_string(++n), hero.heroId, hero.star);
        }
        // Has to come before the sets are read, because this call fills them. Each pass starts
        // them afresh: cases that expect none follow others that left some.
        EXPECT_EQ(Marked().size(), c.marked);
        std::vector<std::pair<std::string, size_t>> sets;
        for (const auto& [key, ids] : StarUpgradeScene::AvailableAutoCards())
            sets.emplace_back(key, ids.size());
        // Compares order as well as content, so the star 2 set of LH01 must come before its star 4
        // set.
        EXPECT_EQ(sets, c.autoSets);
        if (c.logged) {
            EXPECT_TRUE(log().Contains(c.logged));
        }
    }
    player().inventory.characterCards.clear();
    // Together with the case above this fixes the upper end of the list: star 9 is still included,
    // star 10 is not.
    AddHero("HC_9", "LH01", 9);
    EXPECT_EQ(StarUpgradeScene::GetCharacterCardList().size(), 1u);
}

TEST_F(StarUpgradeTest, AMainCardAndItsMaterialsAreChosenThenRaisedAndTheGainsFollowTheResult) {
    AddHero("HC_a", "CH02", 2, 5);
    AddHero("HC_b", "CH02", 2, 4);
    AddHero("HC_c", "CH02", 2, 3);
    AddHero("HC_x", "CH01", 2, 2);
    OpenScreen("s_starUpgrade");
    EXPECT_TRUE(Notified("HC_a"));
    // At star 2 the materials must be copies of the same hero, and there is a single CH01.
    EXPECT_FALSE(Notified("HC_x"));
    // Auto and Confirm take turns: Auto is shown while nothing is chosen, Confirm as soon as a
    // hero to raise is.
    EXPECT_TRUE(ShownAt(std::string(kScreen) + "Auto"));
    EXPECT_FALSE(ShownAt(std::string(kScreen) + "Confirm"));

    ASSERT_TRUE(TapCard("HC_a"));
    // Two materials are needed, so slots 1 and 2 show suggestions and slot 3 stays hidden.
    EXPECT_EQ(SlotCard(0), "HC_a");
    EXPECT_EQ(SlotCard(1), "");
    EXPECT_EQ(SlotCard(2), "");
    EXPECT_FALSE(ShownAt(std::string(kScreen) + "Slots/Slot3"));
    EXPECT_TRUE(Dimmed("HC_x")) << "another hero cannot serve a same-hero star";
    EXPECT_FALSE(Dimmed("HC_b"));
    EXPECT_FALSE(TapCard("HC_x"));
    EXPECT_TRUE(ShownAt(std::string(kScreen) + "Confirm"));
    EXPECT_FALSE(ShownAt(std::string(kScreen) + "Auto"));
    // Being shown and being usable are separate: the button appears with the first card but takes
    // a tap only when both materials are in.
    Engine::UI::Button& confirm =
        *Widget(std::string(kScreen) + "Confirm").GetComponent<Engine::UI::Button>();

    ASSERT_TRUE(TapCard("HC_b"));
    EXPECT_FALSE(confirm.interactable);
    ASSERT_TRUE(TapCard("HC_c"));
    EXPECT_TRUE(confirm.interactable);
    // Taking out the first material moves the second up and leaves a suggestion behind it.
    ASSERT_TRUE(TapCard("HC_b"));
    EXPECT_EQ(SlotCard(1), "HC_c");
    EXPECT_EQ(SlotCard(2), "");
    EXPECT_FALSE(confirm.interactable);
    // HC_b comes back behind HC_c, and the request further down lists the cards in this new order.
    ASSERT_TRUE(TapCard("HC_b"));
    ASSERT_TRUE(Tap(std::string(kScreen) + "Confirm"));
    ASSERT_TRUE(ShownAt(std::string(kScreen) + "ConfirmPopup"));
    // The level cap rises from 30 at star 2 to 40 at star 3.
    EXPECT_EQ(TextAt(std::string(kScreen) + "ConfirmPopup/InfoParent/Info/MaxLevel/Current"), "30");
    EXPECT_EQ(TextAt(std::string(kScreen) + "ConfirmPopup/InfoParent/Info/MaxLevel/Upgraded"), "40");

    // The result runs on unscaled time: a paused game does not hold it up.
    world().time().timeScale = 0;
    // Set before Yes is tapped, because that tap sends the request. The two heroes given up are
    // not mentioned in the answer.
    Answer(R"({"resultCharacterCards":[{"genId":"HC_a","characterId":"CH02","star":3,"level":5}],
               "itemsRemain":{"CUR2":450},"itemsAdded":{"CUR1":50},"formation":{"formationHeroes":["HC_a","","main00","",""]}})");
    ASSERT_TRUE(Tap(std::string(kScreen) + "ConfirmPopup/Yes"));
    ASSERT_TRUE(WaitForAnswer(1));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].path, "/user/star.upgrade");
    // One inner list per raise, with the hero to raise first and its materials after it in slot
    // order.
    EXPECT_EQ(Sent()[0].body, R"({"listUpgradeIds":[["HC_a","HC_c","HC_b"]]})");
    ASSERT_TRUE(RunUntil([&] { return screen().IsResultShown(); }, 30, "the result"));
    const auto& cards = player().inventory.characterCards;
    // The client drops the materials by the ids it sent, since the answer lists just the raised
    // hero.
    EXPECT_FALSE(cards.contains("HC_b"));
    EXPECT_FALSE(cards.contains("HC_c"));
    EXPECT_EQ(cards.at("HC_a").star, 3);
    // itemsRemain carries the new balance, which replaces the old one and is not added to it.
    EXPECT_EQ(player().inventory.items["CUR2"], 450);
    EXPECT_EQ(player().formation.formationHeroes[0], "HC_a");
    EXPECT_FALSE(ShownAt(std::string(kScreen) + "ConfirmPopup"));

    // Closing before the stats are up shows them at once and keeps the popup.
    RunSeconds(1);
    ASSERT_TRUE(Tap(std::string(kScreen) + "ResultPopup/Close"));
    EXPECT_TRUE(screen().IsResultShown());
    EXPECT_FALSE(ShownAt(std::string(kScreen) + "ResultPopup/Effect"));
    EXPECT_NE(Top(), "s_popupReward");
    PressBack();  // ignored while the effects run
    RunFrames(1);
    EXPECT_TRUE(screen().IsResultShown());
    // By now the effects are over, so the same button that just cut them short closes the result
    // and lets the reward popup follow.
    RunSeconds(2);
    ASSERT_TRUE(Tap(std::string(kScreen) + "ResultPopup/Close"));
    EXPECT_FALSE(screen().IsResultShown());
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupReward"; }, 30, "the reward popup"));
    auto* reward = dynamic_cast<PopupReward*>(manager().RegisteredController("s_popupReward"));
    ASSERT_NE(reward, nullptr);
    // Set back at the very end, so the reward popup too had to open while the game was paused.
    world().time().timeScale = 1;
}

TEST_F(StarUpgradeTest, ARefusedOrEmptyAnswerChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(ConfirmImmortalPair());
    // One answer is refused with an error, the other arrives as a success but without any raised
    // hero. Both must leave the save alone.
    for (const auto& [answer, refused] :
         {std::pair{R"({"errorMessage":"STRING_NOT_ENOUGH","errorCode":5})", true},
          std::pair{R"({"itemsRemain":{"CUR2":1}})", false}}) {
        SCOPED_TRACE(answer);
        // Requests pile up over the two rounds, so the wait is for one more than were sent so far.
        const size_t before = Sent().size();
        Answer(answer, refused ? 400 : 200);
        ASSERT_TRUE(Tap(std::string(kScreen) + "ConfirmPopup/Yes"));
        ASSERT_TRUE(WaitForAnswer(before + 1));
        RunFrames(3);
        EXPECT_EQ(player().inventory.characterCards.size(), 2u);
        EXPECT_EQ(player().inventory.characterCards.at("HC_a").star, 2);
        // The second answer does carry a balance of 1 for CUR2, yet 500 stays: without result
        // cards no part of it is applied.
        EXPECT_EQ(player().inventory.items["CUR2"], 500);
        EXPECT_FALSE(screen().IsResultShown());
        EXPECT_TRUE(screen().IsConfirmShown()) << "the confirmation stays for another try";
        if (refused) {
            EXPECT_TRUE(ErrorBoxShown());
            // The error box has to be dismissed, as the next round taps Yes on the confirmation
            // again.
            ASSERT_TRUE(Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")));
        } else {
            // An answer without cards is written to the log and told to the player in a message
            // popup, not in the error box.
            EXPECT_TRUE(log().Contains("holds no result cards"));
            ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupMessage"; }, 30, "the notice"));
            manager().Close();
        }
        RunFrames(3);
    }
}

TEST_F(StarUpgradeTest, AnAnswerArrivingAfterTheScreenIsGoneStillReachesThePlayer) {
    ASSERT_NO_FATAL_FAILURE(ConfirmImmortalPair());
    // The delay leaves time to destroy the screen while the request is still under way.
    AnswerAfter(300, R"({"resultCharacterCards":[{"genId":"HC_a","star":3}],"itemsAdded":{"CUR1":5}})");
    ASSERT_TRUE(Tap(std::string(kScreen) + "ConfirmPopup/Yes"));
    // Lets the request start before its screen disappears.
    RunFrames(2);
    world().Destroy(screen().gameObject());
    ASSERT_TRUE(WaitForAnswer(1));
    RunFrames(5);
    // The save is updated although the screen that asked is gone, so handling the answer must not
    // depend on that object. screen() must not be called from here on.
    EXPECT_EQ(player().inventory.characterCards.at("HC_a").star, 3);
    EXPECT_FALSE(player().inventory.characterCards.contains("HC_b"));
}

TEST_F(StarUpgradeTest, TheAutoPopupProposesWholeRowsAndSendsTheTickedOnesInOneRequest) {
    // The falling last argument, 9 down to 3 and then 3 down to 1, matches the order in which the
    // cards are expected to fill the rows.
    for (int i = 1; i <= 7; ++i)
        AddHero("HC_c" + std::to_string(i), "CH02", 2, 10 - i);
    for (int i = 1; i <= 3; ++i)
        AddHero("HC_e" + std::to_string(i), "EI02", 2, 4 - i);
    OpenScreen("s_starUpgrade");
    ASSERT_TRUE(Tap(std::string(kScreen) + "Auto"));
    ASSERT_TRUE(screen().IsAutoShown());
    std::vector<std::vector<std::string>> rows;
    // The pool can hold rows that are not in use, so the active ones alone count as proposals.
    for (const auto& row : screen().autoStarItemPool) {
        if (row && row->gameObject().activeSelf())
            rows.push_back(row->GetListCardId());
    }
    // Seven copies make two rows of three (the seventh is left over), three Immortals one row of
    // two; each row's first card is the one raised.
    const std::vector<std::vector<std::string>> expected = {
        {"HC_c1", "HC_c2", "HC_c3"}, {"HC_c4", "HC_c5", "HC_c6"}, {"HC_e1", "HC_e2"}};
    EXPECT_EQ(rows, expected);
    // Unticks the row of HC_c4 to HC_c6, whose cards must then be absent from the request and
    // still be in the inventory afterwards.
    screen().autoStarItemPool[1]->toggle->SetIsOn(false);

    Answer(R"({"resultCharacterCards":[{"genId":"HC_c1","star":3},{"genId":"HC_e1","star":3}]})");
    ASSERT_TRUE(Tap(std::string(kScreen) + "AutoPopup/Confirm"));
    ASSERT_TRUE(WaitForAnswer(1));
    // Both remaining rows travel in one request, each as its own list.
    EXPECT_EQ(Sent()[0].body, R"({"listUpgradeIds":[["HC_c1","HC_c2","HC_c3"],["HC_e1","HC_e2"]]})");
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupReward"; }, 30, "the reward popup"));
    EXPECT_FALSE(screen().IsAutoShown());
    // Of the ten heroes HC_c2, HC_c3 and HC_e2 are given up, which leaves seven.
    EXPECT_EQ(player().inventory.characterCards.size(), 7u);
    EXPECT_EQ(player().inventory.characterCards.at("HC_c1").star, 3);
    EXPECT_EQ(player().inventory.characterCards.at("HC_e1").star, 3);

    // The pool is reused and a reused row keeps its tick.
    manager().Close();
    RunFrames(3);
    ASSERT_TRUE(Tap(std::string(kScreen) + "Auto"));
    // Checked with an assertion because the next line indexes the second row, which a shorter pool
    // would not have.
    ASSERT_GE(screen().autoStarItemPool.size(), 2u);
    EXPECT_FALSE(screen().autoStarItemPool[1]->IsSelected());
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
