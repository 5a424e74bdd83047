/*
 * Checks the totem screen from the outside: it opens the scene, taps slots and buttons, feeds
 * prepared server answers, and compares what is shown, what was sent and what the player's save
 * data holds afterwards. Two probe controllers take the place of the confirmation and purchase
 * scenes, so a test can read the data they were opened with and decide the result itself. Each
 * server step follows one order: queue the answer, act, wait for the answer, run a few frames,
 * then look. The fixture's save data is shared with the screen, so tests change the same slots and
 * items that the scene reads.
 */
#include "ui/heroes/TotemScene.h"

#include <gtest/gtest.h>

#include "framework/ui/ScreenParts.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/heroes/HeroGrowthTest.h"
#include "ui/heroes/ChoosingHeroScene.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/widgets/PopupConfirmPurchase.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

constexpr const char* kScreen = "s_totem/Canvas/";

// Stands for the purchase confirmation: keeps its opening and gives the result a test sets.
class ConfirmProbe final : public Rpg::SceneManager::Controller {
public:
    // Null until the scene is opened, and null again if it is opened with data of another type,
    // because the cast in OnActive then fails. Asserting on it therefore checks the type too.
    std::shared_ptr<PopupConfirmPurchase::ConfirmPurchaseData> asked;
    // Made once and kept for the controller's life, so a test can set Result through this pointer
    // while OnDataReturned is still waiting on the same object.
    std::shared_ptr<Rpg::SceneManager::ReturnedData> answer =
        std::make_shared<Rpg::SceneManager::ReturnedData>();

    std::string SceneName() const override { return "s_popupConfirmPurchase"; }
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override {
        asked = std::dynamic_pointer_cast<PopupConfirmPurchase::ConfirmPurchaseData>(data);
        // -1 means not answered yet. It is set on each activation so that a result left from an
        // earlier opening cannot end the next wait at once.
        answer->Result = -1;
        IsAsyncComplete = true;
    }
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override {
        // The local copy and the lambda's copy share ownership of the result, so the wait does not
        // depend on this controller once the popup is closed.
        auto result = answer;
        auto answered = Engine::WaitUntil([result] { return result->Result != -1; });
        co_await answered;
        co_return result;
    }
};

// Stands for the purchase screen: keeps its opening.
class StoreProbe final : public Rpg::SceneManager::Controller {
public:
    // Kept as the base data type; the test needs nothing from it but URLTapIndex.
    std::shared_ptr<Rpg::SceneManager::Data> opened;

    std::string SceneName() const override { return "s_iap"; }
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override {
        opened = std::move(data);
        IsAsyncComplete = true;
    }
};

