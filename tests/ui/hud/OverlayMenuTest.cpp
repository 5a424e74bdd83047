/*
 * Checks what the HUD displays and how it is wired to the rest of the game. Counters get their
 * values by two routes: ChangeShowSetting reads the player document afresh, and bus events carry
 * new totals in between. Tests therefore change the document before they call or broadcast, then
 * compare the texts on screen. The HUD also fills slots that lower layers call through, and one
 * test destroys it to see that the slots and listeners go with it.
 */
#include "ui/hud/OverlayMenu.h"

#include <gtest/gtest.h>

#include "battle/logic/director/BattleSeams.h"
#include "battle/view/StageSeams.h"
#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "platform/core/Transform.h"
#include "platform/text/RichText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/ui/hud/MainMenuTest.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

using Setting = OverlayShowSetting;

class OverlayMenuTest : public MainMenuTest {
protected:
    // Which of the four parts are shown, as "TBRL" with "-" for a hidden part.
    std::string Parts() {
        // The letters keep the order Top, Bottom, Right, Left whatever was asked for, so Top and
        // Bot together give "TB--".
        std::string parts;
        for (const char* part : {"Top", "Bottom", "Right", "Left"})
            parts += ShownAt(std::string("s_overlay_menu/Canvas/") + part) ? part[0] : '-';
        return parts;
    }
    std::string Counter(const char* path) { return TextAt(std::string("s_overlay_menu/Canvas/Top/") + path); }
    // The fill is scaled along x, so 0 is an empty bar, 1 a full one and 0.5 half of the
    // experience needed.
    float BarScale() { return FindByPath("s_overlay_menu/Canvas/Top/ExpBar/Fill")->transform().localScale.x; }
};

TEST_F(OverlayMenuTest, CreationOpensTheIdleScreenWhoseShowSettingPutsEveryPartUpWithTheDocumentsCounters) {
    OverlayMenu& hud = MakeHud();
    EXPECT_EQ(OverlayMenu::Instance(), &hud);
    EXPECT_EQ(Parts(), "TBRL") << "the idle screen shows all four parts";
    EXPECT_EQ(Counter("Gold/Count"), "1234");
    // Large numbers are cut and not rounded: 56789 gives 56K, and 12345678 gives 12M. A number as
    // small as 1234 is printed in full.
    EXPECT_EQ(Counter("Ore/Count"), "56K");
    EXPECT_EQ(Counter("Power"), "12M");
    EXPECT_EQ(Counter("Level"), "Lv.1");
    // Level 1 needs 100 experience and the player has 50.
    EXPECT_FLOAT_EQ(BarScale(), 0.5f);
    EXPECT_FALSE(ShownAt("s_overlay_menu/Canvas/Top/MaxLevel"));
    EXPECT_EQ(Counter("NickName"), Engine::Text::NoParse("Arden"));
    EXPECT_EQ(FindByPath("s_overlay_menu/Canvas/Top/Gold/Icon")->GetComponent<Engine::UI::Image>()->sprite,
              "CUR1");
    EXPECT_EQ(hud.lastToggleOn, 2);
    // Both dropdowns start collapsed: no sliding area, the list frame short by its height.
    EXPECT_EQ(hud.rightHiddenArea->sizeDelta, Engine::Vector2(140, 0));
    EXPECT_EQ(hud.rightDropDownList->sizeDelta, Engine::Vector2(160, 60));
    EXPECT_EQ(hud.leftHiddenArea->sizeDelta, Engine::Vector2(140, 0));
    // This is the height of the opened frame, kept while the dropdown is collapsed so that it is
    // known how far to open.
    EXPECT_EQ(hud.baseLeftDropDownSize, Engine::Vector2(160, 300));
}

