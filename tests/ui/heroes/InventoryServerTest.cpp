/*
 * Plays the bag and its use popup against a running game server, from the tap on a cell to the
 * reward popup or the error box. A test first edits the save on the server with Set, then logs in
 * so the client learns of it, uses an item, and logs in once more to compare the client's view
 * with what the server kept. The last test skips the screens and calls the server manager itself,
 * so its refusals come from the server. The fixture needs the configuration before its first
 * login, because the login works out the idle stage from it.
 */
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/scenes/SceneManager.h"
#include "framework/ui/FrameworkResources.h"
#include "model/battle/AreaManager.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"
#include "tests/server/manager/DevServerLoginTest.h"
#include "ui/heroes/InventoryResources.h"
#include "ui/heroes/SceneInventory.h"
#include "ui/heroes/UsingConsumableScene.h"
#include "ui/herowidgets/HeroResources.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/WidgetResources.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

using namespace std::chrono_literals;
using Screens = Rpg::SceneManager::SceneManager;

// The bag and its use popup against the local game server (tools/devserver) with the sample
// configuration, logged in as the new player "u-1".
class InventoryServerTest : public Server::Testing::DevServerLoginTest {
protected:
    // Widgets and scenes are registered before the scene manager is made from its template and
    // asked to open any of them. With a fade time of 0 the waits below are not spent on
    // transitions, and one frame runs with the manager in place before a test begins.
    InventoryServerTest() {
        RegisterWidgetResources(world());
        RegisterHeroWidgets(world());
        RegisterInventoryScenes(world());
        screens = Engine::Instantiate(world().resources().LoadTemplate("Setting/SceneManager"))
                      .GetComponent<Screens>();
        screens->SceneFadeTime = 0;
        RunFrames(1);
    }
    // The road with the configuration downloaded before the login.
    void SetUp() override {
        // When the servers are not up, setup ends here and neither download nor login is tried.
        // Otherwise the order matters: Login() dereferences DataConfigs, so the download has to
        // finish, and be checked, first.
        StartServers();
        if (!ServersUp())
            return;
        ReadPortal();
        auto config = server->DownloadConfig();
        Await(config, 20s);
        ASSERT_NE(server->DataConfigs, nullptr);
        Login();
    }
    // Hides the base class's login and adds the stage to it. The stage is kept in a shared
    // instance and not in the save, so it is set again from currentAreaStage after each login a
    // test makes.
    void Login() {
        WithLocalServers::Login();
        // The idle fight's stage, as the loading road sets it.
        Game::Logic::AreaManager::Instance().SetNextAreaStage(Rpg::Utils::Utilities::GetNextAreaStage(
            *server->DataConfigs, server->SaveData->lb.currentAreaStage));
    }
    // Refers to the client's own copy, so writing through it changes nothing on the server.
    // Indexing an id that is not held adds it with 0, which lets a used-up item be compared with 0
    // whether or not its entry was removed.
    std::map<std::string, int>& Items() { return server->SaveData->inventory.items; }
    // The last entry of the stack is the screen on top; an empty stack gives an empty name, which
    // matches no screen a test waits for.
    std::string Top() {
        const auto& stack = screens->Stack();
        return stack.empty() ? std::string() : stack.back()->SceneName();
    }
    // Opens the bag, taps the cell of `itemId` and waits for the use popup.
    UsingConsumableScene& OpenUse(const std::string& itemId) {
        auto opened = screens->Popup("s_inventory");
        Await(opened);
        auto& bag = *dynamic_cast<SceneInventory*>(screens->RegisteredController("s_inventory"));
        // Inactive cells are passed over, as a pooled cell may still carry the id of an earlier
        // item. If no cell shows the item, nothing is tapped and the wait below fails after its
        // five seconds.
        for (const auto& cell : bag.listInventoryItems) {
            if (cell && cell->gameObject().activeSelf() && cell->currentId == itemId) {
                EXPECT_TRUE(Engine::UI::Tap(cell->gameObject()));
            }
        }
        EXPECT_TRUE(RunUntilReal([&] { return Top() == "s_popupUsingConsumable"; }, 5s, "the use popup"));
        return *dynamic_cast<UsingConsumableScene*>(screens->RegisteredController("s_popupUsingConsumable"));
    }
    bool Confirm() { return Engine::UI::Tap(*FindByPath("s_popupUsingConsumable/Canvas/Box/Confirm")); }
    // What the reward popup shows.
    const Rpg::Utils::DictReward* Shown() {
        // Null while no reward popup is registered. Otherwise the pointer leads into the popup's
        // own data and is good only as long as the popup is.
        auto* popup = dynamic_cast<PopupReward*>(screens->RegisteredController("s_popupReward"));
        return popup ? &popup->dictRewardItemData : nullptr;
    }
    bool ErrorBoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }

    Screens* screens = nullptr;
};

TEST_F(InventoryServerTest, AnIdleRewardItemIsSpentByTheServerAndItsLootShown) {
    // Reaches the server alone; the login on the next line brings the three items into the
    // client's save.
    Set("inventory.items.IDLE_GOLD_2H", "3");
    Login();
    const int gold = Items()["CUR1"];
    UsingConsumableScene& use = OpenUse("IDLE_GOLD_2H");
    // Two of the three are used, so the expected remainder of 1 differs both from using one and
    // from using all.
    use.amountSlider->SetValue(2);
    // Read before confirming and later compared with the plain digits of the gain. That works for
    // amounts the label writes out in full; a shortened form such as "17K" would not match.
    const std::string preview = use.rewardValueText->text;
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, 10s, "the reward popup"));
    EXPECT_EQ(Items()["IDLE_GOLD_2H"], 1);
    // The gain is measured from the client's balance and then held against the preview, the reward
    // popup and, after the login, the server's balance.
    const int gained = Items()["CUR1"] - gold;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(preview, std::to_string(gained)) << "the preview is what the server gave";
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(*Shown()->Find("CUR1"), gained);
    Login();
    EXPECT_EQ(Items()["IDLE_GOLD_2H"], 1) << "kept by the server";
    EXPECT_EQ(Items()["CUR1"], gold + gained);
}

