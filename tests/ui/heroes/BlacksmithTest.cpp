/*
 * Checks the blacksmith, which merges three equipment cards of one id into a card of the next
 * grade. The fixture fills the bag and adds a skill text; its helpers find list cards by genId,
 * tap them and read the slots back. A forge test opens the screen, fills the slots by taps, queues
 * the server's answer, taps Confirm and waits for the request before it reads the inventory and
 * the result panel. Cards, configuration and texts are set up before the screen opens, and the
 * answer is queued before the tap that sends the request.
 */
#include "ui/heroes/BlackSmithScene.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/heroes/HeroGrowthTest.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

constexpr const char* kScreen = "s_blacksmith/Canvas/";

// The blacksmith with the worn EC_W (W0101, level 1) and EC_1 (level 3), EC_2 (level 2) of the
// same id, EC_3 (W0102) and EC_4 (W0103, the last grade).
class BlacksmithTest : public HeroGrowthTest {
protected:
    BlacksmithTest() {
        // Each map key repeats the card's own genId. The helpers look cards up by genId while the
        // inventory is read by key, so the two must agree.
        auto& cards = player().inventory.equipmentCards;
        cards["EC_1"] = {"EC_1", "W0101", 3};
        cards["EC_2"] = {"EC_2", "W0101", 2};
        cards["EC_3"] = {"EC_3", "W0102", 1};
        cards["EC_4"] = {"EC_4", "W0103", 1};
        Server::LocalizationConfigData row;
        row.key = "DESC_SKILL_ACTIVE_W01_A2";
        row.english = "Hits for 20% more";
        texts.LocalizationConfigData.push_back(row);
        // Called after the row is added, and given a pointer to the fixture's table, which
        // therefore has to live as long as texts are looked up.
        LocalizationManager::Init(&texts);
    }
    // Usable only after OpenScreen: before that no controller is registered under this name and
    // there is nothing to refer to.
    BlackSmithScene& screen() {
        return *dynamic_cast<BlackSmithScene*>(manager().RegisteredController("s_blacksmith"));
    }
    // The shown list cards, in order.
    std::vector<EquipmentCardController*> Shown() {
        std::vector<EquipmentCardController*> shown;
        // The cache can hold empty refs and cards that are switched off, so both are skipped. What
        // remains keeps the cache's order, which the sorting checks rely on.
        for (const auto& card : screen().equipmentCardCache) {
            if (card && card->gameObject().activeSelf())
                shown.push_back(card.Get());
        }
        return shown;
    }
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (EquipmentCardController* card : Shown())
            ids.push_back(card->CurrentInventoryEquipmentCard->genId);
        return ids;
    }
    // Returns a reference, so it cannot report a missing card by null. It throws with the genId
    // instead, which ends the test with a readable reason.
    EquipmentCardController& Card(const std::string& genId) {
        for (EquipmentCardController* card : Shown()) {
            if (card->CurrentInventoryEquipmentCard->genId == genId)
                return *card;
        }
        throw std::runtime_error("no list card " + genId);
    }
    // False when the tap is not taken, as with a blocked card.
    bool TapCard(const std::string& genId) { return Engine::UI::Tap(Card(genId).gameObject()); }
    bool Blocked(const std::string& genId) { return Card(genId).blockImage->activeSelf(); }
    // An empty slot gives an empty string instead of being left out, so a gap stays visible at its
    // position.
    std::vector<std::string> Slots() {
        std::vector<std::string> ids;
        for (const auto& slot : screen().listEquipmentCardSlot)
            ids.push_back(slot->CurrentInventoryEquipmentCard ? slot->CurrentInventoryEquipmentCard->genId
                                                              : "");
        return ids;
    }
    bool ConfirmReady() {
        return Widget(std::string(kScreen) + "Confirm").GetComponent<Engine::UI::Button>()->interactable;
    }
    // A failed assertion leaves only this helper, not the calling test, so the test still runs on
    // to its own checks.
    void FillSlots(const std::vector<std::string>& ids) {
        for (const std::string& id : ids)
            ASSERT_TRUE(TapCard(id)) << id;
    }
};

