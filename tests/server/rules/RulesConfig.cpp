/*
 * Builds the small config that the rule tests share. It fills the tables one by one with round
 * numbers, so that expected results can be worked out by hand, and then calls PrepareData. The
 * config is returned by value, so a test may change its own copy, but it then calls PrepareData
 * again to bring the prepared data in line with the rows.
 */
#include "tests/server/rules/RulesConfig.h"

namespace Brennic::Testing {

using namespace Server::Enum;
using namespace Server::ConfigModel;

namespace {

// Fills six fields; the others, growth among them, keep their defaults.
FollowerCharacter Hero(const char* id, RarityCharacter rarity, RaceCharacterType race, int attack,
                       int defence, int maxHp) {
    FollowerCharacter hero;
    hero.followerId = id;
    hero.rarity = rarity;
    hero.race = race;
    hero.attack = attack;
    hero.defence = defence;
    hero.maxHp = maxHp;
    return hero;
}

}  // namespace

Server::ConfigAll RulesConfig() {
    Server::ConfigAll config;
    GameplayConfig gameplay;
    gameplay.atkConstant = gameplay.defConstant = gameplay.hpConstant = 100;
    gameplay.atkCPModifier = 1.0f;
    gameplay.defCPModifier = 0.8f;
    gameplay.hpCPModifier = 0.1f;
    config.GameplayConfig = {gameplay};

    MainCharacter main;
    main.attack = 100;
    main.defence = 50;
    main.maxHp = 1000;
    config.MainCharacter = {main};

    // No growth, so at level 0 every stat is the base.
    config.FollowerCharacter = {
        Hero("CH01", RarityCharacter::Common, RaceCharacterType::Human, 100, 50, 1000),
        Hero("CB01", RarityCharacter::Common, RaceCharacterType::Beast, 100, 50, 1000),
        Hero("CM01", RarityCharacter::Common, RaceCharacterType::Machine, 100, 50, 1000),
        Hero("EI01", RarityCharacter::Elite, RaceCharacterType::Immortal, 100, 50, 1000),
        Hero("LT01", RarityCharacter::Legendary, RaceCharacterType::Transcended, 100, 50, 1000),
        Hero("LH01", RarityCharacter::Legendary, RaceCharacterType::Human, 100, 50, 1000),
    };

    // A row holds an id, the number of heroes needed, the condition, and the stats as name-value
    // pairs split by semicolons.
    config.TeamBuff = {
        {"SAME_RACE_3", 3, TeamBuffCondition::SameRace, "Attack-0.05;Defence-0.05"},
        {"SAME_RACE_4", 4, TeamBuffCondition::SameRace, "Attack-0.08;Defence-0.08"},
        {"SAME_RACE_5", 5, TeamBuffCondition::SameRace, "Attack-0.12;Defence-0.12;HpPercent-0.1"},
        {"FULL_HOUSE", 5, TeamBuffCondition::FullHouse, "Attack-0.1;HpPercent-0.1"},
        {"TRANSCENDED_1", 1, TeamBuffCondition::Transcended, "Critical-0.03"},
        {"TRANSCENDED_2", 2, TeamBuffCondition::Transcended, "CriticalDamage-0.1"},
    };

    config.StarLimit = {
        {RarityCharacter::Common, 1, 5}, {RarityCharacter::Elite, 2, 7}, {RarityCharacter::Legendary, 3, 10}};
    // Star 1 allows level 20 and star 10 level 110. A Common hero stops at star 5 and therefore at
    // level 60.
    for (int star = 1; star <= 10; ++star)
        config.LevelLimit.push_back({star, 10 + 10 * star});

    // Only the first stage carries idle rewards. A stage id is area x 1000 + stage.
    config.WorldMapConfig = {
        {1001, "", "", "CUR1-3;CUR3-1;CUR6-2;CUR2-1000"}, {1002}, {2001}, {2002}, {3001},
    };
    VipConfig vip0;
    // Factor 1 leaves the rewards as the stage gives them, and the vip number keeps its default.
    vip0.idleMetalShard = vip0.idleExp = vip0.idlePowerEssence = 1.0f;
    VipConfig vip1;
    vip1.vip = 1;
    vip1.idleMetalShard = 1.5f;
    vip1.idleExp = 1.1f;
    vip1.idlePowerEssence = 0.5f;
    config.VipConfig = {vip0, vip1};

    config.AccountConfig = {{1, 100}, {2, 200}, {3, 300}, {4, 400}};
    config.UnlockConfig = {{"gacha", 1010}, {"tower", 2002}};
    // admin and Admin are separate rows because ban words match by exact case.
    config.BanWords = {{"admin"}, {"Admin"}, {"gm"}};
    // The empty part in the beast row cannot be read as a day; the tower test counts on the
    // exception this causes.
    config.OpenTowerConfig = {{"all", "0;1;2;3;4;5;6"}, {"human", "0;1;4"}, {"beast", "0;;2"}};

    // The first stat text holds the base values and the later one the gain per level.
    config.EquipmentConfig = {
        {"W0101", EquipType::Weapon, WeaponType::Bow, RarityEquipment::Common, "Attack-20;Critical-0.02", "",
         "Attack-2", RaceCharacterType::Human},
        {"A0101", EquipType::Armor, WeaponType::GreatSword, RarityEquipment::Common, "Defense-10;Hp-0.05", "",
         "Defense-1;Hp-0.01", RaceCharacterType::Beast},
    };
    config.EquipmentMaxLvlConfig = {{RarityEquipment::Common, 10}};
    // Comes last because it works on the filled tables; rows added after it would be missing from
    // what it prepares.
    config.PrepareData();
    return config;
}

}  // namespace Brennic::Testing
