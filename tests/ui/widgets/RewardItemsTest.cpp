/*
 * Checks the reward cell on its own canvas, outside the reward popup. A test gives the cell an id
 * and an amount through Init, then reads the images and texts of its parts by path, with hidden
 * parts reported as "hidden". One cell serves a whole test, so what an earlier id left behind has
 * to be replaced by the next Init. The last test follows a tap from the cell to the item tooltip,
 * which holds a reward cell of its own.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/ItemTooltipScene.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

class RewardItemsTest : public WidgetTest {
protected:
    // Made at the first call and reused for the rest of the test.
    RewardItems& Cell() {
        if (!cell)
            cell = MakeCell("RewardItems").GetComponent<RewardItems>();
        return *cell;
    }
    // The star images shown, each as its sprite's name.
    std::vector<std::string> Stars() {
        std::vector<std::string> shown;
        // A child keeps its own active flag when a parent is hidden, so both parents are checked
        // first; otherwise stars nobody can see would be listed.
        if (!Shown(Cell().gameObject(), "StarPanel") || !Shown(Cell().gameObject(), "StarPanel/Stars"))
            return shown;
        for (const auto& star : Cell().starImages) {
            if (star->gameObject().activeSelf())
                shown.push_back(star->sprite);
        }
        return shown;
    }
    // Borrowed: the cell's object belongs to the world, and nothing here deletes it.
    RewardItems* cell = nullptr;
};

TEST_F(RewardItemsTest, EachKindOfIdShowsItsFrameIconTagAndText) {
    // The sprites have no texture, since the tests compare nothing but their names.
    Cell().yellowStarSprite =
        std::make_shared<const Engine::Sprite>("yellow", nullptr, Engine::UI::Rect(), Engine::Vector2());
    Cell().pinkStarSprite =
        std::make_shared<const Engine::Sprite>("pink", nullptr, Engine::UI::Rect(), Engine::Vector2());
    struct Case {
        const char* id;
        // The amount passed to Init. Cards do not show it: HC_1 gets 3 and its amount stays
        // hidden. For items it is shortened, 15000 to "15K", and 0 or a negative number leaves the
        // text blank.
        int value;
        const char* border;
        const char* icon;
        const char* tagBg;    // "hidden" when hidden
        const char* tagIcon;  // read only when the tag background shows
        const char* amount;
        // Text that depends on the kind: a hero's level, or the hours of a time skip. HC_1 has
        // level 12 and shows "Lv.12", while HC_2 has level 0 and hides the part. ITEM016 shows "24
        // hours", from the "CUR1-24" of its consumable row.
        const char* special;
        std::vector<std::string> stars;
    };
    // Some parts come from another table than the id suggests. UHC01 is an item but has the icon
    // of LH01, the hero its consumable row names. CHEST1 has a consumable type without a tag
    // sprite, so its tag is hidden rather than left with the previous case's sprite. HC_1 has star
    // 7 and so two pink stars, HC_2 has star 5 and five yellow ones.
    const std::vector<Case> cases = {
        {"HC_1",
         3,
         "characterBorder:Common",
         "CH01",
         "characterTagBg:Human",
         "hidden",
         "hidden",
         "<align=left>Lv.12</align>",
         {"pink", "pink"}},
        {"HC_2",
         3,
         "characterBorder:Legendary",
         "LH01",
         "characterTagBg:Beast",
         "hidden",
         "hidden",
         "hidden",
         {"yellow", "yellow", "yellow", "yellow", "yellow"}},
        {"EC_1",
         3,
         "equipmentBorder:Rare",
         "W0101",
         "equipmentTagBg:Rare",
         "equipmentTagIcon:Weapon",
         "hidden",
         "hidden",
         {}},
        {"CUR2", 15000, "itemBorder:Purple", "CUR2", "hidden", "", "15K", "hidden", {}},
        {"ITEM016", 1, "itemBorder:Blue", "ITEM016", "itemTag:IdleReward", "hidden", "1", "24 hours", {}},
        {"ITEM020", 0, "itemBorder:White", "ITEM020", "itemTag:HeroCard", "hidden", "", "hidden", {}},
        {"UHC01", -5, "itemBorder:Red", "LH01", "itemTag:UniqueHeroCard", "hidden", "", "hidden", {}},
        {"CHEST1", 2, "itemBorder:Purple", "CHEST1", "hidden", "", "2", "hidden", {}},
    };
    Engine::GameObject& object = Cell().gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Cell().Init(c.id, c.value));
        EXPECT_TRUE(object.activeSelf());
        EXPECT_EQ(Cell().itemId, c.id);
        EXPECT_EQ(SpriteOf(object, "Border"), c.border);
        EXPECT_EQ(SpriteOf(object, "Icon"), c.icon);
        EXPECT_EQ(SpriteShown(object, "TagBg"), c.tagBg);
        // The icon lies under the background, so its own flag says nothing about what is seen
        // while the background is hidden.
        if (Shown(object, "TagBg")) {
            EXPECT_EQ(SpriteShown(object, "TagBg/TagIcon"), c.tagIcon);
        }
        EXPECT_EQ(TextShown(object, "Value", "Value"), c.amount);
        EXPECT_EQ(TextShown(object, "Special", "Special/Text"), c.special);
        EXPECT_EQ(Stars(), c.stars);
    }
}

TEST_F(RewardItemsTest, StarsAreYellowUpToFiveThenPinkAndNoneForZero) {
    Cell().yellowStarSprite =
        std::make_shared<const Engine::Sprite>("yellow", nullptr, Engine::UI::Rect(), Engine::Vector2());
    Cell().pinkStarSprite =
        std::make_shared<const Engine::Sprite>("pink", nullptr, Engine::UI::Rect(), Engine::Vector2());
    struct Case {
        int star;
        size_t count;
        const char* sprite;
    };
    // Above five the count starts again in pink: 6 gives 6 - 5 = 1 pink star and 10 gives five.
    // The value 5 still belongs to the yellow range.
    for (const Case& c : std::vector<Case>{{0, 0, ""},
                                           {1, 1, "yellow"},
                                           {5, 5, "yellow"},
                                           {6, 1, "pink"},
                                           {7, 2, "pink"},
                                           {10, 5, "pink"}}) {
        SCOPED_TRACE(c.star);
        Cell().SetStar(c.star);
        EXPECT_TRUE(Shown(Cell().gameObject(), "StarPanel"));
        // Zero hides the inner Stars object while the panel around it stays active.
        EXPECT_EQ(Shown(Cell().gameObject(), "StarPanel/Stars"), c.star != 0);
        const std::vector<std::string> stars = Stars();
        EXPECT_EQ(stars.size(), c.count);
        for (const std::string& sprite : stars)
            EXPECT_EQ(sprite, c.sprite);
    }
}

TEST_F(RewardItemsTest, IdsThePlayerOrTheTablesLackAreSkippedWithALogLine) {
    // The ids fail for different reasons. NOPE01 is in no item table, HC_404 and EC_404 are cards
    // the player does not hold, and HC_9 is a held card whose hero is missing from the
    // configuration.
    for (const char* id : {"NOPE01", "HC_404", "HC_9", "EC_404", ""}) {
        SCOPED_TRACE(id);
        // Cleared so that the line found below was written for this id and not for an earlier one.
        log().Clear();
        EXPECT_FALSE(Cell().Init(id, 5));
        EXPECT_FALSE(Cell().gameObject().activeSelf());
        EXPECT_TRUE(log().Contains("its cell is skipped"));
    }
    EXPECT_TRUE(Cell().Init("CUR1", 5));  // the cell still works
    EXPECT_TRUE(Cell().gameObject().activeSelf());
}

TEST_F(RewardItemsTest, ATapReportsTheIdAndOpensTheTooltipNamedByTheCardsConfigurationId) {
    struct Case {
        const char* id;
        const char* name;
        const char* description;
    };
    // Cards take their texts from the hero or equipment behind them: HC_1 is a card of CH01, so
    // TOOLTIP_NAME_CH01 gives "Squire". HC_404 leads to no hero, so its own id goes into the key,
    // and a key without a text is shown in angle brackets.
    const std::vector<Case> cases = {
        {"HC_1", "Squire", "A young fighter"},
        {"EC_1", "Iron blade", "Sharp enough"},
        {"CUR2", "Gems", "Shiny"},
        {"HC_404", "<TOOLTIP_NAME_HC_404>", "<TOOLTIP_DESC_HC_404>"},
    };
    const std::string key = "s_popupItemTooltip";
    std::vector<std::string> clicked;
    Cell().OnClicked = [&](const std::string& id) { clicked.push_back(id); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Cell().Init(c.id, 1);
        // Init refuses HC_404 and hides the cell, but the cell keeps the id. It is shown again
        // here so that the tap can be tried for that id too.
        Cell().gameObject().SetActive(true);
        Cell().OnButtonClicked();
        RunUntil([&] { return StackKeys() == std::vector<std::string>{key}; }, 60, "the item tooltip");
        EXPECT_EQ(clicked.back(), c.id);
        EXPECT_EQ(FindByPath(key + "/Canvas/Box/Name")->GetComponent<Engine::UI::Text>()->text, c.name);
        EXPECT_EQ(FindByPath(key + "/Canvas/Box/Description")->GetComponent<Engine::UI::Text>()->text,
                  c.description);
        auto* shown = FindByPath(key + "/Canvas/Box/Reward")->GetComponent<RewardItems>();
        EXPECT_EQ(shown->itemId, c.id);
        EXPECT_EQ(TextOf(shown->gameObject(), "Value"), "");  // no amount in the tooltip
        PressBack();
        // The next case waits for the same stack key, so a tooltip still closing would satisfy
        // that wait at once and the old texts would be read.
        RunUntil([&] { return StackKeys().empty(); }, 60, "the tooltip to close");
    }
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
