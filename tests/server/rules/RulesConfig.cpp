#include "tests/server/rules/RulesConfig.h"

#include "model/save/User.h"

namespace Brennic::Testing {

using namespace Server::Enum;
using namespace Server::ConfigModel;

namespace {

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
    for (int star = 1; star <= 10; ++star)
        config.LevelLimit.push_back({star, 10 + 10 * star});

    config.WorldMapConfig = {
        {1001, "", "", "CUR1-3;CUR3-1;CUR6-2;CUR2-1000"}, {1002}, {2001}, {2002}, {3001},
    };
    VipConfig vip0;
    vip0.idleMetalShard = vip0.idleExp = vip0.idlePowerEssence = 1.0f;
    VipConfig vip1;
    vip1.vip = 1;
    vip1.idleMetalShard = 1.5f;
    vip1.idleExp = 1.1f;
    vip1.idlePowerEssence = 0.5f;
    config.VipConfig = {vip0, vip1};

    config.AccountConfig = {{1, 100}, {2, 200}, {3, 300}, {4, 400}};
    config.UnlockConfig = {{"gacha", 1010}, {"tower", 2002}};
    config.BanWords = {{"admin"}, {"Admin"}, {"gm"}};
    config.OpenTowerConfig = {{"all", "0;1;2;3;4;5;6"}, {"human", "0;1;4"}, {"beast", "0;;2"}};

    config.EquipmentConfig = {
        {"W0101", EquipType::Weapon, WeaponType::Bow, RarityEquipment::Common, "Attack-20;Critical-0.02", "",
         "Attack-2", RaceCharacterType::Human},
        {"A0101", EquipType::Armor, WeaponType::GreatSword, RarityEquipment::Common, "Defense-10;Hp-0.05", "",
         "Defense-1;Hp-0.01", RaceCharacterType::Beast},
    };
    // The main character's set of the player fixture: fractions, as the stat rules read them.
    config.EquipmentConfig.push_back({"W0201", EquipType::Weapon, WeaponType::Bow, RarityEquipment::Common,
                                      "Attack-0.1", "", "Attack-0.05", RaceCharacterType::Human});
    config.EquipmentConfig.push_back({"A0201", EquipType::Armor, WeaponType::GreatSword,
                                      RarityEquipment::Common, "Defense-0.2", "", "",
                                      RaceCharacterType::Human});
    config.EquipmentConfig.push_back({"H0201", EquipType::Headgear, WeaponType::GreatSword,
                                      RarityEquipment::Common, "Hp-0.5", "", "",
                                      RaceCharacterType::Transcended});
    config.EquipmentConfig.push_back({"T0201", EquipType::Trinket, WeaponType::GreatSword,
                                      RarityEquipment::Common, "Attack-0.1", "", "",
                                      RaceCharacterType::Machine});
    config.EquipmentMaxLvlConfig = {{RarityEquipment::Common, 10}};
    config.PrepareData();
    return config;
}

Server::SaveModel::User RulesUser() {
    Server::SaveModel::User user;
    auto& cards = user.inventory.characterCards;
    const auto hero = [&](const char* genId, const char* characterId) {
        cards[genId] = {genId, characterId, 1, 0};
    };
    hero("HC_1", "CH01");
    hero("HC_2", "CB01");
    hero("HC_3", "CH01");
    hero("HC_4", "LH01");
    hero("HC_5", "CB01");
    auto& pieces = user.inventory.equipmentCards;
    pieces["EC_W"] = {"EC_W", "W0201", 2};
    pieces["EC_A"] = {"EC_A", "A0201", 0};
    pieces["EC_H"] = {"EC_H", "H0201", 0};
    pieces["EC_T"] = {"EC_T", "T0201", 0};
    user.mainCharacter.level = 0;
    user.mainCharacter.weaponInventoryId = "EC_W";
    user.mainCharacter.armorInventoryId = "EC_A";
    user.mainCharacter.headGearInventoryId = "EC_H";
    user.mainCharacter.trinketInventoryId = "EC_T";
    user.inventory.maxSlotChar = 6;
    user.inventory.maxSlotEquip = 4;
    return user;
}

}  // namespace Brennic::Testing
