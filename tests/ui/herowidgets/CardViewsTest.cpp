/*
 * Checks what the hero, big hero and equipment cards show for given ids, levels and save data, and
 * how a hero card reports taps. Each test binds a card through one of its setters and then reads
 * sprites, texts and active states back from the built objects. The heroes, equipment and totem
 * slot behind the expected values come from the HeroTest fixture. One card is reused within a
 * test, so the cases also show that a new binding replaces what the former one left behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/PointerGesture.h"
#include "tests/ui/herowidgets/HeroTest.h"
#include "ui/herowidgets/CharacterBigCardView.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/EquipmentCardView.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

using Server::Enum::RaceCharacterType;

class CardViewsTest : public HeroTest {
protected:
    // Builds the card on first use and returns the same one afterwards, so state carries over
    // between calls within a test. The fixture is new for each test, and so is the card.
    CharacterCardViewItem& Card() {
        if (!card)
            card = MakeCell("CharacterCardViewItem").GetComponent<CharacterCardViewItem>();
        return *card;
    }
    // The star images shown, as sprite names; empty when the row is hidden.
    std::vector<std::string> Stars() {
        // The row is checked first because a star's own active flag can stay on while its parent
        // row is hidden.
        std::vector<std::string> shown;
        if (!Shown(Card().gameObject(), "Stars"))
            return shown;
        for (const auto& star : Card().starImages)
            if (star->gameObject().activeSelf())
                shown.push_back(star->sprite);
        return shown;
    }
    // Gives "hidden" when the level badge is not shown, which keeps a missing badge apart from an
    // empty text.
    std::string Level() { return TextShown(Card().gameObject(), "Level", "Level/Text"); }
    CharacterCardViewItem* card = nullptr;
};

TEST_F(CardViewsTest, StarsAreYellowUpToFiveAndPinkAbove) {
    // Above five the count starts again in pink: 6 gives one pink star and 10 gives five. As the
    // card is reused, going from 5 to 6 also has to switch four stars off.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {0, {}},
        {1, {"StarYellow"}},
        {5, {"StarYellow", "StarYellow", "StarYellow", "StarYellow", "StarYellow"}},
        {6, {"StarPink"}},
        {10, {"StarPink", "StarPink", "StarPink", "StarPink", "StarPink"}},
    };
    for (const auto& [star, expected] : cases) {
        Card().SetStar(star);
        EXPECT_EQ(Stars(), expected) << star;
    }
}

TEST_F(CardViewsTest, TheRaceComesFromTheIdsSecondLetterAndAnEmptyIdShowsANeutralCard) {
    // The second letter decides: B, M, I, T and H name the races, and the unknown X in CX01 falls
    // back to Human.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"LB01", "characterTagBg:Beast"},    {"EM01", "characterTagBg:Machine"},
        {"EI01", "characterTagBg:Immortal"}, {"CT01", "characterTagBg:Transcended"},
        {"CH01", "characterTagBg:Human"},    {"CX01", "characterTagBg:Human"},
    };
    for (const auto& [id, tag] : cases) {
        Card().SetView(id, 3, 4);
        EXPECT_EQ(SpriteOf(Card().gameObject(), "RaceTag"), tag) << id;
        EXPECT_TRUE(Card().raceImage->enabled()) << id;
        EXPECT_EQ(Card().CurrentCharacterId, id);
    }
    Card().SetView("EM01", 3, 4);
    EXPECT_EQ(SpriteOf(Card().gameObject(), "Frame"), "characterBorder:Elite");

    // The empty id still sets the Human tag sprite, so only the disabled image tells it from a
    // real Human card.
    Card().SetView("");
    EXPECT_EQ(SpriteOf(Card().gameObject(), "RaceTag"), "characterTagBg:Human");
    EXPECT_FALSE(Card().raceImage->enabled());
    EXPECT_EQ(SpriteOf(Card().gameObject(), "Avatar"), "");
    EXPECT_EQ(SpriteOf(Card().gameObject(), "Frame"), "characterBorder:Common");
    EXPECT_EQ(Level(), "hidden");
    EXPECT_EQ(Stars(), std::vector<std::string>{});
}

TEST_F(CardViewsTest, AHeroWithoutItsRowShowsNoFramesAndIsLogged) {
    // This hero's id, XX99, has no configuration row. The card stays bound to it all the same, and
    // the log names the id.
    Card().SetData(server().SaveData->inventory.characterCards.at("HC_9"));
    EXPECT_EQ(SpriteOf(Card().gameObject(), "Frame"), "");
    EXPECT_EQ(SpriteOf(Card().gameObject(), "Background"), "");
    EXPECT_TRUE(log().Contains("XX99"));
    EXPECT_EQ(Card().GetCharacterId(), "XX99");
}

TEST_F(CardViewsTest, LevelBadgeAndTheTotemsCyanLabel) {
    const auto& cards = server().SaveData->inventory.characterCards;
    Card().SetData(cards.at("HC_1"));
    EXPECT_EQ(Level(), "Lv.12");
    EXPECT_EQ(Card().levelText->color, Engine::Color::white);
    EXPECT_EQ(Card().gameObject().name(), "CH01-instanceIdHC_1-Star7");

    // A copy, so raising the level leaves the save data alone. HC_2 sits in a totem slot, which
    // turns its label cyan.
    auto inTotem = cards.at("HC_2");
    inTotem.level = 40;  // the totem's level
    Card().SetData(inTotem);
    EXPECT_EQ(Level(), "Lv.40");
    EXPECT_EQ(Card().levelText->color, Engine::Color(0, 1, 1, 1));
    // The level comes from the totem slot, which keeps the original 9, and not from the 40 in the
    // card passed in.
    Card().SetOriginData(inTotem);
    EXPECT_EQ(Level(), "Lv.9");
    EXPECT_EQ(Card().levelText->color, Engine::Color::white);

    // Zero and negative levels hide the badge instead of showing a number.
    for (int level : {0, -3}) {
        Card().SetLevel(level);
        EXPECT_EQ(Level(), "hidden") << level;
    }
}

TEST_F(CardViewsTest, TheMainCharactersCardWhateverWasBoundBefore) {
    Card().SetData(server().SaveData->inventory.characterCards.at("HC_1"));
    // Changes the view but not the bound hero: CurrentCharacterId becomes "main00" while
    // GetCharacterId still returns CH01. Code that needs the bound hero must not read
    // CurrentCharacterId here.
    Card().SetMainView();
    EXPECT_EQ(Card().CurrentCharacterId, "main00");
    EXPECT_TRUE(Card().IsMainCharacter);
    EXPECT_EQ(Stars(), std::vector<std::string>(5, "StarPink"));
    EXPECT_EQ(SpriteOf(Card().gameObject(), "Frame"), "characterBorder:Legendary");
    EXPECT_EQ(SpriteOf(Card().gameObject(), "RaceTag"), "characterTagBg:Beast");  // from the headgear
    EXPECT_EQ(Level(), "Lv.30");
    EXPECT_EQ(Card().GetCharacterId(), "CH01");  // the binding stays

    // Drops both the view state and the binding, so the boss view below starts from a clean card.
    Card().ResetAllData();
    EXPECT_FALSE(Card().IsMainCharacter);
    EXPECT_EQ(Card().CurrentCharacterId, "");
    EXPECT_FALSE(Card().InventoryData);

    // A boss gets the Legendary frame and no level badge.
    Card().SetBossView("BM01");
    EXPECT_EQ(SpriteOf(Card().gameObject(), "RaceTag"), "characterTagBg:Machine");
    EXPECT_EQ(SpriteOf(Card().gameObject(), "Frame"), "characterBorder:Legendary");
    EXPECT_EQ(Level(), "hidden");
}

TEST_F(CardViewsTest, ATapRaisesTheCardThenItsHeroAndAnUnchoosableCardTakesNoTap) {
    std::vector<std::string> raised;
    Card().SetData(server().SaveData->inventory.characterCards.at("HC_1"));
    Card().OnClickedSelf = [&](CharacterCardViewItem& view) {
        raised.push_back("self:" + view.CurrentCharacterId);
    };
    // The hero is optional; a card without a binding would be recorded as "card:none".
    // OnClickedSelf is raised before this one.
    Card().OnClicked = [&](std::optional<Server::SaveModel::InventoryCharacterCard> hero) {
        raised.push_back("card:" + (hero ? hero->genId : std::string("none")));
    };
    EXPECT_TRUE(Engine::UI::Tap(Card().gameObject()));
    EXPECT_EQ(raised, (std::vector<std::string>{"self:CH01", "card:HC_1"}));

    Card().SetSelected(false);
    EXPECT_TRUE(Shown(Card().gameObject(), "Disable"));
    EXPECT_FALSE(Engine::UI::Tap(Card().gameObject()));
    // Selection is turned back on first, so that the refused tap below is due to
    // SetButtonInteractable alone.
    Card().SetSelected(true);
    Card().SetButtonInteractable(false);
    EXPECT_FALSE(Engine::UI::Tap(Card().gameObject()));
    // Still the two entries of the first tap: the refused taps raised neither handler.
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(CardViewsTest, TheBigCardTakesItsOwnFramesAndGreysOut) {
    auto& big = *MakeCell("CharacterBigCardView").GetComponent<CharacterBigCardView>();
    big.SetView("LH01", 7);
    EXPECT_EQ(big.borderImage->sprite, "BigBorder:Legendary");
    EXPECT_EQ(big.nameText->text, "Beast queen");
    EXPECT_TRUE(big.raceIcon->gameObject().activeSelf());
    big.SetHighlight(false);
    EXPECT_EQ(big.avatarImage->color, CharacterBigCardView::inactiveColor);
    // An empty id falls back to the Common border and clears the avatar and name that LH01 left.
    big.SetView("", 0);
    EXPECT_EQ(big.borderImage->sprite, "BigBorder:Common");
    EXPECT_FALSE(big.avatarImage->gameObject().activeSelf());
    EXPECT_EQ(big.nameText->text, "");
}

TEST_F(CardViewsTest, EquipmentCardsShowEveryLevelAndAPreviewOnlyWithoutACard) {
    Engine::GameObject& object = MakeCell("EquipmentCardView");
    auto& view = *object.GetComponent<EquipmentCardView>();
    view.SetViewByCardId("EC_1");
    EXPECT_EQ(TextOf(object, "Level"), "Lv.3");
    EXPECT_EQ(SpriteOf(object, "TagIcon"), "equipmentTagIcon:Weapon");
    EXPECT_EQ(view.InventoryEquipmentCard()->genId, "EC_1");
    // Unlike a hero card, an equipment card shows level 0 as "Lv.0".
    view.SetViewByEquipmentId("H0101", 0);
    EXPECT_EQ(TextOf(object, "Level"), "Lv.0");
    EXPECT_EQ(SpriteOf(object, "Border"), "equipmentBorder:Epic");
    EXPECT_EQ(view.InventoryEquipmentCard()->genId, "EC_1");  // unchanged by an id
    // An unknown card id clears the border that the previous item left and is logged.
    view.SetViewByCardId("EC_404");
    EXPECT_EQ(SpriteOf(object, "Border"), "");
    EXPECT_TRUE(log().Contains("EC_404"));

    auto& controller = object.AddComponent<EquipmentCardController>();
    // The controller is added by hand here, so it needs its view before ShowData is called.
    controller.cardView = &view;
    controller.ShowData(Server::SaveModel::InventoryEquipmentCard{"EC_1", "W0101", 3}, std::string("H0101"));
    EXPECT_EQ(SpriteOf(object, "Border"), "equipmentBorder:Rare");  // a card's own id wins
    // With an empty equipment id in the card, the preview id H0101 supplies the Epic border, while
    // the level 2 still comes from the card.
    controller.ShowData(Server::SaveModel::InventoryEquipmentCard{"", "", 2}, std::string("H0101"));
    EXPECT_EQ(SpriteOf(object, "Border"), "equipmentBorder:Epic");
    EXPECT_EQ(TextOf(object, "Level"), "Lv.2");
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