TEST_F(BlacksmithTest, OnlyCardsWithANextGradeAreForgeableAndGroupsOfThreeEarnTheDot) {
    // The part after the first three characters is counted up and padded to two digits: "W0109"
    // gives "W01" + 10, and "A0299" gives "A02" + 100. Ids with no number there have no next
    // grade.
    for (const auto& [id, next] : std::vector<std::pair<std::string, std::string>>{
             {"W0101", "W0102"}, {"W0109", "W0110"}, {"A0299", "A02100"}, {"W01", ""}, {"W01xx", ""}})
        EXPECT_EQ(BlackSmithScene::NextGradeId(id), next) << id;
    std::vector<std::string> forgeable;
    for (const auto& card : BlackSmithScene::GetAvailableUpgradeEquipmentCard())
        forgeable.push_back(card.genId);
    // EC_4 is missing because W0103 has no grade after it.
    EXPECT_EQ(forgeable, (std::vector<std::string>{"EC_1", "EC_2", "EC_3", "EC_W"}));
    // EC_W, EC_1 and EC_2 share W0101 and make up the three that a forge needs. EC_3 is alone in
    // its grade.
    EXPECT_EQ(BlackSmithScene::GetUpgradableCards(), (std::set<std::string>{"EC_1", "EC_2", "EC_W"}));
    // Two cards of W0101 are left, one short of a forge, so no card keeps the dot.
    player().inventory.equipmentCards.erase("EC_2");
    EXPECT_TRUE(BlackSmithScene::GetUpgradableCards().empty());
}

TEST_F(BlacksmithTest, SlotsFillInOrderBlockOtherIdsAndPreviewTheNextGrade) {
    OpenScreen("s_blacksmith");
    // The higher grade comes first, then the W0101 cards by level: 3, 2, 1.
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"EC_3", "EC_1", "EC_2", "EC_W"}));
    EXPECT_TRUE(Card("EC_1").notifyIcon->enabled());
    EXPECT_FALSE(Card("EC_3").notifyIcon->enabled());

    FillSlots({"EC_1", "EC_2"});
    EXPECT_TRUE(Blocked("EC_3"));
    EXPECT_FALSE(TapCard("EC_3"));
    EXPECT_FALSE(Blocked("EC_W"));
    // A slotted card tapped again leaves a gap, which the next card fills first.
    ASSERT_TRUE(TapCard("EC_1"));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "EC_2", ""}));
    // EC_W fills the gap at slot 0 in front of EC_2, and EC_1 takes the free slot 2, so the slot
    // order differs from the tap order.
    FillSlots({"EC_W", "EC_1"});
    EXPECT_EQ(Slots(), (std::vector<std::string>{"EC_W", "EC_2", "EC_1"}));
    EXPECT_TRUE(ConfirmReady());
    const auto& preview = screen().equipmentCardSlotResult->CurrentInventoryEquipmentCard;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->equipmentId, "W0102");
    // The preview takes the highest level among its materials: levels 1, 2 and 3 give 3.
    EXPECT_EQ(preview->level, 3);

    // Emptying every slot unblocks all.
    for (int i = 0; i < 3; ++i)
        screen().OnTapEquipmentSlot(i);
    EXPECT_FALSE(Blocked("EC_3"));
    EXPECT_FALSE(ConfirmReady());
    EXPECT_FALSE(screen().equipmentCardSlotResult->CurrentInventoryEquipmentCard);
}

TEST_F(BlacksmithTest, TheTypeTogglesKeepOneOfAllOrTheTypes) {
    OpenScreen("s_blacksmith");
    auto toggle = [&](const char* name) {
        return Widget(std::string(kScreen) + "Filters/" + name).GetComponent<Engine::UI::Toggle>();
    };
    ASSERT_TRUE(Tap(std::string(kScreen) + "Filters/Weapon"));
    EXPECT_FALSE(toggle("All")->isOn());
    // The forgeable cards here are all weapons, so the filter changes the toggles but not the
    // count.
    EXPECT_EQ(ShownIds().size(), 4u);
    ASSERT_TRUE(Tap(std::string(kScreen) + "Filters/Weapon"));  // the only type off: nothing shown
    EXPECT_FALSE(toggle("All")->isOn());
    EXPECT_TRUE(ShownIds().empty());
    // A type has to be on first, so that tapping All has something to switch off.
    ASSERT_TRUE(Tap(std::string(kScreen) + "Filters/Armor"));
    ASSERT_TRUE(Tap(std::string(kScreen) + "Filters/All"));
    EXPECT_FALSE(toggle("Armor")->isOn());
    EXPECT_EQ(ShownIds().size(), 4u);
    ASSERT_TRUE(Tap(std::string(kScreen) + "Filters/All"));  // All off with no type on: back on
    EXPECT_TRUE(toggle("All")->isOn());
}

