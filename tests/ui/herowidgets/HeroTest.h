/*
 * Prepares the server data, save data, skills and texts that the hero widget tests compare
 * against. The constructor builds a new configuration from parts of the one WidgetTest set up,
 * adds its own rows, prepares it and only then puts it in place on the server. It then edits the
 * existing save data, so the cards WidgetTest made stay available. Expected values in the tests
 * follow from the rows here, so changing one can alter several tests.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "model/config/ConfigAll.h"
#include "model/skills/SkillManager.h"
#include "model/texts/LocalizationConfig.h"
#include "tests/support/Texts.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/herowidgets/HeroResources.h"

namespace Brennic::Ui::InGame::Testing {

// The widget world with the hero widgets, more configuration and texts:
// - heroes CH01 (Common Human), LH01 (Legendary Beast), EM01 (Elite Machine), EI01 (Elite Immortal);
//   the dungeon boss BM01 (Machine); equipment W0101 (Rare weapon), H0101 (Epic Beast headgear);
// - the main character (level 30) wears EC_H (H0101); HC_2 sits in a totem slot at its original
//   level 9; the gameplay row unlocks skills at 1;20;40 (active) and 10;30;50 (passive);
// - the skill document has CH01-A1..A3 and CH01-P1; texts name and describe them ("+12.5% damage").
class HeroTest : public WidgetTest {
protected:
    HeroTest() {
        // Registered first, so that the tests can build the hero widgets by name with MakeCell.
        RegisterHeroWidgets(world());
        using namespace Server::ConfigModel;
        using namespace Server::Enum;
        // Refers to the configuration the server holds at this point. Replacing DataConfigs
        // further down may release that object, so everything needed from it is copied before
        // then.
        const Server::ConfigAll& widgets = *server().DataConfigs;
        // Starts empty: only the four tables copied below carry over, and any other table has to
        // be filled here.
        auto config = std::make_shared<Server::ConfigAll>();
        config->ItemConfig = widgets.ItemConfig;
        config->ConsumableItemConfig = widgets.ConsumableItemConfig;
        config->FollowerCharacter = widgets.FollowerCharacter;
        config->EquipmentConfig = widgets.EquipmentConfig;
        config->FollowerCharacter.push_back(
            {.followerId = "EM01", .rarity = RarityCharacter::Elite, .race = RaceCharacterType::Machine});
        config->FollowerCharacter.push_back(
            {.followerId = "EI01", .rarity = RarityCharacter::Elite, .race = RaceCharacterType::Immortal});
        config->DungeonBossConfig.push_back({.bossId = "BM01", .race = RaceCharacterType::Machine});
        config->EquipmentConfig.push_back({.equipmentId = "H0101",
                                           .typeEquip = EquipType::Headgear,
                                           .rarity = RarityEquipment::Epic,
                                           .race = RaceCharacterType::Beast});
        GameplayConfig gameplay;
        // Unlock levels for skill levels 1, 2 and 3 in order, parted by semicolons; the tooltip
        // reads this as the list 1, 20, 40.
        gameplay.levelActiveSkill = "1;20;40";
        gameplay.levelPassiveSkill = "10;30;50";
        config->GameplayConfig = {gameplay};
        // Called after the last row is added and before the server gets the configuration; a row
        // added later would miss this preparation.
        config->PrepareData();
        server().DataConfigs = config;

        Server::SaveModel::User& user = *server().SaveData;
        user.inventory.equipmentCards["EC_H"] = {"EC_H", "H0101", 4};
        // Names the inventory card, not the equipment itself: EC_H leads to H0101, whose race,
        // Beast, becomes the race shown for the main character.
        user.mainCharacter.headGearInventoryId = "EC_H";
        user.mainCharacter.level = 30;
        // Fields are original level, card id and cooldown. HC_2 fills the first slot with original
        // level 9, and the second slot is empty.
        user.totem.totemSlotList = std::vector<Server::SaveModel::TotemSlot>{{9, "HC_2", 0}, {0, "", 0}};

        // The entries hold default values; the tests need only their ids. Three active levels
        // exist for CH01 but one passive level, so the passive's list in the tooltip has a single
        // line.
        auto skills = std::make_shared<Server::SkillManager>();
        for (const char* id : {"CH01-A1", "CH01-A2", "CH01-A3"})
            skills->DictActiveSkill[id] = {};
        skills->DictPassiveSkill["CH01-P1"] = {};
        server().SkillManager = skills;

        texts.LocalizationConfigData.clear();
        // Text keys are built from the skill id with the dash turned into an underscore: CH01-A2
        // gives SKILL_ACTIVE_CH01_A2, and A01-1 gives SKILL_PASSIVE_A01_1. Descriptions put DESC_
        // in front. The texts of different levels differ in their numbers, so a test can tell
        // which level was used.
        Brennic::Testing::AddTexts(texts, {
                                              {"STRING_LV", "Lv."},
                                              {"CHARACTER_LH01", "Beast queen"},
                                              {"SKILL_ACTIVE_CH01_A1", "Slash"},
                                              {"SKILL_ACTIVE_CH01_A2", "Slash"},
                                              {"DESC_SKILL_ACTIVE_CH01_A1", "Deals +12.5% damage"},
                                              {"DESC_SKILL_ACTIVE_CH01_A2", "Deals 20% damage"},
                                              {"DESC_SKILL_ACTIVE_CH01_A3", "Deals 30% damage"},
                                              {"SKILL_PASSIVE_CH01_P1", "Guard"},
                                              {"DESC_SKILL_PASSIVE_CH01_P1", "Blocks 5 hits"},
                                              {"SKILL_ACTIVE_BM01_A2", "Crush"},
                                              {"DESC_SKILL_ACTIVE_BM01_A2", "Crushes for 40"},
                                              {"DESC_SKILL_ACTIVE_BM01_A1", "Crushes for 10"},
                                              {"DESC_SKILL_LEVEL_TIP", "unlocks at level {0}"},
                                              {"SKILL_PASSIVE_A01_1", "Iron skin"},
                                              {"DESC_SKILL_PASSIVE_A01_1", "Armour +5"},
                                              {"DESC_SKILL_PASSIVE_A01_2", "Armour +10"},
                                              {"DESC_SKILL_PASSIVE_A01_3", "Armour +15"},
                                              {"DESC_SKILL_PASSIVE_A01_4", "Armour +20"},
                                              {"DESC_SKILL_PASSIVE_A01_5", "Armour +25"},
                                          });
    }

    // A member and not a local of the constructor, so the texts last as long as the test that
    // shows them.
    Server::LocalizationConfig texts;
};

}  // namespace Brennic::Ui::InGame::Testing
