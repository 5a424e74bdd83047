/*
 * Drives the summon screen through taps on widget paths and scripted server answers, then checks
 * what the widgets show, what the player model holds and which requests went out. Player state
 * goes into the shared SummonTest fixture before Open when the opening must see it, an Answer is
 * queued before the tap that sends its request, and frames run before results are read. Waits that
 * depend on an answer use RunUntilReal, waits for a local popup use RunUntil with a bound. The
 * helpers turn widget state into strings and numbers, so a whole header or selector row is
 * compared at once.
 */
#include <boost/json.hpp>

#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "server/clock/TimeManager.h"
#include "tests/ui/summon/SummonTest.h"
#include "ui/summon/GachaCinamatic.h"
#include "ui/summon/GachaData.h"
#include "ui/summon/GachaScene.h"
#include "ui/tutorial/GuidedTutorial.h"

namespace Brennic::Ui::Gacha::Testing {
namespace {

constexpr const char* kScreen = "s_gacha/Canvas/";
constexpr const char* kSummon = "s_gacha/Canvas/Summon/";

class GachaSceneTest : public SummonTest {
protected:
    void Open() { OpenSummonScreen(); }
    GachaScene& screen() { return SummonScreen(); }
    // The header as "icon:count" per slot, "-" for a hidden slot.
    std::vector<std::string> Header() {
        // Four slots are read whatever the tab, so the result has four entries. A slot that is
        // shown without a sprite still prints its count, which is how the Reset header's second
        // slot becomes ":0" and differs from a hidden "-".
        std::vector<std::string> slots;
        for (int i = 0; i < 4; ++i) {
            const std::string slot = std::string(kScreen) + "Header/Slot" + std::to_string(i);
            slots.push_back(ShownAt(slot) ? SpriteAt(slot + "/Icon") + ":" + TextAt(slot + "/Count") : "-");
        }
        return slots;
    }
    // What each summon button shows, "icon amount".
    std::string Price(const char* button) {
        return SpriteAt(std::string(kSummon) + button + "/Icon") + " " +
               TextAt(std::string(kSummon) + button + "/Amount");
    }
    // Per selector, the background's height and the icon's scale.
    std::vector<float> Selection() {
        // Six floats come back, height then scale for Type0, Type1 and Type2. The callers compare
        // them exactly, so 0.85 and 1 pass when the animation has landed on its end values, not
        // when it is close to them.
        std::vector<float> out;
        for (int i = 0; i < 3; ++i) {
            const std::string view = std::string(kSummon) + "Types/Type" + std::to_string(i);
            out.push_back(
                static_cast<Engine::RectTransform&>(Widget(view + "/BackGround").transform()).sizeDelta.y);
            out.push_back(Widget(view + "/Icon").transform().localScale.x);
        }
        return out;
    }
    bool Interactable(const std::string& path) {
        return Widget(path).GetComponent<Engine::UI::Button>()->interactable;
    }
    // Sends the tap and waits for the request it makes.
    Server::Testing::PeerRequest SummonAndWait(const char* button) {
        // Counting from the present number of requests lets a test call this after earlier
        // traffic. EXPECT is used because ASSERT cannot return from a function with a result; on a
        // timeout the caller gets an empty request, and a path check on it then fails.
        const size_t before = Sent().size();
        EXPECT_TRUE(Tap(std::string(kSummon) + button));
        if (!WaitForSent(before + 1))
            return {};
        return Sent().back();
    }
    std::shared_ptr<GachaCinamatic::GachaSummonData> Revealed() {
        // The cast gives null when the registered controller is absent or of another type, so the
        // caller checks the result before reading the cards.
        auto* reveal =
            dynamic_cast<GachaCinamatic*>(screens().RegisteredController(Global::SceneName::GachaCinematic));
        return reveal ? reveal->summonData : nullptr;
    }
};

TEST_F(GachaSceneTest, EveryOpeningLandsOnTheSummonTabWithItsHeader) {
    Open();
    EXPECT_EQ(hudSettings, std::vector<int>{0});
    EXPECT_TRUE(ShownAt(std::string(kScreen) + "Summon"));
    EXPECT_EQ(Header(), (std::vector<std::string>{"CUR2:5000", "CUR12:3", "-", "-"}));

    ASSERT_TRUE(Tap(std::string(kScreen) + "Tabs/Reset"));
    RunFrames(1);
    EXPECT_FALSE(ShownAt(std::string(kScreen) + "Summon"));
    EXPECT_TRUE(ShownAt(std::string(kScreen) + "Reset"));
    EXPECT_EQ(Header(), (std::vector<std::string>{"CUR1:0", ":0", "CUR2:5000", "-"}));

    // The screen is closed while Reset is the active tab, so the second opening shows that the
    // last tab is not remembered.
    screens().Close();
    RunFrames(2);
    Open();
    EXPECT_TRUE(ShownAt(std::string(kScreen) + "Summon"));
    EXPECT_FALSE(ShownAt(std::string(kScreen) + "Reset"));
    EXPECT_EQ(Header()[0], "CUR2:5000");
}

TEST_F(GachaSceneTest, HeaderLabelsFollowItemChangesOfTheItemsTheyShow) {
    Open();
    ASSERT_TRUE(Tap(std::string(kScreen) + "Tabs/Retire"));
    RunFrames(1);
    // CUR2 is the third slot of the Retire header, where 123456 is shortened to "123K"; a smaller
    // total such as 5000 is printed in full.
    server().UpdateInventoryItem("CUR2", 123456);
    server().UpdateInventoryItem("CUR12", 9);  // not in the retire header
    EXPECT_EQ(Header(), (std::vector<std::string>{"CUR1:0", ":0", "CUR2:123K", ":0"}));
    // A hidden summon header keeps following its items until the tab is shown again.
    ASSERT_TRUE(Tap(std::string(kScreen) + "Tabs/Summon"));
    RunFrames(1);
    EXPECT_EQ(Header(), (std::vector<std::string>{"CUR2:123K", "CUR12:9", "-", "-"}));
}

TEST_F(GachaSceneTest, TypeChangeIsATransitionThatIgnoresTapsWhileItRuns) {
    Open();
    // Normal, at the middle position: one CUR12, and for ten the gems (ten CUR12 are not held).
    EXPECT_EQ(Price("Summon1"), "CUR12 1");
    EXPECT_EQ(Price("Summon10"), "CUR2 2700");
    EXPECT_TRUE(ShownAt(std::string(kSummon) + "Types/Type1/Box"));
    EXPECT_EQ(Selection(), (std::vector<float>{120, 0.85f, 150, 1, 120, 0.85f}));

    ASSERT_TRUE(Tap(std::string(kSummon) + "Types/Type0"));  // Friend, at once after the opening
    // Three frames put the transition under way without ending it: the price still reads as
    // Normal's. The tap on Type2 returns true although the screen then drops it, so the prices
    // below are the real check.
    RunFrames(3);
    ASSERT_TRUE(Tap(std::string(kSummon) + "Types/Type2"));  // ignored: a transition runs
    EXPECT_EQ(Price("Summon1"), "CUR12 1");
    RunSeconds(0.3f);
    // Friend's price, not TimeLimit's 400 gems, shows that the tap made during the transition was
    // dropped and not queued for later.
    EXPECT_EQ(Price("Summon1"), "CUR10 20");
    EXPECT_EQ(Price("Summon10"), "CUR10 200");
    EXPECT_TRUE(ShownAt(std::string(kSummon) + "Types/Type0/Box"));
    EXPECT_FALSE(ShownAt(std::string(kSummon) + "Types/Type1/Box"));
    EXPECT_FALSE(ShownAt(std::string(kSummon) + "Types/Type2/Box"));
    EXPECT_EQ(Selection(), (std::vector<float>{150, 1, 120, 0.85f, 120, 0.85f}));

    ASSERT_TRUE(Tap(std::string(kSummon) + "Types/Type2"));  // TimeLimit
    RunSeconds(0.3f);
    EXPECT_EQ(Price("Summon1"), "CUR2 400");
}

TEST_F(GachaSceneTest, ATransitionCutShortByHidingTheScreenEndsAtItsType) {
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "Types/Type0"));
    Engine::Forget(screens().AsyncView(Global::SceneName::IAP, true));  // covers the summon screen
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::IAP; }, 30, "the cover"));
    screens().Close();
    RunFrames(3);
    // A transition left half way would still show Normal's "CUR12 1". The next tap being accepted
    // also proves that the running state was cleared, since taps are ignored while a change runs.
    EXPECT_EQ(Price("Summon1"), "CUR10 20");
    ASSERT_TRUE(Tap(std::string(kSummon) + "Types/Type2"));
    RunSeconds(0.3f);
    EXPECT_EQ(Price("Summon1"), "CUR2 400");
}

