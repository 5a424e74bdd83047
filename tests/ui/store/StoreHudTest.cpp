/*
 * Drives the HUD's routes into the store on the main-menu fixture: the shop button, the shortage
 * paths of the confirm popup, the ad button, and the buttons for running offers. Tests that need
 * other tables swap the configuration before the HUD is built, then tap by scene path and wait for
 * CurrentSceneView or a toast to change. Expected texts such as "<NOT_ENOUGH_CUR1>" are text keys
 * in angle brackets. The tests share the fixture's server, player data and scene manager, so a
 * popup left open would affect the steps after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "server/rules/Utilities.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/hud/HudSeams.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/store/AdManager.h"
#include "ui/store/SceneIAP.h"
#include "ui/store/StoreResources.h"
#include "ui/store/TriggerOfferButton.h"
#include "ui/widgets/PopupConfirmPurchase.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

class StoreHudTest : public MainMenuTest {
protected:
    StoreHudTest() { RegisterStoreScenes(world()); }
    // The HUD fixture's tables, taken over (no one else holds them yet), changed by `change`.
    template <class Change>
    void ChangeConfig(Change change) {
        // The move empties the old tables, so nothing may read them until DataConfigs points to
        // the new object. `change` runs before PrepareData, so whatever PrepareData builds covers
        // the changed rows. The tests call this before MakeHud, so the HUD is built on the new
        // tables.
        auto config = std::make_shared<Server::ConfigAll>(
            std::move(const_cast<Server::ConfigAll&>(*server().DataConfigs)));
        change(*config);
        config->PrepareData();
        server().DataConfigs = config;
    }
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
    // Index 2 is the special-offer tab, so the panel that is shown and the screen's own record of
    // its tab have to agree.
    EXPECT_EQ(SceneIAP::Instance()->tabIndex, 2);
}

TEST_F(StoreHudTest, TheConfirmPopupOffersTheStoreOnlyForThePremiumCurrencyAndToastsAnyOtherShortage) {
    OverlayMenu& hud = MakeHud();
    hud.ChangeShowSetting(OverlayShowSetting::All);
    const std::string box = "s_popupConfirmPurchase/Canvas/Box/";
    // CUR1 has to come first: its pass checks that SceneIAP has no instance, which can hold only
    // while no earlier pass has opened the store. Both passes hold 10 against a price of 100, so
    // the currency is the sole difference between them.
    for (const char* item : {"CUR1", "CUR2"}) {
        SCOPED_TRACE(item);
        const bool premium = std::string(item) == "CUR2";
        server().SaveData->inventory.items[item] = 10;
        auto data = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
        data->messageString = "Reset the hero?";
        data->itemId = item;
        data->itemCount = 100;
        // The popup's answer arrives later through `result`. The test checks that it stays pending
        // through the whole shortage path and completes only after the Cancel tap.
        auto result = manager().PopupWithReturnedData("s_popupConfirmPurchase", data);
        ASSERT_TRUE(RunUntil([&] { return manager().CurrentSceneView == "s_popupConfirmPurchase"; }, 60));
        ASSERT_TRUE(Tap(box + "Confirm"));
        if (premium) {
            ASSERT_TRUE(
                RunUntil([&] { return manager().CurrentSceneView == "s_popupMessage"; }, 60, "the box"));
            EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "<POPUP_NOT_ENOUGH_CURRENCY>");
            ASSERT_TRUE(Tap("s_popupMessage/Canvas/Box/Yes"));
            ASSERT_TRUE(RunUntil([&] { return manager().CurrentSceneView == "s_iap"; }, 120, "the store"));
            EXPECT_EQ(SceneIAP::Instance()->tabIndex, 2);
            EXPECT_FALSE(result.IsCompleted()) << "the popup waits beneath the store";
            // Going back from the store must uncover the same confirm popup with its question
            // still open, because the Cancel tap below serves both branches.
            PressBack();
            ASSERT_TRUE(RunUntil([&] { return manager().CurrentSceneView == "s_popupConfirmPurchase"; }, 60));
        } else {
            ASSERT_TRUE(RunUntil(
                [&] { return TextAt("s_overlay_menu/Canvas/Toast/Frame/Text") == "<NOT_ENOUGH_CUR1>"; }, 200,
                "the shortage toast"));
            // A few more frames give a late message box or store screen time to appear; without
            // them the checks that nothing opened could pass too early.
            RunFrames(5);
            EXPECT_EQ(manager().CurrentSceneView, "s_popupConfirmPurchase")
                << "neither the box nor the store";
            EXPECT_EQ(SceneIAP::Instance(), nullptr) << "the store was never opened";
            EXPECT_FALSE(result.IsCompleted()) << "the popup stays undecided";
        }
        ASSERT_TRUE(Tap(box + "Cancel"));
        ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }, 60, "the answer"));
        EXPECT_EQ(result.Result()->Result, 0);
        RunFrames(3);
    }
}

TEST_F(StoreHudTest, TheIdleScreensAdButtonOpensTheWatchPopupWhichSaysNoAdIsAvailableOnThisDevice) {
    ChangeConfig([](Server::ConfigAll& config) { config.RewardedAdsConfig = {{5, "CUR2-20", "unit-1"}}; });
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
    // The toast alone is not enough: a touch block still set after the failed ad would leave the
    // player unable to tap anything.
    EXPECT_FALSE(server().IsBlockTouch()) << "the touch block lifted";
}

TEST_F(StoreHudTest, TheHudShowsAButtonPerOfferAndRebuildsWhenOneEnds) {
    using Server::ConfigModel::IAPConfig;
    using Server::Enum::ShopType;
    // A duration of 3600 marks an offer that ends and 0 one without an end. When each running
    // offer ends is set separately, by the end times in the player's data below.
    ChangeConfig([](Server::ConfigAll& config) {
        for (const char* id : {"offer_a", "offer_b"})
            config.IAPConfig.push_back(
                IAPConfig{.id = id, .price = "$1", .item = "CUR2-5", .shop = ShopType::TriggerOffer});
        config.TriggerOfferConfig = {{"offer_a", 3600, {}, 1}, {"offer_b", 0, {}, 1}};
    });
    // As the composition root binds them.
    world().Get<HudSeams>().bindTriggerOfferButton = [](Engine::GameObject& button, const std::string& id) {
        TriggerOfferButton::Bind(button, id);
    };
    // The manager is created only if the fixture has none yet, so that Instance() stays the one
    // whose start time is set below.
    if (!Server::TimeManager::Instance())
        Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
    constexpr std::int64_t epochMs = 1'800'000'000'000;
    Server::TimeManager::Instance()->utcStartTime = Rpg::Utils::Utilities::FromUnixMsToTick(epochMs);
    // The start time must be set before this, as `now` is that instant plus the time since
    // startup. With 500 ms elapsed, "offer_a" ends at epochMs + 2500, two seconds ahead, while the
    // end time 0 of "offer_b" stands for no end.
    const std::int64_t now = epochMs + Server::TimeManager::RealTimeSinceStartupMs();
    player().iap.listTriggerOffer = {{"offer_a", 0, now + 2000}, {"offer_b", 0, 0}};

    OverlayMenu& hud = MakeHud();
    hud.ChangeShowSetting(OverlayShowSetting::All);
    hud.CheckTriggerOffer();
    // Empty entries and inactive buttons are skipped, so the result holds the ids of the buttons a
    // player can see, in list order.
    auto shown = [&] {
        std::vector<std::string> ids;
        for (const auto& button : hud.listTriggerOfferBtn) {
            if (button && button->activeSelf())
                ids.push_back(button->GetComponent<TriggerOfferButton>()->TriggerOfferId());
        }
        return ids;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"offer_a", "offer_b"}));
    EXPECT_EQ(hud.listTriggerOfferBtn[1]
                  ->transform()
                  .Find("Text")
                  ->gameObject()
                  .GetComponent<Engine::UI::Text>()
                  ->text,
              "<STRING_SPECIAL_OFFER>");
    ASSERT_TRUE(RunUntil([&] { return shown() == std::vector<std::string>{"offer_b"}; }, 150,
                         "the ended offer's button to go"));
    // The ended offer must leave the player's data as well as the HUD; otherwise the next rebuild
    // would find it again.
    EXPECT_EQ(player().iap.listTriggerOffer.size(), 1u);

    // After the rebuild the remaining offer is expected at index 0, where "offer_a" stood before,
    // and its button must still open the popup.
    ASSERT_TRUE(Engine::UI::Tap(*hud.listTriggerOfferBtn[0]));
    ASSERT_TRUE(
        RunUntil([&] { return manager().CurrentSceneView == "s_popupSpecialOffer"; }, 60, "the offer popup"));
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
