/*
 * Checks the path from configuration text to indexed tables: parsing into row lists, indexing by
 * key column, and publishing through the holder. Most tests build a complete document from a few
 * table texts, then compare either the rows and indexes or the error it ends in. Parsing comes
 * before PrepareData, which fills the indexes and refuses missing or repeated keys. Later tests
 * compare the holder's reader with the tree reader by writing both results back as text, so the
 * two must agree on rows and on error messages alike.
 */
#include "model/config/ConfigAll.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/config/ConfigError.h"
#include "model/config/ConfigHolder.h"
#include "platform/json/Json.h"

namespace Brennic::Server {
namespace {

using namespace ConfigModel;

// The names come from the same macro that lists the tables, so a table added there enters every
// test document without a change here. The list is built once, in the macro's order, and Document
// writes the tables in that order.
const std::vector<std::string>& TableNames() {
    static const std::vector<std::string> names = {
#define NAME(Table, Group) #Table,
        BRENNIC_CONFIG_TABLES(NAME)
#undef NAME
    };
    return names;
}

// A document with every table empty except those given (name -> JSON text of the member);
// a table given as "" is left out of the document.
std::string Document(const std::map<std::string, std::string>& tables = {}) {
    std::string text = "{";
    for (const std::string& name : TableNames()) {
        const auto it = tables.find(name);
        // An empty text and an unnamed table differ: the first leaves the member out, which is an
        // error to the reader, while the second is written as "[]" and reads as an empty table.
        if (it != tables.end() && it->second.empty())
            continue;
        // The text starts as "{", so a size above 1 means that a table has been written already.
        // This keeps the commas right even when the first table is left out.
        if (text.size() > 1)
            text += ",";
        text += "\"" + name + "\":" + (it == tables.end() ? "[]" : it->second);
    }
    return text + "}";
}

// Runs both steps, since a bad cell fails in Parse and a bad or repeated key in PrepareData. Only
// ConfigError is caught; another exception type leaves this function and fails the test.
ConfigError ErrorOf(const std::string& text) {
    try {
        ConfigAll config = ConfigAll::Parse(text);
        config.PrepareData();
    } catch (const ConfigError& error) {
        return error;
    }
    // ADD_FAILURE does not end the test, so a placeholder error is returned and the caller's loop
    // goes on to its remaining documents.
    ADD_FAILURE() << "the document was accepted: " << text;
    return ConfigError("none");
}

TEST(ConfigAllTest, ReadsRowsInOrderWithNamesNumbersDefaultsAndUnknownMembers) {
    ConfigAll config = ConfigAll::Parse(Document({
        {"EquipmentConfig",
         R"([{"equipmentId":"W0101","typeEquip":"Weapon","typeWeapon":1,"rarity":"Epic","skillId":"W01-A1",
              "unknownColumn":[1,2]},
             {"equipmentId":"A0101","typeEquip":1}])"},
        {"StarWeight", R"([{"star":1,"normal":0.5,"friend":0.25,"timeLimit":1}])"},
        {"TriggerOfferConfig", R"([{"id":"offer","duration":1.5e300}])"},
        {"IntroTutorialConfig", R"([{"partId":1005,"buttonFocus":true}])"},
        {"SomeFutureTable", R"([{"x":1}])"},
    }));
    config.PrepareData();

    ASSERT_EQ(config.EquipmentConfig.size(), 2u);
    // This row mixes both spellings of an enumeration, "Weapon" by name and 1 for Bow by number,
    // and carries a column that no member reads.
    const EquipmentConfig& weapon = config.EquipmentConfig[0];
    EXPECT_EQ(weapon.equipmentId, "W0101");
    EXPECT_EQ(weapon.typeEquip, Enum::EquipType::Weapon);
    EXPECT_EQ(weapon.typeWeapon, Enum::WeaponType::Bow);
    EXPECT_EQ(weapon.rarity, Enum::RarityEquipment::Epic);
    EXPECT_EQ(weapon.skillId, "W01-A1");
    EXPECT_EQ(weapon.listStats, "");  // missing column: zero value
    const EquipmentConfig& armour = config.EquipmentConfig[1];
    EXPECT_EQ(armour.typeEquip, Enum::EquipType::Armor);
    EXPECT_EQ(armour.rarity, Enum::RarityEquipment::Common);  // missing column: zero value