TEST_F(GachaSceneTest, RatesShowTheSelectedTypesColumnAndAMissingRowDisablesThem) {
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "Rates/RateButton"));
    EXPECT_TRUE(ShownAt(std::string(kSummon) + "Rates/RatePanel"));
    EXPECT_EQ(TextAt(std::string(kSummon) + "Rates/RatePanel/Rate0"), "50.00 %");
    EXPECT_EQ(TextAt(std::string(kSummon) + "Rates/RatePanel/Rate4"), "0.50 %");
    // The open rate panel uses up this press, so Gacha must still be the top screen afterwards.
    screen().OnKeyBack();  // the back key closes the rates first
    EXPECT_FALSE(ShownAt(std::string(kSummon) + "Rates/RatePanel"));
    EXPECT_EQ(Top(), Global::SceneName::Gacha);

    // Five rate labels need five rows; a missing GachaCost row disables both summon buttons.
    EditConfig([](Server::ConfigAll& edited) {
        edited.StarWeight.pop_back();
        edited.GachaCost.pop_back();
    });
    ASSERT_TRUE(Tap(std::string(kSummon) + "Rates/RateButton"));
    EXPECT_FALSE(ShownAt(std::string(kSummon) + "Rates/RatePanel"));
    EXPECT_FALSE(Interactable(std::string(kSummon) + "Rates/RateButton"));
    ASSERT_TRUE(Tap(std::string(kSummon) + "Types/Type2"));
    RunSeconds(0.3f);
    EXPECT_FALSE(Interactable(std::string(kSummon) + "Summon1"));
    EXPECT_FALSE(Interactable(std::string(kSummon) + "Summon10"));
    EXPECT_TRUE(log().Contains("no GachaCost row for summon type 2"));
}

