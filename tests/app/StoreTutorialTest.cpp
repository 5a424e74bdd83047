#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "framework/scenes/SceneManager.h"
#include "model/battle/AreaManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "tests/app/ProgramTest.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/menus/BaseScene.h"
#include "ui/store/StoreScene.h"
#include "ui/tutorial/GuidedTutorial.h"

namespace Emberlode::Testing {
namespace {

using Brennic::Ui::Tutorial::GuidedTutorial;
using Screens = Brennic::Rpg::SceneManager::SceneManager;

constexpr const char* kTutorialSave = "REQ game POST /user/set.completed.tutorial";

// The program's dungeon-coin tutorial against the local servers: a player whose save holds the
// tutorial at its first step, with the dungeon store open and coins enough for its cheapest slot.
class StoreTutorialTest : public ProgramTest {
protected:
    template <class T>
    static T* Registered(std::string_view key) {
        Screens* screens = Screens::Instance();
        return screens ? dynamic_cast<T*>(screens->RegisteredController(key)) : nullptr;
    }
    static Engine::GameObject* Lit() {
        GuidedTutorial* tutorial = GuidedTutorial::Instance();
        Engine::UI::Selectable* control = tutorial ? tutorial->highlightObject.Get() : nullptr;
        return control ? &control->gameObject() : nullptr;
    }
    // Waits for the tutorial to light `control` and taps it once a finger could (a screen that is
    // still coming up takes no tap).
    bool PressWhenLit(const std::function<Engine::GameObject*()>& control, const char* what) {
        return RunUntilReal(
            [&] {
                Engine::GameObject* wanted = control();
                return wanted && Lit() == wanted && Engine::UI::Tap(*wanted);
            },
            10s, what);
    }
    static const std::map<std::string, int>& SavedSteps() {
        return Brennic::Server::ServerManager::Instance()->SaveData->tutorial.features;
    }
};

TEST_F(StoreTutorialTest, TheStoreLightsTheDungeonTabAndTheAffordableSlotAndItsPressIsSavedOnce) {
    Boot();
    ASSERT_TRUE(ReachTheGame());
    for (const char* field :
         {"tutorial.features.dungeonCoin 0", "inventory.items.CUR9 500", "lb.currentAreaStage 1009"})
        ASSERT_EQ(servers->Control(std::string("player-set u-1 ") + field).rfind("OK", 0), 0u) << field;
    ASSERT_TRUE(RestartByLogOut());
    ASSERT_TRUE(GuidedTutorial::Instance()->HasCurrencyTrigger("dungeonCoin")) << "built from the save";

    // The HUD's base tab, then the home base's shop button lead to the store.
    ASSERT_TRUE(PressWhenLit(
        [] {
            auto* hud = Brennic::Ui::MainMenu::OverlayMenu::Instance();
            auto* tab = hud && !hud->listToggleDetails.empty() ? hud->listToggleDetails[0].ToggleTarget.Get()
                                                               : nullptr;
            return tab ? &tab->gameObject() : nullptr;
        },
        "the base tab lit"));
    ASSERT_TRUE(PressWhenLit(
        [] {
            auto* base = Registered<Brennic::Ui::MainMenu::BaseScene>("s_base_menu");
            return base && base->btnShop ? &base->btnShop->gameObject() : nullptr;
        },
        "the shop button lit"));

    // The store lights its dungeon tab, then the first slot the coins pay for (50 coins).
    ASSERT_TRUE(PressWhenLit(
        [] {
            auto* store = Registered<Brennic::Ui::StoreScene>("s_store");
            return store && store->dungeonToggle ? &store->dungeonToggle->gameObject() : nullptr;
        },
        "the dungeon tab lit"));
    EXPECT_EQ(servers->Count(kTutorialSave), 0u) << "nothing is saved before the last step";
    ASSERT_TRUE(PressWhenLit(
        [] {
            auto* store = Registered<Brennic::Ui::StoreScene>("s_store");
            if (!store || store->allStoreItemViews.size() < 2)
                return static_cast<Engine::GameObject*>(nullptr);
            const auto slot = store->allStoreItemViews[1].find(1);
            return slot != store->allStoreItemViews[1].end() && slot->second && slot->second->button
                       ? &slot->second->button->gameObject()
                       : nullptr;
        },
        "the affordable slot lit"));
    EXPECT_TRUE(RunUntilReal([] { return SavedSteps().at("dungeonCoin") == 4; }, 10s, "the saved step"));
    EXPECT_FALSE(GuidedTutorial::Instance()->HasCurrencyTrigger("dungeonCoin"));
    EXPECT_EQ(servers->Count(kTutorialSave), 1u);
    // The press is the slot's own as well: its purchase popup opens, and the restart below tears
    // the open popup down.
    EXPECT_TRUE(RunUntilReal(
        [] {
            const auto* top = Screens::Instance()->Top();
            return top && top->SceneName() == "s_popupPurchasingItem";
        },
        10s, "the purchase popup"));

    // The next start finds the tutorial done: no trigger, nothing shown or saved again.
    ASSERT_TRUE(RestartByLogOut());
    EXPECT_EQ(SavedSteps().at("dungeonCoin"), 4) << "the server kept the save";
    EXPECT_FALSE(GuidedTutorial::Instance()->HasCurrencyTrigger("dungeonCoin"));
    EXPECT_EQ(servers->Count(kTutorialSave), 1u);
}

}  // namespace
}  // namespace Emberlode::Testing