    // Comparing addresses shows that the index leads to the row in the list itself, not to a copy
    // of it.
    EXPECT_EQ(&config.EquipmentConfigRef.At("A0101"), &config.EquipmentConfig[1]);
    // The two lookups treat an absent key differently: Find gives null, At throws.
    EXPECT_EQ(config.EquipmentConfigRef.Find("W0102"), nullptr);
    EXPECT_THROW(config.EquipmentConfigRef.At("W0102"), std::out_of_range);

    ASSERT_EQ(config.StarWeight.size(), 1u);
    // The column is called "friend", a C++ keyword, so the member carries a trailing underscore
    // and the reader has to map one to the other.
    EXPECT_FLOAT_EQ(config.StarWeight[0].friend_, 0.25f);
    EXPECT_FLOAT_EQ(config.StarWeight[0].timeLimit, 1.0f);
    // 1.5e300 is far beyond a float, so the value survives only if the column is read and kept as
    // a double.
    EXPECT_DOUBLE_EQ(config.TriggerOfferConfig[0].duration, 1.5e300);
    EXPECT_TRUE(config.IntroTutorialConfig[0].buttonFocus);

    EXPECT_TRUE(config.VipConfig.empty());  // an empty table gives an empty list and index
    EXPECT_TRUE(config.VipConfigRef.Empty());
}

// Covers integer, enumeration, float and string key columns, each through a table that uses that
// type.
TEST(ConfigAllTest, IndexesEveryKeyType) {
    ConfigAll config = ConfigAll::Parse(Document({
        {"VipConfig", R"([{"vip":0,"point":0},{"vip":1,"point":100}])"},
        {"TypeWeaponConfig", R"([{"typeWeapon":"Staff","delayAttack":1.4},{"typeWeapon":1}])"},
        {"GameplayConfig", R"([{"atkConstant":200.5,"battleTime":90}])"},
        {"WishlistDefault", R"([{"race":"Machine","data":"LM01"}])"},
        {"UnlockConfig", R"([{"feature":"gacha","require":1004},{"feature":"","require":1}])"},
        {"RacePoint", R"([{"star":2,"point":20},{"star":3,"point":40}])"},
    }));
    config.PrepareData();

    EXPECT_EQ(config.VipConfigRef.At(1).point, 100);
    EXPECT_FLOAT_EQ(config.TypeWeaponConfigRef.At(Enum::WeaponType::Staff).delayAttack, 1.4f);
    // The row gave its key as the number 1 and is found under the enumerator, so both spellings
    // end in the same key.
    EXPECT_TRUE(config.TypeWeaponConfigRef.Contains(Enum::WeaponType::Bow));
    EXPECT_FALSE(config.TypeWeaponConfigRef.Contains(Enum::WeaponType::Shield));
    // 200.5 has an exact binary form, so the parsed key and the literal are the same float and the
    // exact comparison finds it.
    EXPECT_FLOAT_EQ(config.GameplayConfigRef.At(200.5f).battleTime, 90.0f);
    EXPECT_FALSE(config.GameplayConfigRef.Contains(200.0f));  // float keys compare exactly
    EXPECT_EQ(config.WishlistDefaultRef.At(Enum::RaceCharacterType::Machine).data, "LM01");
    EXPECT_EQ(config.UnlockConfigRef.At("").require, 1);  // an empty key is a key
    // Keys are the column's own values, whatever the row's position.
    EXPECT_EQ(&config.RacePointRef.At(3), &config.RacePoint[1]);
    // Row 1 exists by position, but its key is 3. An index that fell back on positions would
    // wrongly find something here.
    EXPECT_FALSE(config.RacePointRef.Contains(1));
    // FirstRow serves tables read without a key. On an empty table it throws instead of giving a
    // reference to nothing.
    EXPECT_EQ(&FirstRow(config.GameplayConfig), &config.GameplayConfig[0]);
    EXPECT_THROW(FirstRow(config.MainCharacter), std::out_of_range);
}

