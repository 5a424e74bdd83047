/*
 * Turns the compact texts and packed numbers of the configuration into usable values, and answers
 * rule questions about heroes, accounts and dates. The text readers treat bad input differently:
 * reward and hero entries are logged and passed over, while a bad bonus stat throws. Lookups by
 * position go through helpers that return null outside the table, and the caller then picks a
 * default of 1 or an exception. The only changing state is one object per world with three
 * time-scale factors and the random generator, so those functions work on the current world.
 */
#include "server/rules/Utilities.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <stdexcept>

#include "framework/localization/LocalizationManager.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/skills/SkillManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/media/Renderer.h"
#include "platform/text/Format.h"
#include "platform/text/TextParse.h"

namespace Brennic::Rpg::Utils {

using Engine::Text::ParseFloat;
using Engine::Text::ParseInt;
using Engine::Text::Split;
using Game::Define::StatType;
using Game::Model::BonusStat;

namespace {

constexpr std::string_view kEntrySeparators = "; ";
constexpr std::string_view kPartSeparators = "-";

// The places of a hero list. A place ends at ";" or at a blank; blanks next to a ";" belong to that
// separator and a run of blanks is one separator, so "A; B", "A ;B" and "A  B" give the two places of
// "A;B", and only ";;" (blanks between them or not) leaves a place empty. Blanks at either end are
// dropped.
std::vector<std::string_view> SplitHeroPlaces(std::string_view text) {
    // Trimming first keeps blanks at the ends from counting as separators: " A " gives one place,
    // not three.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::vector<std::string_view> places;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != ';' && text[i] != ' ') {
            ++i;
            continue;
        }
        // Reached only at a separator, so the place is what lies between the last separator and
        // this one; it is empty when two semicolons meet. "A ;;B" gives "A", an empty place and
        // "B".
        places.push_back(text.substr(start, i - start));
        // Takes blanks, at most one semicolon and the blanks after it as a single separator. A
        // second semicolon is left for the next round, where it closes an empty place.
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i < text.size() && text[i] == ';') {
            ++i;
            while (i < text.size() && text[i] == ' ')
                ++i;
        }
        start = i;
    }
    // The last place has no separator after it and is added here, even when empty: "A;" gives two
    // places and an empty text gives one. The views point into the caller's text, which must
    // outlive them.
    places.push_back(text.substr(start));
    return places;
}

// The rules' state of one world: the time-scale factors and the shared random generator.
class UtilitiesState final : public Engine::WorldService {
public:
    // Seeded from the system's random source, so the sequence is not fixed from run to run.
    explicit UtilitiesState(Engine::World& /*world*/) : rng(std::random_device{}()) {}

    Engine::Random rng;
    // The factors start at 1, which is neutral in the product that SetFinalTimeScale forms.
    float gamePlayTimeScale = 1;
    float cinematicTimeScale = 1;
    float debugTimeScale = 1;
};

// Looks the state up in the current world on each call, so a reference kept by a caller would not
// follow a change of world.
UtilitiesState& State() {
    return Engine::World::Current().Get<UtilitiesState>();
}

// Adds in 64 bits, where two ints cannot overflow, then clamps: 2147483600 + 100 gives 2147483647
// instead of undefined behaviour.
int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// The row at `position` of a table read by position, or null outside it.
template <class Row>
const Row* RowAt(const std::vector<Row>& table, int position) {
    // The sign is tested before the cast, since a negative position would turn into a huge size_t.
    // The pointer refers into the table and lasts only while the table is not changed.
    if (position < 0 || static_cast<size_t>(position) >= table.size())
        return nullptr;
    return &table[static_cast<size_t>(position)];
}

// The row of a table read by a number counted from 1 (a star, a rarity level), or null outside it.
template <class Row>
const Row* RowOfNumber(const std::vector<Row>& table, int number) {
    // Number 1 reads position 0. Testing number > 0 first also keeps number - 1 from overflowing
    // at the lowest int.
    return number > 0 ? RowAt(table, number - 1) : nullptr;
}

