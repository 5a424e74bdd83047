/*
 * Checks the hero formation tab and what opens from it: the level-up screen, the equipment popup,
 * the popup that expands a bag, and the squad panel. Level-ups, equipment and headgear changes are
 * applied locally first and go to the server when the player leaves or steps on. An accepted
 * answer is written to the save data, and a refusal puts the earlier state back. The tests
 * therefore tap, queue an answer before the step that sends, wait with Settle, and compare the
 * request bodies with the save data and the labels. HeroesTabTest holds the common helpers, and
 * the other fixtures derive from it.
 */
#include "tests/ui/heroes/FormationTabTest.h"

#include <gtest/gtest.h>

#include "framework/widgets/ButtonLongPress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "ui/battle/FormationEditor.h"
#include "ui/heroes/EquipmentInfoScene.h"
#include "ui/heroes/FormationScene.h"
#include "ui/heroes/LevelUpCharacterScene.h"
#include "ui/herowidgets/CharacterBigCardView.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/EquipmentCardView.h"
#include "ui/herowidgets/PopupExpandSlot.h"
#include "ui/hud/FormationLeaveGate.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

using Card = Server::SaveModel::InventoryCharacterCard;

// Base of the equipment, expand-slot and squad fixtures below, which reuse its way of opening the
// formation tab and of going back.
class HeroesTabTest : public FormationTabTest {
protected:
    // Can be called again after the tab was left. The two extra frames give the screen time to
    // fill its lists before a test reads them.
    FormationScene& OpenFormation() {
        Run(manager().AsyncTabView("s_formation"));
        RunFrames(2);
        return Screen<FormationScene>("s_formation");
    }
    LevelUpCharacterScene& LevelUp() { return Screen<LevelUpCharacterScene>("s_levelup"); }
    // Taps the companion entry of `genId` ("main00" for the main character) and waits for the
    // level-up screen.
    LevelUpCharacterScene& OpenHero(const std::string& genId) {
        // The formation screen must already be open, since the entry tapped here belongs to its
        // companion list. An unknown genId throws from at().
        FormationScene& screen = Screen<FormationScene>("s_formation");
        EXPECT_TRUE(Engine::UI::Tap(screen.dicCharacterCardViewItems.at(genId)->gameObject()));
        RunUntil([this] { return IsOpen("s_levelup"); }, 60, "the level-up screen");
        return LevelUp();
    }
    // The companion list's entries shown, in order, as hero id or "main00".
    std::string Companions() {
        std::string out;
        // Order comes from the card list and visibility from the entry's object, so a hero hidden
        // by a filter drops out without disturbing the rest.
        for (const Card& card : Screen<FormationScene>("s_formation").allCharacterCards) {
            const auto& entry =
                Screen<FormationScene>("s_formation").dicCharacterCardViewItems.at(card.genId);
            if (entry->gameObject().activeSelf())
                out += (out.empty() ? "" : " ") + entry->CurrentCharacterId;
        }
        return out;
    }
    // One frame is enough to start the closing but not to receive an answer. Where a request goes
    // out, Settle has to follow.
    void Back() {
        PressBack();
        RunFrames(1);
    }
};

TEST_F(HeroesTabTest, EveryOpeningShowsTheCompanionListHeadedByTheMainCharacterWithTheBag) {
    FormationScene& screen = OpenFormation();
    EXPECT_EQ(screen.TabIndex, 1);
    EXPECT_TRUE(Shown("s_formation/Canvas/Companion"));
    ASSERT_FALSE(screen.allCharacterCards.empty());
    const Card& main = screen.allCharacterCards.front();
    EXPECT_EQ(main.genId, "main00");
    EXPECT_EQ(main.star, 10);
    EXPECT_EQ(main.level, 30);
    // The unknown hero's card goes last; the race filter never hides the main character.
    EXPECT_EQ(Companions(), "main00 CH01 LH01 XX99");
    // The filter reads the race letter of the hero id.
    screen.Filter("Human");
    // The second letter decides: H in CH01 and LH01 makes them human. XX99 matches neither race
    // tried here, so both filters hide it.
    EXPECT_EQ(Companions(), "main00 CH01 LH01");
    screen.Filter("Machine");
    EXPECT_EQ(Companions(), "main00");
    // Three cards for four list entries: the main character takes no slot. The Machine filter is
    // still on, so the line counts owned cards, not shown ones.
    EXPECT_EQ(Label("s_formation/Canvas/Companion/Slots"), "3/60");
    EXPECT_TRUE(screen.btnExpandSlot->interactable);

    ASSERT_TRUE(TapAt("s_formation/Canvas/Tabs/Library"));
    EXPECT_EQ(screen.TabIndex, 2);
    // Legendary heroes first, then Elite, then Common, each in table order.
    EXPECT_EQ(screen.listLibraryId, (std::vector<std::string>{"LH01", "EM01", "EI01", "CH01"}));
    // An unlocked hero the configuration lacks is logged; the others are still lit.
    server().SaveData->library.unlockedCharacters["ZZ99"] = {};
    server().SaveData->library.unlockedCharacters["EM01"] = {};
    // Going to the other tab and back makes the library read the unlocked heroes again, which were
    // changed behind its back above.
    ASSERT_TRUE(TapAt("s_formation/Canvas/Tabs/Companion"));
    ASSERT_TRUE(TapAt("s_formation/Canvas/Tabs/Library"));
    EXPECT_TRUE(log().Contains("Character not exist in config"));
    EXPECT_TRUE(screen.dicLibraryCardView.at("EM01")->notifyIcon->activeSelf());
    // The tab is left while the library is showing, so the index of 1 after reopening proves that
    // the last choice is not kept.
    Run(manager().AsyncTabView("s_idle_menu"));
    server().SaveData->inventory.timeBuySlotChar = 20;  // every step bought
    OpenFormation();
    EXPECT_EQ(screen.TabIndex, 1);
    EXPECT_FALSE(screen.btnExpandSlot->interactable);
}

