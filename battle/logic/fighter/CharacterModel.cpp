/*
 * Builds the data a fighter starts battle with from three kinds of configuration row: follower,
 * main character and dungeon boss. The kinds differ in where their skills come from: a follower's
 * follow its level, the main character's follow its equipment, and a boss has them fixed in its
 * row. Setting a level therefore changes skills for followers only. The main character is not
 * complete after construction, as its attack timings, reach and skills are filled in when its
 * equipment is applied. Active skills are held as pointers into the skill document, which has to
 * outlive the models.
 */
#include "battle/logic/fighter/CharacterModel.h"

#include <charconv>
#include <stdexcept>

#include "model/config/ConfigAll.h"
#include "model/skills/SkillManager.h"
#include "platform/core/Log.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Model {

namespace {

using Server::ConfigModel::EquipmentConfig;
using Server::SaveModel::InventoryEquipmentCard;

// A distance of -1 or less marks a ranged fighter and is replaced by the common ranged distance;
// 3.5 stays 3.5.
float Reach(float distanceAttack) {
    return distanceAttack <= -1 ? CharacterModel::RangedDistance : distanceAttack;
}

// Returns null for an unknown id and leaves it to the caller to try another id or to throw.
const SkillModel* FindActiveSkill(const Server::SkillManager& skills, const std::string& id) {
    const auto it = skills.DictActiveSkill.find(id);
    return it == skills.DictActiveSkill.end() ? nullptr : &it->second;
}

// Throws when the card is missing, naming the slot and the id. The result refers into the given
// map, so it has to be copied if it is to be kept.
const InventoryEquipmentCard& Card(const std::map<std::string, InventoryEquipmentCard>& cards,
                                   const std::string& cardId, std::string_view slot) {
    const auto it = cards.find(cardId);
    if (it == cards.end())
        throw std::out_of_range("the main character's " + std::string(slot) + " card \"" + cardId +
                                "\" is not among the player's equipment cards");
    return it->second;
}

std::vector<const PassiveSkillModel*> PassiveList(const Server::SkillManager& skills, std::string_view ids) {
    return Rpg::Utils::Utilities::ParseStringToListPassiveSkill(skills, ids);
}

}  // namespace

// No skills are set here; they come with the first call of Level, which needs the id stored here
// to find them.
CharacterModel::CharacterModel(const Server::ConfigModel::FollowerCharacter& row)
    : IdInConfig(row.followerId),
      Size(row.size),
      Sex(row.sex),
      AttackType(row.attackType),
      SkillType(row.skillType),
      Rarity(row.rarity),
      Race(row.race),
      MaxHp(row.maxHp),
      Attack(row.attack),
      Defence(row.defence),
      Critical(row.critical),
      CriticalDamage(row.criticalDamage),
      SpeedRun(row.speedRun),
      DistanceAttack(Reach(row.distanceAttack)),
      DelayAttack(row.delayAttack),
      AttackTime(row.attackTime),
      ActiveDealDamageTime(row.attackDealDmgTime),
      ProjectileSpeed(row.projectileSpeed),
      SkillAnimTime(row.skillTime),
      AtkGrowth(row.attackGrowth),
      DefGrowth(row.defenceGrowth),
      HpGrowth(row.hpGrowth) {}

// The row has no attack timings, distance or skills. They depend on the weapon and armour and are
// set by UpdateEquipmentForMainCharacter.
CharacterModel::CharacterModel(const Server::ConfigModel::MainCharacter& row)
    : IdInConfig(MainCharacterId),
      Size(1),
      Sex(Server::Enum::Sex::Male),
      Star(10),
      Rarity(Server::Enum::RarityCharacter::Legendary),
      MaxHp(row.maxHp),
      Attack(row.attack),
      Defence(row.defence),
      Critical(row.critical),
      CriticalDamage(row.criticalDamage),
      SpeedRun(row.speedRun),
      AtkGrowth(row.attackGrowth),
      DefGrowth(row.defenceGrowth),
      HpGrowth(row.hpGrowth),
      isMainChar(true) {}