// Gives the text key of a stat's name, or an empty string for a stat that has none, which
// GetInfoTeamBuff takes as a sign to leave it out. The strings are static so that the returned
// references stay valid.
const std::string& StatTextKey(StatType type) {
    static const std::string atk = "STRING_ATK", def = "STRING_DEF", crit = "STRING_CRIT",
                             critDamage = "STRING_CRIT_DAMAGE", hp = "STRING_HP", none;
    switch (type) {
        case StatType::Attack:
            return atk;
        case StatType::Defence:
            return def;
        case StatType::Critical:
            return crit;
        case StatType::CriticalDamage:
            return critDamage;
        case StatType::HpPercent:
            return hp;
        default:
            return none;
    }
}

// The number of UTF-16 code units of a UTF-8 text: one per character, two for those beyond the
// basic plane (four-byte sequences).
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    for (unsigned char c : text) {
        // Continuation bytes (10xxxxxx) belong to a character already counted at its lead byte, so
        // a two-byte letter counts once.
        if ((c & 0xC0) == 0x80)
            continue;
        length += c >= 0xF0 ? 2 : 1;
    }
    return length;
}

// Tests plain ranges because std::isalnum depends on the locale and is undefined for negative char
// values, which the bytes of non-ASCII text can be.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

using Engine::DateTime;

// Accepts 0 to MaxTicks, both included. The date functions call it on their input and again on
// their result; `what` names the caller in the message.
void CheckDateTime(int64_t ticks, const char* what) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw std::out_of_range(std::string(what) + ": the date-time is outside the calendar");
}

// The day of `ticks` as a calendar day, and back.
std::chrono::sys_days ToSysDays(int64_t ticks) {
    // Whole-day division drops the time of day. It truncates toward zero, which is the right day
    // only for ticks of zero or more, so callers check the range first.
    return std::chrono::sys_days(
        std::chrono::days(ticks / DateTime::TicksPerDay - DateTime::UnixEpochTicks / DateTime::TicksPerDay));
}

int64_t FromSysDays(std::chrono::sys_days day) {
    // Yields midnight at the start of the day; the time of day lost in ToSysDays does not come
    // back.
    return (day.time_since_epoch().count() + DateTime::UnixEpochTicks / DateTime::TicksPerDay) *
           DateTime::TicksPerDay;
}

}  // namespace

// --- Text formats ------------------------------------------------------------------------------

DictReward Utilities::ParseStringToDictReward(std::string_view data) {
    // Reads "item-amount" entries: "A-5;B-2" gives A 5 and B 2. Parts after the second are
    // ignored.
    DictReward rewards;
    for (std::string_view entry : Split(data, kEntrySeparators)) {
        if (entry.empty())
            continue;
        const std::vector<std::string_view> parts = Split(entry, kPartSeparators);
        const std::optional<int> amount = parts.size() >= 2 ? ParseInt(parts[1]) : std::nullopt;
        if (parts[0].empty() || !amount) {
            // A bad entry costs only itself: the warning quotes it with the whole text and the
            // loop goes on.
            Engine::Log::Warning("Reward entry \"" + std::string(entry) + "\" of \"" + std::string(data) +
                                 "\" skipped: it needs an item id and an amount");
        } else if (!rewards.TryAdd(std::string(parts[0]), *amount)) {
            // TryAdd refuses a second entry for the same item, so the first amount stands and the
            // two are not summed.
            Engine::Log::Warning("Reward entry \"" + std::string(entry) + "\" of \"" + std::string(data) +
                                 "\" skipped: the item is named twice");
        }
    }
    return rewards;
}

// Merges bonusReward into originReward in place and returns that same object. An item in both is
// summed and held within int, so a large reward cannot wrap to a negative amount.
DictReward& Utilities::AddDictReward(DictReward& originReward, const DictReward& bonusReward) {
    for (const auto& [id, amount] : bonusReward) {
        if (int* held = originReward.Find(id)) {
            *held = SaturatingAdd(*held, amount);
        } else {
            originReward.Add(id, amount);
        }
    }
    return originReward;
}

