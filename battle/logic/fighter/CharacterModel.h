#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/config/Enums.h"
#include "model/save/User.h"
#include "model/skills/SkillDefine.h"
#include "model/skills/SkillModel.h"
#include "platform/math/Vector3.h"

namespace Brennic::Server {
class ConfigAll;
struct SkillManager;
namespace ConfigModel {
struct FollowerCharacter;
struct MainCharacter;
struct DungeonBossConfig;
}  // namespace ConfigModel
}  // namespace Brennic::Server

namespace Brennic::Game::Model {

// Everything the battle needs to know about one fighter before it enters a fight: identity, team,
// race, base stats and growth, attack timing and reach, its active and passive skills for its level,
// and for the player team the main character's equipment cards. Built from a hero row, the main
// character's row with the player's looks and equipment, or a dungeon boss row; the hero screens
// build it the same way. One model is made per spawn and shared by the fighter and its view.
//
// The skills point into the skill document they were chosen from, which must outlive the model
// (the document is replaced only when the start-up runs again, after every fight has been torn
// down). Operations that read the documents take them as arguments; a row or skill the documents
// lack throws std::out_of_range naming its id, and the model is then unusable for a fight.
class CharacterModel {
public:
    // The looks of the main character, copied from the player's saved data.
    struct CharacterOutSide {
        std::string FaceId;
        std::string HairId;
        std::string EyeColorId;
        std::string HairColorId;
        std::string SkinColorId;
        std::string TattooId;
        std::string TattooColorId;
    };

    // The id of the main character in team lists and in its configuration.
    static constexpr std::string_view MainCharacterId = "main00";
    // The reach of a ranged fighter: it reaches any target.
    static constexpr float RangedDistance = std::numeric_limits<float>::max();

    CharacterModel() = default;
    // A hero of the hero table. Level, star, model scale and skills are left to the caller (the
    // level setter picks the skills).
    explicit CharacterModel(const Server::ConfigModel::FollowerCharacter& row);
    // The main character at level 1, star 10. Timing, reach, race, attack kinds and skills come from
    // its equipment (UpdateEquipmentForMainCharacter), looks and sex from UpdateCharacterOutside.
    explicit CharacterModel(const Server::ConfigModel::MainCharacter& row);
    // A dungeon boss with the active and passive skills its row names. The row's skills stay its
    // skills at every level.
    CharacterModel(const Server::ConfigModel::DungeonBossConfig& row, const Server::SkillManager& skills);

    std::string IdInGame;
    std::string IdInConfig;
    std::string IdInInventory;
    Define::IdTeam TeamId = Define::IdTeam::Player;
    std::string Name;
    float Size = 0;
    // The main character's looks; empty for other fighters.
    std::optional<CharacterOutSide> CharOutSide;
    Server::Enum::Sex Sex = Server::Enum::Sex::Male;
    Server::Enum::TypeAttack AttackType = Server::Enum::TypeAttack::Slash;
    Server::Enum::TypeAttack SkillType = Server::Enum::TypeAttack::Slash;
    int Star = 0;
    Server::Enum::RarityCharacter Rarity = Server::Enum::RarityCharacter::Common;
    Server::Enum::RaceCharacterType Race = Server::Enum::RaceCharacterType::Human;
    int MaxHp = 0;
    int Attack = 0;
    int Defence = 0;
    float Critical = 0;
    float CriticalDamage = 0;
    float SpeedRun = 0;
    // RangedDistance marks a ranged fighter; any smaller value a melee one.
    float DistanceAttack = 0;
    float DelayAttack = 0;
    float AttackTime = 0;
    float ActiveDealDamageTime = 0;
    float ScaleCharacter = 0;
    float ProjectileSpeed = 0;
    // Null until a skill is chosen.
    const SkillModel* ActiveSkillModel = nullptr;
    std::vector<const PassiveSkillModel*> ListPassiveSkill;
    float SkillAnimTime = 0;
    float AtkGrowth = 0;
    float DefGrowth = 0;
    float HpGrowth = 0;
    // Formation slot 0..4.
    int SlotIndex = 0;
    bool IsBoss = false;
    // The fighter's logical position on the field.
    Engine::Vector3 Position;
    // The main character's equipped cards; empty where no card is equipped.
    std::optional<Server::SaveModel::InventoryEquipmentCard> WeaponCardInventoryData;
    std::optional<Server::SaveModel::InventoryEquipmentCard> ArmorCardInventoryData;
    std::optional<Server::SaveModel::InventoryEquipmentCard> HeadGearCardInventoryData;
    std::optional<Server::SaveModel::InventoryEquipmentCard> TrinketCardInventoryData;
    bool IsShowHeadGear = false;