TEST_F(HeroesTabTest, TapsLevelLocallyAndBackSendsThemInOneRequestClosingOnlyAfterTheAnswer) {
    OpenFormation();
    LevelUpCharacterScene& screen = OpenHero("HC_1");  // CH01 level 12, star 7
    EXPECT_EQ(screen.characterLevelText->text, "Level 12");
    // The text reads owned amount, then cost.
    EXPECT_EQ(screen.costText->text, "1000/100");
    // Three levels at 100 each: level 12 becomes 15 and the shown gold goes from 1000 to 700.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Engine::UI::Tap(screen.levelUpButton->gameObject()));
    EXPECT_EQ(screen.characterLevelText->text, "Level 15");
    EXPECT_EQ(screen.delayLevelUpAmount, 3);
    EXPECT_EQ(Gold(), "700");  // the working amount; the document keeps 1000
    EXPECT_EQ(server().SaveData->inventory.items["CUR1"], 1000);
    EXPECT_TRUE(Bodies().empty());

    // Queued before Back, because Back is what sends the collected levels.
    Answer(R"({"characterCardId":"HC_1","newLevel":15,"itemsRemain":{"CUR1":700}})");
    Back();
    EXPECT_TRUE(IsOpen("s_levelup"));  // waiting for the answer
    Settle([this] { return !IsOpen("s_levelup"); });
    // The request carries the number of levels gained, not the level reached.
    EXPECT_EQ(Bodies(),
              std::vector<std::string>{R"(/user/level.up {"characterCardId":"HC_1","levelAmount":3})"});
    EXPECT_EQ(server().SaveData->inventory.characterCards["HC_1"].level, 15);
    EXPECT_EQ(server().SaveData->inventory.items["CUR1"], 700);
    EXPECT_EQ(Gold(), "700");
}

TEST_F(HeroesTabTest, AnAnswerNamingACardThePlayerLacksIsSkipped) {
    OpenFormation();
    LevelUpCharacterScene& screen = OpenHero("HC_1");
    ASSERT_TRUE(Engine::UI::Tap(screen.levelUpButton->gameObject()));
    // The answer has two parts that are handled separately: the unknown card is logged and
    // skipped, while the remaining gold is still taken over.
    Answer(R"({"characterCardId":"HC_404","newLevel":99,"itemsRemain":{"CUR1":900}})");
    Back();
    Settle([this] { return !IsOpen("s_levelup"); });
    EXPECT_TRUE(log().Contains("HC_404"));
    EXPECT_FALSE(server().SaveData->inventory.characterCards.contains("HC_404"));
    // The tapped level was never stored. Without an answer for this card the document keeps 12.
    EXPECT_EQ(server().SaveData->inventory.characterCards["HC_1"].level, 12);
    EXPECT_EQ(Gold(), "900");
}

TEST_F(HeroesTabTest, AnErrorAnswerShowsTheStoredCardAndTheOwnedAmountsAgain) {
    OpenFormation();
    LevelUpCharacterScene& screen = OpenHero("HC_1");
    ASSERT_TRUE(Engine::UI::Tap(screen.levelUpButton->gameObject()));
    ASSERT_TRUE(Engine::UI::Tap(screen.levelUpButton->gameObject()));
    EXPECT_EQ(Gold(), "800");
    Answer(R"({"errorMessage":"STRING_REFUSED","errorCode":9})");
    // The next step flushes first; the refusal puts the stored card back before it moves on.
    ASSERT_TRUE(Engine::UI::Tap(screen.nextButton->gameObject()));
    // Both conditions are needed: the count must be cleared by the refusal, and the move to the
    // next hero must have followed. The count is 2 at first, so the wait cannot end early.
    Settle([&] { return screen.delayLevelUpAmount == 0 && screen.currentInventoryCard.genId != "HC_1"; });
    EXPECT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(server().SaveData->inventory.characterCards["HC_1"].level, 12);
    // The shown gold returns from 800 to the owned amount, which the taps had never touched in the
    // document.
    EXPECT_EQ(Gold(), "1000");
    EXPECT_EQ(screen.currentInventoryCard.characterId, "LH01");  // the next hero, at a count of 0
}