TEST_F(GachaSceneTest, SummonSendsTheSelectedTypeAndAppliesTheAnswerInOrder) {
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "Types/Type0"));  // Friend: its price is short, but not gems
    RunSeconds(0.3f);
    // CUR2 appears twice: "items" is the total after the price was paid and "itemGet" the total
    // after the gains. Applying 2300 first and 2350 second leaves 2350 in the inventory and a gain
    // of 50.
    Answer(R"({"characterCards":[{"genId":"HC_a","characterId":"LH01","star":3,"level":1},
                                 {"genId":"HC_b","characterId":"LH01","star":4,"level":1},
                                 {"genId":"HC_c","characterId":"CH01","star":1,"level":1},
                                 {"genId":"HC_x","characterId":"XX99","star":2,"level":1}],
               "items":{"CUR2":2300},"gachaTimeCount":13,"totem":null,
               "itemGet":{"CUR2":2350,"CUR8":10},
               "characterCardRetire":[{"genId":"HC_r","characterId":"CB01","star":1,"level":1}]})");
    const Server::Testing::PeerRequest request = SummonAndWait("Summon10");
    EXPECT_EQ(request.path, "/user/gacha");
    // Type0 is the selector's position and 1 the id sent for it, so the two numbers are not
    // interchangeable.
    EXPECT_EQ(boost::json::parse(request.body), boost::json::parse(R"({"quantity":10,"gachaTypeId":1})"));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == Global::SceneName::GachaCinematic; }));

    EXPECT_EQ(player().inventory.items["CUR2"], 2350);
    EXPECT_EQ(player().inventory.items["CUR8"], 10);
    EXPECT_EQ(player().gacha.gachaTimeCount, 13);
    EXPECT_TRUE(player().inventory.characterCards.contains("HC_a"));
    EXPECT_TRUE(player().inventory.characterCards.contains("HC_c"));
    // A retired card does not end up in the inventory, yet its hero is unlocked in the library
    // below.
    EXPECT_FALSE(player().inventory.characterCards.contains("HC_r"));
    // A hero the configuration lacks is kept and revealed as an empty card.
    EXPECT_TRUE(player().inventory.characterCards.contains("HC_x"));
    EXPECT_TRUE(log().Contains("\"XX99\" has no FollowerCharacter row"));
    EXPECT_EQ(player().library.unlockedCharacters["LH01"].maxStarReach, 4);
    EXPECT_TRUE(player().library.unlockedCharacters.contains("CB01"));
    // Progress matches the cards in the answer, four kept plus one retired, not the quantity of 10
    // that was requested.
    EXPECT_EQ(DailySummonProgress(), 5);

    auto revealed = Revealed();
    ASSERT_NE(revealed, nullptr);
    // Kept cards are revealed in the answer's order and the retired one comes last. CH01 gets no
    // asterisk because the library had it before this summon.
    std::vector<std::string> cards;
    for (const auto& card : revealed->ListCharacter)
        cards.push_back(card.CharacterId + (card.IsNew ? "*" : ""));
    // Only the first copy of a hero new to the library is new; retired heroes are revealed too.
    EXPECT_EQ(cards, (std::vector<std::string>{"LH01*", "LH01", "CH01", "XX99*", "CB01*"}));
    EXPECT_EQ(revealed->GachaTypeIndex, 1);
    // A gain is measured against the total already written from the price's answer.
    EXPECT_EQ(*revealed->ItemGets.Find("CUR2"), 50);
    EXPECT_EQ(*revealed->ItemGets.Find("CUR8"), 10);
}

