// The sample configuration in data/config reads, indexes, and names only ids that exist.

#include <gtest/gtest.h>

#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <boost/mp11.hpp>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/config/ConfigAll.h"
#include "model/config/ConfigHolder.h"

namespace Brennic::Server {
namespace {

using namespace ConfigModel;
using Enum::EquipType;

// Reads in binary mode, so the bytes reach the parser unchanged on every platform. A file that
// cannot be opened gives an empty string, not an error, and shows up later as a result without a
// configuration.
std::string ReadFile(const std::string& relative) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parts of `text` between any of the separator characters; empty parts are kept.
std::vector<std::string> Split(std::string_view text, std::string_view separators) {
    // Starts with one empty part, so the result is never empty: "" gives {""} and "a;;b" gives
    // {"a", "", "b"}. Callers rely on this when they take front() or [0] without a check.
    std::vector<std::string> parts(1);
    for (const char ch : text) {
        // Each character of the separator list splits on its own. With "; " the text "a; b"
        // therefore gives an empty part between "a" and "b".
        if (separators.find(ch) != std::string_view::npos)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

// The whole text has to be one number that fits an int. For "12x" the conversion stops at the x,
// so end is not the end of the text and the result is false. An empty text, a leading plus sign or
// white space is refused too.
bool IsInteger(std::string_view text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Follows the same rule as IsInteger but also takes fractions and exponents, such as "1.5".
bool IsNumber(std::string_view text) {
    double d = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Reads the sample once for the whole suite and shares it between the tests, which only look at
// it. Each test first asserts that the configuration was read, since Config() dereferences it
// without a check. The helpers report every fault along with the table and column it came from.
class SampleConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The text is kept next to the result because one test parses it again as plain JSON, to
        // see member names that the typed rows no longer show.
        text = new std::string(ReadFile("data/config/config.json"));
        result = new ConfigReadResult(ConfigHolder::ReadDocument(*text));
    }
    static void TearDownTestSuite() {
        delete result;
        delete text;
    }

    // The pointer must not be null: call this only after asserting result->config.
    const ConfigAll& Config() const { return *result->config; }

    // Item ids of a reward string ("CUR1-500;CUR2-10"), checking its grammar.
    std::vector<std::string> RewardItems(const std::string& where, const std::string& reward,
                                         char separator = ';') {
        // "CUR1-500;CUR2-10" gives {"CUR1", "CUR2"}. An empty reward splits into one empty entry,
        // which has one part instead of two and is reported, so callers with an optional reward
        // must test for empty first.
        std::vector<std::string> items;
        for (const std::string& entry : Split(reward, std::string(1, separator))) {
            const std::vector<std::string> parts = Split(entry, "-");
            EXPECT_EQ(parts.size(), 2u) << where << ": \"" << reward << "\"";
            // The check above does not stop the function. A malformed entry is left out here,
            // because parts[1] may not exist, and the other entries are still checked.
            if (parts.size() != 2)
                continue;
            EXPECT_TRUE(IsInteger(parts[1])) << where << ": \"" << reward << "\"";
            items.push_back(parts[0]);
        }
        return items;
    }

    // Adds the lookup to the grammar check of RewardItems: every id has to be a key of ItemConfig.
    void ExpectItems(const std::string& where, const std::string& reward, char separator = ';') {
        for (const std::string& item : RewardItems(where, reward, separator))
            EXPECT_TRUE(Config().ItemConfigRef.Contains(item)) << where << " names the item " << item;
    }

    // A hero list: "<hero>-<level>" entries, or "<hero>-<level>-<star>-<scale>"; an empty entry is
    // an empty slot. The first entry of a long list must be filled (it is the main enemy).
    void ExpectHeroes(const std::string& where, const std::string& list, bool withStars) {
        // Split returns at least one entry, so front() below is valid even for an empty list. With
        // stars, an empty list fails there because its first slot is empty.
        const std::vector<std::string> entries = Split(list, ";");
        if (withStars) {
            EXPECT_FALSE(entries.front().empty()) << where;
        }
        for (const std::string& entry : entries) {
            if (entry.empty())
                continue;
            const std::vector<std::string> parts = Split(entry, "-");
            // The assertion leaves only this helper. The rest of this list is skipped, while the
            // calling test goes on with its next row.
            ASSERT_EQ(parts.size(), withStars ? 4u : 2u) << where << ": \"" << list << "\"";
            EXPECT_TRUE(Config().FollowerCharacterRef.Contains(parts[0]))
                << where << " names the hero " << parts[0];
            EXPECT_TRUE(IsInteger(parts[1])) << where;
            if (withStars) {
                // A full entry has the form "CH01-20-3-1.5": the star must be a whole number,
                // while the scale may be a fraction.
                EXPECT_TRUE(IsInteger(parts[2])) << where;
                EXPECT_TRUE(IsNumber(parts[3])) << where;
            }
        }
    }

    static std::string* text;
    static ConfigReadResult* result;
};

std::string* SampleConfigTest::text = nullptr;
ConfigReadResult* SampleConfigTest::result = nullptr;

TEST_F(SampleConfigTest, ReadsAndIndexesEveryTable) {
    ASSERT_TRUE(result->config) << result->error;
// Equal sizes mean that each row can be reached under a key of its own. The macro expands to one
// check for every table, so a new table is covered without a change here.
#define EXPECT_ROWS(Table, Group) EXPECT_EQ(Config().Table##Ref.Size(), Config().Table.size()) << #Table;
    BRENNIC_CONFIG_TABLES(EXPECT_ROWS)
#undef EXPECT_ROWS
}

// Every member of every row names a column: a misspelt column would silently read as zero.
TEST_F(SampleConfigTest, EveryMemberNamesAColumn) {
    ASSERT_TRUE(result->config) << result->error;
    const boost::json::value document = boost::json::parse(*text);
    std::set<std::string> tables;
    // The pointer only carries the row type into the lambda. It is null, is never dereferenced and
    // has no name for that reason.
    auto check = [&]<class Row>(std::string_view table, Row*) {
        tables.insert(std::string(table));
        std::set<std::string> columns;
        // Collects the names of the described public members, the same description that the JSON
        // columns are named after. A member without a description would make its column look
        // unknown here.
        boost::mp11::mp_for_each<boost::describe::describe_members<Row, boost::describe::mod_public>>(
            [&](auto member) {
                // The only member whose name differs from its column, as "friend" is a C++
                // keyword.
                columns.insert(member.name == std::string_view("friend_") ? "friend" : member.name);
            });
        // Uses the raw document, since the typed rows have already dropped the members that nobody
        // reads.
        const boost::json::array& rows = document.at(table).as_array();
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const auto& member : rows[i].as_object())
                EXPECT_TRUE(columns.count(std::string(member.key())))
                    << table << " row " << i << " has the unknown column " << member.key();
    };
// Table is a macro parameter, so this makes both the name as text and the row type in ConfigModel.
// Each call also records the table name, and the loop that follows needs the full set to find
// unknown tables.
#define CHECK_TABLE(Table, Group) check(#Table, static_cast<ConfigModel::Table*>(nullptr));
    BRENNIC_CONFIG_TABLES(CHECK_TABLE)
#undef CHECK_TABLE
    for (const auto& member : document.as_object())
        EXPECT_TRUE(tables.count(std::string(member.key()))) << "unknown table " << member.key();
}

TEST_F(SampleConfigTest, RewardsAndPricesNameItems) {
    ASSERT_TRUE(result->config) << result->error;
    const ConfigAll& c = Config();
    for (const auto& r : c.WorldMapConfig) {
        ExpectItems("WorldMapConfig.idleReward", r.idleReward);
        ExpectItems("WorldMapConfig.bossReward", r.bossReward);
    }
    for (const auto& r : c.TowerConfig)
        ExpectItems("TowerConfig.reward", r.reward);
    for (const auto& r : c.DungeonRewardConfig)
        ExpectItems("DungeonRewardConfig.rewardDungeon", r.rewardDungeon);
    for (const auto& r : c.FastRewardConfig)
        ExpectItems("FastRewardConfig.cost", r.cost);
    for (const auto& r : c.SevenDaysLoginConfig)
        ExpectItems("SevenDaysLoginConfig.reward", r.reward);
    for (const auto& r : c.LevelUpCost)
        ExpectItems("LevelUpCost.cost", r.cost);
    for (const auto& r : c.EquipmentLvlUpCostConfig) {
        // Stricter than the other cost columns: each row must name exactly one item, CUR1. Two
        // entries or another currency end the test.
        ASSERT_EQ(RewardItems("EquipmentLvlUpCostConfig.cost", r.cost), std::vector<std::string>{"CUR1"});
    }
    for (const auto& r : c.GachaCost) {
        ExpectItems("GachaCost.item1", r.item1);
        ExpectItems("GachaCost.item10", r.item10);
    }
    for (const auto& r : c.GachaConstant) {
        ExpectItems("GachaConstant.rewardRetire", r.rewardRetire);
        ExpectItems("GachaConstant.priceReset", r.priceReset);
    }
    for (const auto& r : c.GachaReward)
        ExpectItems("GachaReward.item", r.item);
    for (const auto& r : c.GachaRewardLoop)
        ExpectItems("GachaRewardLoop.item", r.item);
    for (const auto& r : c.BountyConfig)
        ExpectItems("BountyConfig.reward", r.reward);
    for (const auto& r : c.FeatureConstant) {
        ExpectItems("FeatureConstant.bountyRefreshCost", r.bountyRefreshCost);
        ExpectItems("FeatureConstant.resetHeroCost", r.resetHeroCost);
        ExpectItems("FeatureConstant.libraryReward", r.libraryReward);
        ExpectItems("FeatureConstant.profileRenameCost", r.profileRenameCost);
    }
    // Generic in the row type, because the four stores have separate row structs that share the
    // column names item and price.
    auto stores = [&](const char* table, const auto& rows) {
        for (const auto& r : rows) {
            // The store screen splits a slot's goods and price into one id and one amount each.
            EXPECT_EQ(RewardItems(table, r.item).size(), 1u) << table;
            EXPECT_EQ(RewardItems(table, r.price).size(), 1u) << table;
            ExpectItems(table, r.item);
            ExpectItems(table, r.price);
        }
    };
    stores("BlackMarketConfig", c.BlackMarketConfig);
    stores("DungeonStoreConfig", c.DungeonStoreConfig);
    stores("HeroStoreConfig", c.HeroStoreConfig);
    stores("GuildStoreConfig", c.GuildStoreConfig);
    // This column separates its prices with "|" instead of ";", so the separator is passed along.
    // With the default, "CUR2-10|CUR2-20" would split into three parts at the dashes and fail.
    for (const auto& r : c.StoreRefreshConfig)
        ExpectItems("StoreRefreshConfig.refreshPrice", r.refreshPrice, '|');
    for (const auto& r : c.IAPConfig) {
        ExpectItems("IAPConfig.item", r.item);
        // The bonus is optional. Without this test an empty column would be reported as a
        // malformed entry.
        if (!r.bonusReward.empty())
            ExpectItems("IAPConfig.bonusReward", r.bonusReward);
    }
    for (const auto& r : c.BattlePassConfig) {
        ExpectItems("BattlePassConfig.normalReward", r.normalReward);
        ExpectItems("BattlePassConfig.premiumReward", r.premiumReward);
    }
    for (const auto& r : c.RewardedAdsConfig)
        ExpectItems("RewardedAdsConfig.reward", r.reward);
    for (const auto& r : c.DailyQuestReward)
        ExpectItems("DailyQuestReward.reward", r.reward);
    for (const auto& r : c.WeeklyQuestReward)
        ExpectItems("WeeklyQuestReward.reward", r.reward);
    for (const auto& r : c.CampaignQuestConfig)
        ExpectItems("CampaignQuestConfig.reward", r.reward);
    for (const auto& r : c.StageProgression)
        ExpectItems("StageProgression.reward", r.reward);
    for (const auto& r : c.HumanProgression)
        ExpectItems("HumanProgression.reward", r.reward);
    for (const auto& r : c.BeastProgression)
        ExpectItems("BeastProgression.reward", r.reward);
    for (const auto& r : c.MachineProgression)
        ExpectItems("MachineProgression.reward", r.reward);
    for (const auto& r : c.GameplayConfig) {
        // These two columns have three parts, not the two of a reward, so RewardItems does not
        // fit. Only the first part is checked as an item id.
        for (const std::string& cost : {r.costLimitChar, r.costLimitEquip}) {
            const std::vector<std::string> parts = Split(cost, "-");
            ASSERT_EQ(parts.size(), 3u) << cost;
            EXPECT_TRUE(c.ItemConfigRef.Contains(parts[0])) << cost;
        }
        ExpectItems("GameplayConfig.defaultItem", r.defaultItem);
        EXPECT_TRUE(c.FollowerCharacterRef.Contains(r.defaultFollower));
        EXPECT_TRUE(c.EquipmentConfigRef.Contains(r.defaultEquipment));
    }
    // Every consumable item has its use, and every use an item.
    for (const auto& item : c.ItemConfig)
        EXPECT_EQ(item.typeItem == Enum::ItemType::Consumable,
                  c.ConsumableItemConfigRef.Contains(item.itemId))
            << item.itemId;
    // The loop above starts from the items and so cannot see a use whose id is no item at all.
    // This one goes the other way and finds it.
    for (const auto& use : c.ConsumableItemConfig) {
        EXPECT_TRUE(c.ItemConfigRef.Contains(use.itemId)) << use.itemId;
        // The meaning of rewardDetail depends on the kind of item: a hero id for a UniqueHeroCard,
        // a reward string for an IdleReward. It is not checked for the other kinds.
        if (use.typeConsumableItem == Enum::ConsumableItemType::UniqueHeroCard) {
            EXPECT_TRUE(c.FollowerCharacterRef.Contains(use.rewardDetail)) << use.itemId;
        }
        if (use.typeConsumableItem == Enum::ConsumableItemType::IdleReward)
            ExpectItems("ConsumableItemConfig.rewardDetail", use.rewardDetail);
        EXPECT_GE(use.requireQuantity, 1) << use.itemId;
    }
    // The currencies the client names.
    for (const char* id : {"CUR1", "CUR2", "CUR3", "CUR5", "CUR6", "CUR8", "CUR9", "CUR10", "CUR11", "CUR12"})
        EXPECT_TRUE(c.ItemConfigRef.Contains(id)) << id;
}

TEST_F(SampleConfigTest, HeroesAndEnemiesExist) {
    ASSERT_TRUE(result->config) << result->error;
    const ConfigAll& c = Config();
    // Hero ids carry their rarity and race letters.
    const std::string rarityLetters = "CEL";
    // Both strings are indexed by the value of the enumerator: rarity 0 is C and 2 is L, race 0 is
    // H and 4 is T. Reordering or extending the enumerations means changing these letters too.
    const std::string raceLetters = "HBMIT";
    std::set<std::pair<Enum::RarityCharacter, Enum::RaceCharacterType>> kinds;
    for (const auto& hero : c.FollowerCharacter) {
        // Ends the test if the id is too short, because the next two checks read its first two
        // characters.
        ASSERT_GE(hero.followerId.size(), 2u);
        EXPECT_EQ(hero.followerId[0], rarityLetters[static_cast<int>(hero.rarity)]) << hero.followerId;
        EXPECT_EQ(hero.followerId[1], raceLetters[static_cast<int>(hero.race)]) << hero.followerId;
        kinds.emplace(hero.rarity, hero.race);
    }
    // Three rarities times five races make 15 pairs. The set ignores repeats, so any number of
    // heroes may share a pair, but none may be without a hero.
    EXPECT_EQ(kinds.size(), 15u) << "every rarity of every race";

    for (const auto& stage : c.WorldMapConfig) {
        ExpectHeroes("WorldMapConfig.listFollowerId", stage.listFollowerId, false);
        // Boss lists use the long form with star and scale, and their first slot must be filled.
        // The normal lists above have only hero and level, and any slot may be empty.
        ExpectHeroes("WorldMapConfig.listFollowerIdBoss", stage.listFollowerIdBoss, true);
    }
    for (const auto& floor : c.TowerConfig)
        ExpectHeroes("TowerConfig.enemy", floor.enemy, true);
    for (const auto& drop : c.NormalDropRate)
        EXPECT_TRUE(c.FollowerCharacterRef.Contains(drop.characterId)) << drop.id;
    for (const auto& drop : c.FriendDropRate)
        EXPECT_TRUE(c.FollowerCharacterRef.Contains(drop.characterId)) << drop.id;
    // Each part has to be a known hero, so an empty wish or a trailing ";" fails here, unlike in
    // the stage lists.
    for (const auto& wish : c.WishlistDefault)
        for (const std::string& hero : Split(wish.data, ";"))
            EXPECT_TRUE(c.FollowerCharacterRef.Contains(hero)) << "WishlistDefault names " << hero;
}

// Tables read by position hold their rows in the order the readers take them.
TEST_F(SampleConfigTest, PositionalTablesFollowTheirPositions) {
    ASSERT_TRUE(result->config) << result->error;
    const ConfigAll& c = Config();
    // Row i holds level i + 1, so a reader that takes the row for level 5 from index 4 gets the
    // right one. A gap or a swapped pair of rows would shift the values without any error from the
    // index.
    for (std::size_t i = 0; i < c.AccountConfig.size(); ++i)
        EXPECT_EQ(c.AccountConfig[i].level, static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < c.LevelUpCost.size(); ++i)
        EXPECT_EQ(c.LevelUpCost[i].level, static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < c.LevelLimit.size(); ++i)
        EXPECT_EQ(c.LevelLimit[i].star, static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < c.RacePoint.size(); ++i)
        EXPECT_EQ(c.RacePoint[i].star, static_cast<int>(i) + 1);
    // This table, like the next two, counts from 0, so index and key are the same number.
    for (std::size_t i = 0; i < c.EquipmentLvlUpCostConfig.size(); ++i)
        EXPECT_EQ(c.EquipmentLvlUpCostConfig[i].level, static_cast<int>(i));
    for (std::size_t i = 0; i < c.TotemSlotCost.size(); ++i)
        EXPECT_EQ(c.TotemSlotCost[i].slot, static_cast<int>(i));
    for (std::size_t i = 0; i < c.VipConfig.size(); ++i)
        EXPECT_EQ(c.VipConfig[i].vip, static_cast<int>(i));
    // The size is asserted first, as the loop would pass on a table that is too short. The rarity
    // of each row has to equal its position.
    ASSERT_EQ(c.StarLimit.size(), 3u);
    for (std::size_t i = 0; i < c.StarLimit.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(c.StarLimit[i].rarity), i);
    // One row for each day of the week in order, starting with day 0. The dungeon test relies on
    // row 0 holding day 0.
    ASSERT_EQ(c.DungeonDateConfig.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(c.DungeonDateConfig[i].date, static_cast<int>(i));
    EXPECT_EQ(c.GachaCost.size(), 3u);           // Normal, Friend, TimeLimit
    EXPECT_EQ(c.StoreRefreshConfig.size(), 4u);  // one per store
    EXPECT_GE(c.SevenDaysLoginConfig.size(), 7u);

    // Levels and stars reach as far as the limits allow.
    const int highestStar = c.StarLimit.back().maxStar;
    // The limit is taken from the last rarity. If its maxStar were 10, LevelLimit and RacePoint
    // would each need exactly 10 rows, one for each star from 1.
    EXPECT_EQ(c.LevelLimit.size(), static_cast<std::size_t>(highestStar));
    EXPECT_EQ(c.RacePoint.size(), static_cast<std::size_t>(highestStar));
    // LevelUpCost holds one row per level starting at 1, so its size is the highest level with a
    // cost. No star may allow a level beyond it.
    for (const auto& limit : c.LevelLimit)
        EXPECT_LE(limit.maxLevel, static_cast<int>(c.LevelUpCost.size()));
    // Starts at 2, so star 1 needs no upgrade row. Both upgrade tables must have a row for each
    // higher star.
    for (int star = 2; star <= highestStar; ++star) {
        EXPECT_TRUE(c.StarUpgradeConfigRef.Contains(star)) << star;
        EXPECT_TRUE(c.SpecialStarUpgradeConfigRef.Contains(star)) << star;
    }
    int highestGodSpeed = 0;
    for (const auto& vip : c.VipConfig)
        highestGodSpeed = std::max(highestGodSpeed, vip.godSpeed);
    // FastRewardConfig must have at least as many rows as the largest godSpeed of any VIP level.
    // The maximum is searched for, as nothing here requires godSpeed to rise with the level.
    EXPECT_GE(c.FastRewardConfig.size(), static_cast<std::size_t>(highestGodSpeed));
    // Strictly rising points, so no two steps share a threshold. Starting at 1 makes tables with
    // no row or one row pass.
    for (std::size_t i = 1; i < c.BattlePassConfig.size(); ++i)
        EXPECT_LT(c.BattlePassConfig[i - 1].point, c.BattlePassConfig[i].point);
    for (std::size_t i = 1; i < c.VipConfig.size(); ++i)
        EXPECT_LT(c.VipConfig[i - 1].point, c.VipConfig[i].point);
    // Single-row tables hold their row.
    EXPECT_FALSE(c.GameplayConfig.empty());
    EXPECT_FALSE(c.MainCharacter.empty());
    EXPECT_FALSE(c.GachaConstant.empty());
    EXPECT_FALSE(c.FeatureConstant.empty());
    EXPECT_FALSE(c.RewardedAdsConfig.empty());
    EXPECT_FALSE(c.MailboxConfig.empty());
    EXPECT_FALSE(c.DungeonConstant.empty());
    // Also shows that the first row is the expected one, which the checks for empty tables cannot
    // tell.
    EXPECT_EQ(FirstRow(c.MainCharacter).id, "main00");
}

TEST_F(SampleConfigTest, EquipmentCampaignAndDungeonAreComplete) {
    ASSERT_TRUE(result->config) << result->error;
    const ConfigAll& c = Config();
    for (const auto& e : c.EquipmentConfig) {
        EXPECT_EQ(e.equipmentId.size(), 5u) << e.equipmentId;
        // Without a cap for its rarity an equipment would end up with a maximum level of 0, as the
        // equipment manager's test shows, so the sample must cover each rarity it uses.
        EXPECT_TRUE(c.EquipmentMaxLvlConfigRef.Contains(e.rarity)) << e.equipmentId;
        // Only weapons need a row for their weapon type. Weapons and armours need a skill, while
        // for other kinds an empty skillId is accepted.
        if (e.typeEquip == EquipType::Weapon) {
            EXPECT_TRUE(c.TypeWeaponConfigRef.Contains(e.typeWeapon)) << e.equipmentId;
            EXPECT_FALSE(e.skillId.empty()) << e.equipmentId;
        }
        if (e.typeEquip == EquipType::Armor) {
            EXPECT_FALSE(e.skillId.empty()) << e.equipmentId;
        }
        // The battle logic refuses a stat text with an unknown name (exact case), an empty entry
        // or a name given twice.
        for (const std::string& stats : {e.listStats, e.statPerLevel}) {
            std::set<Enum::WeaponStatType> seen;
            // Splitting at both characters makes the check strict about spacing: "Attack-2; Hp-5"
            // yields an empty entry between the separator and the blank, which fails below. An
            // empty stat text fails in the same way.
            for (const std::string& entry : Split(stats, "; ")) {
                // A blank counts as a separator here as well, so "Attack - 2" becomes four parts
                // instead of two.
                const std::vector<std::string> parts = Split(entry, "- ");
                ASSERT_EQ(parts.size(), 2u) << e.equipmentId << ": \"" << stats << "\"";
                Enum::WeaponStatType stat{};
                EXPECT_TRUE(boost::describe::enum_from_string(parts[0].c_str(), stat))
                    << e.equipmentId << ": " << parts[0];
                // insert reports false in second when the stat is in the set already, which is how
                // a name given twice is found. The set is new for each text, so listStats and
                // statPerLevel may name the same stat.
                EXPECT_TRUE(seen.insert(stat).second) << e.equipmentId << ": " << parts[0] << " twice";
                EXPECT_TRUE(IsNumber(parts[1])) << e.equipmentId << ": \"" << stats << "\"";
            }
        }
    }
    // The cost rows start at level 0, so the comparison is strict: a cap of 20 needs at least 21
    // rows, for the levels 0 to 20.
    for (const auto& limit : c.EquipmentMaxLvlConfig)
        EXPECT_LT(limit.maxLevel, static_cast<int>(c.EquipmentLvlUpCostConfig.size()));
    // The creation screen's three classes.
    for (const char* id : {"W0101", "A0201", "H0101", "W0201", "A0301", "H0201", "W0501", "A0101", "H0301"})
        EXPECT_TRUE(c.EquipmentConfigRef.Contains(id)) << id;

    // The area is the stage id without its last three digits: stage 2005 belongs to area 2. At
    // least two areas must exist, and each needs an environment row.
    std::set<int> areas;
    for (const auto& stage : c.WorldMapConfig)
        areas.insert(stage.id / 1000);
    EXPECT_GE(areas.size(), 2u);
    for (int area : areas)
        EXPECT_TRUE(c.EnvironmentConfigRef.Contains(area)) << area;
    // Ids must rise from row to row, so the order of the list is the order of the stages.
    for (std::size_t i = 1; i < c.WorldMapConfig.size(); ++i)
        EXPECT_LT(c.WorldMapConfig[i - 1].id, c.WorldMapConfig[i].id);

    for (const auto& tower : c.OpenTowerConfig) {
        // Each tower type needs a first floor, and its key is built from the type: "human" gives
        // "human-1".
        EXPECT_TRUE(c.TowerConfigRef.Contains(tower.type + "-1")) << tower.type;
        // The order of the conditions matters: std::stoi throws on a text that is no number, and
        // && stops before it is reached. Days run from 0 to 6.
        for (const std::string& day : Split(tower.dayOpen, ";"))
            EXPECT_TRUE(IsInteger(day) && std::stoi(day) >= 0 && std::stoi(day) <= 6) << tower.type;
    }
    for (const char* tower : {"all", "human", "beast", "machine"})
        EXPECT_TRUE(c.OpenTowerConfigRef.Contains(tower)) << tower;
    // The reverse direction: the part of the floor id before the dash has to be the type of an
    // existing tower, so no floor is left without one.
    for (const auto& floor : c.TowerConfig)
        EXPECT_TRUE(c.OpenTowerConfigRef.Contains(Split(floor.id, "-")[0])) << floor.id;

    // Row 0 is day 0, whose list serves as the reference: the other days may only name bosses that
    // also appear in it.
    const std::vector<std::string> allBosses = Split(c.DungeonDateConfig.at(0).boss, ";");
    for (const auto& day : c.DungeonDateConfig)
        for (const std::string& boss : Split(day.boss, ";")) {
            EXPECT_TRUE(c.DungeonBossConfigRef.Contains(boss)) << boss;
            EXPECT_NE(std::find(allBosses.begin(), allBosses.end(), boss), allBosses.end())
                << "Sunday's list names every boss: " << boss;
        }
    // Each listed boss was looked up above, so equal counts also catch a boss that has a row but
    // is missing from the list of day 0.
    EXPECT_EQ(allBosses.size(), c.DungeonBossConfig.size());
    for (std::size_t i = 0; i < c.DungeonRewardConfig.size(); ++i)
        EXPECT_EQ(c.DungeonRewardConfig[i].bossLevel, static_cast<int>(i) + 1);
}

TEST_F(SampleConfigTest, UnlocksTutorialsQuestsAndOffersAreConsistent) {
    ASSERT_TRUE(result->config) << result->error;
    const ConfigAll& c = Config();
    for (const char* feature : {"arena", "battleSpeedx2", "blacksmith", "bounty", "camp", "dungeon",
                                "dungeonStore", "gacha", "generalTower", "godspeed", "heroStore", "mode",
                                "raceTower", "starUpgrade", "totem", "wallOfHonor"})
        EXPECT_TRUE(c.UnlockConfigRef.Contains(feature)) << feature;
    // Each unlock has to point to an existing stage, as a feature tied to an unknown stage could
    // not be matched to any row.
    for (const auto& unlock : c.UnlockConfig)
        EXPECT_TRUE(c.WorldMapConfigRef.Contains(unlock.require)) << unlock.feature;
    // The features with a stage tutorial unlock at distinct stages.
    std::set<int> stages;
    // insert gives false when the stage is in the set already, so the second feature to share a
    // stage is the one reported. Features outside this list may share stages.
    for (const char* feature :
         {"gacha", "dungeon", "bounty", "totem", "generalTower", "raceTower", "godspeed"})
        EXPECT_TRUE(stages.insert(c.UnlockConfigRef.At(feature).require).second) << feature;

    for (const auto& step : c.StageTriggerTutorialConfig) {
        const std::vector<std::string> parts = Split(step.featurePartId, "-");
        // Asserted, because parts[1] is read next. The expected form is a feature name, a dash and
        // a whole number.
        ASSERT_EQ(parts.size(), 2u) << step.featurePartId;
        EXPECT_TRUE(IsInteger(parts[1])) << step.featurePartId;
        // "dungeonCoin" is the one accepted name without a row in UnlockConfig. All the others
        // must be features that can be unlocked.
        EXPECT_TRUE(parts[0] == "dungeonCoin" || c.UnlockConfigRef.Contains(parts[0])) << step.featurePartId;
    }
    // The intro's parts are contiguous, 1 to 6, and the greeting step exists.
    ASSERT_FALSE(c.IntroTutorialConfig.empty());
    // Dividing by 1000 leaves the part number: 6001 gives 6. The table is checked for being
    // non-empty first, because back() on an empty list is undefined.
    EXPECT_EQ(c.IntroTutorialConfig.back().partId / 1000, 6);
    for (std::size_t i = 1; i < c.IntroTutorialConfig.size(); ++i)
        EXPECT_LE(c.IntroTutorialConfig[i - 1].partId, c.IntroTutorialConfig[i].partId);
    EXPECT_TRUE(c.IntroTutorialConfigRef.Contains(1005));

    // requireNumber means something else for each kind of quest, so it is looked up as a stage
    // only for CompleteStage.
    for (const auto& quest : c.CampaignQuestConfig)
        if (quest.typeCampaign == Enum::CampaignQuestType::CompleteStage) {
            EXPECT_TRUE(c.WorldMapConfigRef.Contains(quest.requireNumber)) << quest.campaignQuestId;
        }
    // Starts at 1, since level 0 needs no quest. VipConfig holds its levels by position, so its
    // size gives the highest level, and each one above 0 must have a matching ReachVIPLevel quest.
    for (int vip = 1; vip < static_cast<int>(c.VipConfig.size()); ++vip) {
        const auto it =
            std::find_if(c.CampaignQuestConfig.begin(), c.CampaignQuestConfig.end(), [&](const auto& q) {
                return q.typeCampaign == Enum::CampaignQuestType::ReachVIPLevel && q.requireNumber == vip;
            });
        EXPECT_NE(it, c.CampaignQuestConfig.end()) << "VIP level " << vip;
    }

    // An offer shares its id with the IAPConfig row it belongs to, so each one needs such a row.
    for (const auto& offer : c.TriggerOfferConfig)
        EXPECT_TRUE(c.IAPConfigRef.Contains(offer.id)) << offer.id;
    for (const char* link : {"facebook", "discord", "instagram", "twitter", "youtube", "termofservice"})
        EXPECT_TRUE(c.HyperLinkRef.Contains(link)) << link;
    for (const auto& buff : c.TeamBuff)
        for (const std::string& entry : Split(buff.stat, ";"))
            EXPECT_EQ(Split(entry, "-").size(), 2u) << buff.id;
    // The buff rules take the first row of each condition and count, so there is one SameRace row
    // for each of 3, 4 and 5 heroes and one FullHouse row; the popup numbers the Transcended rows
    // by position minus 3, so they come after the others.
    std::multiset<int> sameRace;
    // Counts every row that is neither Transcended nor SameRace, so a row with a further condition
    // would also raise it and fail the final check.
    int fullHouse = 0;
    bool transcendedSeen = false;
    for (const auto& buff : c.TeamBuff) {
        // Sets the flag and goes on to the next row. Any other condition that comes after it then
        // fails the check below.
        if (buff.condition == Enum::TeamBuffCondition::Transcended) {
            transcendedSeen = true;
            continue;
        }
        EXPECT_FALSE(transcendedSeen) << buff.id << " follows a Transcended row";
        if (buff.condition == Enum::TeamBuffCondition::SameRace)
            sameRace.insert(buff.totalHeroes);
        else
            ++fullHouse;
    }
    // A multiset keeps repeats, so a second row for 3 heroes would show up as {3, 3, 4, 5}. A
    // plain set would hide it.
    EXPECT_EQ(sameRace, (std::multiset<int>{3, 4, 5}));
    EXPECT_EQ(fullHouse, 1);
    for (const auto& tattoo : c.TattooColor) {
        // The key is derived from two other columns: tattoo colour "T1" and skin "S2" need the id
        // "T1-S2". A mismatch would make a lookup by the combined id fail.
        EXPECT_EQ(tattoo.id, tattoo.tattooColorId + "-" + tattoo.skinColorId);
        // Has to be an assertion, because At in the next line throws for an unknown key.
        ASSERT_TRUE(c.CustomizeColorRef.Contains(tattoo.skinColorId)) << tattoo.id;
        EXPECT_EQ(c.CustomizeColorRef.At(tattoo.skinColorId).type, Enum::TypeCustomizeColor::SkinColor);
    }
}

// data/config/skill-ids.json lists exactly the skill ids the configuration makes the client look
// up, for the skill document to provide.
TEST_F(SampleConfigTest, SkillListMatchesTheSkillColumns) {
    ASSERT_TRUE(result->config) << result->error;
    const ConfigAll& c = Config();
    std::set<std::string> active, passive;
    const GameplayConfig& gameplay = FirstRow(c.GameplayConfig);
    // Only the number of entries counts: "1;20;40" gives 3, so each hero is expected to have the
    // ids -A1 to -A3. Even an empty text gives one level, as Split returns at least one part.
    const std::size_t activeLevels = Split(gameplay.levelActiveSkill, ";").size();
    const std::size_t passiveLevels = Split(gameplay.levelPassiveSkill, ";").size();
    // Builds the ids from the hero id and the level and adds the ids named in the hero's own
    // columns. The sets drop repeats, so it does no harm if both name the same skill.
    for (const auto& hero : c.FollowerCharacter) {
        for (std::size_t level = 1; level <= activeLevels; ++level)
            active.insert(hero.followerId + "-A" + std::to_string(level));
        for (std::size_t level = 1; level <= passiveLevels; ++level)
            passive.insert(hero.followerId + "-P" + std::to_string(level));
        active.insert(hero.skillId);
        // A hero may do without a passive skill. Inserting the empty text would ask the list for a
        // skill with an empty id.
        if (!hero.passiveSkillId.empty())
            passive.insert(hero.passiveSkillId);
    }
    for (const auto& e : c.EquipmentConfig) {
        // A weapon's column is taken as one active id, while an armour's column may list several
        // passive ids separated by ";". Other kinds of equipment add nothing.
        if (e.typeEquip == EquipType::Weapon)
            active.insert(e.skillId);
        if (e.typeEquip == EquipType::Armor)
            for (const std::string& id : Split(e.skillId, ";"))
                passive.insert(id);
    }
    // Boss columns are taken as they stand, without a test for empty. A boss without a passive
    // skill would put an empty id into the set, and the comparison would report it.
    for (const auto& boss : c.DungeonBossConfig) {
        active.insert(boss.skillId);
        for (const std::string& id : Split(boss.passiveSkillId, ";"))
            passive.insert(id);
    }

    const boost::json::value list = boost::json::parse(ReadFile("data/config/skill-ids.json"));
    // Only the member names are collected. The values in the JSON file play no part in the
    // comparison.
    std::set<std::string> listedActive, listedPassive;
    for (const auto& member : list.at("active").as_object())
        listedActive.insert(std::string(member.key()));
    for (const auto& member : list.at("passive").as_object())
        listedPassive.insert(std::string(member.key()));
    // Equality works in both directions: a skill that the configuration needs but the list lacks
    // fails, and so does a listed skill that nothing uses. After a change to heroes, equipment,
    // bosses or skill levels, the list has to be brought into line.
    EXPECT_EQ(listedActive, active);
    EXPECT_EQ(listedPassive, passive);
}

}  // namespace
}  // namespace Brennic::Server
