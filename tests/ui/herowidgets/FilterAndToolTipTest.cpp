/*
 * Checks the race filter bar and the skill tooltip popup. For the bar, a listener records each
 * race raised, and the tests compare that list after taps and resets. For the tooltip, the popup
 * is opened with a skill id and its texts, colours and panels are compared; the id's form decides
 * whether it is treated as a hero, boss or equipment skill. A last test covers the number
 * highlighting on plain strings, without any popup.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/PointerGesture.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/herowidgets/HeroTest.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/herowidgets/PopupSkillToolTip.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

class FilterBarTest : public HeroTest {
protected:
    FilterBarTest() {
        object = &MakeCell("FilterCharacterBar");
        bar = object->GetComponent<FilterCharacterBar>();
        // Added before the first frame runs, so a race raised at start-up would be recorded too.
        // The first test expects the list to begin with the tapped Beast, so starting raises
        // nothing.
        bar->OnFilterRace.AddListener([this](const std::string& race) { raised.push_back(race); });
        RunFrames(1);
    }
    // The name must be a direct child path of the bar; the found child is dereferenced at once.
    Engine::UI::Toggle& Toggle(const char* name) {
        return *object->transform().Find(name)->gameObject().GetComponent<Engine::UI::Toggle>();
    }
    Engine::GameObject* object = nullptr;
    FilterCharacterBar* bar = nullptr;
    std::vector<std::string> raised;
};

TEST_F(FilterBarTest, ARaceToggleGoingOnRaisesItsNameAndResetToAllRaisesAllOnce) {
    EXPECT_EQ(SpriteOf(*object, "Beast/Icon"), "");  // the test's icon atlas has no race icons
    ASSERT_TRUE(Engine::UI::Tap(Toggle("Beast").gameObject()));
    ASSERT_TRUE(Engine::UI::Tap(Toggle("Transcended").gameObject()));
    EXPECT_EQ(raised, (std::vector<std::string>{"Beast", "Transcended"}));

    raised.clear();
    // Locked by hand to show that ResetToAll also makes the race toggles usable again.
    Toggle("Transcended").interactable = false;
    bar->ResetToAll();
    // Two toggles change, Transcended off and All on, but only one going on is reported, hence a
    // single entry.
    EXPECT_EQ(raised, std::vector<std::string>{"All"});
    EXPECT_TRUE(Toggle("All").isOn());
    EXPECT_FALSE(Toggle("Transcended").isOn());
    EXPECT_TRUE(Toggle("Transcended").interactable);

    raised.clear();
    bar->ResetToAll();  // already All: nothing goes on
    EXPECT_TRUE(raised.empty());
}

class ToolTipTest : public HeroTest {
protected:
    // Opens the popup and returns its controller. Tests keep the first reference while they close
    // and reopen, so the popup has to stay the same object between openings.
    PopupSkillToolTip& Show(const std::string& skillId) {
        auto data = std::make_shared<PopupSkillToolTip::SkillToolTipData>();
        data->SkillId = skillId;
        Run(manager().Popup("s_popupSkillToolTip", data));
        return *dynamic_cast<PopupSkillToolTip*>(manager().RegisteredController("s_popupSkillToolTip"));
    }
};

TEST_F(ToolTipTest, AHeroSkillShowsItsLevelsWithTheirColoursAndUnlockTips) {
    // The level is the number after the letter, 2 here. The description uses the level 1 text with
    // its numbers in green; the list below it leaves numbers plain and colours whole levels:
    // passed white, current cyan, locked grey with the unlock level in red.
    PopupSkillToolTip& popup = Show("CH01-A2");
    EXPECT_EQ(popup.skillNameText->text, "Slash (Lv.2)");
    EXPECT_EQ(popup.skillDescriptionText->text, "Deals <color=green>+12.5%</color> damage");
    EXPECT_EQ(popup.nextLevelDescriptionText->text,
              "<color=white>Deals +12.5% damage</color>\n"
              "<color=#00ffff>Deals 20% damage</color>\n"
              "<color=#aaaaaa>Deals 30% damage</color><color=red>(unlocks at level 40)</color>\n");
    EXPECT_FALSE(popup.passive->activeSelf());
    EXPECT_TRUE(popup.nextLevelPanel->activeSelf());
    manager().Close();

    // A locked passive: grey with the first passive unlock level; only its one level is listed.
    Show("CH01-P0");
    EXPECT_EQ(popup.skillNameText->text, "Guard (Lv.0)");
    EXPECT_EQ(popup.skillDescriptionText->text,
              "<color=#aaaaaa>Blocks 5 hits</color><color=red>(unlocks at level 10)</color>");
    EXPECT_EQ(popup.nextLevelDescriptionText->text,
              "<color=#aaaaaa>Blocks 5 hits</color><color=red>(unlocks at level 10)</color>\n");
    EXPECT_TRUE(popup.passive->activeSelf());
    EXPECT_EQ(popup.levelUnlockActives, (std::vector<int>{1, 20, 40}));
}

TEST_F(ToolTipTest, BossEquipmentAndUnparsableIds) {
    // A boss skill uses the text of its own level, A2, and has neither a level suffix nor a list
    // of further levels.
    PopupSkillToolTip& popup = Show("BM01-A2");
    EXPECT_EQ(popup.skillNameText->text, "Crush");
    EXPECT_EQ(popup.skillDescriptionText->text, "Crushes for <color=green>40</color>");
    EXPECT_FALSE(popup.nextLevelPanel->activeSelf());
    manager().Close();

    Show("A01-1");
    EXPECT_EQ(popup.skillNameText->text, "Iron skin (Lv.1)");
    EXPECT_EQ(popup.skillDescriptionText->text, "Armour <color=green>+5</color>");
    // The current level 1 is left out and levels 2 to 5 follow in grey, without unlock tips.
    EXPECT_EQ(popup.nextLevelDescriptionText->text,
              "<color=#aaaaaa>Armour +10</color>\n<color=#aaaaaa>Armour +15</color>\n"
              "<color=#aaaaaa>Armour +20</color>\n<color=#aaaaaa>Armour +25</color>\n");
    EXPECT_TRUE(popup.passive->activeSelf());
    EXPECT_TRUE(popup.nextLevelPanel->activeSelf());
    manager().Close();

    // No dash, no number after the letter, a letter in place of the number, and nothing at all. In
    // each case the raw id is shown as the name.
    for (const char* id : {"CH01", "CH01-A", "X-Ax", ""}) {
        Show(id);
        EXPECT_EQ(popup.skillNameText->text, id);
        EXPECT_FALSE(popup.nextLevelPanel->activeSelf()) << id;
        EXPECT_TRUE(log().Contains("does not parse")) << id;
        manager().Close();
    }
}

TEST(SkillNumbers, ARunOfDigitsWithItsNeighboursIsOneGreenRun) {
    // The sign, decimal point and percent sign join the digits in one run, and so does the comma
    // in 1,200. A space ends the run, so 3 gets its own tag.
    EXPECT_EQ(PopupSkillToolTip::HighlightNumbers("Heals +12.5% and 3 more"),
              "Heals <color=green>+12.5%</color> and <color=green>3</color> more");
    EXPECT_EQ(PopupSkillToolTip::HighlightNumbers("1,200 damage"), "<color=green>1,200</color> damage");
    EXPECT_EQ(PopupSkillToolTip::HighlightNumbers("No digits here"), "No digits here");
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