TEST_F(HeroesTabTest, TheLimitsOfALevelUpAreShownWithTheButtonOff) {
    OpenFormation();
    LevelUpCharacterScene& screen = OpenHero("HC_1");
    struct Case {
        const char* what;
        Card card;
        const char* error;
        bool costsShown;
    };
    // A card is written as genId, characterId, star and level. The main character is set to level
    // 18 below, so a follower at 18 is stopped, while the main character itself may go on at 19.
    // Star 1 allows level 10 and star 0 allows level 1.
    const std::vector<Case> cases = {
        {"a follower at the main character's level",
         {"HC_1", "CH01", 7, 18},
         "Raise the main character first",
         false},
        {"a hero at its star's cap", {"HC_1", "CH01", 1, 10}, "Max level", false},
        {"star 0 caps at level 1", {"HC_1", "CH01", 0, 1}, "Max level", false},
        {"a level past the cost table", {"main00", "main00", 10, 20}, "Max level", false},
        {"a hero in a totem slot", {"HC_2", "LH01", 5, 0}, "In the totem", false},
        {"the main character above the followers' limit", {"main00", "main00", 10, 19}, "", true},
    };
    server().SaveData->mainCharacter.level = 18;
    for (const Case& c : cases) {
        // ShowData takes the card as given, so the cases need not exist in the inventory in that
        // state.
        screen.ShowData(c.card);
        EXPECT_EQ(screen.errorText->text, c.error) << c.what;
        EXPECT_EQ(screen.requirementResources->activeSelf(), c.costsShown) << c.what;
        EXPECT_EQ(screen.levelUpButton->interactable, c.costsShown) << c.what;
    }
    // Two cost rows; a short one is red and turns the button off.
    server().SaveData->inventory.items["CUR2"] = 5;
    // Level 13 is under the main character's 18 and the star's cap, so the shortage of CUR2, 5 of
    // 10, is the one thing that turns the button off.
    screen.ShowData({"HC_1", "CH01", 7, 13});
    EXPECT_EQ(screen.listCostTexts.size(), 2u);
    EXPECT_EQ(screen.listCostTexts[1]->text, "<color=red>5</color>/10");
    EXPECT_FALSE(screen.levelUpButton->interactable);
}

TEST_F(HeroesTabTest, NavigationFollowsTheTabsListAndTheLibraryViewOffersOnlyTheStory) {
    FormationScene& formation = OpenFormation();
    LevelUpCharacterScene& screen = OpenHero("main00");
    // The main character heads the list, so there is nothing before it.
    EXPECT_FALSE(screen.previousButton->gameObject().activeSelf());
    EXPECT_TRUE(screen.nextButton->gameObject().activeSelf());
    // Each call moves the formation's own selection one entry on, following the companion list:
    // main00, HC_1, HC_2, HC_9. At the end the call returns nothing.
    EXPECT_EQ(formation.MoveNextCharacter(1)->genId, "HC_1");
    EXPECT_EQ(formation.MoveNextCharacter(1)->genId, "HC_2");
    EXPECT_EQ(formation.MoveNextCharacter(1)->genId, "HC_9");
    EXPECT_FALSE(formation.CanMoveNextCharacter(1));
    EXPECT_FALSE(formation.MoveNextCharacter(1));
    Back();
    Settle([this] { return !IsOpen("s_levelup"); });

    // Unlocked with its reward unclaimed, which is what lights the red dot and opens the story
    // further down.
    server().SaveData->library.unlockedCharacters["CH01"] = {false, 1};
    ASSERT_TRUE(TapAt("s_formation/Canvas/Tabs/Library"));
    formation.OnLibraryItemClicked("EM01");  // locked
    RunUntil([this] { return IsOpen("s_levelup"); }, 60, "the level-up screen");
    EXPECT_FALSE(screen.levelUpButton->gameObject().activeSelf());
    EXPECT_FALSE(screen.storyButton->interactable);
    EXPECT_TRUE(screen.storyLockImage->activeSelf());
    EXPECT_EQ(screen.currentInventoryCard.star, 7);  // the hero's highest star
    // The library order is LH01, EM01, EI01, CH01. Two steps from EM01 reach CH01, the last entry.
    EXPECT_EQ(formation.MoveNextCharacter(1)->characterId, "EI01");
    EXPECT_EQ(formation.MoveNextCharacter(1)->characterId, "CH01");
    EXPECT_FALSE(formation.CanMoveNextCharacter(1));

    // The steps above were made on the formation, so its selected card is handed to the level-up
    // screen here.
    screen.ShowData(*formation.currentSelectedCard);
    EXPECT_TRUE(screen.storyButton->interactable);
    EXPECT_TRUE(screen.storyRedDot->activeSelf());
    ASSERT_TRUE(Engine::UI::Tap(screen.storyButton->gameObject()));
    EXPECT_TRUE(screen.rewardLibraryPanel->activeInHierarchy());
    // The reward and the amount left come separately. The gem display takes the amount left, 510,
    // and adds nothing itself.
    Answer(R"({"itemsReward":{"CUR2":10},"itemsRemain":{"CUR2":510}})");
    ASSERT_TRUE(Engine::UI::Tap(screen.claimLibraryButton->gameObject()));
    Settle([this] { return IsOpen("s_popupReward"); });
    EXPECT_EQ(Bodies().back(), R"(/user/library.claim.reward {"characterId":"CH01"})");
    EXPECT_TRUE(server().SaveData->library.unlockedCharacters["CH01"].claimedReward);
    EXPECT_EQ(Gems(), "510");
    EXPECT_FALSE(screen.rewardLibraryPanel->activeInHierarchy());
}

