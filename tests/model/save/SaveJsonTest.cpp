/*
 * Checks the JSON reading and writing of the save records, chiefly the player document. Text goes
 * through FromJson, which yields an empty optional for blank or null input and throws for
 * malformed or wrongly shaped input; ToJson turns a record back into text. A fixture file supplies
 * the full document for the field-by-field and round-trip tests, while short inline texts cover
 * absent values, errors and the smaller records.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "model/save/ReplyRecords.h"
#include "model/save/User.h"
#include "model/save/VersionConfigData.h"
#include "model/save/WireJson.h"

namespace Brennic::Server::SaveModel {
namespace {

using Enum::AccountType;
using Enum::CampaignQuestType;
using Enum::RaceCharacterType;

// A file that cannot be opened yields an empty string, which FromJson reads as nothing, so
// ReadUser then throws instead of handing a default user to the checks.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/tests/fixtures/save/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Throws because gtest's ASSERT macros cannot be used in a function that returns a value; the
// exception fails the calling test.
User ReadUser(const std::string& text) {
    std::optional<User> user = FromJson<User>(text);
    if (!user)
        throw std::runtime_error("no document");
    return *user;
}

TEST(SaveJsonTest, ReadsEveryPartOfThePlayerDocument) {
    const User user = ReadUser(Fixture("user.json"));

    // Both lists are optional, so this must stop the test before they are dereferenced below. The
    // size check guards the indexing in the same way.
    ASSERT_TRUE(user.totem.mainHeroList && user.totem.totemSlotList);
    EXPECT_EQ(*user.totem.mainHeroList, (std::vector<std::string>{"h1", "h2"}));
    ASSERT_EQ(user.totem.totemSlotList->size(), 2u);
    EXPECT_EQ((*user.totem.totemSlotList)[0].originalLevel, 12);
    // Millisecond times exceed 32 bits, so a narrower field would not hold this value.
    EXPECT_EQ((*user.totem.totemSlotList)[1].cooldown, 1767225600000);

    // Enum-keyed dictionaries take names, and numbers too.
    EXPECT_EQ(user.quest.campaignQuest.at(CampaignQuestType::CompleteStage), 2);
    EXPECT_EQ(user.quest.campaignQuest.at(CampaignQuestType::ReachPlayerLevel), 1);
    EXPECT_EQ(user.gacha.wishListConfig.at(RaceCharacterType::Human),
              (std::vector<std::string>{"LH01", "EH02"}));
    EXPECT_EQ(user.gacha.wishListConfig.at(RaceCharacterType::Immortal), (std::vector<std::string>{"LI01"}));
    EXPECT_EQ(user.linkAcctInfo.at(AccountType::GG), "g-42");

    // Lookups use at, so a missing key throws and fails the test rather than passing with a
    // default.
    EXPECT_TRUE(user.quest.dailyQuest.progress.at("Q_DAILY_1").isClaimed);
    EXPECT_EQ(user.quest.dailyQuest.claimReward, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(user.formation.formationHeroes[2], "main00");
    EXPECT_EQ(user.progress.currentIdleReward.remainReward.at("CUR1"), 120);
    EXPECT_EQ(user.progress.currentLevelVip, 2);
    // This is the largest 32-bit signed value and must be accepted; the error table further down
    // has 3000000000 rejected for the same map.
    EXPECT_EQ(user.inventory.items.at("CUR1"), 2147483647);
    EXPECT_EQ(user.inventory.characterCards.at("h2").characterId, "CB03");
    EXPECT_EQ(user.inventory.equipmentCards.at("e1").level, 4);
    EXPECT_EQ(user.mainCharacter.weaponInventoryId, "e1");
    EXPECT_EQ(user.mainCharacter.headGearInventoryId, "");  // null keeps the default
    EXPECT_EQ(user.tower.towerInfos.at("human").floors, 12);
    // JSON object keys are text, so the reader has to convert "12" to the integer key used here.
    EXPECT_EQ(user.bounty.quests.at(12).characterCardIds, (std::vector<std::string>{"h2"}));
    // Damage totals need 64 bits as well.
    EXPECT_EQ(user.dungeon.damageRecords.at("BOSS_1"), 9876543210);
    EXPECT_EQ(user.store.listShops.at(0).purchasedData.at(4), 2);
    EXPECT_EQ(user.library.unlockedCharacters.at("LH01").maxStarReach, 5);
    EXPECT_EQ(user.wohData.currentReward.at("stageProgression"), 2);
    EXPECT_EQ(user.eventData.sevenDaysLogin.totalLoginDay, 4);
    EXPECT_EQ(user.tutorial.features.at("intro"), 6);
    EXPECT_EQ(user.other.battleId, "b-9");
    EXPECT_EQ(user.iap.listTriggerOffer.at(0).id, "OFFER_1");
    EXPECT_EQ(user.lb.currentAreaStage, 2007);
    EXPECT_EQ(user.combatPower, 45120);
    EXPECT_EQ(user.serverId, 2);
    EXPECT_EQ(user.createdAt, 1760000000000);
}

TEST(SaveJsonTest, WritesWhatItReads) {
    const User user = ReadUser(Fixture("user.json"));
    const std::string text = ToJson(user);
    // Boost.JSON objects keep insertion order, so the first element is the first key that was
    // written.
    const boost::json::object written = boost::json::parse(text).as_object();
    // Keys in declaration order, enum keys by name, int keys as decimal text.
    EXPECT_EQ(written.begin()->key(), "totem");
    EXPECT_TRUE(written.at("gacha").at("wishListConfig").as_object().contains("Immortal"));
    EXPECT_TRUE(written.at("bounty").at("quests").as_object().contains("12"));
    EXPECT_EQ(written.at("linkAcctInfo").at("GG"), "g-42");
    EXPECT_FALSE(written.contains("somethingNew"));
    // Comparing the second text with the first covers the whole document without needing equality
    // on User: a value that is written but not read back would change the output.
    EXPECT_EQ(ToJson(ReadUser(text)), text);
}

TEST(SaveJsonTest, AbsentTotemListsDifferFromEmptyOnes) {
    const User absent = ReadUser(R"({"totem": {}})");
    EXPECT_FALSE(absent.totem.mainHeroList.has_value());
    EXPECT_FALSE(absent.totem.totemSlotList.has_value());
    const User empty = ReadUser(R"({"totem": {"mainHeroList": [], "totemSlotList": null}})");
    ASSERT_TRUE(empty.totem.mainHeroList.has_value());
    EXPECT_TRUE(empty.totem.mainHeroList->empty());
    EXPECT_FALSE(empty.totem.totemSlotList.has_value());
    // An unset list is written as null, and null reads back as unset, so the difference from an
    // empty list survives a save and load.
    EXPECT_EQ(boost::json::parse(ToJson(absent)).at("totem").at("mainHeroList"), nullptr);
}

TEST(SaveJsonTest, TextWithoutAnObjectReadsAsNothing) {
    // Blank text and a JSON null both mean no document, which is not an error. An empty object is
    // a document, with its fields at their defaults.
    for (const char* text : {"", "  \r\n\t", "null", " null "})
        EXPECT_FALSE(FromJson<User>(text).has_value()) << '"' << text << '"';
    const std::optional<User> blank = FromJson<User>("{}");
    ASSERT_TRUE(blank.has_value());
    EXPECT_EQ(blank->userId, "");
    EXPECT_TRUE(blank->inventory.items.empty());
}

TEST(SaveJsonTest, WrongShapesFailNamingTheKey) {
    struct Case {
        const char* text;
        const char* path;
    };
    // The path is built from the root: a dot before a field name, a quoted key in brackets for a
    // map and a bare index for an array. In the second row, 3000000000 is over the 32-bit limit,
    // giving .inventory.items["CUR1"]. A wrong root has an empty path, hence "at :", and truncated
    // text fails in the parser before there is a path to report.
    const Case cases[] = {
        {R"({"inventory": {"items": "CUR1"}})", "at .inventory.items:"},
        {R"({"inventory": {"items": {"CUR1": 3000000000}}})", "at .inventory.items[\"CUR1\"]:"},
        {R"({"inventory": {"items": {"CUR1": 1.5}}})", "at .inventory.items[\"CUR1\"]:"},
        {R"({"formation": {"formationHeroes": [1]}})", "at .formation.formationHeroes[0]:"},
        {R"({"bounty": {"quests": {"five": {}}}})", "at .bounty.quests[\"five\"]:"},
        {R"({"linkAcctInfo": {"XX": "a"}})", "at .linkAcctInfo[\"XX\"]:"},
        {R"({"combatPower": "many"})", "at .combatPower:"},
        {R"([])", "at :"},
        {R"({"userId": )", "invalid JSON"},
    };
    for (const Case& c : cases) {
        try {
            (void)FromJson<User>(c.text);
            // ADD_FAILURE does not end the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& error) {
            // Searching for a substring leaves the rest of the message free to change. An
            // exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
    }
}

TEST(SaveJsonTest, ReplyRecordsAndThePortalDocument) {
    const std::optional<Mailbox> mailbox = FromJson<Mailbox>(
        R"({"items": {"m1": {"mailId": "m1", "title": "MAIL_WELCOME;Ash", "rewardsId": "CUR1-100",
            "createdAt": 1767225600000, "expireTime": 604800000, "status": 2, "senderId": "GM"}}, "count": 1})");
    ASSERT_TRUE(mailbox.has_value());
    const MailItem& mail = mailbox->items.at("m1");
    // The enum arrives as the number 2 here, not as a name.
    EXPECT_EQ(mail.status, Enum::MailItemStatus::read);
    // This is seven days in milliseconds, a lifetime rather than an instant.
    EXPECT_EQ(mail.expireTime, 604800000);
    // The input has no content key, so the field keeps its default.
    EXPECT_EQ(mail.content, "");

    const std::optional<VersionConfigData> version = FromJson<VersionConfigData>(
        R"({"api": {"url": "https://game.example"}, "versionInfo": {"status": 2},
            "socketInfo": {"host": "rt", "port": 3000, "timeReconnect": 7.5}})");
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->api.url, "https://game.example");
    EXPECT_EQ(version->versionInfo.status, ServerStatus::None);
    EXPECT_EQ(version->socketInfo.port, 3000);
    EXPECT_FLOAT_EQ(version->socketInfo.timeReconnect, 7.5f);
    // The exact match also fixes the compact form, with no spaces between tokens.
    EXPECT_EQ(ToJson(NoticeObj{true}), R"({"mailbox":true})");
}

}  // namespace
}  // namespace Brennic::Server::SaveModel
