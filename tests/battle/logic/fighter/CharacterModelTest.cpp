/*
 * Checks how a fighter's model is filled from configuration rows, skill documents and worn
 * equipment, and how base stats are then worked out from it. A model is built from a hero, main
 * character or dungeon boss row, and setting its level may choose its skills again, either
 * straight from the documents or through choices kept by SkillChoices. The chosen skills are
 * pointers into the documents given, so those documents must outlive the model's use of them.
 * Heroes change skills with level, the main character takes them from equipment, and a boss keeps
 * those of its row. CharacterStat reads the finished model last.
 */
#include "battle/logic/fighter/CharacterModel.h"

#include <array>
#include <stdexcept>

#include <gtest/gtest.h>

#include "battle/logic/fighter/CharacterStat.h"
#include "battle/logic/fighter/SkillChoices.h"
#include "platform/core/Log.h"
#include "server/rules/CalculatorCombatPower.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Model {
namespace {

using Server::Enum::RaceCharacterType;
using Server::Enum::Sex;
using Testing::SampleConfig;
using Testing::SampleSkills;

// A model may have no active skill, as the main character does before it is equipped, so null
// becomes an empty id and a mismatch is reported as text instead of crashing the test.
std::string ActiveId(const CharacterModel& m) {
    return m.ActiveSkillModel ? m.ActiveSkillModel->Id : "";
}

// Keeps the list's order, so the comparisons below fail on a changed order as well as on a changed
// set.
std::vector<std::string> PassiveIds(const CharacterModel& m) {
    std::vector<std::string> ids;
    for (const auto* p : m.ListPassiveSkill)
        ids.push_back(p->Id);
    return ids;
}

TEST(CharacterModelTest, SkillsByLevel) {
    // The result is how many thresholds lie at or below the level. For level 20, both 1 and 20
    // count and 40 does not, giving 2; a level equal to a threshold has already reached it.
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(1, "1;20;40"), 1);
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(20, "1;20;40"), 2);
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(45, "1;20;40"), 3);
    // Level 0 is under the first threshold and an empty list has none, so both give 0, which means
    // no skill level has been reached.
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(0, "1;20;40"), 0);
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(5, ""), 0);
    // Entries that are not numbers, and empty ones, are skipped without ending the scan: of 1, 20
    // and 40 only the first two are within 25.
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(25, "1;x;20;;40"), 2);

    // The sample's levels: active skills at 1;20;40, passive ones at 1;30.
    struct Case {
        // The levels sit on both sides of the thresholds. At level 0 neither list is reached, yet
        // the active skill still falls back to A1 while the passive list stays empty.
        int level;
        const char* active;
        std::vector<std::string> passives;
    } cases[] = {
        {0, "CB01-A1", {}},           {1, "CB01-A1", {"CB01-P1"}},   {19, "CB01-A1", {"CB01-P1"}},
        {20, "CB01-A2", {"CB01-P1"}}, {25, "CB01-A2", {"CB01-P1"}},  {30, "CB01-A2", {"CB01-P2"}},
        {40, "CB01-A3", {"CB01-P2"}}, {100, "CB01-A3", {"CB01-P2"}},
    };
    for (const Case& c : cases) {
        // A new model for each case, so that no skill left by the previous level can hide a wrong
        // choice.
        CharacterModel model(SampleConfig().FollowerCharacterRef.At("CB01"));
        model.Level(c.level, SampleConfig(), SampleSkills());
        EXPECT_EQ(model.Level(), c.level);
        EXPECT_EQ(ActiveId(model), c.active) << "level " << c.level;
        EXPECT_EQ(PassiveIds(model), c.passives) << "level " << c.level;
    }

    // A skill level the document lacks falls back to level 1; lacking that too, the model cannot be built.
    Server::SkillManager skills = SampleSkills();
    // Erases from a local copy, leaving the shared sample as it was. Level 35 reaches step 2 in
    // both lists, so A2 and P2 are asked for, are absent, and A1 and P1 are taken instead.
    skills.DictActiveSkill.erase("CB01-A2");
    skills.DictPassiveSkill.erase("CB01-P2");
    CharacterModel model(SampleConfig().FollowerCharacterRef.At("CB01"));
    model.Level(35, SampleConfig(), skills);
    EXPECT_EQ(ActiveId(model), "CB01-A1");
    EXPECT_EQ(PassiveIds(model), std::vector<std::string>{"CB01-P1"});
    skills.DictActiveSkill.erase("CB01-A1");
    // FAIL returns from the test, so it is reached only if no exception came. The message must
    // name the level 1 id, the last one tried, and not the A2 that was wanted first.
    try {
        model.Level(25, SampleConfig(), skills);
        FAIL() << "no active skill";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("CB01-A1"), std::string::npos) << error.what();
    }
}