// Reads "id-level" or, with haveShowStar, "id-level-star-scale". The result has one element per
// place of the text, and an empty or unreadable place becomes an empty optional, because the index
// of a hero is its position in the team.
ListCharacterInfo Utilities::ParseStringToListCharacter(std::string_view rawData, bool haveShowStar) {
    ListCharacterInfo list;
    const std::vector<std::string_view> entries = SplitHeroPlaces(rawData);
    list.reserve(entries.size());
    for (size_t position = 0; position < entries.size(); ++position) {
        const std::string_view entry = entries[position];
        if (entry.empty()) {
            list.emplace_back();
            continue;
        }
        const std::vector<std::string_view> parts = Split(entry, kPartSeparators);
        // The part count is checked before parts[2] and parts[3] are read; a short entry leaves
        // the three optionals empty and falls into the warning below.
        const size_t needed = haveShowStar ? 4 : 2;
        std::optional<int> level, star;
        std::optional<float> scale;
        if (parts.size() >= needed) {
            level = ParseInt(parts[1]);
            // The short form has no star or scale, so both get 1 here just to pass the common
            // check; they are not copied into the hero, which keeps the defaults of CharacterInfo.
            star = haveShowStar ? ParseInt(parts[2]) : 1;
            scale = haveShowStar ? ParseFloat(parts[3]) : 1.0f;
        }
        if (parts[0].empty() || !level || !star || !scale) {
            Engine::Log::Warning("Hero entry \"" + std::string(entry) + "\" of \"" + std::string(rawData) +
                                 "\" cannot be read; its place stays empty");
            list.emplace_back();
            continue;
        }
        Game::Model::CharacterInfo& info = list.emplace_back().emplace();
        info.CharacterId = std::string(parts[0]);
        info.Level = *level;
        if (haveShowStar) {
            info.Star = *star;
            info.ScaleBoss = *scale;
            // The main hero is the one in the first place of the text. If that place is empty or
            // unreadable, no hero of the list is marked.
            info.IsMain = position == 0;
        }
    }
    return list;
}

// Reads "stat-value" entries. Unlike the reward reader it stops at the first bad entry and throws,
// so a caller gets either the full list or none.
std::vector<BonusStat> Utilities::ParseStringToListBonusStat(std::string_view rawData) {
    std::vector<BonusStat> list;
    for (std::string_view entry : Split(rawData, kEntrySeparators)) {
        if (entry.empty())
            continue;
        const std::vector<std::string_view> parts = Split(entry, kPartSeparators);
        const std::optional<float> value = parts.size() >= 2 ? ParseFloat(parts[1]) : std::nullopt;
        if (!value) {
            throw std::invalid_argument("bonus stat \"" + std::string(entry) + "\" of \"" +
                                        std::string(rawData) + "\" has no value");
        }
        try {
            list.emplace_back(parts[0], *value);
        } catch (const std::invalid_argument& error) {
            // The BonusStat constructor reports only its own problem, so the error is thrown again
            // with the whole text added to help find the configuration row.
            throw std::invalid_argument(std::string(error.what()) + " in bonus stats \"" +
                                        std::string(rawData) + "\"");
        }
    }
    return list;
}

// Looks the ids up in the dictionary of `skills` and leaves unknown ones out without a warning, so
// the list can be shorter than the text and its indexes need not match. The pointers refer into
// that dictionary, which must outlive their use.
std::vector<const Game::Model::PassiveSkillModel*> Utilities::ParseStringToListPassiveSkill(
    const Server::SkillManager& skills, std::string_view rawData) {
    std::vector<const Game::Model::PassiveSkillModel*> list;
    for (std::string_view entry : Split(rawData, kEntrySeparators)) {
        if (entry.empty())
            continue;
        const auto found = skills.DictPassiveSkill.find(std::string(entry));
        if (found != skills.DictPassiveSkill.end())
            list.push_back(&found->second);
    }
    return list;
}