// The totem with one free slot (a second one for sale at 30 points or 100 gems), the main hero HC_m
// (CH02, level 30) and the heroes HC_1 (CH01, level 12), HC_2 (LH01, level 20), HC_3 (EM01, level 5).
class TotemTest : public HeroGrowthTest {
protected:
    TotemTest() {
        AddHero("HC_m", "CH02", 3, 30);
        AddHero("HC_1", "CH01", 2, 12);
        AddHero("HC_2", "LH01", 4, 20);
        AddHero("HC_3", "EM01", 2, 5);
        // HC_m is a main hero, which is why the picker is later expected to leave it out although
        // it is in the inventory.
        player().totem.mainHeroList = std::vector<std::string>{"HC_m"};
        // The inner braces make one default slot, so the list has size 1 and is not empty.
        player().totem.totemSlotList = std::vector<Server::SaveModel::TotemSlot>{{}};
        // Both scene names are registered with probes before any screen opens; the totem scene
        // reaches them by name and needs no change for the test.
        world().RegisterScene("s_popupConfirmPurchase", [] {
            Screen::PopupFrame frame = Screen::BuildPopupFrame("s_popupConfirmPurchase");
            Screen::AttachController<ConfirmProbe>(frame);
        });
        world().RegisterScene("s_iap", [] {
            Screen::PopupFrame frame = Screen::BuildPopupFrame("s_iap");
            Screen::AttachController<StoreProbe>(frame);
        });
        texts.LocalizationConfigData.push_back(Row("POPUP_NOT_ENOUGH_TOTEM", "Needs {0} points"));
        texts.LocalizationConfigData.push_back(Row("POPUP_ENOUGH_TOTEM", "Spend points?"));
        texts.LocalizationConfigData.push_back(Row("POPUP_RESONATING_TIME_ADD", "Cools for {0}"));
        LocalizationManager::Init(&texts);
    }
    static Server::LocalizationConfigData Row(const char* key, const char* english) {
        Server::LocalizationConfigData row;
        row.key = key;
        row.english = english;
        return row;
    }
    // The cast is dereferenced at once, so s_totem has to be open before this is called. The tests
    // call OpenScreen first.
    TotemScene& screen() { return *dynamic_cast<TotemScene*>(manager().RegisteredController("s_totem")); }
    // Null while no such controller is registered, so tests wait for the popup to be on top before
    // they use the pointer.
    ChoosingHeroScene* picker() {
        return dynamic_cast<ChoosingHeroScene*>(manager().RegisteredController("s_popupChoosingHero"));
    }
    ConfirmProbe* confirm() {
        return dynamic_cast<ConfirmProbe*>(manager().RegisteredController("s_popupConfirmPurchase"));
    }
    // True says that the slot took the tap, not that something opened: a cooling slot also returns
    // true. An index past the list throws from at().
    bool TapSlot(int index) { return Engine::UI::Tap(screen().totemBlessedItemList.at(index)->gameObject()); }
    // The countdown label of a slot, or "hidden".
    std::string CountdownShown(int index) {
        // The countdown group is found by position, as the item's third child with the label as
        // its first child. Reordering the item's children breaks this helper.
        Engine::Transform* group = screen().totemBlessedItemList.at(index)->transform().GetChild(2);
        if (!group->gameObject().activeSelf())
            return "hidden";
        return group->GetChild(0)->gameObject().GetComponent<Engine::UI::Text>()->text;
    }
    // The picker's shown hero buttons' hero ids.
    std::vector<std::string> Offered() {
        // The ids keep the dictionary's iteration order, and the tests compare them as an ordered
        // list. Inactive buttons are skipped, since a filtered hero may keep its entry.
        std::vector<std::string> offered;
        for (const auto& [genId, button] : picker()->choosableButtonDic) {
            if (button && button->gameObject().activeSelf())
                offered.push_back(genId);
        }
        return offered;
    }
};

