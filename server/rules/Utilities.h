#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/battle/BattleDefine.h"
#include "model/battle/CharacterInfo.h"
#include "model/config/Enums.h"
#include "model/skills/SkillModel.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Random.h"
#include "platform/math/SlotMap.h"

namespace Engine {
class GameObject;
}

namespace Brennic::Server {
class ConfigAll;
struct SkillManager;
namespace ConfigModel {
struct TeamBuff;
}
namespace SaveModel {
struct User;
}
}  // namespace Brennic::Server

namespace Brennic::Rpg::Utils {

// Item id to amount, in the order of the text it was read from.
using DictReward = Engine::SlotMap<std::string, int>;
// Item id to a 64-bit amount (idle loot, which long absences make large).
using DictRewardLong = Engine::SlotMap<std::string, int64_t>;
// One place per entry of a hero list; an empty entry is an empty place.
using ListCharacterInfo = std::vector<std::optional<Game::Model::CharacterInfo>>;

// The game's small rules on configuration rows and the player's data: the text formats of reward
// lists, hero lists, bonus-stat lists, passive-skill lists and tower opening days; area-stage ids;
// idle rewards by elapsed time; star and level limits; unlock checks; profile names; times in
// ticks; the global time scale; random choice and shuffling.
//
// Text formats: entries are separated by ";" or a blank, and the parts of an entry by "-"; numbers
// are written in the invariant form ("." for decimals). Every rule takes the documents it reads as
// arguments (the configuration, the skill document, the player document); the time-scale factors
// and the random
// generator belong to the current world. Main thread only.
class Utilities {
public:
    Utilities() = delete;

    // --- Text formats ------------------------------------------------------------------------

    // Reads a reward string ("CUR1-500;CUR2-10"): one entry per item, in text order. Empty entries
    // (a trailing ";") add nothing; an entry without an item id or an integer amount, and a second
    // entry for the same item, are logged and skipped.
    static DictReward ParseStringToDictReward(std::string_view data);
    // Adds each amount of `bonusReward` to the same item of `originReward` (appending items it
    // lacks; a sum beyond the range of int stops at its end) and returns `originReward`.
    static DictReward& AddDictReward(DictReward& originReward, const DictReward& bonusReward);
    // Reads a hero list: one place per entry in order, empty for an empty entry. Places are
    // separated by ";" or by blanks, blanks around a ";" belonging to it, so only ";;" makes an
    // empty place ("A; B" is two places, as "A;B" is). The short form
    // is "<hero>-<level>"; with `haveShowStar` the long form "<hero>-<level>-<star>-<scale>" also
    // gives Star and ScaleBoss (a decimal with "."), and marks the entry at position 0 IsMain. An
    // entry whose numbers cannot be read is logged and gives an empty place, so positions stay.
    static ListCharacterInfo ParseStringToListCharacter(std::string_view rawData, bool haveShowStar);
    // Reads a bonus-stat list ("Attack-0.1;HpPercent-0.05"); empty entries are skipped. An unknown
    // stat name or a value that is not a number throws std::invalid_argument naming the entry.
    static std::vector<Game::Model::BonusStat> ParseStringToListBonusStat(std::string_view rawData);
    // The passive skills of a list of ids, in order; empty entries and ids that the skill
    // document lacks are skipped. The pointers refer into `skills`.
    static std::vector<const Game::Model::PassiveSkillModel*> ParseStringToListPassiveSkill(
        const Server::SkillManager& skills, std::string_view rawData);
    // The text of a team buff's bonuses: "<name> +<value x 100, no decimals>% \t" per bonus of its
    // stat list with a localised name (Attack, Defence, Critical, CriticalDamage, HpPercent; other
    // stats are left out), joined, trailing tabs removed. Needs the text lookup
    // (std::logic_error without it); a bad stat list throws as ParseStringToListBonusStat does.
    static std::string GetInfoTeamBuff(const Server::ConfigModel::TeamBuff& teamBuff);

    // --- Area-stage ids (area x 1000 + stage) --------------------------------------------------

    static void SplitAreaStage(int idMapConfig, int& area, int& stage);
    // "3-7" for 3007.
    static std::string AreaStageToString(int areaStage);
    // The number of world-map rows of `area`.
    static int GetTotalStageInArea(const Server::ConfigAll& config, int area);
    // Whether `areaStage` is the id of the world map's last row; std::out_of_range for an empty map.
    static bool IsLastAreaStage(const Server::ConfigAll& config, int areaStage);
    // The stage after `areaStage`: the map's first id for a negative id, the same id for the last
    // one, the next stage of the area, else the first stage of the next area, else -1.
    // std::out_of_range for an empty map.
    static int GetNextAreaStage(const Server::ConfigAll& config, int areaStage);
    // The idle loot of `totalSeconds` at `areaStage` for a player of VIP level `levelVip`: per
    // entry of the stage's idle reward, amount x whole 10-second periods, in 64 bits; CUR1, CUR3
    // and CUR6 are then multiplied by the VIP row's idle factors in single precision and truncated.
    // A duration below zero (a device clock set back) counts no period.
    // A stage or VIP level without a row throws std::out_of_range.
    static DictRewardLong CalculatorRewardByTime(const Server::ConfigAll& config, int levelVip, int areaStage,
                                                 double totalSeconds);

    // --- Heroes ------------------------------------------------------------------------------