// Each bad document names the table, the row and the column at fault.
TEST(ConfigAllTest, BadDocumentsNameTableRowAndColumn) {
    struct Case {
        const char* what;
        std::string text;
        std::string table;
        // Counted from 0, and nullopt when the fault lies in the document or in a table as a
        // whole. For two VIP rows where the second has "point":"100", this is 1.
        std::optional<std::size_t> row;
        // Holds a path when the fault lies inside a member that no column reads: future["a\"b"][1]
        // is the second element of the array under the key a"b within "future".
        std::string column;
        // Only a part of the expected reason, looked up as a substring, so the rest of the message
        // may change freely.
        std::string reason;
    };
    // The cases go from the whole text down to single cells and then to the keys. A repeated key
    // is reported at the later row: CUR1, CUR2, CUR1 fails at row 2 and names row 0 as the first
    // holder. A missing integer key reads as 0, so one such row passes and a second one collides
    // with it. A missing or null string key is an error at once, in contrast to a present but
    // empty one, which is accepted.
    const Case cases[] = {
        {"not JSON", "{\"EquipmentConfig\": [", "", std::nullopt, "", "not valid JSON"},
        {"trailing text", Document() + " x", "", std::nullopt, "", "not valid JSON"},
        {"not an object", "[1, 2]", "", std::nullopt, "", "expected a JSON object"},
        {"table not an array", Document({{"VipConfig", R"({"vip":0})"}}), "VipConfig", std::nullopt, "",
         "expected an array"},
        {"table missing", Document({{"NotificationConfig", ""}}), "NotificationConfig", std::nullopt, "",
         "missing"},
        {"table null", Document({{"BanWords", "null"}}), "BanWords", std::nullopt, "", "missing"},
        {"null row", Document({{"VipConfig", R"([{"vip":0},null])"}}), "VipConfig", 1, "", "null"},
        {"row not an object", Document({{"VipConfig", R"([7])"}}), "VipConfig", 0, "",
         "expected a row object"},
        {"string in an int column", Document({{"VipConfig", R"([{"vip":0},{"vip":1,"point":"100"}])"}}),
         "VipConfig", 1, "point", "expected an integer"},
        {"fraction in an int column", Document({{"AccountConfig", R"([{"level":1,"expNeed":12.5}])"}}),
         "AccountConfig", 0, "expNeed", "expected an integer"},
        {"int out of range", Document({{"AccountConfig", R"([{"level":3000000000}])"}}), "AccountConfig", 0,
         "level", "out of range"},
        {"unknown enumerator", Document({{"ItemConfig", R"([{"itemId":"CUR1","typeItem":"Gem"}])"}}),
         "ItemConfig", 0, "typeItem", "enumerator"},
        {"string in a bool column",
         Document({{"IntroTutorialConfig", R"([{"partId":1,"buttonFocus":"yes"}])"}}), "IntroTutorialConfig",
         0, "buttonFocus", "true or false"},
        {"string in the friend column", Document({{"StarWeight", R"([{"star":1,"friend":"x"}])"}}),
         "StarWeight", 0, "friend", "a number"},
        // null is no value of a number, bool or enumeration column.
        {"null in an int column", Document({{"VipConfig", R"([{"vip":0,"point":null}])"}}), "VipConfig", 0,
         "point", "got null"},
        {"null int key", Document({{"VipConfig", R"([{"vip":null}])"}}), "VipConfig", 0, "vip", "got null"},
        {"null in a float column", Document({{"VipConfig", R"([{"vip":0,"idleExp":null}])"}}), "VipConfig", 0,
         "idleExp", "got null"},
        {"null in the friend column", Document({{"StarWeight", R"([{"star":1,"friend":null}])"}}),
         "StarWeight", 0, "friend", "got null"},
        {"null in a double column", Document({{"TriggerOfferConfig", R"([{"id":"o","duration":null}])"}}),
         "TriggerOfferConfig", 0, "duration", "got null"},
        {"null in a bool column", Document({{"IntroTutorialConfig", R"([{"partId":1,"buttonFocus":null}])"}}),
         "IntroTutorialConfig", 0, "buttonFocus", "got null"},
        {"null in an enumeration column",
         Document({{"EquipmentConfig", R"([{"equipmentId":"A0101","rarity":null}])"}}), "EquipmentConfig", 0,
         "rarity", "got null"},
        // A number beyond its column's range fails however large it is.
        {"float beyond its range", Document({{"VipConfig", R"([{"vip":0,"idleExp":1e39}])"}}), "VipConfig", 0,
         "idleExp", "out of range"},
        // Beyond every double or 64-bit integer the text itself is refused; its cell is named still.
        {"number beyond every double", Document({{"VipConfig", R"([{"vip":0},{"vip":1,"idleExp":-1e400}])"}}),
         "VipConfig", 1, "idleExp", "out of range"},
        {"integer beyond 64 bits", Document({{"AccountConfig", R"([{"level":99999999999999999999999}])"}}),
         "AccountConfig", 0, "level", "out of range"},
        {"beyond range deep in a member no column reads",
         Document({{"VipConfig", R"([{"vip":0,"future":{"a\"b":[1,1e400]}}])"}}), "VipConfig", 0,
         R"(future["a\"b"][1])", "out of range"},
        {"beyond range in place of a table", Document({{"BanWords", "1e400"}}), "BanWords", std::nullopt, "",
         "out of range"},

        {"string key missing", Document({{"FeatureConstant", R"([{"totemCooldownMinute":60}])"}}),
         "FeatureConstant", 0, "bountyRefreshCost", "no key"},
        {"string key null", Document({{"ItemConfig", R"([{"itemId":"CUR1"},{"itemId":null}])"}}),
         "ItemConfig", 1, "itemId", "no key"},
        {"repeated string key",
         Document({{"ItemConfig", R"([{"itemId":"CUR1"},{"itemId":"CUR2"},{"itemId":"CUR1"}])"}}),
         "ItemConfig", 2, "itemId", "already the key of row 0"},
        {"repeated key of an unread index",
         Document({{"DailyQuestReward", R"([{"requirePoint":20},{"requirePoint":20}])"}}), "DailyQuestReward",
         1, "requirePoint", "already"},
        {"two rows without their int key", Document({{"MainCharacter", R"([{"maxHp":1},{"maxHp":1}])"}}),
         "MainCharacter", 1, "maxHp", "already"},
        {"missing int keys read as 0", Document({{"LevelLimit", R"([{"maxLevel":20},{"maxLevel":30}])"}}),
         "LevelLimit", 1, "star", "key 0 is already"},
        {"enum key by name and by number",
         Document({{"TypeWeaponConfig", R"([{"typeWeapon":"Bow"},{"typeWeapon":1}])"}}), "TypeWeaponConfig",
         1, "typeWeapon", "key Bow is already"},
        {"repeated float key", Document({{"DungeonConstant", R"([{"atkConstant":1},{"atkConstant":1.0}])"}}),
         "DungeonConstant", 1, "atkConstant", "key 1 is already"},
    };
    for (const Case& c : cases) {
        // Adds the description of the case to each failure below, as all the cases share the same
        // checks.
        SCOPED_TRACE(c.what);
        const ConfigError error = ErrorOf(c.text);
        EXPECT_EQ(error.Table(), c.table);
        EXPECT_EQ(error.Row(), c.row);
        EXPECT_EQ(error.Column(), c.column);
        EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
        // The full message has to quote the table and column names. Cases without a name skip
        // this, because there is nothing to look for.
        if (!c.table.empty()) {
            EXPECT_NE(std::string(error.what()).find("\"" + c.table + "\""), std::string::npos)
                << error.what();
        }
        if (!c.column.empty()) {
            EXPECT_NE(std::string(error.what()).find("\"" + c.column + "\""), std::string::npos)
                << error.what();
        }
    }
}