TEST_F(InventoryServerTest, AUniqueHeroCardGivesItsHeroUnderItsNewInventoryId) {
    // All 30 pieces go into a single use: the count ends at 0 and the hero bag grows by one.
    Set("inventory.items.CARD_LH01", "30");
    Login();
    const size_t heroes = server->SaveData->inventory.characterCards.size();
    OpenUse("CARD_LH01");
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, 10s, "the reward popup"));
    EXPECT_EQ(Items()["CARD_LH01"], 0);
    ASSERT_EQ(server->SaveData->inventory.characterCards.size(), heroes + 1);
    // The server chooses the inventory id, so it has to be looked up by the hero's id. It stays
    // empty when no card matches, which the assertion after the loop catches.
    std::string genId;
    for (const auto& [id, card] : server->SaveData->inventory.characterCards)
        genId = card.characterId == "LH01" ? id : genId;
    ASSERT_FALSE(genId.empty());
    // The reward is keyed by the inventory id of the new card, not by "LH01".
    EXPECT_EQ(*Shown()->Find(genId), 1);
    EXPECT_TRUE(server->SaveData->library.unlockedCharacters.contains("LH01"));
}

TEST_F(InventoryServerTest, TheServerRefusesUsesItsOwnCountsDoNotCoverAndNothingChanges) {
    Set("inventory.items.IDLE_GOLD_2H", "1");
    Login();
    // Must come after the login, which would otherwise overwrite the 3 with the server's 1.
    Items()["IDLE_GOLD_2H"] = 3;  // the device believes it holds more than the server knows
    const int gold = Items()["CUR1"];
    UsingConsumableScene& use = OpenUse("IDLE_GOLD_2H");
    // The slider trusts the client's count, so confirming asks for three uses where the server can
    // cover one.
    ASSERT_EQ(use.amountSlider->value(), 3.0f);
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }, 10s, "the error box"));
    EXPECT_EQ(Top(), "s_popupUsingConsumable") << "the popup stays open";
    // A refusal leaves the client's wrong count as it was: 3 here, and 1 once the login fetches
    // the server's.
    EXPECT_EQ(Items()["IDLE_GOLD_2H"], 3);
    EXPECT_EQ(Items()["CUR1"], gold);
    Login();
    EXPECT_EQ(Items()["IDLE_GOLD_2H"], 1);
}

TEST_F(InventoryServerTest, TheServerChecksTheItemTheUsesAndTheBagItself) {
    Set("inventory.items.CHEST_EQUIP", "2");
    Set("inventory.items.CARD_COMMON", "5");
    // Room for one more card of each kind.
    Set("inventory.maxSlotEquip", std::to_string(server->SaveData->inventory.equipmentCards.size() + 1));
    // The sizes were read from the login made during setup. The limits are set on the server and
    // leave exactly one free place in each bag.
    Set("inventory.maxSlotChar", std::to_string(server->SaveData->inventory.characterCards.size() + 1));
    Login();
    // Goes straight to the server manager, past the popup and its slider, so quantities that the
    // screen would not offer can be sent too.
    auto use = [&](const std::string& itemId, int quantity) {
        Server::RequestModel::UseConsumableItemRequest request;
        request.itemId = itemId;
        request.quantity = quantity;
        auto call = server->UseConsumableItem(request);
        return Await(call, 20s);
    };
    const struct {
        const char* item;
        int quantity;
    } refused[] = {
        {"CUR1", 1},         // a currency
        {"NOPE", 1},         // no such item
        {"CHEST_EQUIP", 0},  // no use
        {"CHEST_EQUIP", 3},  // more than held
        {"CHEST_EQUIP", 2},  // two more cards overflow the bag
        {"CARD_COMMON", 2},  // likewise for heroes
    };
    // The refusals run before any accepted use, while both bags still have their single free
    // place. Two chests are held, so asking for two fails for want of room and not of chests.
    for (const auto& r : refused)
        EXPECT_NE(use(r.item, r.quantity).errorMessage, "") << r.item << " x" << r.quantity;
    Login();
    EXPECT_EQ(Items()["CHEST_EQUIP"], 2) << "a refusal spends nothing";

    // One chest fills the one free equipment place; the hero card below does the same in the hero
    // bag.
    const auto chest = use("CHEST_EQUIP", 1);
    ASSERT_EQ(chest.errorMessage, "");
    ASSERT_EQ(chest.equipmentCards.size(), 1u);
    EXPECT_EQ(chest.equipmentCards[0].level, 1);
    EXPECT_EQ(chest.itemsLost.at("CHEST_EQUIP"), 1);
    const auto hero = use("CARD_COMMON", 1);
    ASSERT_EQ(hero.errorMessage, "");
    ASSERT_EQ(hero.characterCards.size(), 1u);
    // The loss is counted in pieces, not in uses: one use takes 4 of the 5 held and leaves 1.
    EXPECT_EQ(hero.itemsLost.at("CARD_COMMON"), 4);
    Login();
    // The ids in the answers are the keys under which the server stored the new cards.
    EXPECT_TRUE(server->SaveData->inventory.equipmentCards.contains(chest.equipmentCards[0].genId));
    EXPECT_TRUE(server->SaveData->inventory.characterCards.contains(hero.characterCards[0].genId));
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