TEST_F(OverlayMenuTest, ChangeShowSettingShowsExactlyThePartsAskedForAndRefreshesTheCountersForEachSetting) {
    OverlayMenu& hud = MakeHud();
    // The rows run from nothing to everything and through two pairs with no part in common, so
    // each part has to both disappear and come back.
    const struct {
        Setting setting;
        const char* parts;
    } cases[] = {
        {Setting::None, "----"}, {Setting::Top | Setting::Bot, "TB--"},
        {Setting::Top, "T---"},  {Setting::PopupRight | Setting::PopupLeft, "--RL"},
        {Setting::All, "TBRL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts);
        // Gold runs from 1235 to 1239 over the five rows, all printed in full, so a text left over
        // from the row before would not match.
        player().inventory.items["CUR1"] += 1;
        player().combatPower += 1000;
        hud.ChangeShowSetting(c.setting);
        EXPECT_EQ(Parts(), c.parts);
        EXPECT_EQ(Counter("Gold/Count"), std::to_string(player().inventory.items["CUR1"]))
            << "the counters are refreshed whatever the setting";
        EXPECT_EQ(Counter("Power"), OverlayMenu::NumberFormat(player().combatPower));
    }
}

TEST_F(OverlayMenuTest, TheCountersFollowTheBusEvenWhileTheTopBarIsHidden) {
    OverlayMenu& hud = MakeHud();
    hud.ChangeShowSetting(Setting::None);
    auto& bus = EventSystem::EventObsever::Instance();
    // The text follows the second argument, the new total, and the third is only the change: 25000
    // shows as 25K whatever the document holds.
    bus.BroadcastEvent(EventItemChange("CUR1", 25000, 100));
    bus.BroadcastEvent(EventItemChange("CUR2", 7, -3));
    // CUR6 has no counter in the top bar, so its event must leave both texts alone.
    bus.BroadcastEvent(EventItemChange("CUR6", 999999, 1));
    bus.BroadcastEvent(EventCombatPowerChange(10000));
    EXPECT_EQ(Counter("Gold/Count"), "25K");
    EXPECT_EQ(Counter("Ore/Count"), "7");
    EXPECT_EQ(Counter("Power"), "10K");

    // The level event brings the level text and the bar, the bar's level read from the document.
    player().progress.currentLevel = 2;
    // The document's level has to be raised before the event. The bar looks up the 200 experience
    // of level 2 by it, and 50 / 200 gives 0.25.
    bus.BroadcastEvent(EventLvlChange(2, 50));
    EXPECT_EQ(Counter("Level"), "Lv.2");
    EXPECT_FLOAT_EQ(BarScale(), 0.25f);
    EXPECT_FALSE(ShownAt("s_overlay_menu/Canvas/Top/MaxLevel"));
    // At the last level the bar is full and the notice shown, whatever the experience.
    player().progress.currentLevel = 3;
    bus.BroadcastEvent(EventLvlChange(3, 12345));
    EXPECT_FLOAT_EQ(BarScale(), 1.0f);
    // The top bar has been hidden since the start of the test, and the notice inside it counts as
    // shown only once the bar is back. The same call reads the counters from the document again.
    hud.ChangeShowSetting(Setting::Top);
    EXPECT_TRUE(ShownAt("s_overlay_menu/Canvas/Top/MaxLevel"));

    // Provisional totals touch only the two counters, never the document.
    hud.SetTemporaryCurrency("CUR1", 42);
    // CUR3 is neither of the two counted currencies, so this call must change no text.
    hud.SetTemporaryCurrency("CUR3", 77);
    EXPECT_EQ(Counter("Gold/Count"), "42");
    EXPECT_EQ(player().inventory.items["CUR1"], 1234);
    EXPECT_EQ(Counter("Ore/Count"), "56K") << "as the last show setting read it from the document";
}

TEST_F(OverlayMenuTest, ALevelWithoutAnAccountRowLeavesTheBarEmptyAndPlayerTextIsNeverMarkup) {
    player().progress.currentLevel = 9;  // beyond the table, not its last level
    player().mainCharacter.nickName = "<color=#FF0000>Boss</color>";
    MakeHud();
    // A level missing from the table empties the bar, while the table's last level fills it. The
    // two cases must not be merged.
    EXPECT_FLOAT_EQ(BarScale(), 0.0f);
    EXPECT_TRUE(log().Contains("no experience to the next level for account level 9"));
    const auto* nick = FindByPath("s_overlay_menu/Canvas/Top/NickName")->GetComponent<Engine::UI::Text>();
    // Markup typed into a nickname has to appear as plain characters. Without the wrapping the
    // name would be drawn in red and its tags would vanish.
    EXPECT_EQ(nick->text, Engine::Text::NoParse("<color=#FF0000>Boss</color>"));
}

TEST_F(OverlayMenuTest, TheGoldEffectPlaysOnceForOneAndAHalfSecondsOfGameTime) {
    OverlayMenu& hud = MakeHud();
    hud.PlayAnimCollectGold();
    EXPECT_TRUE(hud.IsGoldEffectPlaying());
    RunFrames(30);              // 1 s
    hud.PlayAnimCollectGold();  // still shown: no second play
    // That makes 44 frames since the first play, one short of the 45 in 1.5 s. Two more pass the
    // end, whereas a play restarted at frame 30 would have lasted to frame 75.
    RunFrames(14);
    EXPECT_TRUE(hud.IsGoldEffectPlaying());
    RunFrames(2);
    EXPECT_FALSE(hud.IsGoldEffectPlaying()) << "hidden 1.5 s after the first play";
    // Once hidden the effect can be played again, so the guard holds only while it is on screen.
    hud.PlayAnimCollectGold();
    EXPECT_TRUE(hud.IsGoldEffectPlaying());
}

TEST_F(OverlayMenuTest, TheHudFillsTheLowerLayersSlotsWhileItLivesAndTakesItsRegistrationsWithIt) {
    OverlayMenu& hud = MakeHud();
    Game::Logic::BattleSeams::SetSubLoadingState(true);
    EXPECT_TRUE(ShownAt("s_overlay_menu/Canvas/SubLoading"));
    Game::Logic::BattleSeams::SetSubLoadingState(false);
    EXPECT_FALSE(ShownAt("s_overlay_menu/Canvas/SubLoading"));
    Game::View::StageSeams::Current().hideOverlayMenu();
    EXPECT_EQ(Parts(), "----");
    hud.PopupToastMessage("Saved");
    EXPECT_EQ(TextAt("s_overlay_menu/Canvas/Toast/Frame/Text"), "Saved");
    // One listener while the HUD lives is the baseline for the zero expected after its
    // destruction.
    EXPECT_EQ(server().OnInventoryItemChanged.listenerCount(), 1u);

    world().Destroy(hud.gameObject());
    RunFrames(1);
    EXPECT_EQ(OverlayMenu::Instance(), nullptr);
    EXPECT_EQ(server().OnInventoryItemChanged.listenerCount(), 0u);
    // The slots must be empty and not merely unused, as a function left behind would still refer
    // to the destroyed HUD.
    EXPECT_FALSE(Game::Logic::BattleSeams::Current().setSubLoadingState);
    EXPECT_FALSE(Game::View::StageSeams::Current().hideOverlayMenu);
    Game::Logic::BattleSeams::SetSubLoadingState(true);  // nothing to show it on, and no harm
    // Both the bus and the server report an item change after the HUD has gone. A registration
    // that outlived it would be called here.
    EventSystem::EventObsever::Instance().BroadcastEvent(EventItemChange("CUR1", 5, 5));
    server().UpdateInventoryItem("CUR1", 6);
}

TEST_F(OverlayMenuTest, ButtonsOfScreensNotBuiltYetOpenNothingAndTheHudStaysUsable) {
    OverlayMenu& hud = MakeHud();
    for (const char* button :
         {"Top/Avatar", "Right/Hidden/List/Inventory", "Right/Hidden/List/Mail", "Left/Hidden/List/Trader"}) {
        SCOPED_TRACE(button);
        hud.ChangeShowSetting(Setting::All);
        // The dropdowns' contents are reachable once opened; until then tap the handlers' buttons directly.
        FindByPath(std::string("s_overlay_menu/Canvas/") + button)
            ->GetComponent<Engine::UI::Button>()
            ->onClick.Invoke();
        RunFrames(2);
        // Input has to be open after every failed opening, or one missing screen would leave the
        // HUD deaf to further taps.
        EXPECT_TRUE(hud.inputGroup->interactable);
    }
    EXPECT_TRUE(log().Contains("\"s_profile\" is not there to open"));
    EXPECT_TRUE(log().Contains("\"s_iap\" is not there to open"));
    // The friend button answers with a toast and needs no screen at all.
    hud.OnTapFriend();
    EXPECT_EQ(TextAt("s_overlay_menu/Canvas/Toast/Frame/Text"), "Coming soon");
    Engine::Task<void> quest = hud.OnTapQuest();
    // The quest button returns a task, so the test waits for its end before it looks for the log
    // entry and the state of the input.
    RunUntil([&] { return quest.IsCompleted(); });
    EXPECT_TRUE(log().Contains("\"s_quest\" is not there to open"));
    EXPECT_TRUE(hud.inputGroup->interactable);
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