TEST_F(TotemTest, CooldownsReadInWholeHours) {
    // Hours do not roll over into days: 90000 seconds are 25 hours. 3661 is one hour, one minute
    // and one second, and a time already past reads as zero.
    for (const auto& [seconds, text] : std::vector<std::pair<long long, std::string>>{
             {90000, "25:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {0, "00:00:00"}, {-5, "00:00:00"}})
        EXPECT_EQ(TotemScene::CooldownText(seconds), text) << seconds;
}

TEST_F(TotemTest, ThePickerOffersOnlyFreeHeroesAndTheChosenOneEntersTheSlot) {
    OpenScreen("s_totem");
    EXPECT_EQ(TextAt(std::string(kScreen) + "Heroes/Hero0/Level"), "<STRING_LEVEL> 30");
    ASSERT_TRUE(TapSlot(0));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupChoosingHero"; }, 60, "the picker"));
    // Three of the four heroes are free; HC_m is missing because it is in the main hero list.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"HC_1", "HC_2", "HC_3"}));
    EXPECT_FALSE(picker()->noneHeroButton->gameObject().activeSelf());
    // Closed without a choice: nothing happens.
    PressBack();
    RunFrames(5);
    EXPECT_EQ(Top(), "s_totem");
    EXPECT_TRUE(Sent().empty());

    ASSERT_TRUE(TapSlot(0));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupChoosingHero"; }, 60, "the picker"));
    // The filter reads the race letter of the hero id.
    picker()->filterCharacterBar->Filter("Machine");
    // Of CH01, LH01 and EM01 only the last has M, for Machine, as its second letter.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"HC_3"}));
    picker()->filterCharacterBar->Filter("All");
    // The answer is queued before the tap that sends the request. It gives two levels: 20 to keep
    // in the slot and 30 for the card while it is in the totem.
    Answer(R"({"totemSlot":{"originalLevel":20,"characterCardId":"HC_2","cooldown":0},"newLevel":30})");
    ASSERT_TRUE(Engine::UI::Tap(picker()->choosableButtonDic.at("HC_2")->gameObject()));
    ASSERT_TRUE(WaitForAnswer(1));
    RunFrames(3);
    EXPECT_EQ(Sent()[0].path, "/user/add.to.totem");
    EXPECT_EQ(Sent()[0].body, R"({"characterCardId":"HC_2","slotIndex":0})");
    EXPECT_EQ((*player().totem.totemSlotList)[0].characterCardId, "HC_2");
    // The card takes newLevel, not its own level 20.
    EXPECT_EQ(player().inventory.characterCards.at("HC_2").level, 30);
    EXPECT_TRUE(CharacterCardViewItem::IsInTotemSlot("HC_2"));
    EXPECT_TRUE(
        screen().totemBlessedItemList[0]->transform().GetChild(4)->GetChild(0)->gameObject().activeSelf());
}

TEST_F(TotemTest, AHeroTakenOutGetsItsLevelBackAndTheSlotCoolsDown) {
    (*player().totem.totemSlotList)[0] = {20, "HC_2", 0};
    // The slot above holds the original level 20, while the card carries the raised 30, the state
    // that a hero in the totem has. Both are set before the screen opens.
    player().inventory.characterCards.at("HC_2").level = 30;
    OpenScreen("s_totem");
    ASSERT_TRUE(TapSlot(0));
    ASSERT_TRUE(screen().IsRemovePanelShown());
    // The panel states the cooldown before anything is sent: one hour, in the format of
    // CooldownText, put into "Cools for {0}".
    EXPECT_EQ(TextAt(std::string(kScreen) + "RemovePanel/Time"), "Cools for 01:00:00");

    // The slot's cooldown is an end time in Unix milliseconds, not a duration. 90000 seconds ahead
    // is 25 hours, which also shows hours above 24 on the label.
    const int64_t until = Engine::DateTime::UtcNowUnixMilliseconds() + 90000LL * 1000;
    Answer(R"({"cooldown":)" + std::to_string(until) + R"(,"originalLevel":20,"characterCardId":"HC_2"})");
    ASSERT_TRUE(Tap(std::string(kScreen) + "RemovePanel/Remove"));
    ASSERT_TRUE(WaitForAnswer(1));
    RunFrames(3);
    EXPECT_EQ(Sent()[0].body, R"({"slotIndex":0})");
    EXPECT_FALSE(screen().IsRemovePanelShown());
    EXPECT_EQ(player().inventory.characterCards.at("HC_2").level, 20);
    EXPECT_FALSE(CharacterCardViewItem::IsInTotemSlot("HC_2"));
    // Runs for more than a second so that the countdown label has been refreshed. Either reading
    // is accepted, as it depends on the clock at the last refresh.
    RunSeconds(1.1f);
    const std::string left = CountdownShown(0);
    EXPECT_TRUE(left == "24:59:59" || left == "25:00:00") << left;

    // A cooling slot ignores taps; once the time is over the label goes and a tap opens the picker.
    ASSERT_TRUE(TapSlot(0));
    RunFrames(5);
    EXPECT_EQ(Top(), "s_totem");
    (*player().totem.totemSlotList)[0].cooldown = Engine::DateTime::UtcNowUnixMilliseconds() - 1;
    // The end time above is now one millisecond in the past; the label is hidden at its next
    // refresh, without a request to the server.
    RunSeconds(1.1f);
    EXPECT_EQ(CountdownShown(0), "hidden");
    ASSERT_TRUE(TapSlot(0));
    EXPECT_TRUE(RunUntil([&] { return Top() == "s_popupChoosingHero"; }, 60, "the picker"));
}

TEST_F(TotemTest, TheNextSlotCostsPointsWhenHeldElseGemsAndTheLastOneHidesTheButton) {
    OpenScreen("s_totem");
    ASSERT_TRUE(ShownAt(std::string(kScreen) + "Slots/Content/NewSlot"));
    // One row per way to pay: the points held, then the item, price and message the confirmation
    // has to be opened with.
    struct Case {
        int points;
        const char* item;
        int cost;
        const char* message;
    };
    // The price is 30 points. With 20 held the offer falls back to 100 gems (CUR2) and the message
    // names the missing price; exactly 30 is enough, so CUR5 is asked for.
    for (const Case& c : {Case{20, "CUR2", 100, "Needs 30 points"}, Case{30, "CUR5", 30, "Spend points?"}}) {
        SCOPED_TRACE(c.points);
        player().inventory.items["CUR5"] = c.points;
        ASSERT_TRUE(Tap(std::string(kScreen) + "Slots/Content/NewSlot"));
        ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 60, "the confirmation"));
        ASSERT_TRUE(confirm()->asked);
        EXPECT_EQ(confirm()->asked->itemId, c.item);
        EXPECT_EQ(confirm()->asked->itemCount, c.cost);
        EXPECT_EQ(confirm()->asked->messageString, c.message);
        // 0 cancels and 1 accepts. The result is set before Close so that the waiting task finds
        // it.
        confirm()->answer->Result = 0;
        manager().Close();
        RunFrames(5);
    }
    EXPECT_TRUE(Sent().empty()) << "a cancelled confirmation buys nothing";

    // The server refuses without an error text: the shortage message.
    ASSERT_TRUE(Tap(std::string(kScreen) + "Slots/Content/NewSlot"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 60, "the confirmation"));
    Answer(R"({"isUnlocked":false})");
    confirm()->answer->Result = 1;
    manager().Close();
    ASSERT_TRUE(WaitForAnswer(1));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupMessage"; }, 60, "the shortage message"));
    EXPECT_EQ(player().totem.totemSlotList->size(), 1u);
    EXPECT_FALSE(FindByPath("s_popupMessage/Canvas/Box/No")->activeSelf()) << "the one button to the store";
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("s_popupMessage/Canvas/Box/Yes")));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_iap"; }, 60, "the purchase screen"));
    auto* store = dynamic_cast<StoreProbe*>(manager().RegisteredController("s_iap"));
    ASSERT_TRUE(store && store->opened);
    EXPECT_EQ(store->opened->URLTapIndex, "2-0");
    manager().Close();
    RunFrames(5);

    // The refusal left the slot count and the button as they were, so the same purchase can be
    // tried again.
    ASSERT_TRUE(Tap(std::string(kScreen) + "Slots/Content/NewSlot"));
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupConfirmPurchase"; }, 60, "the confirmation"));
    Answer(R"({"itemUsed":"CUR5","itemRemain":0,"isUnlocked":true})");
    confirm()->answer->Result = 1;
    manager().Close();
    // The count covers the whole test: the refused request was the first, so this one is the
    // second and sits at index 1 of Sent().
    ASSERT_TRUE(WaitForAnswer(2));
    RunFrames(3);
    EXPECT_EQ(Sent()[1].path, "/user/unlock.totem.slot");
    EXPECT_EQ(player().totem.totemSlotList->size(), 2u);
    // The balance is taken from itemRemain in the answer.
    EXPECT_EQ(player().inventory.items["CUR5"], 0);
    EXPECT_EQ(screen().totemBlessedItemList.size(), 2u);
    EXPECT_FALSE(ShownAt(std::string(kScreen) + "Slots/Content/NewSlot")) << "no price row is left";
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