// Opens the popup for one card and keeps its task, because the returned result is part of what is
// tested: 1 after an accepted edit, 0 when nothing was changed.
class EquipmentInfoTest : public HeroesTabTest {
protected:
    // The card must be in the inventory, or at() throws. Opening again replaces the task of the
    // previous popup, so read that result first.
    EquipmentInfoScene& Open(const std::string& genId) {
        auto data = std::make_shared<EquipmentInfoScene::EquipmentSceneData>();
        data->SelectedCard = server().SaveData->inventory.equipmentCards.at(genId);
        returned = manager().PopupWithReturnedData("s_equipmentInfo", data);
        RunUntil([this] { return IsOpen("s_equipmentInfo"); }, 60, "the equipment popup");
        return Screen<EquipmentInfoScene>("s_equipmentInfo");
    }
    // The owned list's cards shown, in sibling order.
    std::string Listed(EquipmentInfoScene& screen) {
        std::vector<std::pair<int, std::string>> order;
        // The map's own order is not what the player sees. Pairing each card with its sibling
        // index and sorting the pairs restores the order on screen.
        for (auto& [genId, view] : screen.equipmentInfoItems)
            if (view->gameObject().activeSelf())
                order.emplace_back(view->transform().GetSiblingIndex(), genId);
        std::sort(order.begin(), order.end());
        std::string out;
        for (const auto& [at, genId] : order)
            out += (out.empty() ? "" : " ") + genId;
        return out;
    }
    // An unfinished task and a missing result both give -99, which cannot be mistaken for the real
    // results 0 and 1.
    static int ResultOf(Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>>& task) {
        const auto result = task.IsCompleted() ? task.Result() : nullptr;
        return result ? result->Result : -99;
    }
    bool Enhance(EquipmentInfoScene& screen) { return Engine::UI::Tap(screen.levelUpButton->gameObject()); }
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> returned;
};

TEST_F(EquipmentInfoTest, LevelUpsOfTwoCardsGoOutInOneEditChargedByTheShownRowsOwnCurrency) {
    EquipmentInfoScene& screen = Open("EC_2");  // W0101 level 1
    // The worn card first, then higher rarity, then higher level.
    EXPECT_EQ(Listed(screen), "EC_1 EC_3 EC_2");
    EXPECT_EQ(screen.levelUpCostText->text, "1000/100");
    ASSERT_TRUE(Enhance(screen));
    ASSERT_TRUE(Enhance(screen));  // level 3 now: the next row costs CUR2
    EXPECT_EQ(screen.levelUpCostText->text, "500/50");
    ASSERT_TRUE(Enhance(screen));
    // Two levels at 100 leave 800 CUR1 and one at 50 leaves 450 CUR2. Unlike hero levels, these
    // are taken from the save data at once, so a refusal has to give them back.
    EXPECT_EQ(server().SaveData->inventory.items["CUR1"], 800);
    EXPECT_EQ(server().SaveData->inventory.items["CUR2"], 450);
    EXPECT_EQ(Gems(), "450");
    // Switching to another card keeps the levels already counted, so the map ends up with one
    // entry per card.
    screen.OnChangeEquipment(server().SaveData->inventory.equipmentCards.at("EC_3"));
    ASSERT_TRUE(Enhance(screen));
    ASSERT_TRUE(Enhance(screen));
    EXPECT_EQ(screen.levelUpEquipmentSave, (std::map<std::string, int>{{"EC_2", 3}, {"EC_3", 2}}));

    // The answer names levels reached and the request names levels added: EC_2 starts at 1, gains
    // 3 and comes back as 4.
    Answer(R"({"equipmentLv":{"EC_2":4,"EC_3":2},"itemRemains":{"CUR1":600,"CUR2":450}})");
    Back();
    Settle([this] { return returned.IsCompleted(); });
    // A single request covers both cards. Its changeId is EC_2, the card the popup was opened
    // with, although EC_3 was shown last.
    EXPECT_EQ(Bodies(),
              std::vector<std::string>{
                  R"(/user/edit.equipment {"changeId":"EC_2","type":0,"lvlUpDetail":{"EC_2":3,"EC_3":2}})"});
    const auto result = returned.Result();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Result, 1);
    EXPECT_EQ(server().SaveData->inventory.items["CUR1"], 600);
}