// A number beyond every float or double fails the read too, however large it is.
TEST(ConfigAllTest, NumbersFarBeyondTheirColumnsFail) {
    // One document for each kind of column: an ordinary float, the specially named "friend" column
    // and a double. The sign must not matter, so one of the numbers is negative.
    for (const std::string& text : {Document({{"VipConfig", R"([{"vip":0,"idleExp":-1e400}])"}}),
                                    Document({{"StarWeight", R"([{"star":1,"friend":1e400}])"}}),
                                    Document({{"TriggerOfferConfig", R"([{"id":"o","duration":1e400}])"}})}) {
        const ConfigError error = ErrorOf(text);
        EXPECT_NE(std::string(error.what()).find("out of range"), std::string::npos) << error.what();
    }
}

// The configuration shares the depth limit of every document: members that name no column may
// nest as deep as any document may.
TEST(ConfigAllTest, UnknownMembersNestUpToTheDocumentDepthLimit) {
    // The document, the table and the row use three levels, so depth - 3 arrays fill the rest: a
    // depth of 5 puts "[[]]" into "future". The depth must be at least 3, because the subtraction
    // is unsigned and would wrap.
    auto nested = [](std::size_t depth) {  // the document, a table, a row and arrays: `depth` levels
        return Document({{"VipConfig", R"([{"vip":4,"future":)" + std::string(depth - 3, '[') +
                                           std::string(depth - 3, ']') + "}]"}});
    };
    // Exactly the limit still reads, and the known column next to the deep member gets its value.
    // One level more is refused as invalid JSON, which pins the limit from both sides.
    ConfigAll config = ConfigAll::Parse(nested(Engine::Json::kMaxDepth));
    ASSERT_EQ(config.VipConfig.size(), 1u);
    EXPECT_EQ(config.VipConfig[0].vip, 4);
    EXPECT_NE(ErrorOf(nested(Engine::Json::kMaxDepth + 1)).Reason().find("not valid JSON"),
              std::string::npos);
}