TEST_F(GachaSceneTest, TheSummonTutorialLightsTenSummonsAndTheSummonSavesItsLastPart) {
    // Order matters: the resources are registered before the template is loaded, and the manager
    // is instantiated before Instance() is dereferenced.
    Tutorial::RegisterTutorialResources(world());
    player().tutorial.features = {{"intro", 7}, {"gacha", 3}};
    Engine::Instantiate(world().resources().LoadTemplate("Setting/TutorialManager"));
    Tutorial::GuidedTutorial& tutorial = *Tutorial::GuidedTutorial::Instance();
    tutorial.CheckCurrentPart();
    tutorial.ActivateFeatureTutorial("gacha");  // as the screens before this one leave it
    Open();
    RunFrames(2);
    ASSERT_TRUE(tutorial.highlightObject);
    EXPECT_EQ(tutorial.highlightObject->gameObject().name(), "Summon10");
    EXPECT_EQ(tutorial.activeFeature, "") << "its last step is shown";

    Answer(R"({"characterCards":[{"genId":"HC_a","characterId":"EH01","star":2,"level":1}],
               "items":{"CUR2":2300},"gachaTimeCount":1})");
    ASSERT_TRUE(Tap(std::string(kSummon) + "Summon10"));
    // Two requests are awaited, the summon first and then the tutorial part. The saved part was 3,
    // so the one sent is 4.
    ASSERT_TRUE(WaitForSent(2));
    EXPECT_EQ(Sent()[0].path, "/user/gacha");
    EXPECT_EQ(Sent()[1].path, "/user/set.completed.tutorial");
    EXPECT_EQ(boost::json::parse(Sent()[1].body), boost::json::parse(R"({"part":4,"feature":"gacha"})"));
    ASSERT_TRUE(RunUntilReal([&] { return player().tutorial.features["gacha"] == 4; }));
    EXPECT_EQ(tutorial.activeFeature, "");
}