// Builds one "name +N%" piece per bonus, separated by tabs. Needs the localization instance to
// exist, and passes on the exception of ParseStringToListBonusStat for an unreadable stat text.
std::string Utilities::GetInfoTeamBuff(const Server::ConfigModel::TeamBuff& teamBuff) {
    const Ui::LocalizationManager* texts = Ui::LocalizationManager::Instance();
    if (!texts)
        throw std::logic_error("team buff text: the texts are not loaded");
    std::string info;
    for (const BonusStat& bonus : ParseStringToListBonusStat(teamBuff.stat)) {
        const std::string& key = StatTextKey(bonus.Type);
        if (key.empty())
            continue;
        // Bonus values are fractions: 0.15 is shown as +15%.
        info += Engine::Text::Format("{0} +{1:F0}% \t", texts->GetString(key), bonus.Value * 100.0f);
    }
    while (!info.empty() && info.back() == '\t')
        info.pop_back();
    return info;
}

// --- Area-stage ids ----------------------------------------------------------------------------

void Utilities::SplitAreaStage(int idMapConfig, int& area, int& stage) {
    // An id packs both numbers as area x 1000 + stage: 12005 is area 12, stage 5. This leaves room
    // for stages up to 999.
    area = idMapConfig / 1000;
    stage = idMapConfig % 1000;
}

std::string Utilities::AreaStageToString(int areaStage) {
    int area = 0, stage = 0;
    SplitAreaStage(areaStage, area, stage);
    return Engine::Text::Format("{0}-{1}", area, stage);
}

int Utilities::GetTotalStageInArea(const Server::ConfigAll& config, int area) {
    int total = 0;
    for (const auto& row : config.WorldMapConfig) {
        if (row.id / 1000 == area)
            ++total;
    }
    return total;
}

// Takes the last row of the table as the last stage, so it relies on the rows being in order of
// play. The empty check comes first because back() on an empty vector is undefined.
bool Utilities::IsLastAreaStage(const Server::ConfigAll& config, int areaStage) {
    if (config.WorldMapConfig.empty())
        throw std::out_of_range("WorldMapConfig has no rows");
    return config.WorldMapConfig.back().id == areaStage;
}

// Tries the next stage of the same area, then stage 1 of the next area. A negative id means
// nothing is reached yet and gives the first row; the last stage gives itself; -1 means that
// neither candidate exists.
int Utilities::GetNextAreaStage(const Server::ConfigAll& config, int areaStage) {
    if (config.WorldMapConfig.empty())
        throw std::out_of_range("WorldMapConfig has no rows");
    if (areaStage < 0)
        return config.WorldMapConfig.front().id;
    if (IsLastAreaStage(config, areaStage))
        return areaStage;
    const auto& map = config.WorldMapConfigRef;
    if (areaStage < std::numeric_limits<int>::max() && map.Contains(areaStage + 1))
        return areaStage + 1;
    // From 1020 this gives 1 x 1000 + 1001 = 2001. It is worked out in 64 bits because an id near
    // the top of int would overflow.
    const int64_t nextArea = static_cast<int64_t>(areaStage / 1000) * 1000 + 1001;
    if (nextArea <= std::numeric_limits<int>::max() && map.Contains(static_cast<int>(nextArea)))
        return static_cast<int>(nextArea);
    return -1;
}