TEST(ConfigAllTest, PrepareDataStopsAtTheFirstRepeatedKeyInTableOrder) {
    // 0 and "Common" are the same rarity, so StarLimit holds a repeated key. The tables around it
    // are good and show how far the indexing got.
    ConfigAll config = ConfigAll::Parse(Document({
        {"ItemConfig", R"([{"itemId":"CUR1"},{"itemId":"CUR2"}])"},
        {"StarLimit", R"([{"rarity":0},{"rarity":"Common"}])"},
        {"VipConfig", R"([{"vip":0}])"},
    }));
    try {
        config.PrepareData();
        // FAIL returns from the test, so the checks after the catch block run only when
        // PrepareData has thrown.
        FAIL() << "a repeated key was accepted";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.Table(), "StarLimit");
    }
    // After the throw the object stays half indexed: the tables ahead of the failing one have
    // their indexes, the later ones are empty. Such an object must not be handed on, which the
    // holder's test below covers.
    EXPECT_EQ(config.ItemConfigRef.Size(), 2u);  // before the failing table
    EXPECT_TRUE(config.VipConfigRef.Empty());    // after it
}

TEST(ConfigAllTest, HolderPublishesOnlyAFullyIndexedDocument) {
    ConfigHolder holder;
    const std::string good = Document({{"VipConfig", R"([{"vip":0},{"vip":1}])"}});
    const std::string repeated = Document({{"VipConfig", R"([{"vip":0},{"vip":0}])"}});

    // The text is valid JSON with well-formed rows and fails only when it is indexed, so this
    // shows that the holder indexes before it publishes.
    ConfigReadResult failed = holder.Load(repeated);
    EXPECT_EQ(failed.config, nullptr);
    EXPECT_NE(failed.error.find("VipConfig"), std::string::npos);
    EXPECT_EQ(holder.Current(), nullptr);  // a failed first read leaves none in force

    ConfigReadResult loaded = holder.Load(good);
    ASSERT_NE(loaded.config, nullptr);
    EXPECT_TRUE(loaded.error.empty());
    // The result and the holder share one configuration, so a caller may use either of them.
    ASSERT_EQ(holder.Current(), loaded.config);
    EXPECT_EQ(holder.Current()->VipConfigRef.Size(), 2u);

    // The three texts fail at different stages: a repeated key while indexing, a text that is no
    // JSON, and a table that is an object where an array belongs. None of them may replace the
    // configuration in force.
    for (const std::string& bad : {repeated, std::string("not json"), Document({{"HyperLink", "{}"}})}) {
        const ConfigReadResult result = holder.Load(bad);
        EXPECT_EQ(result.config, nullptr);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(holder.Current(), loaded.config);  // the previous one stays, fully indexed
        EXPECT_EQ(holder.Current()->VipConfigRef.At(1).vip, 1);
    }

    // A null document, an empty text and bare white space count as nothing to read. Both fields of
    // the result stay empty, and that is how a caller tells this from a failure, which has an
    // error text. The configuration in force stays as well.
    for (const char* nothing : {" null\n", "null", "", " \r\n\t"}) {
        const ConfigReadResult absent = holder.Load(nothing);
        EXPECT_EQ(absent.config, nullptr);
        EXPECT_TRUE(absent.error.empty()) << absent.error;  // nothing to read: the caller asks again
        EXPECT_EQ(holder.Current(), loaded.config);
    }
}

