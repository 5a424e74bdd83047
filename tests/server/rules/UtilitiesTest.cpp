/*
 * Checks the Utilities helpers against small hand-worked cases: the text formats, the walk through
 * area stages, idle loot, limits and names, dates, the time scale, random draws and layer changes.
 * Helpers that work on plain values run as plain tests, with a local RulesConfig where they need
 * one. Those that touch a world, the text lookup, AreaManager or the shared random generator use
 * UtilitiesWorldTest. Where a parser skips bad entries the tests count its warnings, and where it
 * is strict they expect an exception.
 */
#include "server/rules/Utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "model/battle/AreaManager.h"
#include "model/save/MailItem.h"
#include "model/skills/SkillManager.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/media/Renderer.h"
#include "tests/server/rules/RulesConfig.h"
#include "tests/support/WorldTest.h"

namespace {

// The game's text lookup serves the mail texts.
static_assert(Brennic::Server::SaveModel::MailTextLookup<Brennic::Ui::LocalizationManager>);

using Brennic::Game::Define::TowerType;
using Brennic::Rpg::Utils::DictReward;
using Brennic::Rpg::Utils::Utilities;
using Brennic::Server::ConfigAll;
using Brennic::Testing::RulesConfig;

// Copies a map into a vector of pairs in iteration order, so that a comparison checks the order of
// the entries along with their values.
template <class Map>
std::vector<std::pair<std::string, typename Map::value_type::second_type>> Entries(const Map& map) {
    std::vector<std::pair<std::string, typename Map::value_type::second_type>> entries;
    for (const auto& [key, value] : map)
        entries.emplace_back(key, value);
    return entries;
}

// Ticks of a UTC date and time.
int64_t Ticks(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    using namespace std::chrono;
    // sys_days counts days from 1970-01-01 in UTC, so the time zone of the machine cannot shift a
    // test date.
    const sys_days date{std::chrono::year(year) / month / day};
    const auto ms =
        duration_cast<milliseconds>(date.time_since_epoch() + hours(hour) + minutes(minute)).count();
    // This conversion is itself under test: UnixMillisecondsBecomeTicks checks it against literal
    // numbers. If that test fails, the date tests that use Ticks may fail with it.
    return Utilities::FromUnixMsToTick(ms);
}

// --- Text formats ------------------------------------------------------------------------------

TEST(UtilitiesTest, RewardStringsSkipBadEntriesWithALogLine) {
    using Rewards = std::vector<std::pair<std::string, int>>;
    struct Case {
        const char* text;
        Rewards rewards;
        size_t warnings;
    };
    // Entries split at semicolons or spaces, and empty ones are dropped without a warning. A
    // repeated id keeps its first amount and logs the second. In the last case a missing amount, a
    // non-number, an empty id and an amount beyond int cost one warning each, and CUR3-7 after
    // them is still read.
    const Case cases[] = {
        {"CUR1-500;CUR2-10", {{"CUR1", 500}, {"CUR2", 10}}, 0},
        {"CUR1-500;CUR2-10;", {{"CUR1", 500}, {"CUR2", 10}}, 0},  // a trailing ";" adds nothing
        {"CUR2-10 CUR1-500", {{"CUR2", 10}, {"CUR1", 500}}, 0},
        {"CUR1-500;;CUR2-10", {{"CUR1", 500}, {"CUR2", 10}}, 0},
        {"CUR2-100-5", {{"CUR2", 100}}, 0},  // a cost with a slot count: the amount is the second part
        {"", {}, 0},
        {"CUR1-5;CUR1-6", {{"CUR1", 5}}, 1},
        {"CUR1;CUR2-x;-5;CUR4-99999999999;CUR3-7", {{"CUR3", 7}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        Engine::Log::Capture log;
        EXPECT_EQ(Entries(Utilities::ParseStringToDictReward(c.text)), c.rewards);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
    }
    Engine::Log::Capture log;
    Utilities::ParseStringToDictReward("CUR1-5;CUR2");
    EXPECT_TRUE(log.Contains("Reward entry \"CUR2\" of \"CUR1-5;CUR2\" skipped"));
}

TEST(UtilitiesTest, AddDictRewardSumsInPlaceAndAppends) {
    DictReward origin = Utilities::ParseStringToDictReward("CUR1-5;CUR2-1");
    // The sum is written into the first argument and that same object is returned. CUR2 keeps its
    // place with 1 + 2 = 3, and the new CUR3 goes to the end.
    DictReward& result =
        Utilities::AddDictReward(origin, Utilities::ParseStringToDictReward("CUR2-2;CUR3-3"));
    EXPECT_EQ(&result, &origin);
    EXPECT_EQ(Entries(origin),
              (std::vector<std::pair<std::string, int>>{{"CUR1", 5}, {"CUR2", 3}, {"CUR3", 3}}));
    // Adding 5 to the largest int has to stay there; a plain signed sum would overflow, which is
    // undefined behaviour.
    DictReward full;
    full.Add("CUR1", std::numeric_limits<int>::max());
    Utilities::AddDictReward(full, origin);
    EXPECT_EQ(full.At("CUR1"), std::numeric_limits<int>::max());
}

TEST(UtilitiesTest, HeroListsKeepTheirPlaces) {
    // The defaults are what the short form id-level yields for values it does not carry: star 1,
    // scale 1 and not main.
    struct Slot {
        const char* id;  // null: an empty place
        int level = 0, star = 1;
        float scale = 1;
        bool main = false;
    };
    struct Case {
        const char* text;
        bool longForm;
        std::vector<Slot> slots;
        size_t warnings;
    };
    // Position matters, so empty parts are kept and the heroes behind them do not move up. An
    // empty part is silent, while an unreadable one, such as a short form without its level or a
    // long form without its scale, costs a warning. Even an empty text gives one empty place.
    const Case cases[] = {
        {"CB01-5;;EH02-5", false, {{"CB01", 5}, {nullptr}, {"EH02", 5}}, 0},
        {"CB01-5 EH02-6", false, {{"CB01", 5}, {"EH02", 6}}, 0},
        {"LI01-30-5-1.5;CB01-28-3-1", true, {{"LI01", 30, 5, 1.5f, true}, {"CB01", 28, 3, 1.0f}}, 0},
        {";CB01-1-2-1", true, {{nullptr}, {"CB01", 1, 2, 1.0f}}, 0},
        {"", false, {{nullptr}}, 0},
        // Entries that cannot be read leave their place empty.
        {"CB01-x;EH02;CB01-1", false, {{nullptr}, {nullptr}, {"CB01", 1}}, 2},
        {"LI01-30-5;LI02-30-5-x;LI03-1-1-1", true, {{nullptr}, {nullptr}, {"LI03", 1, 1, 1.0f}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::Log::Capture log;
        const auto list = Utilities::ParseStringToListCharacter(c.text, c.longForm);
        // Stops the test on a mismatch, because the loop below indexes both lists.
        ASSERT_EQ(list.size(), c.slots.size());
        for (size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            const Slot& slot = c.slots[i];
            // Also has to stop the test: the checks below dereference the entry.
            ASSERT_EQ(list[i].has_value(), slot.id != nullptr);
            if (!slot.id)
                continue;
            EXPECT_EQ(list[i]->CharacterId, slot.id);
            EXPECT_EQ(list[i]->Level, slot.level);
            EXPECT_EQ(list[i]->Star, slot.star);
            EXPECT_EQ(list[i]->ScaleBoss, slot.scale);
            EXPECT_EQ(list[i]->IsMain, slot.main);
            EXPECT_TRUE(list[i]->GenId.empty());
        }
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

TEST(UtilitiesTest, BonusStatListsFailOnUnknownStats) {
    // Stat names match without regard to case, and the trailing semicolon adds nothing.
    const auto list = Utilities::ParseStringToListBonusStat("Attack-0.1;hppercent-0.05;");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Type, Brennic::Game::Define::StatType::Attack);
    EXPECT_EQ(list[0].Value, 0.1f);
    EXPECT_EQ(list[1].Type, Brennic::Game::Define::StatType::HpPercent);
    EXPECT_EQ(list[1].Value, 0.05f);
    EXPECT_TRUE(Utilities::ParseStringToListBonusStat("").empty());
    // One bad entry rejects the whole list, even after a good one. Defense is unknown to this
    // parser, although the equipment tables use that spelling and GetListBonusStatsEquipment
    // accepts it.
    for (const char* bad : {"Speed-1", "Attack", "Attack-x", "Attack-0.1;Defense-0.1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Utilities::ParseStringToListBonusStat(bad), std::invalid_argument);
    }
}

TEST(UtilitiesTest, PassiveSkillListsSkipUnknownIds) {
    Brennic::Server::SkillManager skills;
    // operator[] creates the entry, so the dictionary knows P1 and P2 and nothing else.
    skills.DictPassiveSkill["P1"].Id = "P1";
    skills.DictPassiveSkill["P2"].Id = "P2";
    const auto list = Utilities::ParseStringToListPassiveSkill(skills, "P1;X;;P2 P1");
    // The unknown X and the empty part leave no gap, unlike in the hero lists, and the repeated P1
    // appears twice.
    ASSERT_EQ(list.size(), 3u);
    // The list holds pointers to the dictionary's own entries, so it is usable only as long as
    // those entries exist.
    EXPECT_EQ(list[0], &skills.DictPassiveSkill["P1"]);
    EXPECT_EQ(list[1], &skills.DictPassiveSkill["P2"]);
    EXPECT_EQ(list[2], &skills.DictPassiveSkill["P1"]);
}

class UtilitiesWorldTest : public Engine::Testing::WorldTest {
protected:
    // gtest builds a new fixture for each test, so a change to this config does not carry over.
    ConfigAll config = RulesConfig();
};

TEST_F(UtilitiesWorldTest, TeamBuffTextsNameTheirStats) {
    Brennic::Server::ConfigModel::TeamBuff buff;
    buff.stat = "Attack-0.05";
    EXPECT_THROW(Utilities::GetInfoTeamBuff(buff), std::logic_error);  // no texts yet

    Brennic::Server::LocalizationConfig texts;
    for (const char* key : {"STRING_ATK", "STRING_DEF", "STRING_CRIT", "STRING_HP"}) {
        auto& row = texts.LocalizationConfigData.emplace_back();
        row.key = key;
        // Cuts the seven characters of STRING_, so the text of STRING_ATK is ATK.
        row.english = std::string(key).substr(7);
    }
    Brennic::Ui::LocalizationManager::Init(&texts);
    struct Case {
        const char* stat;
        const char* text;
    };
    // Stats are joined by a tab, and DelayAttack and Cooldown are left out of the text. 0.125 is
    // 12.5 % and shows as 13, so this half goes up, not to the even number as in combat power. A
    // key with no row appears in angle brackets.
    const Case cases[] = {
        {"Attack-0.05;Defence-0.05", "ATK +5% \tDEF +5% "},
        {"Critical-0.03;DelayAttack-1;HpPercent-0.125", "CRIT +3% \tHP +13% "},
        {"CriticalDamage-0.1", "<STRING_CRIT_DAMAGE> +10% "},
        {"Cooldown-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        buff.stat = c.stat;
        EXPECT_EQ(Utilities::GetInfoTeamBuff(buff), c.text);
    }
}

// --- Area stages and idle loot -----------------------------------------------------------------

TEST(UtilitiesTest, AreaStagesFollowTheWorldMap) {
    int area = 0, stage = 0;
    // An id is area x 1000 + stage, so 3007 is stage 7 of area 3 and 12045 reads 12-45.
    Utilities::SplitAreaStage(3007, area, stage);
    EXPECT_EQ(area, 3);
    EXPECT_EQ(stage, 7);
    EXPECT_EQ(Utilities::AreaStageToString(12045), "12-45");

    const ConfigAll config = RulesConfig();
    // The next stage is the following id if the map has it, otherwise the first stage of the next
    // area: 1002 leads to 2001, and so does 1500, which is no stage itself. The last stage returns
    // itself, and both -1 and 0 lead to the start.
    const std::pair<int, int> next[] = {
        {-1, 1001}, {1001, 1002}, {1002, 2001}, {2002, 3001}, {3001, 3001}, {0, 1001}, {1500, 2001},
    };
    for (const auto& [from, to] : next) {
        SCOPED_TRACE(from);
        EXPECT_EQ(Utilities::GetNextAreaStage(config, from), to);
    }
    EXPECT_EQ(Utilities::GetTotalStageInArea(config, 1), 2);
    EXPECT_EQ(Utilities::GetTotalStageInArea(config, 3), 1);
    // An area without stages counts as zero and does not throw.
    EXPECT_EQ(Utilities::GetTotalStageInArea(config, 4), 0);
    EXPECT_TRUE(Utilities::IsLastAreaStage(config, 3001));
    EXPECT_FALSE(Utilities::IsLastAreaStage(config, 2002));

    ConfigAll gap = RulesConfig();  // area 3 missing, area 4 last
    // The last row moves from 3001 to 4001, so 2002 has neither 2003 nor 3001 after it. The result
    // is -1 because the search does not jump over a missing area to reach area 4.
    gap.WorldMapConfig.back().id = 4001;
    gap.PrepareData();
    EXPECT_EQ(Utilities::GetNextAreaStage(gap, 2002), -1);
    EXPECT_EQ(Utilities::GetNextAreaStage(gap, 4001), 4001);

    // Without a map there is no last stage to compare with, so both calls throw.
    const ConfigAll empty;
    EXPECT_THROW(Utilities::GetNextAreaStage(empty, 1001), std::out_of_range);
    EXPECT_THROW(Utilities::IsLastAreaStage(empty, 1001), std::out_of_range);
}

TEST(UtilitiesTest, IdleLootCountsWholePeriodsInSixtyFourBits) {
    const ConfigAll config = RulesConfig();  // 1001: CUR1-3;CUR3-1;CUR6-2;CUR2-1000 per period
    using Loot = std::vector<std::pair<std::string, int64_t>>;
    struct Case {
        int vip;
        double seconds;
        Loot loot;
    };
    // A period is 10 seconds and an unfinished one does not count, so 9.9 seconds earn 0, with the
    // entries still present. CUR2 takes no VIP factor. After 55924070 seconds, 5592407 periods x 3
    // = 16777221, which single precision cannot hold and turns into 16777220, while CUR2 stays
    // exact at 5592407 x 1000.
    const Case cases[] = {
        {0, 9.9, {{"CUR1", 0}, {"CUR3", 0}, {"CUR6", 0}, {"CUR2", 0}}},
        // 9 periods; VIP 1 factors 1.5, 1.1, 0.5: truncate(40.5) = 40, truncate(9.9) = 9.
        {1, 95, {{"CUR1", 40}, {"CUR3", 9}, {"CUR6", 9}, {"CUR2", 9000}}},
        // Factor 1: exact below 2^24, rounded to single precision beyond it.
        {0, 55924050, {{"CUR1", 16777215}, {"CUR3", 5592405}, {"CUR6", 11184810}, {"CUR2", 5592405000}}},
        {0, 55924070, {{"CUR1", 16777220}, {"CUR3", 5592407}, {"CUR6", 11184814}, {"CUR2", 5592407000}}},
        // A long absence no longer overflows.
        {0, 1e9, {{"CUR1", 300000000}, {"CUR3", 100000000}, {"CUR6", 200000000}, {"CUR2", 100000000000}}},
        // A device clock set back earns nothing.
        {1, -95, {{"CUR1", 0}, {"CUR3", 0}, {"CUR6", 0}, {"CUR2", 0}}},
        {0, -1e10, {{"CUR1", 0}, {"CUR3", 0}, {"CUR6", 0}, {"CUR2", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Entries(Utilities::CalculatorRewardByTime(config, c.vip, 1001, c.seconds)), c.loot);
    }
    // A VIP level or a stage without a row throws; it is not treated as a zero reward.
    EXPECT_THROW(Utilities::CalculatorRewardByTime(config, 2, 1001, 60), std::out_of_range);
    EXPECT_THROW(Utilities::CalculatorRewardByTime(config, 0, 9999, 60), std::out_of_range);
}

// --- Heroes and account ------------------------------------------------------------------------

TEST(UtilitiesTest, StarAndLevelLimitsFallBackToOne) {
    const ConfigAll config = RulesConfig();
    struct Rarity {
        const char* id;
        int level;
        bool logged;
    };
    // The first letter decides, in upper case: C, E and L give 1, 2 and 3. The call takes no
    // config, so EB01 and LI01 work without a hero row. The other ids here fall back to 1 with a
    // log line.
    for (const Rarity& r : {Rarity{"CH01", 1, false}, Rarity{"EB01", 2, false}, Rarity{"LI01", 3, false},
                            Rarity{"main00", 1, true}, Rarity{"", 1, true}, Rarity{"c01", 1, true}}) {
        SCOPED_TRACE(r.id);
        Engine::Log::Capture log;
        EXPECT_EQ(Utilities::GetRarityLevelByCharacterId(r.id), r.level);
        EXPECT_EQ(log.Contains(std::string("No rarity matched: ") + r.id), r.logged);
    }
    // Rarity numbers start at 1 here, and values outside 1 to 3 give star 1. INT_MIN is among them
    // because subtracting one from it would overflow.
    const std::pair<int, int> maxStar[] = {{1, 5}, {2, 7}, {3, 10}, {0, 1}, {4, 1}, {-1, 1}, {INT_MIN, 1}};
    for (const auto& [rarity, star] : maxStar)
        EXPECT_EQ(Utilities::GetMaxStarByRarity(config, rarity), star) << rarity;
    EXPECT_EQ(Utilities::GetMinStarByRarity(config, 3), 3);
    EXPECT_EQ(Utilities::GetMinStarByRarity(config, 4), 1);
    EXPECT_EQ(Utilities::GetMinStarByRarity(config, INT_MIN), 1);
    EXPECT_EQ(Utilities::GetMaxCharacterStar(config, "LT01"), 10);
    EXPECT_EQ(Utilities::GetMinCharacterStar(config, "EI01"), 2);
    EXPECT_EQ(Utilities::GetMaxCharacterStar(config, Brennic::Server::Enum::RarityCharacter::Elite), 7);
    // The overload that takes the enum is strict: its value 3 names no rarity and throws, while
    // the plain number 3 above means Legendary.
    EXPECT_THROW(
        Utilities::GetMaxCharacterStar(config, static_cast<Brennic::Server::Enum::RarityCharacter>(3)),
        std::invalid_argument);
    // Stars without a row, on either side of 1 to 10, give level 1. The two ends of int check that
    // the lookup does not overflow on the way.
    const std::pair<int, int> levelLimit[] = {{1, 20}, {10, 110},    {0, 1},      {11, 1},
                                              {-1, 1}, {INT_MIN, 1}, {INT_MAX, 1}};
    for (const auto& [star, level] : levelLimit)
        EXPECT_EQ(Utilities::GetLevelLimitByStar(config, star), level) << star;
    // Three lookups in a row: CH01 is Common, its top star is 5, and star 5 allows level 60. LH01
    // reaches star 10 and with it level 110.
    EXPECT_EQ(Utilities::GetMaxLevelByCharacterId(config, "CH01"), 60);
    EXPECT_EQ(Utilities::GetMaxLevelByCharacterId(config, "LH01"), 110);
}

TEST(UtilitiesTest, ExperienceOfTheLevelsBelow) {
    const ConfigAll config = RulesConfig();  // levels 1 to 4 need 100, 200, 300, 400
    // The sum is the need of the levels below the current one plus the experience held, so level 3
    // gives 100 + 200 + 50. Level 99 lies past the table: the four known levels add 1000, and the
    // result needs 64 bits.
    EXPECT_EQ(Utilities::GetTotalExpReceived(config, 3, 50), 350);
    EXPECT_EQ(Utilities::GetTotalExpReceived(config, 1, 50), 50);
    EXPECT_EQ(Utilities::GetTotalExpReceived(config, 99, 5000000000), 5000001000);
}

TEST(UtilitiesTest, InventoryCapacity) {
    Brennic::Server::SaveModel::User user = Brennic::Testing::RulesUser();  // 5 of 6 heroes, 4 of 4 pieces
    EXPECT_TRUE(Utilities::CanAddMoreCharacter(user, 1));
    EXPECT_FALSE(Utilities::CanAddMoreCharacter(user, 2));
    // Adding nothing fits even when the store is full.
    EXPECT_TRUE(Utilities::CanAddMoreEquipment(user, 0));
    EXPECT_FALSE(Utilities::CanAddMoreEquipment(user, 1));
    // 5 plus the largest int does not fit an int, and a sum that wrapped to a negative number
    // would seem to fit. The answer has to be no.
    EXPECT_FALSE(Utilities::CanAddMoreCharacter(user, std::numeric_limits<int>::max()));
}

TEST_F(UtilitiesWorldTest, FeaturesUnlockAtTheNextStageToFight) {
    // The check reads the progress from the AreaManager singleton, not from an argument, so it is
    // set before the expectation. A feature opens at its own stage id: 1010 is enough for gacha,
    // 1009 is not.
    Brennic::Game::Logic::AreaManager::Instance().SetNextAreaStage(1009);
    EXPECT_FALSE(Utilities::CheckUnlockFeature(config, "gacha"));
    Brennic::Game::Logic::AreaManager::Instance().SetNextAreaStage(1010);
    EXPECT_TRUE(Utilities::CheckUnlockFeature(config, "gacha"));
    EXPECT_FALSE(Utilities::CheckUnlockFeature(config, "tower"));
    // A feature without an unlock row throws; it counts neither as locked nor as open.
    EXPECT_THROW(Utilities::CheckUnlockFeature(config, "arena"), std::out_of_range);
}

TEST(UtilitiesTest, ProfileNames) {
    const ConfigAll config = RulesConfig();  // ban words: admin, Admin, gm
    struct Case {
        const char* name;
        bool valid;
    };
    // A name has 3 to 12 characters and must not be all spaces. Letters and spaces pass, an
    // underscore or a byte outside ASCII does not. Ban words are compared by exact case, so ADMIN
    // one is accepted while admin one is refused.
    const Case cases[] = {
        {"Hero One", true},   {"abc", true},    {"abcdefghijkl", true},   {"ADMIN one", true},
        {"a  ", true},        {"ab", false},    {"abcdefghijklm", false}, {"", false},
        {"admin one", false}, {"Admin", false}, {"gm x", false},          {"h\xC3\xA9ro", false},
        {"a_b", false},       {"   ", false},   {"            ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utilities::IsProfileNameValid(config, c.name), c.valid);
    }
    Engine::Log::Capture log;
    EXPECT_FALSE(Utilities::IsProfileNameValid(config, "h\xC3\xA9ros"));
    EXPECT_TRUE(log.Contains("Not match format"));
    EXPECT_TRUE(Utilities::ContainBanWords(config, "hello gm"));
    EXPECT_TRUE(log.Contains("Contain ban word: gm"));
    // Words are compared whole: gm inside hellogm and admin inside admins do not count.
    EXPECT_FALSE(Utilities::ContainBanWords(config, "hellogm  admins"));
}

// --- Time --------------------------------------------------------------------------------------

TEST(UtilitiesTest, UnixMillisecondsBecomeTicks) {
    // A tick is 100 ns, so one millisecond is 10000 ticks. Tick 0 is the start of year 1, which is
    // why 1970 begins at such a large number.
    EXPECT_EQ(Utilities::FromUnixMsToTick(0), 621355968000000000);
    EXPECT_EQ(Utilities::FromUnixMsToTick(1), 621355968000010000);
    EXPECT_EQ(Utilities::FromUnixMsToTick(-62135596800000), 0);
    // Multiplied by 10000 these two inputs would overflow, so the result stops at the end of the
    // range.
    EXPECT_EQ(Utilities::FromUnixMsToTick(std::numeric_limits<int64_t>::max()),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Utilities::FromUnixMsToTick(std::numeric_limits<int64_t>::min()),
              std::numeric_limits<int64_t>::min());
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The clock runs on between the two readings, hence a tolerance of one second around the 10.
    EXPECT_NEAR(Utilities::SubDateTime(now - 10000), 10.0, 1.0);
}

TEST(UtilitiesTest, WeekdaysAndMonths) {
    const int64_t monday = Ticks(2024, 1, 1, 10, 30);
    // Days are numbered from Sunday as 0, so 2024-01-01, a Monday, is 1.
    EXPECT_EQ(Engine::DateTime::DayOfWeek(monday), 1);
    EXPECT_EQ(Engine::DateTime::DayOfWeek(Ticks(2024, 1, 7)), 0);
    // Asking for the weekday that it already is gives the day a week later, not the same moment.
    // The time of day is kept.
    EXPECT_EQ(Utilities::GetNextWeekday(monday, 1), Ticks(2024, 1, 8, 10, 30));
    EXPECT_EQ(Utilities::GetNextWeekday(monday, 3), Ticks(2024, 1, 3, 10, 30));
    EXPECT_EQ(Utilities::GetNextWeekday(monday, 0), Ticks(2024, 1, 7, 10, 30));
    // Here the time of day is dropped, and December moves on to the next year. From January 31 the
    // result is February 1; adding a month to the date itself would hit a day that does not exist.
    EXPECT_EQ(Utilities::GetFirstNextMonth(Ticks(2024, 12, 15, 10)), Ticks(2025, 1, 1));
    EXPECT_EQ(Utilities::GetFirstNextMonth(Ticks(2024, 1, 31, 23, 59)), Ticks(2024, 2, 1));
    // The month after December 9999, a weekday after the largest tick and a negative input have no
    // valid result, so they throw where FromUnixMsToTick would clamp.
    EXPECT_THROW(Utilities::GetFirstNextMonth(Ticks(9999, 12, 5)), std::out_of_range);
    EXPECT_THROW(Utilities::GetNextWeekday(Engine::DateTime::MaxTicks, 1), std::out_of_range);
    EXPECT_THROW(Utilities::GetFirstNextMonth(-1), std::out_of_range);
}

TEST(UtilitiesTest, TowersOpenOnTheirDays) {
    const ConfigAll config = RulesConfig();  // human 0;1;4, beast 0;;2
    const int64_t monday = Ticks(2024, 1, 1, 12);
    const int64_t tuesday = Ticks(2024, 1, 2, 12);
    // Monday is day 1, which is in 0;1;4. Tuesday is day 2, which is not.
    EXPECT_TRUE(Utilities::CheckCorrectTowerBattle(config, TowerType::Human, monday));
    EXPECT_FALSE(Utilities::CheckCorrectTowerBattle(config, TowerType::Human, tuesday));
    EXPECT_TRUE(Utilities::CheckCorrectTowerBattle(config, TowerType::All, tuesday));
    // The empty part of 0;;2 makes the beast row unreadable, while machine has no row at all. A
    // bad row and a missing one raise different exceptions.
    EXPECT_THROW(Utilities::CheckCorrectTowerBattle(config, TowerType::Beast, monday), std::invalid_argument);
    EXPECT_THROW(Utilities::CheckCorrectTowerBattle(config, TowerType::Machine, monday), std::out_of_range);
}

// --- Time scale, random, layers ----------------------------------------------------------------

TEST_F(UtilitiesWorldTest, TheTimeScaleIsTheProductOfThreeFactors) {
    // Each setter changes its own factor and the product is applied: 2, then 2 x 0.5 = 1, then 0
    // once the debug factor is 0. Putting that factor back to 1 gives 2 x 0.5 again, because the
    // other two were kept.
    Utilities::SetTimeScaleGamePlay(2);
    EXPECT_EQ(world().time().timeScale, 2.0f);
    Utilities::SetTimeScaleCinematic(0.5f);
    EXPECT_EQ(world().time().timeScale, 1.0f);
    Utilities::SetTimeScaleDebug(0);
    EXPECT_EQ(world().time().timeScale, 0.0f);
    EXPECT_EQ(Utilities::GetTimeScaleDebug(), 0.0f);
    Utilities::SetTimeScaleDebug(1);
    EXPECT_EQ(world().time().timeScale, 1.0f);
    RestartWorld();  // the factors belong to their world
    Utilities::SetFinalTimeScale();
    EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(UtilitiesWorldTest, ChoiceRandomDrawsFromACopy) {
    const std::vector<int> list = {1, 2, 3, 4, 5};
    // The seed fixes the draws, so the same call can be repeated further down and compared.
    Utilities::Rng().InitState(7);
    const std::vector<int> chosen = Utilities::ChoiceRandom(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(chosen.size(), 2u);
    // The list holds no equal numbers, so two different results show that one entry was not drawn
    // twice.
    EXPECT_NE(chosen[0], chosen[1]);
    for (int v : chosen)
        EXPECT_NE(std::find(list.begin(), list.end(), v), list.end());
    Utilities::Rng().InitState(7);
    EXPECT_EQ(Utilities::ChoiceRandom(list, 2), chosen);  // a seeded generator repeats

    // An amount equal to the size or above it returns the list in its own order, unshuffled. The
    // result is a copy, so the push_back below does not lengthen list.
    std::vector<int> all = Utilities::ChoiceRandom(list, 5);
    EXPECT_EQ(all, list);
    all.push_back(6);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(Utilities::ChoiceRandom(list, 9), list);
    // An amount of zero or less gives an empty result and no error.
    EXPECT_TRUE(Utilities::ChoiceRandom(list, 0).empty());
    EXPECT_TRUE(Utilities::ChoiceRandom(list, -1).empty());
    EXPECT_TRUE(Utilities::ChoiceRandom(std::vector<int>{}, 3).empty());
}

TEST_F(UtilitiesWorldTest, ChoiceRandomDrawsEachFromWhatTheEarlierDrawsLeft) {
    // The draws as a pool that loses each drawn entry, in its order: the fights' targets repeat only
    // if the in-place draws make exactly these.
    const auto reference = [](std::vector<int> pool, int amount) {
        std::vector<int> drawn;
        for (int i = 0; i < amount; ++i) {
            // The upper bound is exclusive and shrinks with the pool, so the index stays valid.
            const int index = Utilities::Rng().Range(0, static_cast<int>(pool.size()));
            drawn.push_back(pool[static_cast<size_t>(index)]);
            // Erasing keeps the order of the rest, which decides what a later index picks. Moving
            // the last entry into the gap instead would change the draws that follow.
            pool.erase(pool.begin() + index);
        }
        return drawn;
    };
    const std::vector<int> list = {10, 11, 12, 13, 14, 15, 16, 17};
    for (uint64_t seed : {1, 2, 3, 99})
        for (int amount : {1, 2, 5, 7}) {
            Utilities::Rng().InitState(seed);
            const std::vector<int> expected = reference(list, amount);
            // One more draw records where the generator stands after the reference. The same draw
            // after the in-place version has to give this number.
            const uint64_t next = static_cast<uint64_t>(Utilities::Rng().Range(0, 1 << 30));
            // Back to the same seed, so that both ways of drawing see the same sequence.
            Utilities::Rng().InitState(seed);
            std::vector<int> inPlace = list;
            Utilities::ChoiceRandomInPlace(inPlace, amount);
            EXPECT_EQ(inPlace, expected) << "seed " << seed << ", " << amount << " drawn";
            // No draw more or less than the reference made.
            EXPECT_EQ(static_cast<uint64_t>(Utilities::Rng().Range(0, 1 << 30)), next);
        }
}

TEST_F(UtilitiesWorldTest, ShuffleIsASeededPermutation) {
    std::vector<int> list(20);
    for (int i = 0; i < 20; ++i)
        list[static_cast<size_t>(i)] = i;
    Utilities::Rng().InitState(11);
    std::vector<int> first = list;
    Utilities::Shuffle(first);
    // Seed 11 must change the order of the 20 entries, and is_permutation shows that none was lost
    // or doubled.
    EXPECT_NE(first, list);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), list.begin()));
    Utilities::Rng().InitState(11);
    std::vector<int> second = list;
    Utilities::Shuffle(second);
    EXPECT_EQ(second, first);
    // With no entry or a single one there is nothing to swap, and the call must cope with that.
    std::vector<int> empty, one = {4};
    Utilities::Shuffle(empty);
    Utilities::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

// Has no behaviour of its own; it is the component on which the coroutines below are started.
struct RoutineHost : Engine::Component {};

TEST_F(UtilitiesWorldTest, ChangeLayerMaskPutsRenderersBackAfterTheWait) {
    Engine::GameObject& hero = world().CreateObject("Hero");
    Engine::GameObject& body = world().CreateObject("Body", &hero.transform());
    body.AddComponent<Engine::MeshRenderer>();
    // Once the first renderer has moved the body to layer 8, the second must not make the task
    // remember 8 as the layer to go back to.
    body.AddComponent<Engine::SkinnedMeshRenderer>();  // two renderers on one object
    Engine::GameObject& cape = world().CreateObject("Cape", &hero.transform());
    cape.AddComponent<Engine::MeshRenderer>();
    // The cape is inactive and has a layer of its own, so it shows that hidden children are
    // included and that the old layer is kept per object.
    cape.SetActive(false);
    cape.SetLayer(4);
    Engine::GameObject& sword = world().CreateObject("Sword", &hero.transform());
    sword.AddComponent<Engine::MeshRenderer>();
    Engine::GameObject& plain = world().CreateObject("Plain", &hero.transform());  // no renderer

    auto& host = world().CreateObject("Host").AddComponent<RoutineHost>();
    // The coroutine runs up to its wait inside this call, so the layers have changed before a
    // frame passes.
    host.StartCoroutine(Utilities::ChangeLayerMaskTask(hero, 0.5f, 8));
    EXPECT_EQ(body.layer(), 8);
    EXPECT_EQ(cape.layer(), 8);
    EXPECT_EQ(sword.layer(), 8);
    EXPECT_EQ(plain.layer(), 0);
    // The sword goes during the wait. The step that puts the layers back has to pass over it and
    // still restore the others.
    world().DestroyImmediate(sword);
    RunFrames(16);  // past 0.5 s of game time
    EXPECT_EQ(body.layer(), 0);
    EXPECT_EQ(cape.layer(), 4);
    EXPECT_EQ(world().RunningRoutineCount(), 0u);

    // Creating the routine does not start it, so the hero can be destroyed in between. The start
    // then has to end at once and leave nothing running.
    Engine::Routine late = Utilities::ChangeLayerMaskTask(hero, 0.5f, 8);
    world().DestroyImmediate(hero);
    host.StartCoroutine(std::move(late));  // made for an object that is gone by its start
    EXPECT_EQ(world().RunningRoutineCount(), 0u);
}

}  // namespace