// The kept choices give each hero and level what choosing again from the same documents gives, and
// never a choice made from other documents.
TEST(CharacterModelTest, KeptSkillChoicesFollowHeroLevelAndDocuments) {
    SkillChoices choices;
    const auto& row = SampleConfig().FollowerCharacterRef.At("CB01");
    // The first round makes the choices and the second asks for the same levels again, so a kept
    // answer is compared with a fresh one too. The levels are not in rising order, so a choice
    // cannot lean on the level asked for just before.
    for (int round = 0; round < 2; ++round)
        for (int level : {0, 1, 20, 30, 40, 25}) {
            CharacterModel direct(row);
            direct.Level(level, SampleConfig(), SampleSkills());
            CharacterModel kept(row);
            kept.Level(level, choices.For("CB01", level, SampleConfig(), SampleSkills()));
            EXPECT_EQ(kept.Level(), level);
            // Compares addresses, not ids: a kept choice must point at the very skill object that
            // a direct choice finds in the same documents.
            EXPECT_EQ(kept.ActiveSkillModel, direct.ActiveSkillModel) << "level " << level;
            EXPECT_EQ(kept.ListPassiveSkill, direct.ListPassiveSkill) << "level " << level;
        }
    // Another hero at a level already held for the first.
    CharacterModel other(SampleConfig().FollowerCharacterRef.At("CH02"));
    // Level 20 is already held for CB01, so a choice kept by level alone would hand this hero
    // CB01-A2.
    other.Level(20, choices.For("CH02", 20, SampleConfig(), SampleSkills()));
    EXPECT_EQ(ActiveId(other), "CH02-A2");

    // Other documents: chosen again from them, pointing into them.
    Server::SkillManager skills = SampleSkills();
    // Level 25 was answered above with A2 from the sample documents. With A2 gone from this copy,
    // the right answer is A1, and the address checks below show that it comes from the copy.
    skills.DictActiveSkill.erase("CB01-A2");
    CharacterModel fallback(row);
    fallback.Level(25, choices.For("CB01", 25, SampleConfig(), skills));
    EXPECT_EQ(ActiveId(fallback), "CB01-A1");
    EXPECT_EQ(fallback.ActiveSkillModel, &skills.DictActiveSkill.at("CB01-A1"));
    EXPECT_EQ(fallback.ListPassiveSkill.front(), &skills.DictPassiveSkill.at("CB01-P1"));

    // A choice the documents cannot give throws each time it is asked for, and keeps nothing.
    skills.DictActiveSkill.erase("CB01-A1");
    // Level 21 has not been asked for before, so no earlier choice can answer it. The second
    // attempt shows that the failure is not kept as if it were a usable choice.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(choices.For("CB01", 21, SampleConfig(), skills), std::out_of_range);
    // The main character and a dungeon boss keep their own skills whatever they are given.
    CharacterModel main(Server::FirstRow(SampleConfig().MainCharacter));
    // The choice handed over is a real one for CB01. The level is taken from the call, but the
    // skills in the choice are ignored, so the active skill stays null.
    main.Level(20, choices.For("CB01", 20, SampleConfig(), SampleSkills()));
    EXPECT_EQ(main.Level(), 20);
    EXPECT_EQ(main.ActiveSkillModel, nullptr);
}

