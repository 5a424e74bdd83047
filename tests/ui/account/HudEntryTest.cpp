#include <gtest/gtest.h>

#include "tests/ui/hud/MainMenuTest.h"
#include "ui/account/AccountResources.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::Account::Testing {
namespace {

// The account screens reached as the player reaches them: from the HUD's avatar.
class HudEntryTest : public MainMenu::Testing::MainMenuTest {
protected:
    HudEntryTest() {
        RegisterAccountScenes(world());
        // As the composition root wires it.
        Game::GameFlowSeams::Current().changeOverlayShowSetting = [](Game::OverlayShowSetting setting) {
            if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
                hud->ChangeShowSetting(setting);
        };
    }
};

TEST_F(HudEntryTest, TheHudsAvatarOpensTheProfileAndTheProfileTheSettings) {
    MakeHud();
    ASSERT_TRUE(Tap("s_overlay_menu/Canvas/Top/Avatar"));
    ASSERT_TRUE(RunUntil([&] { return Open("s_profile"); }, 120, "the profile"));
    EXPECT_EQ(TextAt("s_profile/Canvas/Name"), "Arden");
    // The profile hides the whole HUD.
    EXPECT_FALSE(ShownAt("s_overlay_menu/Canvas/Top"));
    ASSERT_TRUE(Tap("s_profile/Canvas/SettingButton"));
    ASSERT_TRUE(RunUntil([&] { return Open("s_setting"); }, 120, "the settings"));
}

}  // namespace
}  // namespace Brennic::Ui::Account::Testing