TEST_F(EquipmentInfoTest, ARefusedEditPutsBackWhatOpeningFoundAndBackThenCloses) {
    EquipmentInfoScene& screen = Open("EC_1");  // level 3: CUR2-50
    ASSERT_TRUE(Enhance(screen));
    screen.OnChangeEquipment(server().SaveData->inventory.equipmentCards.at("EC_3"));
    // Equipping writes the worn weapon locally at once, before the server has been asked.
    screen.ListenerEquipItem();
    EXPECT_EQ(server().SaveData->mainCharacter.weaponInventoryId, "EC_3");
    EXPECT_EQ(Gems(), "450");

    Answer(R"({"errorMessage":"STRING_REFUSED","errorCode":9})");
    Back();
    // The counters being cleared marks the refusal as handled. The popup stays open, so waiting
    // for it to close would never end here.
    Settle([&] { return screen.levelUpEquipmentSave.empty(); });
    EXPECT_TRUE(IsOpen("s_equipmentInfo"));
    // The refusal has to undo three things that were changed locally: the worn weapon, the card's
    // level and the 50 CUR2 paid for it.
    EXPECT_EQ(server().SaveData->mainCharacter.weaponInventoryId, "EC_1");
    EXPECT_EQ(server().SaveData->inventory.equipmentCards.at("EC_1").level, 3);
    EXPECT_EQ(server().SaveData->inventory.items["CUR2"], 500);
    EXPECT_EQ(Gems(), "500");

    // Nothing is pending after the undo, so the second Back must close without another request and
    // report 0.
    const size_t sent = Bodies().size();
    Back();
    Settle([this] { return returned.IsCompleted(); });
    EXPECT_EQ(Bodies().size(), sent);
    EXPECT_EQ(ResultOf(returned), 0);
}

TEST_F(EquipmentInfoTest, EquippingBackTheOpeningCardSendsNothingAndHoldingLevelsRepeatedly) {
    EquipmentInfoScene& screen = Open("EC_1");
    screen.OnChangeEquipment(server().SaveData->inventory.equipmentCards.at("EC_2"));
    EXPECT_TRUE(screen.btnEquip->gameObject().activeSelf());
    // EC_2 is put on and then EC_1 again. The end state equals the one found on opening, so there
    // is nothing to send even though two changes were made.
    screen.ListenerEquipItem();
    screen.OnChangeEquipment(server().SaveData->inventory.equipmentCards.at("EC_1"));
    screen.ListenerEquipItem();
    EXPECT_FALSE(screen.btnEquip->gameObject().activeSelf());
    Back();
    Settle([this] { return returned.IsCompleted(); });
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(ResultOf(returned), 0);

    // Held: a level after the hold time, then one per interval, until the rarity's cap (5).
    EquipmentInfoScene& again = Open("EC_1");
    auto gesture =
        Engine::UI::PointerGesture::Press(again.levelUpButton->gameObject(), Engine::Vector2(0, 0));
    // More time than the two levels need. The card starts at 3 and stops at the cap of 5 while the
    // button is still held, not because of the release.
    RunFrames(120);
    gesture.Release();
    EXPECT_EQ(server().SaveData->inventory.equipmentCards.at("EC_1").level, 5);
    EXPECT_EQ(again.levelUpEquipmentSave.at("EC_1"), 2);
    EXPECT_EQ(again.levelUpCostText->text, "Max level (5)");
    EXPECT_FALSE(again.levelUpButton->interactable);
}

TEST_F(EquipmentInfoTest, AnArmoursSkillListsItsLevelsFromTheCurrentOneWithTheOthersGrey) {
    auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
    config.EquipmentConfig.push_back({.equipmentId = "A0101",
                                      .typeEquip = Server::Enum::EquipType::Armor,
                                      .rarity = Server::Enum::RarityEquipment::Rare,
                                      .skillId = "A01-2"});
    // Run after the row is added, so that the prepared data covers the new armour before the popup
    // reads it.
    config.PrepareData();
    Game::Model::ConfigManager::Instance()->AttackedWeaponData();
    server().SaveData->inventory.equipmentCards["EC_A"] = {"EC_A", "A0101", 1};
    EquipmentInfoScene& screen = Open("EC_A");
    EXPECT_EQ(screen.skillNameText->text, "<SKILL_PASSIVE_A01_2>");
    // The skill is at level 2 and gives +10, five per level. The list starts there, uncoloured,
    // and greys the levels still to come: +15, +20 and +25.
    EXPECT_EQ(screen.skillStatsText->text,
              "Armour <color=#00ffff>+10</color>\n"
              "<color=#aaaaaa>Armour <color=#00ffff>+15</color></color>\n"
              "<color=#aaaaaa>Armour <color=#00ffff>+20</color></color>\n"
              "<color=#aaaaaa>Armour <color=#00ffff>+25</color></color>\n");
}