TEST(CharacterModelTest, AHeroRowGivesItsStatsAndReach) {
    // A copy, because distanceAttack is changed further down and the shared sample must not be.
    Server::ConfigModel::FollowerCharacter row = SampleConfig().FollowerCharacterRef.At("CH02");
    CharacterModel ranged(row);
    EXPECT_EQ(ranged.IdInConfig, "CH02");
    // A model starts at level 1 until its level is set.
    EXPECT_EQ(ranged.Level(), 1);
    EXPECT_EQ(ranged.MaxHp, 640);
    EXPECT_EQ(ranged.Attack, 96);
    EXPECT_FLOAT_EQ(ranged.ActiveDealDamageTime, 0.45f);
    EXPECT_FLOAT_EQ(ranged.SkillAnimTime, 1.4f);
    EXPECT_FLOAT_EQ(ranged.AtkGrowth, 6);
    EXPECT_EQ(ranged.Sex, Sex::Female);
    EXPECT_FALSE(ranged.IsMainChar());
    EXPECT_FALSE(ranged.IsMeleeCharacter());
    EXPECT_EQ(ranged.DistanceAttack, CharacterModel::RangedDistance);
    // The distance decides between melee and ranged when the model is built, so each changed row
    // needs a new model. 1.5 counts as melee, while a negative distance counts as ranged.
    row.distanceAttack = 1.5f;
    EXPECT_TRUE(CharacterModel(row).IsMeleeCharacter());
    row.distanceAttack = -3;
    EXPECT_FALSE(CharacterModel(row).IsMeleeCharacter());
}

