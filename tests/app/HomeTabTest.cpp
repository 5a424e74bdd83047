#include <gtest/gtest.h>

#include <string>

#include "framework/scenes/SceneManager.h"
#include "model/battle/AreaManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerGesture.h"
#include "server/manager/ServerManager.h"
#include "tests/app/ProgramTest.h"
#include "ui/heroes/TotemScene.h"
#include "ui/menus/ModeScene.h"

namespace Emberlode::Testing {
namespace {

using namespace std::chrono_literals;
using Screens = Brennic::Rpg::SceneManager::SceneManager;

// The program in the main game with every feature unlocked: the home base and mode tabs as the HUD
// shows them, and the screens they open against the local game server.
class HomeTabTest : public ProgramTest {
protected:
    std::string Top() {
        auto* top = Screens::Instance()->Top();
        return top ? top->SceneName() : std::string();
    }
    bool TapAt(const std::string& path) {
        Engine::GameObject* found = FindByPath(path);
        return found && Engine::UI::Tap(*found);
    }
    bool ShowTab(const char* key) {
        Engine::Task<void> shown = Screens::Instance()->AsyncTabView(key);
        return RunUntilReal([&] { return shown.IsCompleted(); }, 10s, key);
    }
    // Taps `button` once it can be tapped (a screen change covers the screens for a moment) and
    // waits for `key` on top.
    bool Opens(const std::string& button, const std::string& key) {
        return RunUntilReal([&] { return TapAt(button); }, 10s, button) &&
               RunUntilReal([&] { return Top() == key; }, 10s, key);
    }
};

TEST_F(HomeTabTest, TheHomeTabOpensTheHeroGrowthScreensAndTheTotemSlotIsBoughtOnTheServer) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    Brennic::Game::Logic::AreaManager::Instance().SetNextAreaStage(9999);
    ASSERT_TRUE(ShowTab("s_base_menu"));
    ASSERT_TRUE(RunUntilReal([&] { return !FindByPath("s_base_menu/Canvas/Totem/Lock")->activeSelf(); }, 5s,
                             "the unlocked buttons"));
    for (const auto& [button, key] :
         {std::pair{"StarUpgrade", "s_starUpgrade"}, std::pair{"Blacksmith", "s_blacksmith"}}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Opens(std::string("s_base_menu/Canvas/") + button, key));
        Screens::Instance()->Close();
        ASSERT_TRUE(RunUntilReal([&] { return Top() != key; }, 10s, "the close"));
    }

    // The first totem slot is free: confirmed, the server unlocks it.
    ASSERT_TRUE(Opens("s_base_menu/Canvas/Totem", "s_totem"));
    ASSERT_TRUE(Opens("s_totem/Canvas/Slots/Content/NewSlot", "s_popupConfirmPurchase"));
    ASSERT_TRUE(
        RunUntilReal([&] { return TapAt("s_popupConfirmPurchase/Canvas/Box/Confirm"); }, 10s, "confirm"));
    ASSERT_TRUE(RunUntilReal(
        [&] {
            const auto& slots = Brennic::Server::ServerManager::Instance()->SaveData->totem.totemSlotList;
            return slots && slots->size() == 1;
        },
        10s, "the new slot"));
    EXPECT_EQ(servers->Count("REQ game POST /user/unlock.totem.slot"), 1u);

    // The modes tab opens the dungeon behind the daily check.
    Screens::Instance()->Close();
    ASSERT_TRUE(ShowTab("s_mode_menu"));
    ASSERT_TRUE(Opens("s_mode_menu/Canvas/Dungeon", "s_dungeon"));
    auto* mode = dynamic_cast<Brennic::Ui::MainMenu::ModeScene*>(
        Screens::Instance()->RegisteredController("s_mode_menu"));
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(RunUntilReal([&] { return mode->canvasGroup->interactable; }, 5s, "the input"));
}

}  // namespace
}  // namespace Emberlode::Testing