TEST_F(EquipmentInfoTest, AnArmourWithSeveralSkillsShowsTheFirstItsOwn) {
    auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
    // Level 3 stands first and level 1 second. Taking the second would start the list at level 1
    // instead of +15.
    config.EquipmentConfig.push_back({.equipmentId = "A0101",
                                      .typeEquip = Server::Enum::EquipType::Armor,
                                      .rarity = Server::Enum::RarityEquipment::Rare,
                                      .skillId = "A01-3;A01-1"});
    config.PrepareData();
    Game::Model::ConfigManager::Instance()->AttackedWeaponData();
    server().SaveData->inventory.equipmentCards["EC_A"] = {"EC_A", "A0101", 1};
    EquipmentInfoScene& screen = Open("EC_A");
    EXPECT_EQ(screen.skillNameText->text, "<SKILL_PASSIVE_A01_3>");
    EXPECT_EQ(screen.skillStatsText->text,
              "Armour <color=#00ffff>+15</color>\n"
              "<color=#aaaaaa>Armour <color=#00ffff>+20</color></color>\n"
              "<color=#aaaaaa>Armour <color=#00ffff>+25</color></color>\n");
}

class ExpandSlotTest : public HeroesTabTest {
protected:
    // The popup's task is dropped, since these tests judge the purchase by the request and the
    // save data and not by a returned value.
    PopupExpandSlot& Open(InventoryType type) {
        auto data = std::make_shared<PopupExpandSlot::ExpandSlotData>();
        data->InventoryType = type;
        Engine::Forget(manager().Popup("s_popupExpandSlot", data));
        RunUntil([this] { return IsOpen("s_popupExpandSlot"); }, 60, "the expand popup");
        return Screen<PopupExpandSlot>("s_popupExpandSlot");
    }
};

TEST_F(ExpandSlotTest, TheSliderCoversTheStepsLeftAndLessThanOneStepOffersNothing) {
    auto& inventory = server().SaveData->inventory;
    auto& gameplay = const_cast<Server::ConfigAll&>(*server().DataConfigs).GameplayConfig.front();
    // One opening of the popup: the bag's size and the steps already bought go in, and the
    // slider's end, the button state and the new size come out.
    struct Case {
        const char* what;
        InventoryType type;
        int size, bought;
        const char* price;
        float max;
        bool offered;
        const char* newSize;
    };
    // A price reads as currency, cost and slots per step. The hero bag is limited by steps: 20 - 2
    // = 18 left, and one step gives 105. The equipment bag is limited by size: (300 - 200) / 50 =
    // 2 steps, while 20 free slots hold no whole step of 50. A price that cannot be read offers
    // nothing.
    const std::vector<Case> cases = {
        {"hero bag, 18 steps left", InventoryType::Character, 100, 2, "CUR2-100-5", 18, true, "105"},
        {"equipment bag 200 of 300", InventoryType::Equipment, 200, 0, "CUR2-100-50", 2, true, "250"},
        {"equipment bag 280 of 300", InventoryType::Equipment, 280, 0, "CUR2-100-50", 0, false, "300"},
        {"hero bag, every step bought", InventoryType::Character, 100, 20, "CUR2-100-5", 0, false, "100"},
        {"a price that does not read", InventoryType::Character, 100, 0, "CUR2-x-5", 0, false, "100"},
    };
    for (const Case& c : cases) {
        // Both bags get the same size and price, so the type alone decides which rule applies.
        inventory.maxSlotChar = inventory.maxSlotEquip = c.size;
        inventory.timeBuySlotChar = c.bought;
        gameplay.costLimitChar = gameplay.costLimitEquip = c.price;
        PopupExpandSlot& popup = Open(c.type);
        EXPECT_EQ(popup.amountSlider->maxValue(), c.max) << c.what;
        EXPECT_EQ(popup.buttonConfirm->interactable, c.offered) << c.what;
        EXPECT_EQ(popup.txtnewMaxSlot->text, c.newSize) << c.what;
        // Each popup must be gone before the next case. Otherwise Open would find the old one
        // still open and return it with the old numbers.
        popup.OnButtonClose();
        RunFrames(2);
    }
}