TEST(CharacterModelTest, TheMainCharacterTakesItsFightingFromItsEquipment) {
    const auto& config = SampleConfig();
    Server::SaveModel::User player = Testing::SamplePlayer();
    CharacterModel main(Server::FirstRow(config.MainCharacter));
    EXPECT_EQ(main.IdInConfig, "main00");
    EXPECT_EQ(main.Star, 10);
    EXPECT_TRUE(main.IsMainChar());
    EXPECT_EQ(main.Rarity, Server::Enum::RarityCharacter::Legendary);

    // These are set before the two update calls because the model takes them from the player's
    // save: sex index 2 becomes Female.
    player.mainCharacter.sexIndex = 2;
    player.mainCharacter.isShowHeadGear = true;
    main.UpdateCharacterOutside(player.mainCharacter);
    ASSERT_TRUE(main.CharOutSide.has_value());
    EXPECT_EQ(main.CharOutSide->FaceId, "FACE01");
    EXPECT_EQ(main.Sex, Sex::Female);
    // The worn pieces are found by their inventory ids among the player's cards, and each card
    // then names its row in the config. The weapon supplies reach, delay, animation time and the
    // active skill; the armour supplies the passive one.
    main.UpdateEquipmentForMainCharacter(player.mainCharacter, player.inventory.equipmentCards, config,
                                         SampleSkills());
    EXPECT_TRUE(main.IsShowHeadGear);
    EXPECT_TRUE(main.IsMeleeCharacter());  // W0101: a great sword
    EXPECT_FLOAT_EQ(main.DistanceAttack, 4);
    EXPECT_FLOAT_EQ(main.DelayAttack, 1.3f);
    EXPECT_FLOAT_EQ(main.SkillAnimTime, 1.6f);
    EXPECT_EQ(ActiveId(main), "W01-A1");
    EXPECT_EQ(PassiveIds(main), std::vector<std::string>{"A01-P1"});
    EXPECT_EQ(main.Race, RaceCharacterType::Human);
    EXPECT_FALSE(main.TrinketCardInventoryData.has_value());

    // A bow is a ranged weapon; a head gear of another race changes the race; the level keeps the
    // equipment's skills.
    player.inventory.equipmentCards["eq-weapon"].equipmentId = "W0201";
    player.inventory.equipmentCards["eq-head"].equipmentId = "H0201";
    main.UpdateEquipmentForMainCharacter(player.mainCharacter, player.inventory.equipmentCards, config,
                                         SampleSkills());
    EXPECT_FALSE(main.IsMeleeCharacter());
    EXPECT_EQ(main.Race, RaceCharacterType::Beast);
    // For a hero, level 45 would mean the third active skill; here the bow's W02-A1 must survive.
    main.Level(45, config, SampleSkills());
    EXPECT_EQ(ActiveId(main), "W02-A1");

    // A weapon row without a skill keeps the skill the model had, with a log line.
    Engine::Log::Capture log;
    Server::ConfigAll copy;
    // A small config whose rows give neither the weapon nor the armour a skill. The active and
    // passive skills from the earlier update must both remain, not be cleared.
    copy.EquipmentConfig = {{"W0201", Server::Enum::EquipType::Weapon, Server::Enum::WeaponType::Bow},
                            {"A0101", Server::Enum::EquipType::Armor},
                            {"H0201", Server::Enum::EquipType::Headgear}};
    // Index 2 is the head gear, given the same race as the row worn before.
    copy.EquipmentConfig[2].race = RaceCharacterType::Beast;
    copy.TypeWeaponConfig = {{Server::Enum::WeaponType::Bow, 15}};
    copy.PrepareData();
    main.UpdateEquipmentForMainCharacter(player.mainCharacter, player.inventory.equipmentCards, copy,
                                         SampleSkills());
    EXPECT_TRUE(log.Contains("Missing skill id:  of weapon: W0201"));
    EXPECT_EQ(ActiveId(main), "W02-A1");
    EXPECT_EQ(PassiveIds(main), std::vector<std::string>{"A01-P1"});

    // A card id the player does not own cannot be worn.
    player.mainCharacter.trinketInventoryId = "eq-missing";
    EXPECT_THROW(main.UpdateEquipmentForMainCharacter(player.mainCharacter, player.inventory.equipmentCards,
                                                      config, SampleSkills()),
                 std::out_of_range);
}

TEST(CharacterModelTest, ADungeonBossKeepsItsRowsSkillsAtEveryLevel) {
    const auto& row = SampleConfig().DungeonBossConfigRef.At("DB01");
    // Unlike a hero, a boss gets its skills in the constructor, which is why the documents are
    // passed here.
    CharacterModel boss(row, SampleSkills());
    EXPECT_EQ(boss.IdInConfig, "DB01");
    EXPECT_FLOAT_EQ(boss.Size, 1);
    EXPECT_FLOAT_EQ(boss.ScaleCharacter, 2);
    EXPECT_EQ(boss.Star, 5);
    EXPECT_FLOAT_EQ(boss.DefGrowth, 15);
    EXPECT_EQ(ActiveId(boss), "DB01-A1");
    EXPECT_EQ(PassiveIds(boss), std::vector<std::string>{"DB01-P1"});
    // The level setter once reselected "DB01-A<n>", which the document does not hold for n > 1.
    for (int level = 1; level <= 10; ++level) {
        boss.Level(level, SampleConfig(), SampleSkills());
        EXPECT_EQ(ActiveId(boss), "DB01-A1");
        EXPECT_EQ(PassiveIds(boss), std::vector<std::string>{"DB01-P1"});
    }

    // The passive list mixes a known id, an unknown one, a blank and an empty entry. The error
    // must still name the missing active skill, so these entries may not be what stops the build.
    Server::ConfigModel::DungeonBossConfig missing = row;
    missing.skillId = "DB99-A1";
    missing.passiveSkillId = "DB01-P1;DB99-P1; ;";
    try {
        CharacterModel bad(missing, SampleSkills());
        FAIL() << "no active skill";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("DB99-A1"), std::string::npos) << error.what();
    }
}

