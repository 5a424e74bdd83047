/*
 * Drives the program from boot to the bounty board and compares the screen with the server's data.
 * The test raises the next stage so that the board is unlocked, opens the mode screen, runs its
 * bounty handler and then looks up one scene object per quest. Each step waits for its condition,
 * because the next one uses what it brought up.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/scenes/Controller.h"
#include "framework/scenes/SceneManager.h"
#include "model/battle/AreaManager.h"
#include "platform/core/GameObject.h"
#include "server/manager/ServerManager.h"
#include "tests/app/ProgramTest.h"
#include "ui/menus/ModeScene.h"

namespace Emberlode::Testing {
namespace {

using Screens = Brennic::Rpg::SceneManager::SceneManager;

// The program's bounty board, opened from the mode screen, over the board the local game server drew.
class BountyBoardTest : public ProgramTest {
protected:
    // Gives an empty name while no screen is on the stack, so a wait can compare it from the first
    // frame.
    std::string Top() {
        const auto* top = Screens::Instance()->Top();
        return top ? top->SceneName() : std::string();
    }
};

TEST_F(BountyBoardTest, TheModeScreenOpensTheBoardOfTheServersQuests) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    // As area x 1000 + stage, 1009 is area 1, stage 9.
    Brennic::Game::Logic::AreaManager::Instance().SetNextAreaStage(1009);  // the bounty board's unlock
    Engine::Forget(Screens::Instance()->AsyncTabView("s_mode_menu"));
    ASSERT_TRUE(RunUntil(
        [&] {
            const Engine::GameObject* bounty = FindByPath("s_mode_menu/Canvas/Bounty");
            return bounty && bounty->activeInHierarchy();
        },
        120, "the mode screen"));
    RunFrames(2);
    auto* mode = dynamic_cast<Brennic::Ui::MainMenu::ModeScene*>(
        Screens::Instance()->RegisteredController("s_mode_menu"));
    ASSERT_NE(mode, nullptr);
    mode->OnBountyClicked();  // what the screen's Bounty button runs
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_bounty"; }, 120, "the bounty board"));
    RunFrames(2);
    const auto& quests = Brennic::Server::ServerManager::Instance()->SaveData->bounty.quests;
    // Without this check an empty quest list would pass the loop below with nothing compared.
    ASSERT_FALSE(quests.empty());
    for (const auto& [key, quest] : quests)
        EXPECT_NE(FindByPath("s_bounty/Canvas/Board/Scroll/Content/Quest" + std::to_string(key)), nullptr)
            << key;
}

}  // namespace
}  // namespace Emberlode::Testing