TEST_F(ExpandSlotTest, ConfirmingBuysTheChosenStepsAndAShortageOnlyOffersTheStore) {
    auto& inventory = server().SaveData->inventory;
    inventory.maxSlotChar = 100;
    inventory.timeBuySlotChar = 2;
    inventory.items["CUR2"] = 300;  // exactly three steps
    PopupExpandSlot& popup = Open(InventoryType::Character);
    EXPECT_EQ(popup.amountSlider->minValue(), 1);
    ASSERT_TRUE(Engine::UI::Tap(popup.buttonAdd->gameObject()));
    ASSERT_TRUE(Engine::UI::Tap(popup.buttonAdd->gameObject()));
    ASSERT_TRUE(Engine::UI::Tap(popup.buttonAdd->gameObject()));
    // The slider starts at one step and three taps make four: 4 x 100 = 400 and 100 + 4 x 5 = 120.
    // That is 100 more than the player owns.
    EXPECT_EQ(popup.txtCost->text, "400");
    EXPECT_EQ(popup.txtnewMaxSlot->text, "120");
    ASSERT_TRUE(Engine::UI::Tap(popup.buttonConfirm->gameObject()));
    RunUntil([this] { return IsOpen("s_popupMessage"); }, 60, "the shortage message");
    // Declining the message returns to the popup with the choice intact and nothing sent.
    ASSERT_TRUE(Engine::UI::Tap(Screen<PopupMessage>("s_popupMessage").noButton->gameObject()));
    RunFrames(3);
    EXPECT_TRUE(IsOpen("s_popupExpandSlot"));
    EXPECT_TRUE(Bodies().empty());

    // One step less costs 300, all the player has. An exact amount is enough to buy.
    ASSERT_TRUE(Engine::UI::Tap(popup.buttonMinus->gameObject()));
    EXPECT_EQ(popup.txtCost->text, "300");
    EXPECT_EQ(popup.txtnewMaxSlot->text, "115");
    // Despite its name, lostItem holds what is left: 0 after spending 300 of 300. It is written as
    // the new amount and not subtracted.
    Answer(R"({"lostItem":{"CUR2":0},"maxSlot":115,"timeBuySlotChar":5})");
    ASSERT_TRUE(Engine::UI::Tap(popup.buttonConfirm->gameObject()));
    Settle([this] { return !IsOpen("s_popupExpandSlot"); });
    // The request counts slots, 3 steps x 5 = 15, and not steps.
    EXPECT_EQ(Bodies(), std::vector<std::string>{
                            R"(/user/expand.slot.inventory {"slotExpand":15,"inventoryType":"Character"})"});
    EXPECT_EQ(inventory.maxSlotChar, 115);
    EXPECT_EQ(inventory.timeBuySlotChar, 5);
    EXPECT_EQ(Gems(), "0");
}

TEST_F(ExpandSlotTest, TheFormationScreensBagLineFollowsAPurchase) {
    OpenFormation();
    ASSERT_TRUE(TapAt("s_formation/Canvas/Companion/Expand"));
    RunUntil([this] { return IsOpen("s_popupExpandSlot"); }, 60, "the expand popup");
    // One step at the configured price: 500 - 100 leaves 400, and 60 + 5 makes 65.
    Answer(R"({"lostItem":{"CUR2":400},"maxSlot":65,"timeBuySlotChar":1})");
    ASSERT_TRUE(Engine::UI::Tap(Screen<PopupExpandSlot>("s_popupExpandSlot").buttonConfirm->gameObject()));
    Settle([this] { return !IsOpen("s_popupExpandSlot"); });
    RunFrames(2);
    // The line changes while the formation screen stays open beneath the popup, without the tab
    // being opened again.
    EXPECT_EQ(Label("s_formation/Canvas/Companion/Slots"), "3/65");
    EXPECT_EQ(Bodies(), std::vector<std::string>{
                            R"(/user/expand.slot.inventory {"slotExpand":5,"inventoryType":"Character"})"});
}

class SquadPanelTest : public HeroesTabTest {
protected:
    // Opens the formation tab anew each time, so calling it again also covers coming back to the
    // squad after leaving.
    PanelSquadFormation& Squad() {
        FormationScene& screen = OpenFormation();
        EXPECT_TRUE(TapAt("s_formation/Canvas/Tabs/Squad"));
        return *dynamic_cast<PanelSquadFormation*>(screen.panelSquadFormation.Get());
    }
    // Switching the tab starts the saves. Waiting for the gate means their answers are in, so
    // requests and save data can be checked right after.
    bool Leave() {
        Run(manager().AsyncTabView("s_idle_menu"));
        Settle([] { return !FormationLeaveGate::Current().IsLeaving(); });
        return true;
    }
};

