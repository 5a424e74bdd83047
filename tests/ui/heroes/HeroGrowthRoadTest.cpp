/*
 * Plays the star upgrade, forge and totem flows against a running game server and checks the
 * player data that results. The tests seed the player with `Set` and `SetHero`, and call `Login`
 * before they use what was seeded. They then act either through taps on a screen or through direct
 * `server()` calls, and log in again before reading `player()`. Replies come in real time, so a
 * step that depends on one waits with `RunUntilReal` before the next begins.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/manager/DeploymentSettings.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/support/LocalServers.h"
#include "tests/ui/heroes/HeroGrowthTest.h"
#include "ui/heroes/BlackSmithScene.h"
#include "ui/heroes/CharacterStarUpgradeViewItem.h"
#include "ui/heroes/ChoosingHeroScene.h"
#include "ui/heroes/StarUpgradeScene.h"
#include "ui/heroes/TotemScene.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/store/StoreResources.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

// The hero growth screens against the local game server (tools/devserver) and the sample
// configuration, logged in as the new player "u-1"; the server checks and applies every change.
class HeroGrowthRoadTest : public Brennic::Testing::WithLocalServers<HeroGrowthTest> {
protected:
    HeroGrowthRoadTest() { RegisterStoreScenes(world()); }

    // The server's checks read the sample configuration, so the client reads it too.
    void SetUp() override {
        // This replaces the configuration built by the HeroGrowthTest constructor, so its star
        // tables, totem prices and level caps do not apply here. Ids such as CH02 and W0201 have
        // to fit the sample instead.
        server().DataConfigs =
            std::make_shared<Server::ConfigAll>(Server::ConfigAll::ParseAndPrepare(SampleText()));
        WithLocalServers::SetUp();
    }
    // Builds the JSON by plain concatenation, without escaping, so ids must not contain quotes or
    // backslashes. `genId` is both the last part of the path and a field of the record, and the
    // two must agree.
    void SetHero(const std::string& genId, const std::string& heroId, int star) {
        Set("inventory.characterCards." + genId, R"({"genId":")" + genId + R"(","characterId":")" + heroId +
                                                     R"(","star":)" + std::to_string(star) +
                                                     R"(,"level":1})");
    }
    // Returns at once when no touch block is up, so call it after waiting for a visible effect of
    // the request. Unlike `WaitForAnswer`, it does not count requests.
    bool Settled() {
        return RunUntilReal([&] { return !server().IsBlockTouch(); }, std::chrono::seconds(10), "the answer");
    }
};

// Three star 2 copies of one hero form one group: HC_A rises from 2 to 3, while HC_B and HC_C are
// used up.
TEST_F(HeroGrowthRoadTest, TheServerRaisesAStarFromMaterialsItChecks) {
    for (const char* genId : {"HC_A", "HC_B", "HC_C"})
        SetHero(genId, "CH02", 2);
    Login();
    OpenScreen("s_starUpgrade");
    auto& screen = *dynamic_cast<StarUpgradeScene*>(manager().RegisteredController("s_starUpgrade"));
    // HC_A is tapped first because it is the card expected to survive; the other two are its
    // materials.
    for (const char* genId : {"HC_A", "HC_B", "HC_C"}) {
        const auto& item = screen.characterButtonDic.at(genId);
        ASSERT_TRUE(Engine::UI::Tap(item->characterCardView->gameObject())) << genId;
    }
    ASSERT_TRUE(Tap("s_starUpgrade/Canvas/Confirm"));
    ASSERT_TRUE(Tap("s_starUpgrade/Canvas/ConfirmPopup/Yes"));
    ASSERT_TRUE(RunUntilReal([&] { return screen.IsResultShown(); }));
    Login();
    const auto& cards = player().inventory.characterCards;
    EXPECT_EQ(cards.at("HC_A").star, 3);
    EXPECT_FALSE(cards.contains("HC_B") || cards.contains("HC_C"));

    // A group the rules refuse (a material of another hero) is an error and changes nothing.
    SetHero("HC_D", "CH02", 2);
    // Only the hero id differs here: group size and stars match the group accepted above, so the
    // refusal comes from the CH01 card.
    SetHero("HC_E", "CH01", 2);
    SetHero("HC_F", "CH02", 2);
    Login();
    // Calling the screen's method directly skips the card picking, so the mixed group is submitted
    // as it stands. The error box is confirmed before the task is awaited.
    Engine::Task<bool> refused = screen.UpgradeStar({{"HC_D", "HC_E", "HC_F"}}, false);
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")));
    ASSERT_TRUE(RunUntilReal([&] { return refused.IsCompleted(); }));
    EXPECT_FALSE(refused.Result());
    Login();
    EXPECT_EQ(player().inventory.characterCards.at("HC_D").star, 2);
    EXPECT_TRUE(player().inventory.characterCards.contains("HC_E"));
}

TEST_F(HeroGrowthRoadTest, TheServerForgesThreeEqualCardsAndTheTotemTakesAndGivesBackAHero) {
    for (const char* genId : {"EC_X1", "EC_X2", "EC_X3"})
        Set("inventory.equipmentCards." + std::string(genId),
            R"({"genId":")" + std::string(genId) + R"(","equipmentId":"W0201","level":2})");
    SetHero("HC_T", "LB01", 3);
    Login();
    OpenScreen("s_blacksmith");
    auto& smith = *dynamic_cast<BlackSmithScene*>(manager().RegisteredController("s_blacksmith"));
    // Entries can be null or hidden, so both checks come before the equipment id is read. Every
    // visible W0201 card is tapped, which selects the three seeded ones.
    for (const auto& card : smith.equipmentCardCache) {
        if (card && card->gameObject().activeSelf() &&
            card->CurrentInventoryEquipmentCard->equipmentId == "W0201") {
            ASSERT_TRUE(Engine::UI::Tap(card->gameObject()));
        }
    }
    ASSERT_TRUE(Tap("s_blacksmith/Canvas/Confirm"));
    ASSERT_TRUE(RunUntilReal([&] { return smith.IsResultShown(); }));
    Login();
    // The forged card's key is not known beforehand, so it is found by kind and level: three W0201
    // at level 2 must give exactly one W0202 at level 2.
    int forged = 0;
    for (const auto& [genId, card] : player().inventory.equipmentCards)
        forged += card.equipmentId == "W0202" && card.level == 2;
    EXPECT_EQ(forged, 1);
    EXPECT_FALSE(player().inventory.equipmentCards.contains("EC_X1"));
    EXPECT_GT(player().inventory.items["CUR1"], 0) << "the level-ups of two materials are refunded";
    manager().Close();
    RunFrames(5);

    // The first slot is free of charge; the hero goes in and comes back out.
    OpenScreen("s_totem");
    auto& totem = *dynamic_cast<TotemScene*>(manager().RegisteredController("s_totem"));
    ASSERT_TRUE(Tap("s_totem/Canvas/Slots/Content/NewSlot"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 60, "the confirmation"));
    ASSERT_TRUE(Tap("s_popupConfirmPurchase/Canvas/Box/Confirm"));
    ASSERT_TRUE(RunUntilReal([&] { return totem.totemBlessedItemList.size() == 1; }));
    // The slot can appear in the list before the touch block is lifted, and the next tap needs the
    // block gone.
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Engine::UI::Tap(totem.totemBlessedItemList[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupChoosingHero"; }, 60, "the picker"));
    auto* picker = dynamic_cast<ChoosingHeroScene*>(manager().RegisteredController("s_popupChoosingHero"));
    ASSERT_TRUE(Engine::UI::Tap(picker->choosableButtonDic.at("HC_T")->gameObject()));
    ASSERT_TRUE(RunUntilReal([&] { return CharacterCardViewItem::IsInTotemSlot("HC_T"); }));
    ASSERT_TRUE(Settled());
    // The same tap that opened the picker on the vacant slot now leads to the remove panel,
    // because the slot holds HC_T.
    ASSERT_TRUE(Engine::UI::Tap(totem.totemBlessedItemList[0]->gameObject()));
    ASSERT_TRUE(Tap("s_totem/Canvas/RemovePanel/Remove"));
    ASSERT_TRUE(RunUntilReal([&] { return !CharacterCardViewItem::IsInTotemSlot("HC_T"); }));
    Login();
    // Taking the hero out keeps the bought slot and leaves a cooldown running on it.
    ASSERT_EQ(player().totem.totemSlotList->size(), 1u);
    EXPECT_EQ((*player().totem.totemSlotList)[0].characterCardId, "");
    EXPECT_GT((*player().totem.totemSlotList)[0].cooldown, 0);
}

// Requests go straight to the server, without the screens' own selection steps, so its rules alone
// decide.
TEST_F(HeroGrowthRoadTest, TheServerRefusesWhatItsRulesForbidAndKeepsThePlayerAsHeWas) {
    for (const char* genId : {"EC_Y1", "EC_Y2"})
        Set("inventory.equipmentCards." + std::string(genId),
            R"({"genId":")" + std::string(genId) + R"(","equipmentId":"W0101","level":1})");
    Set("inventory.equipmentCards.EC_Z", R"({"genId":"EC_Z","equipmentId":"W0103","level":1})");
    SetHero("HC_M", "LB01", 3);
    SetHero("HC_S", "LB01", 3);
    Set("totem.mainHeroList", R"(["HC_M"])");
    // One slot exists, at index 0, and HC_S occupies it; the indexes 3 and 5 used below are
    // therefore out of range.
    Set("totem.totemSlotList", R"([{"originalLevel":1,"characterCardId":"HC_S","cooldown":0}])");
    Login();
    using namespace Server::RequestModel;
    // Takes any response type that has an `errorMessage`. On a timeout it records a failure and
    // returns false without reading the unfinished task's result.
    auto refused = [&](auto task) {
        EXPECT_TRUE(RunUntilReal([&] { return task.IsCompleted(); }));
        return task.IsCompleted() && !task.Result().errorMessage.empty();
    };
    // Three entries but only two distinct cards: a repeated id must not count as a third material.
    EXPECT_TRUE(refused(server().BlackSmith({std::vector<std::string>{"EC_Y1", "EC_Y2", "EC_Y2"}})))
        << "the same card twice";
    EXPECT_TRUE(refused(server().BlackSmith({std::vector<std::string>{"EC_Y1", "EC_Y2", "EC_Z"}})))
        << "cards of two kinds";
    EXPECT_TRUE(refused(server().StarUpgrade({std::vector<std::vector<std::string>>{}})))
        << "nothing to raise";
    EXPECT_TRUE(refused(server().StarUpgrade({std::vector<std::vector<std::string>>{{"HC_M", "HC_S"}}})))
        << "a material in the totem";
    EXPECT_TRUE(refused(server().AddToTotem({std::string("HC_M"), 0}))) << "a main hero";
    EXPECT_TRUE(refused(server().AddToTotem({std::string("HC_M"), 5}))) << "no such slot";
    EXPECT_TRUE(refused(server().RemoveFromTotem({3}))) << "no such slot";
    // Buys one slot at a time, awaiting each answer, until the server declines. The bound of ten
    // keeps the loop finite if it never does.
    for (int bought = 0; bought < 10; ++bought) {
        Engine::Task<Server::ResponseModel::UnlockTotemSlotResponse> unlock = server().UnlockTotemSlot({});
        ASSERT_TRUE(RunUntilReal([&] { return unlock.IsCompleted(); }));
        if (!unlock.Result().errorMessage.empty() || !unlock.Result().isUnlocked)
            break;
    }
    Login();
    // The seeded slot counts towards this limit too. The price rows are read from the sample
    // configuration loaded in `SetUp`.
    EXPECT_LE(player().totem.totemSlotList->size(), server().DataConfigs->TotemSlotCost.size())
        << "never more slots than price rows";
    // After all the refusals, a card offered for forging is still owned and the hero offered as
    // material keeps its star.
    EXPECT_EQ(player().inventory.equipmentCards.count("EC_Y1"), 1u);
    EXPECT_EQ(player().inventory.characterCards.at("HC_S").star, 3);
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
