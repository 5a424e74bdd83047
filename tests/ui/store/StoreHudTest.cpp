#include <gtest/gtest.h>

#include <string>

#include "framework/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/store/SceneIAP.h"
#include "ui/store/StoreResources.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

class StoreHudTest : public MainMenuTest {
protected:
    StoreHudTest() { RegisterStoreScenes(world()); }
};

TEST_F(StoreHudTest, TheHudsShopButtonOpensThePurchaseScreenOnTheSpecialOffersWithTheHudHidden) {
    OverlayMenu& hud = MakeHud();
    hud.ChangeShowSetting(OverlayShowSetting::All);
    FindByPath("s_overlay_menu/Canvas/Left/Hidden/List/Trader")
        ->GetComponent<Engine::UI::Button>()
        ->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return manager().CurrentSceneView == "s_iap"; }, 120, "the purchase screen"));
    EXPECT_TRUE(FindByPath("s_iap/Canvas/PanelSpecialOffer")->activeSelf());
    for (const char* part : {"Top", "Bottom", "Right", "Left"})
        EXPECT_FALSE(FindByPath(std::string("s_overlay_menu/Canvas/") + part)->activeSelf()) << part;
    ASSERT_NE(SceneIAP::Instance(), nullptr);
    EXPECT_EQ(SceneIAP::Instance()->tabIndex, 2);
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