TEST(ConfigAllTest, MovedConfigurationKeepsItsIndexes) {
    ConfigAll config = ConfigAll::Parse(Document({{"HyperLink", R"([{"platform":"discord","link":"x"}])"}}));
    config.PrepareData();
    const ConfigAll moved = std::move(config);
    // An address check, because a lookup by value could succeed on a row outside the moved list.
    // The index must lead to the row that the new owner holds.
    EXPECT_EQ(&moved.HyperLinkRef.At("discord"), &moved.HyperLink[0]);
}

// The described lists are the document itself: writing a ConfigAll and reading it back gives the
// same rows (the "friend" column included).
TEST(ConfigAllTest, WrittenConfigurationReadsBack) {
    ConfigAll config = ConfigAll::Parse(Document({
        {"StarWeight", R"([{"star":2,"normal":0.3,"friend":0.2,"timeLimit":0.1}])"},
        {"IAPConfig", R"([{"id":"pack","shop":"BattlePass","saleOffTag":5}])"},
    }));
    const boost::json::value written = Engine::Json::ToValue(config);
    ASSERT_TRUE(written.is_object());
    // Every table is written, empty ones too, and nothing else is: an index that slipped into the
    // output would raise the count.
    EXPECT_EQ(written.as_object().size(), TableNames().size());
    // The column is a float, but the text must say 0.2. A float 0.2 merely widened to a double is
    // about 0.200000003 and would not equal this value.
    EXPECT_EQ(written.at("StarWeight").at(0).at("friend"), boost::json::value(0.2));
    // The shop was read by name and is written by number, so BattlePass comes out as 6. The reader
    // takes both forms, which is what lets the round trip below succeed.
    EXPECT_EQ(written.at("IAPConfig").at(0).at("shop"), boost::json::value(6));

    ConfigAll again = ConfigAll::Parse(Engine::Json::Write(config));
    // Lookups through IAPConfigRef need the indexes, which are no part of the written text and
    // have to be filled again.
    again.PrepareData();
    EXPECT_FLOAT_EQ(again.StarWeight[0].friend_, 0.2f);
    EXPECT_EQ(again.IAPConfigRef.At("pack").shop, Enum::ShopType::BattlePass);
    EXPECT_EQ(again.IAPConfigRef.At("pack").saleOffTag, 5);
}

