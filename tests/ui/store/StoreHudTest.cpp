#include <gtest/gtest.h>

#include <string>

#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/ui/Button.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/store/AdManager.h"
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

TEST_F(StoreHudTest, TheIdleScreensAdButtonOpensTheWatchPopupWhichSaysNoAdIsAvailableOnThisDevice) {
    {
        auto config = std::make_shared<Server::ConfigAll>(
            std::move(const_cast<Server::ConfigAll&>(*server().DataConfigs)));
        config->RewardedAdsConfig = {{5, "CUR2-20", "unit-1"}};
        config->PrepareData();
        server().DataConfigs = config;
    }
    OverlayMenu& hud = MakeHud();
    hud.ChangeShowSetting(OverlayShowSetting::All);
    using Game::Advertisement::AdManager;
    Engine::Forget(AdManager::Init());  // the device's own service: it starts, and has no ads
    ASSERT_TRUE(RunUntil([] { return AdManager::IsInitialized(); }, 30, "the ads service"));
    ASSERT_TRUE(Tap("s_idle_menu/Canvas/Ads"));
    ASSERT_TRUE(
        RunUntil([&] { return manager().CurrentSceneView == "s_popupwatchads"; }, 60, "the watch popup"));
    EXPECT_EQ(TextAt("s_popupwatchads/Canvas/Box/Count"), "<STRING_ADS_COUNT>");
    ASSERT_TRUE(Tap("s_popupwatchads/Canvas/Box/Watch"));
    ASSERT_TRUE(RunUntil(
        [&] { return TextAt("s_overlay_menu/Canvas/Toast/Frame/Text") == "<STRING_AD_NOT_AVAILABLE>"; }, 200,
        "the no-ad toast"));
    EXPECT_FALSE(server().IsBlockTouch()) << "the touch block lifted";
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