// Size is fixed at 1 and the row's size goes to ScaleCharacter instead. Skills are looked up at
// once, because UpdateSkillByLevel passes bosses over; an unknown active skill makes the
// construction fail.
CharacterModel::CharacterModel(const Server::ConfigModel::DungeonBossConfig& row,
                               const Server::SkillManager& skills)
    : IdInConfig(row.bossId),
      Size(1),
      Sex(row.sex),
      AttackType(row.attackType),
      SkillType(row.skillType),
      Star(row.star),
      Race(row.race),
      MaxHp(row.maxHp),
      Attack(row.attack),
      Defence(row.defence),
      Critical(row.critical),
      CriticalDamage(row.criticalDamage),
      SpeedRun(row.speedRun),
      DistanceAttack(Reach(row.distanceAttack)),
      DelayAttack(row.delayAttack),
      AttackTime(row.attackTime),
      ActiveDealDamageTime(row.attackDealDmgTime),
      ScaleCharacter(row.size),
      ProjectileSpeed(row.projectileSpeed),
      SkillAnimTime(row.skillTime),
      AtkGrowth(row.attackGrowth),
      DefGrowth(row.defenseGrowth),
      HpGrowth(row.hpGrowth),
      isDungeonBoss(true) {
    ListPassiveSkill = PassiveList(skills, row.passiveSkillId);
    ActiveSkillModel = FindActiveSkill(skills, row.skillId);
    if (!ActiveSkillModel)
        throw std::out_of_range("the active skill \"" + row.skillId + "\" of dungeon boss \"" + row.bossId +
                                "\" is not in the skill document");
}

void CharacterModel::Level(int value, const Server::ConfigAll& config, const Server::SkillManager& skills) {
    // The level has to be stored first, since UpdateSkillByLevel reads the member.
    level = value;
    UpdateSkillByLevel(config, skills);
}

void CharacterModel::UpdateCharacterOutside(const Server::SaveModel::MainCharacterData& data) {
    CharOutSide = CharacterOutSide{data.faceId,      data.hairId,   data.eyeColorId,   data.hairColorId,
                                   data.skinColorId, data.tattooId, data.tattooColorId};
    // Zero is male and any other index is female.
    Sex = data.sexIndex != 0 ? Server::Enum::Sex::Female : Server::Enum::Sex::Male;
}

// Weapon, armour and head gear are required and throw if their card is missing. The trinket is
// optional: an empty id clears the one worn before, while an id that is not found still throws.
void CharacterModel::UpdateEquipmentForFollowerCharacter(
    const Server::SaveModel::MainCharacterData& data,
    const std::map<std::string, Server::SaveModel::InventoryEquipmentCard>& equipmentCards) {
    WeaponCardInventoryData = Card(equipmentCards, data.weaponInventoryId, "weapon");
    ArmorCardInventoryData = Card(equipmentCards, data.armorInventoryId, "armour");
    HeadGearCardInventoryData = Card(equipmentCards, data.headGearInventoryId, "head gear");
    if (data.trinketInventoryId.empty())
        TrinketCardInventoryData.reset();
    else
        TrinketCardInventoryData = Card(equipmentCards, data.trinketInventoryId, "trinket");
}

void CharacterModel::UpdateEquipmentForMainCharacter(
    const Server::SaveModel::MainCharacterData& data,
    const std::map<std::string, Server::SaveModel::InventoryEquipmentCard>& equipmentCards,
    const Server::ConfigAll& config, const Server::SkillManager& skills) {
    IsShowHeadGear = data.isShowHeadGear;
    // This has to come first, because the lookups below read the cards it stores.
    UpdateEquipmentForFollowerCharacter(data, equipmentCards);

    const EquipmentConfig& weapon = config.EquipmentConfigRef.At(WeaponCardInventoryData->equipmentId);
    const auto& weaponType = config.TypeWeaponConfigRef.At(weapon.typeWeapon);
    ProjectileSpeed = weaponType.projectileSpeed;
    AttackTime = weaponType.attackTime;
    ActiveDealDamageTime = weaponType.attackDealDmgTime;
    DelayAttack = weaponType.delayAttack;
    // A weapon with a projectile speed of -1 or less has no projectile and gets the close reach of
    // 4; any other weapon gets the ranged distance.
    DistanceAttack = weaponType.projectileSpeed <= -1 ? 4.0f : RangedDistance;

    // A weapon without a skill id is only logged and the active skill stays as it was, whereas an
    // id that the skill document does not know throws.
    if (weapon.skillId.empty()) {
        Engine::Log::Error("Missing skill id: " + weapon.skillId + " of weapon: " + weapon.equipmentId);
    } else {
        ActiveSkillModel = FindActiveSkill(skills, weapon.skillId);
        if (!ActiveSkillModel)
            throw std::out_of_range("the active skill \"" + weapon.skillId + "\" of weapon \"" +
                                    weapon.equipmentId + "\" is not in the skill document");
    }

    const EquipmentConfig& armor = config.EquipmentConfigRef.At(ArmorCardInventoryData->equipmentId);
    // Armour without a skill leaves the passive list untouched rather than emptying it.
    if (!armor.skillId.empty())
        ListPassiveSkill = PassiveList(skills, armor.skillId);

    const EquipmentConfig& headGear = config.EquipmentConfigRef.At(HeadGearCardInventoryData->equipmentId);
    SkillAnimTime = weaponType.skillAnimTime;
    Race = headGear.race;
    AttackType = weaponType.attackType;
    SkillType = weaponType.skillType;
}