// What the tree reader alone makes of a document: the tables written back, or its error.
std::string TreeOutcome(const std::string& text) {
    try {
        // Goes from the parsed tree straight to the rows, without the holder, so that the result
        // can serve as the reference for the comparison.
        const Engine::Json::Document document(text);
        ConfigAll config = ConfigAll::Read(document.Root());
        config.PrepareData();
        return Engine::Json::Write(config);
    } catch (const ConfigError& error) {
        // The prefix matches the one in ReadOutcome, so a failure in both readers compares equal
        // only if the messages are identical.
        return std::string("error: ") + error.what();
    }
}

// What the download step makes of it (the flat reader, and the tree reader where it gives up).
std::string ReadOutcome(const std::string& text) {
    // No PrepareData call here, unlike in TreeOutcome, since ReadDocument indexes the
    // configuration before it returns it.
    const ConfigReadResult result = ConfigHolder::ReadDocument(text);
    return result.config ? Engine::Json::Write(*result.config) : "error: " + result.error;
}

// Documents at the edges of the flat reader come out as the tree reader makes them: the same rows
// or the same error.
TEST(ConfigAllTest, EveryDocumentReadsAsTheTreeReaderReadsIt) {
    // substr(1) drops the opening brace of an otherwise empty document, so the new table goes in
    // front. The text then holds VipConfig twice, first with the row 9 and later as an empty list.
    const std::string twoVipTables = "{\"VipConfig\":[{\"vip\":9}]," + Document().substr(1);
    // Plain texts between texts with escapes, and brackets in texts among a table's first rows.
    std::string mixedTexts = "[";
    // Twelve rows with mixed texts: a "]" ends the platform of rows 0, 3, 6 and 9, and rows 1, 5
    // and 9 have escapes in the link, so row 9 has both. A reader that looked for the end of the
    // table by its bracket alone, or that mishandled a switch between plain and escaped texts,
    // would differ here.
    for (int i = 0; i < 12; ++i)
        mixedTexts += std::string(i ? "," : "") + "{\"platform\":\"p" + std::to_string(i) +
                      (i % 3 ? "" : "]") + "\",\"link\":\"" +
                      (i % 4 == 1 ? "a\\\\b\\\"c" : "plain link text " + std::to_string(i)) + "\"}";
    mixedTexts += "]";
    // Put in by hand because Document writes only the tables named by the macro.
    const std::string extraTable = "{\"Extra\":[{\"a\":[1,{\"b\":null}]}]," + Document().substr(1);
    // No expected results are listed, since the tree reader supplies them. When a repeated key
    // comes before a bad cell in a later table, the tree reader reports the cell, as it reads all
    // tables before it indexes any. The flat reader has to keep that order of precedence.
    // Likewise, for a member given twice the rule is whatever the tree reader does with it.
    const std::pair<const char*, std::string> cases[] = {
        {"a key written with an escape", Document({{"HyperLink", R"([{"platform":"a","li\u006ek":"x"}])"}})},
        {"null in a text column", Document({{"HyperLink", R"([{"platform":"a","link":null}])"}})},
        {"null text key", Document({{"HyperLink", R"([{"platform":null,"link":"x"}])"}})},
        {"missing text key", Document({{"HyperLink", R"([{"link":"x"}])"}})},
        {"a member given twice", Document({{"HyperLink", R"([{"platform":"a","link":"x","link":"y"}])"}})},
        {"a key given twice, the first null",
         Document({{"HyperLink", R"([{"platform":null,"platform":"a"}])"}})},
        {"an unknown member",
         Document({{"HyperLink", R"([{"platform":"a","more":{"deep":[1,{"x":null}]}}])"}})},
        {"members out of order", Document({{"VipConfig", R"([{"point":5,"vip":1,"idleExp":0.5}])"}})},
        {"texts with escapes and brackets among plain ones", Document({{"HyperLink", mixedTexts}})},
        {"escapes and code points",
         Document({{"HyperLink", R"([{"platform":"a","link":"\u00e9\ud83d\ude00\n\"q\""}])"}})},
        {"enumerations by name and number",
         Document({{"IAPConfig", R"([{"id":"a","shop":"BattlePass"},{"id":"b","shop":3}])"}})},
        {"an unknown enumerator", Document({{"IAPConfig", R"([{"id":"a","shop":"Nowhere"}])"}})},
        {"an enumeration null", Document({{"IAPConfig", R"([{"id":"a","shop":null}])"}})},
        {"integers and large integers in float columns",
         Document(
             {{"StarWeight", R"([{"star":1,"normal":2,"friend":18446744073709551615,"timeLimit":-0}])"}})},
        {"a float beyond a float", Document({{"StarWeight", R"([{"star":1,"normal":1e39}])"}})},
        {"a fraction in an integer column", Document({{"VipConfig", R"([{"vip":1.0}])"}})},
        {"an integer beyond 32 bits", Document({{"VipConfig", R"([{"vip":2147483648}])"}})},
        {"negative zero in an integer column", Document({{"VipConfig", R"([{"vip":-0}])"}})},
        {"a number in a bool column",
         Document({{"IntroTutorialConfig", R"([{"partId":1,"buttonFocus":1}])"}})},
        {"a bool and a double", Document({{"IntroTutorialConfig", R"([{"partId":1,"buttonFocus":true}])"},
                                          {"TriggerOfferConfig", R"([{"id":"t","duration":0.1}])"}})},
        {"a text in a number column", Document({{"VipConfig", R"([{"vip":"1"}])"}})},
        {"a repeated key", Document({{"VipConfig", R"([{"vip":1},{"vip":1}])"}})},
        {"a repeated key and a later bad cell",
         Document({{"EquipmentConfig", R"([{"equipmentId":"a"},{"equipmentId":"a"}])"},
                   {"VipConfig", R"([{"vip":"x"}])"}})},
        {"a table given twice", twoVipTables},
        {"an unknown table", extraTable},
        {"a row that is not an object", Document({{"VipConfig", R"([{"vip":1},[]])"}})},
        {"white space around", " \n" + Document() + "\t "},
    };
    for (const auto& [what, text] : cases)
        EXPECT_EQ(ReadOutcome(text), TreeOutcome(text)) << what;
}

// Text that is not JSON is refused, whatever part of it the rows would not read.
TEST(ConfigAllTest, MalformedTextIsRefusedWhereverItStands) {
    // The faults sit in different places: after the document, between members, in a number such as
    // 01, in an escape, in a literal and inside a text. The "\t" and "\xff" are in ordinary C++
    // strings, so the document contains a raw tab and a byte that is not UTF-8, not their escapes.
    // 1e400 is well formed but beyond every double.
    const std::string malformed[] = {
        Document() + "}",
        Document() + " {}",
        Document({{"HyperLink", "[{\"platform\":\"a\",\"link\":\"x\ty\"}]"}}),
        Document({{"HyperLink", R"([{"platform":"a",}])"}}),
        Document({{"HyperLink", R"([{"platform":"a" "link":"x"}])"}}),
        Document({{"VipConfig", R"([{"vip":01}])"}}),
        Document({{"VipConfig", R"([{"vip":1e400}])"}}),
        Document({{"HyperLink", R"([{"platform":"a","link":"\x"}])"}}),
        Document({{"HyperLink", R"([{"platform":"a","link":tru}])"}}),
        Document({{"HyperLink", "[{\"platform\":\"a\",\"link\":\"\xff\"}]"}}),
    };
    for (const std::string& text : malformed) {
        const ConfigReadResult result = ConfigHolder::ReadDocument(text);
        EXPECT_FALSE(result.config) << text;
        // The test asks only that the error mentions the configuration, because the details differ
        // with the place of the fault.
        EXPECT_NE(result.error.find("configuration"), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace Brennic::Server