// Pays the stage's idle reward once per full ten seconds, then scales three of the items by the
// factors of the VIP row. 65 seconds make 6 periods, so an amount of 5 gives 30, and a factor of
// 1.5 makes that 45.
DictRewardLong Utilities::CalculatorRewardByTime(const Server::ConfigAll& config, int levelVip, int areaStage,
                                                 double totalSeconds) {
    const DictReward perPeriod = ParseStringToDictReward(config.WorldMapConfigRef.At(areaStage).idleReward);
    // VIP levels count from 0, so the level is the row position itself, unlike stars and rarity
    // levels.
    const auto* vip = RowAt(config.VipConfig, levelVip);
    if (!vip)
        throw std::out_of_range("VipConfig has no row for VIP level " + std::to_string(levelVip));
    // A duration below zero (a clock set back) earns nothing.
    const int periods = totalSeconds > 0 ? Engine::Mathf::TruncateToInt(totalSeconds / 10.0) : 0;
    DictRewardLong rewards;
    for (const auto& [id, amount] : perPeriod) {
        // Widened before multiplying, since amount x periods can exceed int after a long absence.
        int64_t v = static_cast<int64_t>(amount) * periods;
        float factor = 0;
        bool scaled = true;
        if (id == "CUR1") {
            factor = vip->idleMetalShard;
        } else if (id == "CUR3") {
            factor = vip->idleExp;
        } else if (id == "CUR6") {
            factor = vip->idlePowerEssence;
        } else {
            scaled = false;
        }
        // Only scaled items pass through float, which holds whole numbers exactly up to 16777216;
        // the others keep their exact 64-bit product.
        if (scaled)
            v = Engine::Mathf::TruncateToLong(static_cast<float>(v) * factor);
        rewards.Add(id, v);
    }
    return rewards;
}

// --- Heroes ------------------------------------------------------------------------------------

int Utilities::GetRarityLevelByCharacterId(std::string_view characterId) {
    const char letter = characterId.empty() ? '\0' : characterId.front();
    switch (letter) {
        case 'C':
            return 1;
        case 'E':
            return 2;
        case 'L':
            return 3;
        default:
            Engine::Log::Warning("No rarity matched: " + std::string(characterId));
            return 1;
    }
}

// A rarity level without a row gives 1, so a gap in the table limits a hero to one star and does
// not throw.
int Utilities::GetMaxStarByRarity(const Server::ConfigAll& config, int rarityLevel) {
    const auto* row = RowOfNumber(config.StarLimit, rarityLevel);
    return row ? row->maxStar : 1;
}

int Utilities::GetMinStarByRarity(const Server::ConfigAll& config, int rarityLevel) {
    const auto* row = RowOfNumber(config.StarLimit, rarityLevel);
    return row ? row->minStar : 1;
}

int Utilities::GetMaxCharacterStar(const Server::ConfigAll& config, std::string_view characterId) {
    return GetMaxStarByRarity(config, GetRarityLevelByCharacterId(characterId));
}

// The enum value plus 1 is the row number that GetMaxStarByRarity expects. The switch has no
// default, so a number cast to the enum from outside its three values reaches the throw.
int Utilities::GetMaxCharacterStar(const Server::ConfigAll& config, Server::Enum::RarityCharacter rarity) {
    switch (rarity) {
        case Server::Enum::RarityCharacter::Common:
        case Server::Enum::RarityCharacter::Elite:
        case Server::Enum::RarityCharacter::Legendary:
            return GetMaxStarByRarity(config, static_cast<int>(rarity) + 1);
    }
    throw std::invalid_argument("rarity");
}

int Utilities::GetMinCharacterStar(const Server::ConfigAll& config, std::string_view characterId) {
    return GetMinStarByRarity(config, GetRarityLevelByCharacterId(characterId));
}

int Utilities::GetLevelLimitByStar(const Server::ConfigAll& config, int star) {
    const auto* row = RowOfNumber(config.LevelLimit, star);
    return row ? row->maxLevel : 1;
}

// Chains three steps: the id's letter gives the rarity level, that row of StarLimit the highest
// star, and that row of LevelLimit the level. An "L" hero reads row 3 of StarLimit; if it says 6,
// row 6 of LevelLimit decides.
int Utilities::GetMaxLevelByCharacterId(const Server::ConfigAll& config, std::string_view characterId) {
    return GetLevelLimitByStar(config, GetMaxCharacterStar(config, characterId));
}

// --- Account -----------------------------------------------------------------------------------