// Counts the thresholds in a list split by semicolons that the level has reached. With "1;10;20",
// level 15 passes 1 and 10 and stops at 20, giving 2; level 0 gives 0. The thresholds must be in
// ascending order, as the first one above the level ends the count.
int CharacterModel::GetLevelSkillByLevelChar(int level, std::string_view listLevelSkill) {
    int index = 0;
    size_t start = 0;
    while (start <= listLevelSkill.size()) {
        size_t end = listLevelSkill.find(';', start);
        if (end == std::string_view::npos)
            end = listLevelSkill.size();
        const std::string_view entry = listLevelSkill.substr(start, end - start);
        int threshold = 0;
        const auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), threshold);
        // An entry counts only if all of it is a number. Empty or malformed ones are skipped
        // without raising the index, so "1;x;20" at level 25 gives 2.
        if (ec == std::errc() && ptr == entry.data() + entry.size() && !entry.empty()) {
            if (threshold > level)
                return index;
            ++index;
        }
        start = end + 1;
    }
    return index;
}

void CharacterModel::UpdateSkillByLevel(const Server::ConfigAll& config, const Server::SkillManager& skills) {
    if (isMainChar || isDungeonBoss)
        return;
    TakeSkills(ChooseSkills(IdInConfig, level, config, skills));
}

// Takes skills already chosen by ChooseSkills, so one lookup can serve several models with the
// same id and level. The main character and bosses take the level but keep their skills.
void CharacterModel::Level(int value, const SkillsOfLevel& chosen) {
    level = value;
    if (!isMainChar && !isDungeonBoss)
        TakeSkills(chosen);
}

void CharacterModel::TakeSkills(const SkillsOfLevel& chosen) {
    ActiveSkillModel = chosen.active;
    // A choice without passives keeps the present list, so going down to a level below the first
    // passive threshold does not remove it.
    if (chosen.passives)
        ListPassiveSkill = *chosen.passives;
}

// Builds the skill ids from the character id and the step reached. For an id "X" at active step 2
// it looks for "X-A2", then falls back to "X-A1", and throws if that is missing too. Step 0 finds
// the first active skill through the same fallback, unless the document has an "X-A0".
CharacterModel::SkillsOfLevel CharacterModel::ChooseSkills(std::string_view idInConfig, int level,
                                                           const Server::ConfigAll& config,
                                                           const Server::SkillManager& skills) {
    const auto& gameplay = Server::FirstRow(config.GameplayConfig);
    const int activeLevel = GetLevelSkillByLevelChar(level, gameplay.levelActiveSkill);
    const int passiveLevel = GetLevelSkillByLevelChar(level, gameplay.levelPassiveSkill);
    const std::string id(idInConfig);

    SkillsOfLevel chosen;
    std::string activeId = id + "-A" + std::to_string(activeLevel);
    chosen.active = FindActiveSkill(skills, activeId);
    if (!chosen.active) {
        activeId = id + "-A1";
        chosen.active = FindActiveSkill(skills, activeId);
    }
    if (!chosen.active)
        throw std::out_of_range("the active skill \"" + activeId + "\" of \"" + id +
                                "\" is not in the skill document");

    // Passives differ from the active skill here: below the first threshold there are none, and
    // the optional is left unset instead of falling back to "-P1".
    if (passiveLevel <= 0)
        return chosen;
    std::string passiveId = id + "-P" + std::to_string(passiveLevel);
    if (!skills.DictPassiveSkill.contains(passiveId))
        passiveId = id + "-P1";
    if (!skills.DictPassiveSkill.contains(passiveId))
        throw std::out_of_range("the passive skill \"" + passiveId + "\" of \"" + id +
                                "\" is not in the skill document");
    chosen.passives = PassiveList(skills, passiveId);
    return chosen;
}

}  // namespace Brennic::Game::Model