TEST_F(BlacksmithTest, AForgeReplacesTheMaterialsAndTheRefundBelongsToItsOwnForgeOnly) {
    // With EC_3 these make three cards of W0102, enough for the second forge further down.
    player().inventory.equipmentCards["EC_5"] = {"EC_5", "W0102", 1};
    player().inventory.equipmentCards["EC_6"] = {"EC_6", "W0102", 1};
    OpenScreen("s_blacksmith");
    world().time().timeScale = 0;  // the result runs on unscaled time
    FillSlots({"EC_W", "EC_1", "EC_2"});
    // The worn EC_W is among the materials, so the answer marks the result as the new worn weapon.
    // That is checked below through weaponInventoryId.
    Answer(R"({"resultEquipmentCard":{"genId":"EC_N","equipmentId":"W0102","level":3},
               "isChangeMainEquipment":true,"refundItems":{"CUR1":600}})");
    ASSERT_TRUE(Tap(std::string(kScreen) + "Confirm"));
    ASSERT_TRUE(WaitForAnswer(1));
    RunFrames(2);
    EXPECT_EQ(Sent()[0].path, "/user/black.smith");
    EXPECT_EQ(Sent()[0].body, R"({"materialsEquipmentCardIds":["EC_W","EC_1","EC_2"]})");
    const auto& cards = player().inventory.equipmentCards;
    EXPECT_FALSE(cards.contains("EC_W") || cards.contains("EC_1") || cards.contains("EC_2"));
    EXPECT_EQ(cards.at("EC_N").level, 3);
    EXPECT_EQ(player().mainCharacter.weaponInventoryId, "EC_N");
    EXPECT_EQ(player().inventory.items["CUR1"], 600);
    ASSERT_TRUE(screen().IsResultShown());
    EXPECT_EQ(TextAt(std::string(kScreen) + "ResultPanel/MaxLevel/Current"), "20");
    EXPECT_EQ(TextAt(std::string(kScreen) + "ResultPanel/MaxLevel/Next"), "25");
    // The new grade's skill line stands out with its numbers marked; the other grades are greyed.
    const std::string grades = std::string(kScreen) + "ResultPanel/SkillInfo/Descriptions/Content/Grade";
    EXPECT_EQ(TextAt(grades + "2"), "Hits for <color=#00ffff>20%</color> more");
    EXPECT_TRUE(TextAt(grades + "1").starts_with("<color=#aaaaaa>"));
    EXPECT_EQ(TextAt(std::string(kScreen) + "ResultPanel/Skill/Next"), "A2");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"EC_W", "EC_1", "EC_2"})) << "the slots empty later";
    // With timeScale at 0 a scaled clock would never get here, and the slots would stay filled.
    RunSeconds(2.6f);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", ""}));
    // Lets the effects run out. A back press during them would only finish them and leave the
    // panel open, as the second forge below shows.
    RunSeconds(2);
    PressBack();  // the panel goes, the refund shows
    ASSERT_TRUE(RunUntil([&] { return Top() == "s_popupReward"; }, 30, "the refund"));
    EXPECT_FALSE(screen().IsResultShown());
    manager().Close();
    RunFrames(3);

    // A forge without refunds offers none; back while its effects run finishes them at once.
    FillSlots({"EC_3", "EC_5", "EC_6"});
    // No refundItems this time. The 600 of the first forge must not be offered again.
    Answer(R"({"resultEquipmentCard":{"genId":"EC_M","equipmentId":"W0103","level":1}})");
    ASSERT_TRUE(Tap(std::string(kScreen) + "Confirm"));
    ASSERT_TRUE(WaitForAnswer(2));
    RunFrames(2);
    ASSERT_TRUE(screen().IsResultShown());
    // Three back presses do three things here: the first ends the effects and empties the slots,
    // the second closes the panel, the third leaves the screen.
    PressBack();
    RunFrames(1);
    EXPECT_FALSE(screen().isFxRunning);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", ""}));
    PressBack();
    RunFrames(3);
    EXPECT_FALSE(screen().IsResultShown());
    EXPECT_EQ(Top(), "s_blacksmith") << "no stale refund popup";
    PressBack();
    RunFrames(3);
    EXPECT_NE(Top(), "s_blacksmith");
    world().time().timeScale = 1;
}