int64_t Utilities::GetTotalExpReceived(const Server::ConfigAll& config, int level, int64_t currentExp) {
    int64_t total = currentExp;
    for (const auto& row : config.AccountConfig) {
        // Stopping here relies on rows in ascending level order; a lower level placed later would
        // be missed.
        if (row.level >= level)
            break;
        total += row.expNeed;
    }
    return total;
}

bool Utilities::CheckUnlockFeature(const Server::ConfigAll& config, std::string_view feature) {
    // Area-stage ids compare in order of play because the area is the higher part, and reaching
    // exactly the required stage is enough.
    return config.UnlockConfigRef.At(feature).require <= Game::Logic::AreaManager::Instance().NextAreaStage();
}

// Runs the cheap tests first and scans the ban list only for a name that passed them. The length
// is 3 to 12 UTF-16 units, blanks included.
bool Utilities::IsProfileNameValid(const Server::ConfigAll& config, std::string_view profileName) {
    if (profileName.empty())
        return false;
    const size_t length = Utf16Length(profileName);
    if (length < 3 || length > 12)
        return false;
    bool hasLetterOrDigit = false;
    for (char c : profileName) {
        if (IsAsciiLetterOrDigit(c)) {
            hasLetterOrDigit = true;
        } else if (c != ' ') {
            // Bytes of non-ASCII characters end up here too, so only ASCII letters, digits and
            // blanks can pass.
            Engine::Log::Info("Not match format");
            return false;
        }
    }
    // Refuses a name made only of blanks, which the loop lets through.
    if (!hasLetterOrDigit)
        return false;
    return !ContainBanWords(config, profileName);
}

bool Utilities::ContainBanWords(const Server::ConfigAll& config, std::string_view sentence) {
    for (std::string_view word : Split(sentence, " ")) {
        for (const auto& row : config.BanWords) {
            // Compares whole blank-separated words exactly, upper and lower case being different.
            if (row.word == word) {
                Engine::Log::Info("Contain ban word: " + std::string(word));
                return true;
            }
        }
    }
    return false;
}

bool Utilities::CanAddMoreCharacter(const Server::SaveModel::User& user, int addValue) {
    // Summed in 64 bits so that a large addValue cannot overflow. Filling the last slot is
    // allowed: 48 cards plus 2 fit in 50.
    return static_cast<int64_t>(user.inventory.characterCards.size()) + addValue <=
           user.inventory.maxSlotChar;
}

bool Utilities::CanAddMoreEquipment(const Server::SaveModel::User& user, int addValue) {
    return static_cast<int64_t>(user.inventory.equipmentCards.size()) + addValue <=
           user.inventory.maxSlotEquip;
}

// --- Time --------------------------------------------------------------------------------------

int64_t Utilities::FromUnixMsToTick(int64_t unixTimeStamp) {
    return DateTime::FromUnixMilliseconds(unixTimeStamp);
}

// Gives the seconds from the stamp to now, negative for a stamp in the future. Converting before
// subtracting avoids integer overflow for extreme stamps.
double Utilities::SubDateTime(int64_t unixTimeStamp) {
    return (static_cast<double>(DateTime::UtcNowUnixMilliseconds()) - static_cast<double>(unixTimeStamp)) /
           1000.0;
}

// Finds the first such weekday strictly after `start`, keeping the time of day. `day` uses the
// numbering of DateTime::DayOfWeek, 0 to 6.
int64_t Utilities::GetNextWeekday(int64_t start, int day) {
    CheckDateTime(start, "GetNextWeekday");
    // Adding 7 keeps the remainder from going negative: from day 3 to day 1 it is (1 + 7 - 3) % 7
    // = 5 days. The same weekday gives 0, which becomes a full week.
    int64_t days = (static_cast<int64_t>(day) + 7 - DateTime::DayOfWeek(start)) % 7;
    if (days == 0)
        days = 7;
    // Compared by division before the product is formed, so the sum below cannot pass MaxTicks.
    if (days > (DateTime::MaxTicks - start) / DateTime::TicksPerDay)
        throw std::out_of_range("GetNextWeekday: the date-time is outside the calendar");
    const int64_t next = start + days * DateTime::TicksPerDay;
    CheckDateTime(next, "GetNextWeekday");
    return next;
}