TEST_F(GachaSceneTest, ShortGemsLeadToThePurchaseScreenAndNothingIsSent) {
    // Replacing the whole map also removes CUR12, so neither of the two prices can be paid.
    player().inventory.items = {{"CUR2", 100}};
    Open();
    EXPECT_EQ(Price("Summon10"), "CUR2 2700");  // no price affordable: the last one

    ASSERT_TRUE(Tap(std::string(kSummon) + "Summon10"));
    ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }, 60, "the box"));
    EXPECT_EQ(MessageShown(), "Not enough gems");
    ASSERT_TRUE(Tap("s_popupMessage/Canvas/Box/No"));
    RunFrames(3);
    EXPECT_EQ(Top(), Global::SceneName::Gacha);

    ASSERT_TRUE(Tap(std::string(kSummon) + "Summon10"));
    ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }, 60, "the box"));
    ASSERT_TRUE(Tap("s_popupMessage/Canvas/Box/Yes"));
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::IAP; }, 60, "the purchase screen"));
    // ProbeData returns the data the purchase screen was opened with; the next test relies on it
    // being null when the screen was not opened.
    auto opened = ProbeData<Rpg::SceneManager::Data>(Global::SceneName::IAP);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->URLTapIndex, "2-0");
    RunFrames(5);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GachaSceneTest, AFailedDailyCheckAfterTheYesShowsTheServersTextAndOpensNoStore) {
    // Without this clock, as in the test above, the yes opens the store with no request; with it,
    // the store waits for the daily check.
    auto& clock = Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
    clock.nextTimeReset = 0;  // the day is over: the yes asks the server first
    player().inventory.items = {{"CUR2", 100}};
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "Summon10"));
    ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }, 60, "the box"));
    Answer(R"({"errorMessage":"Day <b>refused</b>","errorCode":5000})", 400);
    ASSERT_TRUE(Tap("s_popupMessage/Canvas/Box/Yes"));
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    // Two boxes follow each other: the error box has to be pressed away first, then the message
    // box shows the server's text with the tags still in the string.
    ASSERT_TRUE(PressErrorBox());
    ASSERT_TRUE(RunUntil([&] { return MessageShown().find("Day <b>refused</b>") != std::string::npos; }, 60,
                         "the server's text"));
    RunFrames(5);
    EXPECT_EQ(ProbeData<Rpg::SceneManager::Data>(Global::SceneName::IAP), nullptr) << "the store stays shut";
    // The list is searched rather than asserted empty because the daily check is itself a request.
    for (const std::string& path : SentPaths())
        EXPECT_EQ(path.find("gacha"), std::string::npos) << "no summon is sent";
}

TEST_F(GachaSceneTest, FullHeroSlotsOfferTheSlotPurchaseWhilePurchasesRemain) {
    // Room is checked against the heroes held after the summon: 1 + 10 is more than 5, so the
    // popup comes before any request.
    player().inventory.maxSlotChar = 5;  // one hero owned: one more fits, ten do not
    Open();
    ASSERT_TRUE(Tap(std::string(kSummon) + "Summon10"));
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupExpandSlot; }, 60, "the slot popup"));
    auto opened = ProbeData<ExpandSlotData>(Global::SceneName::PopupExpandSlot);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->InventoryType, InventoryType::Character);
    screens().Close();
    RunFrames(3);

    // With the purchases made at the table's limit, the same lack of room ends in a message
    // instead of an offer.
    player().inventory.timeBuySlotChar = Server::FirstRow(config().GameplayConfig).buyLimitCharInventory;
    ASSERT_TRUE(Tap(std::string(kSummon) + "Summon10"));
    ASSERT_TRUE(RunUntil([&] { return !MessageShown().empty(); }, 60, "the box"));
    EXPECT_EQ(MessageShown(), "No room for heroes");
    RunFrames(5);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GachaSceneTest, RefusedSummonShowsTheErrorBoxAndChangesNothing) {
    Open();
    Answer(R"({"errorMessage":"STRING_NOT_ENOUGH_ITEM","errorCode":4000100})", 400);
    SummonAndWait("Summon1");
    ASSERT_TRUE(RunUntilReal([&] { return ErrorBoxShown(); }));
    // The price of one CUR12 is not deducted in advance, so a refusal leaves all 3.
    EXPECT_EQ(player().inventory.items["CUR12"], 3);
    EXPECT_EQ(player().inventory.characterCards.size(), 1u);
    EXPECT_EQ(DailySummonProgress(), 0);
    ASSERT_TRUE(PressErrorBox());
    RunFrames(3);
    EXPECT_EQ(Top(), Global::SceneName::Gacha);
}

}  // namespace
}  // namespace Brennic::Ui::Gacha::Testing
