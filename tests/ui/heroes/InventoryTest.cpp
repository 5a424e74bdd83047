/*
 * Checks the bag and the use popup without a server: which items get a cell, how many uses the
 * slider allows, what the loot preview says and what happens when a bag is full. The fixture
 * writes its own rows into the configuration and sizes both bags, so each expected number can be
 * worked out from it. Tests fill the inventory first and open a screen afterwards, then read the
 * widgets by path. Between two openings they close the popup and run a few frames, and the
 * reopened screen is the same object as before.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/battle/AreaManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/ui/herowidgets/HeroTest.h"
#include "ui/heroes/InventoryResources.h"
#include "ui/heroes/SceneInventory.h"
#include "ui/heroes/UsingConsumableScene.h"
#include "ui/herowidgets/ExpandSlotData.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

// Ends in a slash, so a child's name can be added directly to form its path.
constexpr const char* kPopup = "s_popupUsingConsumable/Canvas/Box/";

// The bag and the use popup over the hero widgets' world, with a VIP row of factor 1, the stage
// 1001 whose idle loot is CUR1-2, a hero bag of 5 (3 cards held, enlargeable twice) and an
// equipment bag of 1 (1 card held, enlargeable up to 10); the expand-slot popup is a probe.
class InventoryTest : public HeroTest {
protected:
    InventoryTest() {
        RegisterInventoryScenes(world());
        using namespace Server::ConfigModel;
        // The loaded tables are const to everyone else and are edited in place here. PrepareData
        // runs after the last of these edits, so that whatever it works out starts from the new
        // rows.
        auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
        VipConfig vip;
        vip.maxIdleTime = 43200;
        vip.idleMetalShard = vip.idleExp = vip.idlePowerEssence = 1;
        config.VipConfig = {vip};
        WorldMapConfig stage;
        stage.id = 1001;
        stage.idleReward = "CUR1-2";
        config.WorldMapConfig = {stage};
        // front() needs a row to exist. A row that is already there keeps its other values and has
        // just two limits changed.
        if (config.GameplayConfig.empty())
            config.GameplayConfig.emplace_back();
        config.GameplayConfig.front().buyLimitCharInventory = 2;
        config.GameplayConfig.front().maxLimitEquip = 10;
        config.PrepareData();
        Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);
        // With 3 heroes held, 5 places leave two free; with 1 equipment card held, 1 place leaves
        // none. The full-bag test counts on both.
        player().inventory.maxSlotChar = 5;
        player().inventory.maxSlotEquip = 1;
        AddScreen("s_popupExpandSlot");
    }

    // Being registered is not enough, because a closed popup keeps its controller. The object must
    // also be active and not already on its way out.
    bool Open(std::string_view key) {
        const auto* screen = manager().RegisteredController(key);
        return screen && screen->gameObject().activeInHierarchy() && !screen->IsClosePopup;
    }
    SceneInventory& OpenBag() {
        Run(manager().Popup("s_inventory"));
        return *dynamic_cast<SceneInventory*>(manager().RegisteredController("s_inventory"));
    }
    // Opens the popup with its data directly, without the bag or a tap. An item can therefore be
    // opened that the bag would not need to list.
    UsingConsumableScene& OpenUse(const std::string& itemId) {
        auto data = std::make_shared<UsingConsumableScene::ConsumableSceneData>();
        data->ItemId = itemId;
        Run(manager().Popup("s_popupUsingConsumable", data));
        return *dynamic_cast<UsingConsumableScene*>(manager().RegisteredController("s_popupUsingConsumable"));
    }
    // Gives the shown cells in order, with "*" after an id whose red dot is lit, as in "UHC01*".
    // Pooled cells not in use are inactive and left out.
    std::vector<std::string> Cells(SceneInventory& bag) {
        std::vector<std::string> ids;
        for (const auto& cell : bag.listInventoryItems) {
            if (cell && cell->gameObject().activeSelf())
                ids.push_back(cell->currentId + (cell->RedDot->activeSelf() ? "*" : ""));
        }
        return ids;
    }
    // The label reads "chosen/possible", for example "1/2".
    std::string Count() {
        return FindByPath(std::string(kPopup) + "Count")->GetComponent<Engine::UI::Text>()->text;
    }
    bool ConfirmOn() {
        return FindByPath(std::string(kPopup) + "Confirm")->GetComponent<Engine::UI::Button>()->interactable;
    }
    // The canvas group sits on the parent of the slider and of the plus and minus buttons, so one
    // flag tells whether they all take input.
    bool InputOn() {
        return FindByPath(std::string(kPopup) + "Input")
            ->GetComponent<Engine::UI::CanvasGroup>()
            ->interactable;
    }
    Engine::UI::Slider& Slider() {
        return *FindByPath(std::string(kPopup) + "Input/Slider")->GetComponent<Engine::UI::Slider>();
    }
};

TEST_F(InventoryTest, TheBagListsOwnedItemsInInventoryOrderWithTheirDotsAndReusesItsCells) {
    // The map sorts by id, whatever the order written here, and the bag keeps that order: ITEM020,
    // LOOSE1, UHC01.
    player().inventory.items = {{"CUR2", 500}, {"CHEST1", 0}, {"ITEM020", 7},
                                {"LOOSE1", 2}, {"UHC01", 3},  {"NOPE", 9}};
    // The accessor returns a reference to shared state, so this assignment replaces the whole set
    // of marked items.
    MainMenu::OverlayMenu::ItemInventoryHasNotifications() = {"UHC01"};
    SceneInventory& bag = OpenBag();
    // No currency, nothing held 0 times, nothing the item table lacks.
    EXPECT_EQ(Cells(bag), (std::vector<std::string>{"ITEM020", "LOOSE1", "UHC01*"}));
    manager().Close();
    RunFrames(2);

    // Two items now need two of the three cells. The third stays in the list but inactive, which
    // is why Cells() shrinks and the list does not.
    player().inventory.items.erase("LOOSE1");
    OpenBag();
    EXPECT_EQ(Cells(bag), (std::vector<std::string>{"ITEM020", "UHC01*"}));
    EXPECT_EQ(bag.listInventoryItems.size(), 3u) << "cells are reused, never made again";

    // A tap opens the use popup for the item instead of the tooltip.
    ASSERT_TRUE(Engine::UI::Tap(bag.listInventoryItems[0]->gameObject()));
    RunFrames(3);
    auto* use = dynamic_cast<UsingConsumableScene*>(manager().RegisteredController("s_popupUsingConsumable"));
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->currentId, "ITEM020");
}

TEST_F(InventoryTest, TheSliderCountsWholeUsesAndAnItemWithoutAConsumableRowIsReadOnly) {
    // 27 / 10 rounds down to 2 uses, and the popup opens with the largest number chosen; the 7
    // pieces left over do not count.
    player().inventory.items = {{"ITEM020", 27}, {"LOOSE1", 5}};
    UsingConsumableScene& use = OpenUse("ITEM020");
    EXPECT_EQ(Slider().maxValue(), 2.0f) << "27 pieces at 10 a use";
    EXPECT_EQ(Slider().value(), 2.0f);
    EXPECT_EQ(Count(), "2/2");
    EXPECT_TRUE(ConfirmOn());
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath(std::string(kPopup) + "Input/Minus")));
    EXPECT_EQ(Count(), "1/2");
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath(std::string(kPopup) + "Input/Minus")));
    EXPECT_EQ(Count(), "0/2");
    EXPECT_FALSE(ConfirmOn()) << "no use chosen";
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath(std::string(kPopup) + "Input/Plus")));
    EXPECT_TRUE(ConfirmOn());
    manager().Close();
    RunFrames(2);

    // Fewer pieces than one use takes, then an item that has no consumable row: nothing left live.
    for (const auto& [id, count] : std::vector<std::pair<std::string, int>>{{"ITEM020", 7}, {"LOOSE1", 5}}) {
        SCOPED_TRACE(id);
        player().inventory.items[id] = count;
        OpenUse(id);
        // Read through the reference from the first opening, which works because the popup is the
        // same object each time. 7 pieces at 10 a use give 0 uses, the same as an item without a
        // row.
        EXPECT_EQ(use.currentId, id);
        EXPECT_EQ(Count(), "0/0");
        EXPECT_EQ(Slider().maxValue(), 0.0f);
        EXPECT_FALSE(ConfirmOn());
        EXPECT_FALSE(InputOn());
        // Calls the handler itself, since the disabled button would hold a tap back. The handler
        // must also do nothing when no use is possible.
        use.OnConfirmButtonClicked();
        RunFrames(2);
        EXPECT_EQ(player().inventory.items[id], count);
        manager().Close();
        RunFrames(2);
    }
}

TEST_F(InventoryTest, AnIdleRewardItemPreviewsTheLootOfTheChosenUses) {
    // Three uses cover 24 hours, and a period is 10 seconds: 8,640 x 2 = 17,280, shortened to
    // "17K". The VIP row's maxIdleTime of 43200 does not cut the amount.
    player().inventory.items = {{"ITEM018", 3}};  // eight hours of CUR1 each
    OpenUse("ITEM018");
    EXPECT_TRUE(FindByPath(std::string(kPopup) + "Reward")->activeSelf());
    const std::string value = std::string(kPopup) + "Reward/Value";
    // Three uses: 86,400 s, 8,640 periods of 2.
    EXPECT_EQ(FindByPath(value)->GetComponent<Engine::UI::Text>()->text, "17K");
    // One use is 28,800 seconds, or 2,880 periods of 2, and 5,760 is still written out in full.
    Slider().SetValue(1);
    EXPECT_EQ(FindByPath(value)->GetComponent<Engine::UI::Text>()->text, "5760");
    manager().Close();
    RunFrames(2);
    player().inventory.items = {{"ITEM020", 10}};
    OpenUse("ITEM020");
    EXPECT_FALSE(FindByPath(std::string(kPopup) + "Reward")->activeSelf());
}

TEST_F(InventoryTest, AFullBagOffersItsEnlargementOrSaysNoneIsLeftAndSendsNothing) {
    // Each row needs one place more than the bag has: three heroes for two places, or one chest
    // card for none. Whether enlarging is offered depends on the rest: 0 of 2 purchases made or a
    // limit of 10 leaves room to grow, while 2 of 2 or a limit of 1 does not.
    const struct {
        const char* item;
        int count;
        int heroBagBought;
        int equipmentLimit;
        const char* opened;
        Gacha::InventoryType type;
    } cases[] = {
        {"UHC01", 3, 0, 10, "s_popupExpandSlot", Gacha::InventoryType::Character},
        {"UHC01", 3, 2, 10, "s_popupMessage", Gacha::InventoryType::Character},
        {"CHEST1", 1, 0, 10, "s_popupExpandSlot", Gacha::InventoryType::Equipment},
        {"CHEST1", 1, 0, 1, "s_popupMessage", Gacha::InventoryType::Equipment},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " " << c.opened);
        player().inventory.items = {{c.item, c.count}};
        player().inventory.timeBuySlotChar = c.heroBagBought;
        const_cast<Server::ConfigAll&>(*server().DataConfigs).GameplayConfig.front().maxLimitEquip =
            c.equipmentLimit;
        UsingConsumableScene& use = OpenUse(c.item);
        // The check does more than answer: when it returns false it has also asked for the popup
        // that tells the player why.
        EXPECT_FALSE(use.CheckSlotInventory());
        RunFrames(3);
        EXPECT_TRUE(Open(c.opened));
        EXPECT_TRUE(Open("s_popupUsingConsumable")) << "the use popup stays beneath";
        // The probe screen keeps the data it was opened with, which shows that the offer is for
        // the bag that is full and not for the other one.
        if (std::string(c.opened) == "s_popupExpandSlot") {
            const auto* data = dynamic_cast<const Gacha::ExpandSlotData*>(Screen(c.opened)->lastData.get());
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->InventoryType, c.type);
        }
        EXPECT_EQ(player().inventory.items[c.item], c.count);
        // The first call closes the offer or message on top, the second the use popup beneath it.
        manager().Close();
        manager().Close();
        RunFrames(3);
    }
    // Two uses fit two free hero slots.
    player().inventory.items = {{"UHC01", 2}};
    EXPECT_TRUE(OpenUse("UHC01").CheckSlotInventory());
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