int64_t Utilities::GetFirstNextMonth(int64_t date) {
    CheckDateTime(date, "GetFirstNextMonth");
    using namespace std::chrono;
    const year_month_day day(ToSysDays(date));
    // Steps by year and month without the day, so 31 January leads to 1 February and December
    // rolls into January of the next year.
    const year_month next = year_month(day.year(), day.month()) + months(1);
    const int64_t ticks = FromSysDays(sys_days(next / 1));
    // A date in the calendar's last month has no following month and throws here.
    CheckDateTime(ticks, "GetFirstNextMonth");
    return ticks;
}

bool Utilities::CheckCorrectTowerBattle(const Server::ConfigAll& config, Game::Define::TowerType towerType,
                                        int64_t now) {
    const std::string& dayOpen = config.OpenTowerConfigRef.At(Game::Define::TowerTypeKey(towerType)).dayOpen;
    const int today = DateTime::DayOfWeek(now);
    bool open = false;
    for (std::string_view entry : Split(dayOpen, ";")) {
        const std::optional<int> day = ParseInt(entry);
        if (!day)
            throw std::invalid_argument("opening days \"" + dayOpen + "\": \"" + std::string(entry) +
                                        "\" is not a day number");
        // Goes on after a match so that an unreadable entry later in the text still throws,
        // whatever day it is.
        open = open || *day == today;
    }
    return open;
}

// --- Time scale --------------------------------------------------------------------------------

void Utilities::SetTimeScaleGamePlay(float timeScale) {
    State().gamePlayTimeScale = timeScale;
    SetFinalTimeScale();
}

void Utilities::SetTimeScaleCinematic(float timeScale) {
    State().cinematicTimeScale = timeScale;
    SetFinalTimeScale();
}

void Utilities::SetTimeScaleDebug(float timeScale) {
    State().debugTimeScale = timeScale;
    SetFinalTimeScale();
}

// Multiplies the three factors, so none overwrites another: 2 x 0.5 x 1 runs at normal speed, and
// a 0 in one of them stops time until that one is set again. Each setter must call this after
// storing its factor.
void Utilities::SetFinalTimeScale() {
    const UtilitiesState& state = State();
    Engine::World::Current().time().timeScale =
        state.gamePlayTimeScale * state.cinematicTimeScale * state.debugTimeScale;
}

float Utilities::GetTimeScaleDebug() {
    return State().debugTimeScale;
}

// --- Random ------------------------------------------------------------------------------------

Engine::Random& Utilities::Rng() {
    // Returned by reference so that callers advance one shared sequence; a copy would repeat the
    // same numbers.
    return State().rng;
}

// --- Display -----------------------------------------------------------------------------------

Engine::Routine Utilities::ChangeLayerMaskTask(Engine::Ref<Engine::GameObject> obj, float duration,
                                               int layerInt) {
    struct Held {
        Engine::Ref<Engine::GameObject> object;
        int layer;
    };
    if (!obj)
        co_return;
    // Moves only objects that carry a renderer, and notes each one's layer before changing it. An
    // object with two renderers is noted twice: first with its own layer, then with layerInt.
    std::vector<Held> held;
    for (Engine::Renderer* renderer : obj->GetComponentsInChildren<Engine::Renderer>(true)) {
        Engine::GameObject& owner = renderer->gameObject();
        held.push_back({Engine::Ref<Engine::GameObject>(owner), owner.layer()});
        owner.SetLayer(layerInt);
    }
    co_yield Engine::WaitForSeconds{duration};
    // Backwards, so that an object with several renderers ends on the layer it had first.
    for (auto entry = held.rbegin(); entry != held.rend(); ++entry) {
        // An object may be gone after the wait, so its reference is resolved again and a null one
        // is passed over.
        if (Engine::GameObject* owner = entry->object.Get())
            owner->SetLayer(entry->layer);
    }
}

}  // namespace Brennic::Rpg::Utils