    // The skills a hero plays at one level, as UpdateSkillByLevel chooses them.
    struct SkillsOfLevel {
        const SkillModel* active = nullptr;
        // Absent below the first passive threshold, where a model keeps the passives it has.
        std::optional<std::vector<const PassiveSkillModel*>> passives;
    };

    int Level() const { return level; }
    // Stores the level, then reselects the skills for it (UpdateSkillByLevel).
    void Level(int value, const Server::ConfigAll& config, const Server::SkillManager& skills);
    // Stores the level and takes `chosen`, the choice of ChooseSkills for this hero at this level, as
    // its skills; the main character and a dungeon boss keep theirs, as with UpdateSkillByLevel.
    void Level(int value, const SkillsOfLevel& chosen);
    bool IsMainChar() const { return isMainChar; }
    bool IsMeleeCharacter() const { return DistanceAttack < RangedDistance; }

    // Takes the looks of the saved main character and its sex (any index but 0 is Female).
    void UpdateCharacterOutside(const Server::SaveModel::MainCharacterData& data);
    // Takes the saved main character's equipment: its cards, and from the weapon (and its weapon
    // kind) the timing, reach, attack kinds and active skill, from the armour the passive skills,
    // from the head gear the race. A weapon without a skill id is logged ("Missing skill id: ") and
    // keeps the active skill it had. Card ids the player's cards lack, and rows the configuration
    // lacks, throw std::out_of_range naming them.
    void UpdateEquipmentForMainCharacter(
        const Server::SaveModel::MainCharacterData& data,
        const std::map<std::string, Server::SaveModel::InventoryEquipmentCard>& equipmentCards,
        const Server::ConfigAll& config, const Server::SkillManager& skills);
    // Records the main character's equipment cards only (every hero of the player team carries them).
    void UpdateEquipmentForFollowerCharacter(
        const Server::SaveModel::MainCharacterData& data,
        const std::map<std::string, Server::SaveModel::InventoryEquipmentCard>& equipmentCards);

    // The index of the first entry of `listLevelSkill` (levels separated by ";") above `level`, or
    // the number of entries when none is: with 1;20;40, level 0 gives 0, 1 gives 1, 20 gives 2 and 45
    // gives 3. Entries that are not numbers are skipped.
    static int GetLevelSkillByLevelChar(int level, std::string_view listLevelSkill);
    // Chooses the skills of the current level: "<id>-A<n>" (falling back to n = 1) and, from the
    // first passive threshold on, the passive list of "<id>-P<n>" (same fallback). Does nothing for
    // the main character, whose skills come from its equipment, nor for a dungeon boss, whose row
    // names its skills.
    void UpdateSkillByLevel(const Server::ConfigAll& config, const Server::SkillManager& skills);
    // The choice UpdateSkillByLevel makes for the hero `idInConfig` at `level`; throws as it does.
    static SkillsOfLevel ChooseSkills(std::string_view idInConfig, int level, const Server::ConfigAll& config,
                                      const Server::SkillManager& skills);

private:
    void TakeSkills(const SkillsOfLevel& chosen);

    int level = 1;
    bool isMainChar = false;
    bool isDungeonBoss = false;
};

}  // namespace Brennic::Game::Model
