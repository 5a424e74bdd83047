/*
 * Runs the main game from a cold start and follows idle loot from the box on the idle screen
 * through the popup to the server's grant and back to the HUD. The fixture moves the idle instants
 * into the past on both sides, reopens the box and reads what the popup shows. The tests then
 * compare popup, server log, client document and HUD counter for the same claim. They cover a
 * normal claim, a capped one, a refused one and the headless player collecting by itself. The
 * helpers dereference live screens and the save document, so they are usable only once the game
 * has been reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/logic/director/CoreManager.h"
#include "battle/view/camera/MainCamera.h"
#include "battle/view/environment/EnvironmentManager.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "tests/app/ProgramTest.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/IdleScene.h"
#include "ui/menus/PopupIdleReward.h"
#include "ui/widgets/InventoryItem.h"

namespace Emberlode::Testing {
namespace {

using Brennic::Ui::InGame::PopupIdleReward;
using Brennic::Ui::MainMenu::IdleScene;
using Brennic::Ui::MainMenu::OverlayMenu;
using Director = Brennic::Game::Logic::CoreManager;
using Screens = Brennic::Rpg::SceneManager::SceneManager;

// The program in the main game against the local servers: the HUD over the idle fight, the idle
// screen's loot box and the claim through the game server.
class MainGameTest : public ProgramTest {
protected:
    Brennic::Server::SaveModel::User& player() {
        return *Brennic::Server::ServerManager::Instance()->SaveData;
    }
    IdleScene& idle() {
        return *dynamic_cast<IdleScene*>(Screens::Instance()->RegisteredController("s_idle_menu"));
    }
    // Null also while the popup is closing, so waiting for null ends as soon as the claim has
    // started to close it.
    PopupIdleReward* popup() {
        auto* screen =
            dynamic_cast<PopupIdleReward*>(Screens::Instance()->RegisteredController("s_idleReward"));
        return screen && screen->gameObject().activeInHierarchy() && !screen->IsClosePopup ? screen : nullptr;
    }
    // Both idle instants `hours` back, on the device and on the server alike.
    void IdleAnHour(int hours = 1) {
        // Instants are Unix milliseconds: one hour is 3,600,000 and 24 hours 86,400,000. The
        // 64-bit factor keeps the whole product in 64 bits.
        const int64_t anHourAgo = Engine::DateTime::UtcNowUnixMilliseconds() - int64_t{3600} * 1000 * hours;
        for (const char* field : {"startIdleTime", "totalIdleTime"}) {
            EXPECT_EQ(servers->Control("player-set u-1 progress.currentIdleReward." + std::string(field) +
                                       " " + std::to_string(anHourAgo)),
                      "OK player-set u-1 progress.currentIdleReward." + std::string(field));
        }
        // The client computes from the document it loaded at login, so without these two lines the
        // popup would not show what the server grants.
        player().progress.currentIdleReward.startIdleTime = anHourAgo;
        player().progress.currentIdleReward.totalIdleTime = anHourAgo;
    }
    // Returns a reference, which rules out the ASSERT macros, as they need a void function; hence
    // EXPECT.
    PopupIdleReward& OpenTheLootBox() {
        idle().gameObject().SetActive(false);  // enabled again: the box from the changed document
        idle().gameObject().SetActive(true);
        EXPECT_TRUE(Engine::UI::Tap(idle().btnIdleLoot->gameObject()));
        EXPECT_TRUE(RunUntilReal([&] { return popup() != nullptr; }, 10s, "the idle-reward popup"));
        return *popup();
    }
    // Gives "id amount" for each active cell in list order, so comparing with a vector checks the
    // order too. Inactive cells are skipped because they show nothing to the player.
    std::vector<std::string> Cells(PopupIdleReward& shown) {
        std::vector<std::string> cells;
        for (const auto& cell : shown.inventoryItems)
            if (cell->gameObject().activeSelf())
                cells.push_back(cell->currentId + " " + cell->txtStack->text);
        return cells;
    }
    std::string Counter() {
        return FindByPath("s_overlay_menu/Canvas/Top/Gold/Count")->GetComponent<Engine::UI::Text>()->text;
    }
};

TEST_F(MainGameTest, TheColdStartEndsInTheHudOverTheRunningIdleFightWaveAfterWave) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    OverlayMenu* hud = OverlayMenu::Instance();
    ASSERT_NE(hud, nullptr);
    for (const char* part : {"Top", "Bottom", "Right", "Left"})
        EXPECT_TRUE(FindByPath(std::string("s_overlay_menu/Canvas/") + part)->activeInHierarchy()) << part;
    EXPECT_EQ(Counter(), std::to_string(player().inventory.items["CUR1"]));
    EXPECT_TRUE(idle().gameObject().activeInHierarchy());
    EXPECT_LT(Brennic::Rpg::Utils::Utilities::SubDateTime(player().progress.currentIdleReward.totalIdleTime),
              120)
        << "a new player's idle time starts at its creation";
    // The headless player writes this line some frames after the game is reached, so it is waited
    // for and not read at once.
    ASSERT_TRUE(
        RunUntilReal([&] { return log().Contains("player: sees the HUD (Top, Bottom, Right, Left) with "); },
                     5s, "the player's look at the HUD"));

    // The battle scene: the rig, the ground, the director with its view, and the fight going on.
    EXPECT_NE(Brennic::Game::View::MainCamera::Instane(), nullptr);
    EXPECT_NE(Brennic::Game::Config::EnvironmentManager::Instance(), nullptr);
    Director* director = Director::Instance();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->StateBattle(), Brennic::Game::Define::BattleState::IdleLoop);
    // Waiting for the second win makes the first one certain to be in the log already, so the next
    // check needs no wait of its own.
    ASSERT_TRUE(RunUntilReal([&] { return log().Contains("wave 2 on stage 1-1: won"); }, 60s, "two waves"));
    EXPECT_TRUE(log().Contains("wave 1 on stage 1-1: won after "));
    EXPECT_TRUE(director->IsSequenceRunning());
    // Counts errors over the whole run, which is why it stands last.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(MainGameTest, TheLootBoxClaimIsWhatThePopupShowedAndReachesTheHud) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    IdleAnHour();
    PopupIdleReward& shown = OpenTheLootBox();
    // One hour is 3600 seconds, so the amounts come to 0.3 CUR1 and 0.1 each of CUR3 and CUR6 a
    // second.
    EXPECT_EQ(Cells(shown), (std::vector<std::string>{"CUR1 1080", "CUR3 360", "CUR6 360"}));
    EXPECT_EQ(idle().indexIdleButton, 1);
    // Copied before the tap, since the claim changes the same document.
    const int gold = player().inventory.items["CUR1"];

    ASSERT_TRUE(Engine::UI::Tap(shown.btnCollectReward->gameObject()));
    ASSERT_TRUE(RunUntilReal([&] { return popup() == nullptr; }, 10s, "the claim"));
    // Equality with a one-element list also proves that the server granted only once.
    EXPECT_EQ(servers->Lines({"IDLE "}), std::vector<std::string>{"IDLE u-1 CUR1+1080 CUR3+360 CUR6+360"})
        << "the server grants what the popup showed";
    EXPECT_EQ(servers->Count("REQ game GET /user/claim.idle.reward"), 1u);
    EXPECT_EQ(player().inventory.items["CUR1"], gold + 1080);
    EXPECT_EQ(Counter(), std::to_string(gold + 1080)) << "the HUD follows the item change";
    // Level 2 takes 100 and level 3 another 164, together 264; the remaining 96 do not reach level
    // 4.
    EXPECT_EQ(player().progress.currentLevel, 3) << "360 experience from level 1 (100 and 164 to climb)";
    EXPECT_TRUE(log().Contains("idle claim: CUR1 +1080, CUR6 +360; account level 3"));
    EXPECT_TRUE(OverlayMenu::Instance()->IsGoldEffectPlaying());
    // The level rose: the level-up popup tells it, from level 1 to 3, until the player closes it.
    Screens& screens = *Screens::Instance();
    // Top may be null while no screen is open, so it is tested before its name is read.
    ASSERT_TRUE(
        RunUntilReal([&] { return screens.Top() && screens.Top()->SceneName() == "s_popupLevelUpAccount"; },
                     10s, "the level-up popup"));
    EXPECT_EQ(FindByPath("s_popupLevelUpAccount/Canvas/Stats/Old")->GetComponent<Engine::UI::Text>()->text,
              "1");
    EXPECT_EQ(FindByPath("s_popupLevelUpAccount/Canvas/Stats/New")->GetComponent<Engine::UI::Text>()->text,
              "3");
    screens.Close();
    // A few frames let the idle screen take in the claim's result before its box is checked.
    RunFrames(3);
    EXPECT_EQ(idle().indexIdleButton, 0) << "a claim resets the box";
    EXPECT_NEAR(
        Brennic::Rpg::Utils::Utilities::SubDateTime(player().progress.currentIdleReward.totalIdleTime), 0, 5);
    EXPECT_TRUE(idle().inputGroup->interactable);

    // A day away earns the 12 hours of the VIP cap, on the popup and on the server alike.
    IdleAnHour(24);
    PopupIdleReward& capped = OpenTheLootBox();
    // Twelve hours give 12 x 1080 = 12960, which the cell shortens to 12K without rounding up, and
    // 12 x 360 = 4320, still written in full.
    EXPECT_EQ(Cells(capped), (std::vector<std::string>{"CUR1 12K", "CUR3 4320", "CUR6 4320"}));
    ASSERT_TRUE(Engine::UI::Tap(capped.btnCollectReward->gameObject()));
    ASSERT_TRUE(RunUntilReal([&] { return popup() == nullptr; }, 10s, "the capped claim"));
    // The first claim's line is still in the log, so the last one is taken; it holds the exact
    // 12960 behind the shortened text.
    EXPECT_EQ(servers->Lines({"IDLE "}).back(), "IDLE u-1 CUR1+12960 CUR3+4320 CUR6+4320");
}

TEST_F(MainGameTest, ARefusedClaimKeepsThePopupOpenAndUndecidedSoALaterClaimStillResetsTheBox) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    IdleAnHour();
    PopupIdleReward& shown = OpenTheLootBox();
    // A copy, not a reference: otherwise the later comparison would hold the items against
    // themselves.
    const auto before = player().inventory.items;
    // Queues one prepared answer for the next claim in place of the server's own.
    EXPECT_EQ(
        servers->Control(R"(reply GET /user/claim.idle.reward 400 {"errorMessage": "The loot is counted"})"),
        "OK reply GET /user/claim.idle.reward 400 (1 waiting)");
    ASSERT_TRUE(Engine::UI::Tap(shown.btnCollectReward->gameObject()));
    ASSERT_TRUE(RunUntilReal([&] { return log().Contains("player: taps the box"); }, 10s, "the error box"));
    // Extra frames give a wrongly closing popup time to go, so the check does not pass merely by
    // coming too early.
    RunFrames(10);
    EXPECT_NE(popup(), nullptr) << "the popup stays open for another try";
    // The result stays at -1 after the refusal and becomes 1 only with the successful claim below.
    EXPECT_EQ(shown.returnedData->Result, -1);
    EXPECT_EQ(player().inventory.items, before);
    EXPECT_EQ(idle().indexIdleButton, 1);

    // The next claim is answered without the instants: the items count, the stored instants stay.
    const int64_t start = player().progress.currentIdleReward.startIdleTime;
    // Again one waiting, which shows that the refused claim used up the first prepared answer.
    EXPECT_EQ(
        servers->Control(R"(reply GET /user/claim.idle.reward 200 {"items": {"CUR1": 5000}, "newLevel": 1})"),
        "OK reply GET /user/claim.idle.reward 200 (1 waiting)");
    ASSERT_TRUE(Engine::UI::Tap(shown.btnCollectReward->gameObject()));
    ASSERT_TRUE(RunUntilReal([&] { return popup() == nullptr; }, 10s, "the second claim"));
    RunFrames(3);
    // The count must equal the reply's 5000 itself; the 1080 the popup showed is not added.
    EXPECT_EQ(player().inventory.items["CUR1"], 5000);
    EXPECT_EQ(player().progress.currentIdleReward.startIdleTime, start);
    EXPECT_TRUE(log().Contains("the claim's reply holds no idle instants; the stored ones stay"));
    EXPECT_EQ(shown.returnedData->Result, 1);
    EXPECT_TRUE(idle().inputGroup->interactable) << "the idle screen got the later result";
}

TEST_F(MainGameTest, TheHeadlessPlayerCollectsAtItsIntervalWhenLootIsShown) {
    // Must be set before Boot, which hands the value to the program as it is composed.
    collectIntervalSeconds = 1;
    Boot();
    ASSERT_TRUE(ReachTheGame());
    ASSERT_TRUE(
        RunUntilReal([&] { return log().Contains("player: taps the idle-reward popup's later button"); }, 20s,
                     "a look into an empty box"));
    // Checked before the loot is put in, because from then on the player may claim in any frame.
    EXPECT_EQ(servers->Count("REQ game GET /user/claim.idle.reward"), 0u);
    IdleAnHour();
    ASSERT_TRUE(RunUntilReal([&] { return servers->Count("IDLE u-1") == 1; }, 20s, "a collect"));
    EXPECT_TRUE(log().Contains("player: taps the idle-reward popup's collect button"));
}

}  // namespace
}  // namespace Emberlode::Testing