TEST_F(SquadPanelTest, NextAndPreviousSkipEmptySlotsAndTheMainCharacterComesWithStarTen) {
    PanelSquadFormation& panel = Squad();  // HC_1, -, main00, -, -
    // Starts from slot 0, the first hero. The step forward passes the empty slot 1 and lands on 2;
    // slots 3 and 4 are empty, so there is no next one.
    panel.characterCardIndexSelected = 0;
    EXPECT_FALSE(panel.CanMoveNextCharacter(-1));
    EXPECT_FALSE(panel.MoveNextCharacter(-1));
    const auto main = panel.MoveNextCharacter(1);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->genId, "main00");
    EXPECT_EQ(main->star, 10);
    EXPECT_EQ(main->level, 30);
    EXPECT_EQ(panel.characterCardIndexSelected, 2);
    EXPECT_FALSE(panel.CanMoveNextCharacter(1));
    EXPECT_EQ(panel.MoveNextCharacter(-1)->genId, "HC_1");
}

TEST_F(SquadPanelTest, TheHeadgearChoiceIsSentOnLeavingOnlyWhenItChangedAndARefusalPutsItBack) {
    PanelSquadFormation& panel = Squad();
    // Kept across leaving and reopening below, so the test relies on the panel being reused and
    // not built anew.
    Engine::UI::Toggle& head = *panel.toggleShowHead;
    ASSERT_TRUE(head.isOn());
    ASSERT_TRUE(Engine::UI::Tap(head.gameObject()));
    EXPECT_FALSE(server().SaveData->mainCharacter.isShowHeadGear);  // written at once, locally
    // The second tap restores the value found on opening. The comparison is with that value, so
    // two changes that cancel out send nothing.
    ASSERT_TRUE(Engine::UI::Tap(head.gameObject()));
    Leave();
    EXPECT_TRUE(Bodies().empty());

    Squad();
    ASSERT_TRUE(Engine::UI::Tap(head.gameObject()));
    Leave();
    EXPECT_EQ(Bodies(), std::vector<std::string>{R"(/user/change.show.headgear {"isShow":false})"});

    // The document says hidden now; showing it again is refused.
    Squad();
    ASSERT_TRUE(Engine::UI::Tap(head.gameObject()));
    EXPECT_TRUE(server().SaveData->mainCharacter.isShowHeadGear);
    Answer(R"({"errorMessage":"STRING_REFUSED","errorCode":9})");
    // Called directly instead of through Leave, so that the returned values can be read. Neither
    // reports a change, because the one that was made has been refused.
    auto formation = panel.CheckChangeFormation();
    EXPECT_FALSE(SettleTask(std::move(formation)));
    auto equipment = panel.CheckChangeEquipment();
    EXPECT_FALSE(SettleTask(std::move(equipment)));
    // The document and the toggle must go back together, or the switch would show a choice the
    // server does not hold.
    EXPECT_FALSE(server().SaveData->mainCharacter.isShowHeadGear);
    EXPECT_FALSE(head.isOn());
}

TEST_F(SquadPanelTest, AChangedEquipmentPieceRebuildsTheTeamWithoutSendingTheFormation) {
    PanelSquadFormation& panel = Squad();
    panel.editor->onEquipmentChanged();  // the equipment popup returned 1
    auto formation = panel.CheckChangeFormation();
    // True although no request goes out: a changed piece alters how the team looks, while the
    // formation itself is the same.
    EXPECT_TRUE(SettleTask(std::move(formation)));
    auto equipment = panel.CheckChangeEquipment();
    EXPECT_TRUE(SettleTask(std::move(equipment)));
    EXPECT_TRUE(Bodies().empty());
    panel.ShowSquad();  // shown again: the flag starts over
    auto again = panel.CheckChangeFormation();
    EXPECT_FALSE(SettleTask(std::move(again)));
}

TEST_F(SquadPanelTest, LeavingHoldsTheGateUntilTheSavesAreAnswered) {
    PanelSquadFormation& panel = Squad();
    CharacterCardViewItem* hero = nullptr;
    for (auto& [genId, card] : panel.editor->dictCharacterCard)
        if (genId == "HC_2")
            hero = card.Get();
    // Tapping this hero changes the formation, which gives the panel something to save on leaving.
    ASSERT_TRUE(hero && Engine::UI::Tap(hero->gameObject()));
    // The delay keeps the save unanswered after the tab switch has finished, so the gate can be
    // seen still closed.
    server().hostUrl = Peer().Delayed(300, 200, "{}");
    Run(manager().AsyncTabView("s_idle_menu"));
    EXPECT_TRUE(FormationLeaveGate::Current().IsLeaving());
    // Ends once the delayed answer has come in, so the checks below see the finished save.
    auto waited = FormationLeaveGate::Current().WaitUntilLeft();
    SettleTask(std::move(waited));
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NE(Bodies()[0].find("/user/change.formation"), std::string::npos);
    // The stored formation must match the editor's list slot by slot, the empty ones included.
    EXPECT_EQ(server().SaveData->formation.formationHeroes, panel.editor->model.ToList());
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