    // 1, 2, 3 for hero ids beginning with C, E, L; any other id is logged and counts as 1.
    static int GetRarityLevelByCharacterId(std::string_view characterId);
    // The star range of a rarity level (the StarLimit row at rarityLevel - 1); 1 outside the table
    // (a level of 0 or less included).
    static int GetMaxStarByRarity(const Server::ConfigAll& config, int rarityLevel);
    static int GetMinStarByRarity(const Server::ConfigAll& config, int rarityLevel);
    static int GetMaxCharacterStar(const Server::ConfigAll& config, std::string_view characterId);
    // For a rarity outside the enumeration, std::invalid_argument naming "rarity".
    static int GetMaxCharacterStar(const Server::ConfigAll& config, Server::Enum::RarityCharacter rarity);
    static int GetMinCharacterStar(const Server::ConfigAll& config, std::string_view characterId);
    // The highest level at `star` (the LevelLimit row at star - 1); 1 outside the table (a star of
    // 0 or less included).
    static int GetLevelLimitByStar(const Server::ConfigAll& config, int star);
    static int GetMaxLevelByCharacterId(const Server::ConfigAll& config, std::string_view characterId);

    // --- Account -----------------------------------------------------------------------------

    // `currentExp` plus the experience of every account level below `level`, in 64 bits.
    static int64_t GetTotalExpReceived(const Server::ConfigAll& config, int level, int64_t currentExp);
    // Whether the next stage to fight has reached the feature's unlock stage; a feature without
    // a row throws std::out_of_range.
    static bool CheckUnlockFeature(const Server::ConfigAll& config, std::string_view feature);
    // 3 to 12 characters (UTF-16 code units), ASCII letters, digits and spaces only, at least one
    // letter or digit, and no ban word.
    static bool IsProfileNameValid(const Server::ConfigAll& config, std::string_view profileName);
    // Whether a word of `sentence` (split at single spaces) is exactly a ban word; logs the first.
    static bool ContainBanWords(const Server::ConfigAll& config, std::string_view sentence);
    // Whether the player's hero (equipment) cards and `addValue` more fit the inventory's capacity.
    static bool CanAddMoreCharacter(const Server::SaveModel::User& user, int addValue);
    static bool CanAddMoreEquipment(const Server::SaveModel::User& user, int addValue);

    // --- Time: date-times are ticks, 100 ns units since 0001-01-01 00:00 UTC (Engine::DateTime) --

    // ms x 10000 + 621355968000000000; values beyond the 64-bit range stop at its ends.
    static int64_t FromUnixMsToTick(int64_t unixTimeStamp);
    // Seconds from an instant in Unix milliseconds to now by the device's UTC clock.
    static double SubDateTime(int64_t unixTimeStamp);
    // `start` moved to the next `day` (Sunday 0 .. Saturday 6), a full week on when it already
    // falls on it; the time of day is kept. std::out_of_range outside the date-time range.
    static int64_t GetNextWeekday(int64_t start, int day);
    // Midnight of the first day of the month after `date`. std::out_of_range outside the range.
    static int64_t GetFirstNextMonth(int64_t date);
    // Whether the tower is open on the weekday of `now` (the server-aligned clock, in ticks). A
    // tower without a row throws std::out_of_range, an opening-day text with an entry that is not
    // a number std::invalid_argument.
    static bool CheckCorrectTowerBattle(const Server::ConfigAll& config, Game::Define::TowerType towerType,
                                        int64_t now);

    // --- Time scale: the engine's time scale is gameplay x cinematic x debug -------------------

    static void SetTimeScaleGamePlay(float timeScale);
    static void SetTimeScaleCinematic(float timeScale);
    static void SetTimeScaleDebug(float timeScale);
    static void SetFinalTimeScale();
    static float GetTimeScaleDebug();

    // --- Random --------------------------------------------------------------------------------

    // The generator of ChoiceRandom and Shuffle: one per world, seeded arbitrarily when first used;
    // a test or a fight that must repeat seeds it (Rng().InitState(seed)).
    static Engine::Random& Rng();

    // `amount` different entries of `list` drawn at random, in drawing order; a copy of the whole
    // list when `amount` is its size or more. `list` is not changed.
    template <class T>
    static std::vector<T> ChoiceRandom(const std::vector<T>& list, int amount) {
        std::vector<T> result = list;
        ChoiceRandomInPlace(result, amount);
        return result;
    }
    // The same draws in place: `list` (any vector) becomes the entries ChoiceRandom would return.
    // Each drawn entry moves to the end of those drawn before it, the rest keeping their order.
    template <class Vector>
    static void ChoiceRandomInPlace(Vector& list, int amount) {
        if (amount >= 0 && static_cast<size_t>(amount) >= list.size())
            return;
        Engine::Random& random = Rng();
        const auto first = list.begin();
        const int count = static_cast<int>(list.size());
        const int take = amount > 0 ? amount : 0;
        for (int i = 0; i < take; ++i) {
            const int index = i + random.Range(0, count - i);
            std::rotate(first + i, first + index, first + index + 1);
        }
        list.erase(first + take, list.end());
    }

    // Shuffles in place, from the end: for n from the count down to 2 the entry at a random index
    // below n is swapped with the one at n - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Engine::Random& random = Rng();
        for (size_t n = list.size(); n >= 2; --n) {
            const size_t k = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }

    // --- Display -------------------------------------------------------------------------------

    // A frame routine: puts every renderer's object under `obj` (inactive ones included) on layer
    // `layerInt`, waits `duration` seconds of game time, then puts each of those objects that still
    // exists back on the layer it had. An object gone before the routine starts changes nothing.
    static Engine::Routine ChangeLayerMaskTask(Engine::Ref<Engine::GameObject> obj, float duration,
                                               int layerInt);
};

}  // namespace Brennic::Rpg::Utils