TEST(CharacterModelTest, BaseStatsFromGrowthAndForTheDungeonBoss) {
    const auto& config = SampleConfig();
    CharacterModel hero(config.FollowerCharacterRef.At("CB01"));
    hero.Level(25, config, SampleSkills());
    // Star is set by hand after the level; the stats are worked out only when asked for, so it
    // must be in place before the update.
    hero.Star = 3;
    Logic::CharacterStat stat;
    stat.UpdateStatNormalCharacter(hero, config);
    // The growth rule with the sample's level divisor 200.
    EXPECT_EQ(stat.baseStat.Attack,
              Rpg::Utils::CalculatorCombatPower::CalculatorAttackByLevel(config, 88, 25, 3, 6));
    EXPECT_EQ(stat.baseStat.MaxHp,
              Rpg::Utils::CalculatorCombatPower::CalculatorHpByLevel(config, 800, 25, 3, 40));
    EXPECT_FLOAT_EQ(stat.baseStat.Cooldown, hero.ActiveSkillModel->Cooldown);
    EXPECT_FLOAT_EQ(stat.baseStat.RangeAttack, 4);
    EXPECT_FLOAT_EQ(stat.baseStat.AttackDealDamageTime, 0.4f);

    // Rebuilt after a reset, the stats are the same; rebuilt after the hero grew, they follow it.
    using Rpg::Utils::CalculatorCombatPower;
    // Captures the hero by reference and reads it at each call, so one lambda gives the expected
    // values for whatever level and star the hero has by then. The order of attack, defence and
    // hit points must match that of built.
    const auto grown = [&] {
        return std::array{CalculatorCombatPower::CalculatorAttackByLevel(config, hero.Attack, hero.Level(),
                                                                         hero.Star, hero.AtkGrowth),
                          CalculatorCombatPower::CalculatorDefByLevel(config, hero.Defence, hero.Level(),
                                                                      hero.Star, hero.DefGrowth),
                          CalculatorCombatPower::CalculatorHpByLevel(config, hero.MaxHp, hero.Level(),
                                                                     hero.Star, hero.HpGrowth)};
    };
    const auto built = [&] {
        return std::array{stat.baseStat.Attack, stat.baseStat.Defence, stat.baseStat.MaxHp};
    };
    stat.ResetAll();
    EXPECT_EQ(built(), (std::array{0, 0, 0}));
    stat.UpdateStatNormalCharacter(hero, config);
    EXPECT_EQ(built(), grown());
    const auto atLevel25 = built();
    hero.Level(60, config, SampleSkills());
    stat.ResetAll();
    stat.UpdateStatNormalCharacter(hero, config);
    EXPECT_EQ(built(), grown());
    // Guards the comparison above: if level 60 gave the same numbers as level 25, a stale stat
    // would pass unnoticed.
    EXPECT_NE(built(), atLevel25);
    hero.Star = 5;
    // No reset this time. The values must still match, so the update replaces the base stats and
    // does not add to them.
    stat.UpdateStatNormalCharacter(hero, config);
    EXPECT_EQ(built(), grown());

    CharacterModel boss(config.DungeonBossConfigRef.At("DB01"), SampleSkills());
    boss.Level(2, config, SampleSkills());
    stat.ResetAll();
    stat.UpdateStatBoss(boss, config);
    EXPECT_EQ(stat.baseStat.Attack, 380);   // 300 + 2 x 40
    EXPECT_EQ(stat.baseStat.Defence, 150);  // 120 + 2 x 15
    EXPECT_EQ(stat.baseStat.MaxHp, 80000);  // the dungeon reward row of level 2
    // The model accepts level 11 without complaint; the throw comes only when the stats are built,
    // as the sample has no reward row for that level.
    boss.Level(11, config, SampleSkills());
    EXPECT_THROW(stat.UpdateStatBoss(boss, config), std::out_of_range);
}

}  // namespace
}  // namespace Brennic::Game::Model