TEST_F(BlacksmithTest, AnArmoursResultShowsTheGradesOfItsOwnSkillTheFirstOfItsList) {
    auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
    // A0103 carries two skills, P3 before P1. Reading the last one would show P1 in the panel
    // instead of P3.
    for (const auto& [id, skills] : {std::pair{"A0102", "A01-P2"}, std::pair{"A0103", "A01-P3;A01-P1"}})
        config.EquipmentConfig.push_back({.equipmentId = id,
                                          .typeEquip = Server::Enum::EquipType::Armor,
                                          .rarity = Server::Enum::RarityEquipment::Rare,
                                          .skillId = skills});
    // Both calls come after the new rows are in, so that what they build from the table includes
    // the two armours.
    config.PrepareData();
    Game::Model::ConfigManager::Instance()->AttackedWeaponData();
    for (const char* id : {"EC_A1", "EC_A2", "EC_A3"})
        player().inventory.equipmentCards[id] = {id, "A0102", 1};
    Server::LocalizationConfigData row;
    // The key follows from the skill id: "A01-P3" turns into "A01_P3" behind the passive prefix,
    // where the weapon's text above has the active one.
    row.key = "DESC_SKILL_PASSIVE_A01_P3";
    row.english = "Blocks 15% of damage";
    texts.LocalizationConfigData.push_back(row);
    LocalizationManager::Init(&texts);
    OpenScreen("s_blacksmith");
    world().time().timeScale = 0;
    FillSlots({"EC_A1", "EC_A2", "EC_A3"});
    Answer(R"({"resultEquipmentCard":{"genId":"EC_N","equipmentId":"A0103","level":1},
               "isChangeMainEquipment":false,"refundItems":{}})");
    ASSERT_TRUE(Tap(std::string(kScreen) + "Confirm"));
    ASSERT_TRUE(WaitForAnswer(1));
    RunFrames(2);
    ASSERT_TRUE(screen().IsResultShown());
    const std::string grades = std::string(kScreen) + "ResultPanel/SkillInfo/Descriptions/Content/Grade";
    EXPECT_EQ(TextAt(grades + "3"), "Blocks <color=#00ffff>15%</color> of damage");
    EXPECT_EQ(TextAt(std::string(kScreen) + "ResultPanel/Skill/Next"), "P3");
}

TEST_F(BlacksmithTest, AnAnswerWithoutItsCardChangesNothing) {
    OpenScreen("s_blacksmith");
    FillSlots({"EC_W", "EC_1", "EC_2"});
    // The refund is present but the card is missing. The answer is dropped as a whole, so not even
    // the refund is booked.
    Answer(R"({"refundItems":{"CUR1":600}})");
    ASSERT_TRUE(Tap(std::string(kScreen) + "Confirm"));
    ASSERT_TRUE(WaitForAnswer(1));
    RunFrames(3);
    EXPECT_TRUE(log().Contains("holds no result card"));
    // The materials are still in the bag. A completed forge would have left 7 - 3 + 1 = 5.
    EXPECT_EQ(player().inventory.equipmentCards.size(), 7u);
    EXPECT_FALSE(player().inventory.items.contains("CUR1"));
    EXPECT_FALSE(screen().IsResultShown());
    EXPECT_EQ(Slots(), (std::vector<std::string>{"EC_W", "EC_1", "EC_2"}));
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
