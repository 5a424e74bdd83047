// The sample texts in data/texts hold a text, in every language, for each key that the client looks
// up: the keys written out in its source, and the keys it builds from the rows of the sample
// configuration in data/config and from the bundles in data/bundles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/json/Json.h"

namespace Brennic::Server {
namespace {

using Enum::CampaignQuestType;
using Enum::EquipType;
using Enum::ShopType;

std::string ReadFile(const std::string& relative) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Padded(int id) {  // on the left with "0" to two characters
    char text[16];
    std::snprintf(text, sizeof text, "%02d", id);
    return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::string Underscored(std::string text) {
    std::replace(text.begin(), text.end(), '-', '_');
    return text;
}

// The status ids whose names the battle shows ("ShowText"), from the status bundle's list.
std::vector<std::string> ShownStatuses() {
    const std::string bundle = ReadFile("data/bundles/statusmanager");
    // Two header lines, then the bundle's document.
    const size_t start = bundle.find('\n', bundle.find('\n') + 1);
    const Engine::Json::Document document(std::string_view(bundle).substr(start + 1));
    std::vector<std::string> ids;
    for (const auto object : document.Root().Find("objects")->Elements())
        for (const auto component : object.Find("components")->Elements())
            if (const auto statuses = component.Find("CurrentStatus"))
                for (const auto status : statuses->Elements())
                    if (status.Find("ShowText")->GetBool())
                        ids.emplace_back(status.Find("Id")->GetString());
    return ids;
}

struct LookedUp {
    std::string key;
    std::string rule;  // where the key comes from, for the failure message
    bool formatted;    // the client fills "{0}" in the text
};

// Every key the client builds from a configuration row, by the rules of the screens that show it.
std::vector<LookedUp> KeysOf(const ConfigAll& config) {
    std::vector<LookedUp> keys;
    for (const auto& item : config.ItemConfig) {
        keys.push_back({"TOOLTIP_NAME_" + item.itemId, "ItemConfig " + item.itemId, false});
        keys.push_back({"TOOLTIP_DESC_" + item.itemId, "ItemConfig " + item.itemId, false});
        keys.push_back({"TOOLTIP_FLOAT_" + item.itemId, "ItemConfig " + item.itemId, false});
    }
    for (const auto& quest : config.DailyQuestConfig)
        keys.push_back({"QUEST_DAILY_" + Padded(quest.id), "DailyQuestConfig", false});
    for (const auto& quest : config.WeeklyQuestConfig)
        keys.push_back({"QUEST_WEEKLY_" + Padded(quest.id), "WeeklyQuestConfig", false});
    const std::map<CampaignQuestType, std::string> chains = {
        {CampaignQuestType::CompleteStage, "QUEST_CAMPAIGN_COMPLETE_STAGE"},
        {CampaignQuestType::CompleteArena, "QUEST_CAMPAIGN_COMPLETE_AREA"},
        {CampaignQuestType::ReachHeroLevel, "QUEST_CAMPAIGN_REACH_HERO_LEVEL"},
        {CampaignQuestType::ReachPlayerLevel, "QUEST_CAMPAIGN_REACH_PLAYER_LEVEL"},
        {CampaignQuestType::ReachVIPLevel, "QUEST_CAMPAIGN_REACH_VIP_LEVEL"},
    };
    for (const auto& quest : config.CampaignQuestConfig)
        keys.push_back({chains.at(quest.typeCampaign), "CampaignQuestConfig " + quest.campaignQuestId, true});
    for (const auto& message : config.IntroTutorialConfig)
        keys.push_back({message.message, "IntroTutorialConfig " + std::to_string(message.partId), false});
    for (const auto& message : config.StageTriggerTutorialConfig)
        keys.push_back({message.message, "StageTriggerTutorialConfig " + message.featurePartId, false});
    for (const auto& offer : config.TriggerOfferConfig) {
        keys.push_back({"STRING_TRIGGER_OFFER_TITLE_" + offer.id, "TriggerOfferConfig " + offer.id, false});
        keys.push_back(
            {"STRING_TRIGGER_OFFER_DESCRIPTION_" + offer.id, "TriggerOfferConfig " + offer.id, false});
    }
    // The deal bundles: the popup's description, and the goods' name on a shiny-ore tile.
    for (const auto& offer : config.IAPConfig) {
        if (offer.shop > ShopType::MonthlyDeal)
            continue;
        keys.push_back({"STRING_CONTENT_DESCRIPTION_" + Upper(offer.id), "IAPConfig " + offer.id, true});
        if (offer.shop == ShopType::ShinyOre)
            keys.push_back({"STRING_NAME_" + offer.item.substr(0, offer.item.find_first_of("-;")),
                            "IAPConfig " + offer.id, false});
    }
    // Heroes and dungeon bosses: names, stories, portrait tooltips and the skill popup's texts, one
    // name and description per skill level the game rules give.
    const auto levels = [](const std::string& list) { return Split(list, ';').size(); };
    const ConfigModel::GameplayConfig& rules = config.GameplayConfig.at(0);
    const auto skills = [&](const std::string& id, const std::string& rule, size_t active, size_t passive) {
        for (size_t level = 1; level <= active; ++level)
            for (const char* head : {"SKILL_ACTIVE_", "DESC_SKILL_ACTIVE_"})
                keys.push_back({head + id + "_A" + std::to_string(level), rule, false});
        for (size_t level = 1; level <= passive; ++level)
            for (const char* head : {"SKILL_PASSIVE_", "DESC_SKILL_PASSIVE_"})
                keys.push_back({head + id + "_P" + std::to_string(level), rule, false});
    };
    for (const auto& hero : config.FollowerCharacter) {
        const std::string rule = "FollowerCharacter " + hero.followerId;
        for (const char* head : {"CHARACTER_", "STORY_", "TOOLTIP_ICON_"})
            keys.push_back({head + hero.followerId, rule, false});
        skills(hero.followerId, rule, levels(rules.levelActiveSkill), levels(rules.levelPassiveSkill));
    }
    for (const auto& boss : config.DungeonBossConfig) {
        const std::string rule = "DungeonBossConfig " + boss.bossId;
        for (const char* head : {"CHARACTER_", "TOOLTIP_ICON_"})
            keys.push_back({head + boss.bossId, rule, false});
        skills(boss.bossId, rule, 1, 1);
    }
    // Equipment: the name and description by kind and id, the rarity line, and the skill panel (a
    // headgear's race skill; a weapon's or armour's skill name, summary and its five grades).
    for (const auto& item : config.EquipmentConfig) {
        const std::string rule = "EquipmentConfig " + item.equipmentId;
        static const std::map<EquipType, std::string> kinds = {{EquipType::Weapon, "WEAPON"},
                                                               {EquipType::Armor, "ARMOR"},
                                                               {EquipType::Headgear, "HEAD"},
                                                               {EquipType::Trinket, "TRINKET"}};
        const std::string kind = kinds.at(item.typeEquip);
        keys.push_back({kind + "_" + Upper(item.equipmentId), rule, false});
        keys.push_back({"DESC_" + kind + "_" + Upper(item.equipmentId), rule, false});
        keys.push_back({"DESC_" + Upper(boost::describe::enum_to_string(item.rarity, "")) + "_" +
                            Upper(boost::describe::enum_to_string(item.typeEquip, "")),
                        rule, false});
        if (item.typeEquip == EquipType::Headgear) {
            const std::string race = Upper(boost::describe::enum_to_string(item.race, ""));
            keys.push_back({"SKILL_HEADGEAR_" + race, rule, false});
            keys.push_back({"SKILL_DESC_HEADGEAR_" + race, rule, false});
        }
        for (const std::string& skill : Split(item.skillId, ';')) {
            const std::string kind = skill.front() == 'W' ? "ACTIVE_" : "PASSIVE_";
            const std::string stem = Underscored(skill.substr(0, skill.size() - 1));
            keys.push_back({"SKILL_" + kind + Underscored(skill), rule, false});
            keys.push_back({"EQUIPMENT_SKILL_DESC_" + stem, rule, false});
            for (int grade = 1; grade <= 5; ++grade)
                keys.push_back({"DESC_SKILL_" + kind + stem + std::to_string(grade), rule, false});
        }
    }
    // The world map's areas (a stage id is the area's number times 1000 plus the stage).
    if (!config.WorldMapConfig.empty())
        for (int area = 1; area <= config.WorldMapConfig.back().id / 1000; ++area)
            for (const char* tail : {"", "_DESC"})
                keys.push_back({"STRING_AREA_" + std::to_string(area) + tail, "WorldMapConfig", false});
    for (const auto& quest : config.BountyConfig)
        keys.push_back({"DESC_BOUNTY_" + std::to_string(quest.id), "BountyConfig", false});
    // The towers: title, rules popup and the weekdays a tower opens on.
    static const char* const weekdays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                           "THURSDAY", "FRIDAY", "SATURDAY"};
    for (const auto& tower : config.OpenTowerConfig) {
        const std::string rule = "OpenTowerConfig " + tower.type;
        keys.push_back({"TITLE_TOWER_" + Upper(tower.type), rule, false});
        keys.push_back({"POPUP_" + Upper(tower.type) + "_INFO", rule, false});
        for (const std::string& day : Split(tower.dayOpen, ';'))
            keys.push_back({std::string("STRING_") + weekdays[std::stoi(day) % 7], rule, false});
    }
    // A store's goods paid for in anything but shiny ore toast "NOT_ENOUGH_" and the currency.
    const auto price = [&](const std::string& text, const std::string& rule) {
        const std::string item = text.substr(0, text.find('-'));
        if (item != "CUR2")
            keys.push_back({"NOT_ENOUGH_" + item, rule, false});
    };
    for (const auto& row : config.BlackMarketConfig)
        price(row.price, "BlackMarketConfig");
    for (const auto& row : config.DungeonStoreConfig)
        price(row.price, "DungeonStoreConfig");
    for (const auto& row : config.GuildStoreConfig)
        price(row.price, "GuildStoreConfig");
    for (const auto& row : config.HeroStoreConfig)
        price(row.price, "HeroStoreConfig");
    return keys;
}

// The keys built from fixed lists rather than configuration rows: the battle's floating status, skill
// and stat words (the statuses from their bundle; the skill effects and stats that show a word), the
// gift-code refusals the game server names, and the language popup's rows.
std::vector<LookedUp> FixedKeys() {
    std::vector<LookedUp> keys;
    for (const std::string& status : ShownStatuses())
        keys.push_back({"STRING_STATUS_" + status, "the status bundle", false});
    for (const char* effect :
         {"BUILDUP", "FORCEMOVE", "HEALPOT", "REMOVESTATUS", "RESETCOOLDOWN", "LIFESTEAL", "BOUNCE",
          "POWERUP", "SACRIFICEMAXHP", "SELFDESTRUCT", "MODIFYSTAT", "REDUCECOOLDOWN", "FORCEDEAD"})
        keys.push_back({std::string("STRING_SKILL_TYPE_") + effect, "the battle's skill effects", false});
    for (const char* stat :
         {"ATTACK", "DEFENCE", "CRITICAL", "CRITICALDAMAGE", "DELAYATTACK", "HPPERCENT", "COOLDOWN"})
        keys.push_back({std::string("STRING_STAT_") + stat, "the battle's stat changes", false});
    for (const char* refusal : {"GIFTCODE_INVALID", "GIFTCODE_USED"})
        keys.push_back({std::string("STRING_") + refusal, "the gift-code refusals", false});
    for (const char* language :
         {"ENGLISH", "VIETNAMESE", "FRENCH", "PORTUGUESE", "SPANISH", "THAI", "GERMAN", "JAPANESE",
          "CHINESESIMPLIFIED", "CHINESETRADITIONAL", "KOREAN", "INDONESIAN", "RUSSIAN"})
        keys.push_back({std::string("SYSTEM_LANGUAGE_") + language, "the language popup", false});
    return keys;
}

// The heads that the client puts before an id or fills with a number to make a key, each covered by
// a rule of KeysOf or FixedKeys above.
const std::set<std::string> kBuiltKeyHeads = {
    "CHARACTER_",
    "STORY_",
    "TOOLTIP_ICON_",
    "TOOLTIP_NAME_",
    "TOOLTIP_DESC_",
    "TOOLTIP_FLOAT_",
    "SKILL_",
    "SKILL_ACTIVE_",
    "SKILL_PASSIVE_",
    "DESC_SKILL_",
    "DESC_SKILL_ACTIVE_",
    "DESC_SKILL_PASSIVE_",
    "SKILL_ACTIVE_{0}_A{1}",
    "SKILL_PASSIVE_{0}_P{1}",
    "DESC_SKILL_ACTIVE_{0}_A{1}",
    "DESC_SKILL_PASSIVE_{0}_P{1}",
    "DESC_",
    "EQUIPMENT_SKILL_DESC_",
    "SKILL_HEADGEAR_",
    "SKILL_DESC_HEADGEAR_",
    "STRING_AREA_{0}",
    "STRING_AREA_{0}_DESC",
    "DESC_BOUNTY_{0}",
    "TITLE_TOWER_",
    "POPUP_",
    "STRING_",
    "NOT_ENOUGH_",
    "QUEST_DAILY_",
    "QUEST_WEEKLY_",
    "STRING_TRIGGER_OFFER_TITLE_",
    "STRING_TRIGGER_OFFER_DESCRIPTION_",
    "STRING_CONTENT_DESCRIPTION_",
    "STRING_NAME_",
    "STRING_STATUS_",
    "STRING_SKILL_TYPE_",
    "STRING_STAT_",
    "SYSTEM_LANGUAGE_",
};

// The string literals of one C++ source file, comments left out.
std::vector<std::string> Literals(const std::string& code) {
    std::vector<std::string> literals;
    for (size_t at = 0; at < code.size();) {
        if (code.compare(at, 2, "//") == 0) {
            at = code.find('\n', at);
        } else if (code.compare(at, 2, "/*") == 0) {
            at = code.find("*/", at + 2);
            at = at == std::string::npos ? at : at + 2;
        } else if (code[at] == 'R' && at + 1 < code.size() && code[at + 1] == '"') {
            const size_t open = code.find('(', at);
            const std::string close = ")" + code.substr(at + 2, open - at - 2) + "\"";
            const size_t end = code.find(close, open);
            literals.push_back(code.substr(open + 1, end - open - 1));
            at = end == std::string::npos ? end : end + close.size();
        } else if (code[at] == '"' || code[at] == '\'') {
            const char quote = code[at];
            std::string text;
            for (++at; at < code.size() && code[at] != quote; ++at) {
                if (code[at] == '\\')
                    ++at;
                text += code[at];
            }
            if (quote == '"')
                literals.push_back(text);
            ++at;
        } else {
            ++at;
        }
    }
    return literals;
}

// The text keys written out in the client's source: literals in the key families of the texts.
std::map<std::string, std::string> KeysInSource() {
    static const std::regex key(
        "(STRING|POPUP|TITLE|TOOLTIP|DESC|QUEST|SKILL|TUTORIAL|SYSTEM_LANGUAGE|EQUIPMENT|"
        "CHARACTER|STORY|TIME|CLASS_DESC|NOT_ENOUGH)_[A-Za-z0-9_{}]*");
    std::map<std::string, std::string> keys;  // key -> the first file naming it
    const std::filesystem::path root(EMBERLODE_SOURCE_DIR);
    for (const char* folder : {"app", "battle", "framework", "model", "net", "platform", "server", "ui"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream code;
            code << in.rdbuf();
            for (const std::string& literal : Literals(code.str()))
                if (std::regex_match(literal, key))
                    keys.emplace(literal, std::filesystem::relative(entry.path(), root).string());
        }
    }
    return keys;
}

// Fails for each key without a text in some language, naming where the key comes from.
void ExpectTexts(const std::vector<LookedUp>& keys) {
    static const LocalizationConfig texts =
        LocalizationConfig::Parse(ReadFile("data/texts/LocalizationConfig.json"));
    std::map<std::string, const LocalizationConfigData*> byKey;
    for (const auto& row : texts.LocalizationConfigData)
        byKey[row.key.value_or("")] = &row;
    for (const LookedUp& wanted : keys) {
        const auto it = byKey.find(wanted.key);
        if (it == byKey.end()) {
            ADD_FAILURE() << wanted.rule << " makes the client look up " << wanted.key
                          << ", which has no text";
            continue;
        }
        const LocalizationConfigData& row = *it->second;
        for (const auto* text : {&row.english, &row.vietnamese, &row.french, &row.portuguese, &row.spanish,
                                 &row.thai, &row.german, &row.japanese, &row.chineseSimplified,
                                 &row.chineseTraditional, &row.korean, &row.indonesian, &row.russian}) {
            EXPECT_TRUE(text->has_value() && !(*text)->empty()) << wanted.key << " lacks a language";
            if (wanted.formatted && text->has_value()) {
                EXPECT_NE((*text)->find("{0}"), std::string::npos) << wanted.key << ": " << **text;
            }
        }
    }
}

TEST(SampleTextsTest, EveryKeyTheConfigurationNamesHasATextInEveryLanguage) {
    const ConfigAll config = ConfigAll::Parse(ReadFile("data/config/config.json"));
    const std::vector<LookedUp> keys = KeysOf(config);
    EXPECT_GT(keys.size(), 100u);
    ExpectTexts(keys);
}

TEST(SampleTextsTest, EveryKeyOfTheFixedListsHasATextInEveryLanguage) {
    const std::vector<LookedUp> keys = FixedKeys();
    EXPECT_GT(keys.size(), 40u) << "the status bundle lists the statuses";
    ExpectTexts(keys);
}

// A key written out in the source needs a text; a head that the source completes with an id or a
// number needs a rule above that makes its keys from the rows, and each rule's head is still used.
TEST(SampleTextsTest, EveryKeyTheSourceNamesHasATextInEveryLanguage) {
    const std::map<std::string, std::string> named = KeysInSource();
    EXPECT_GT(named.size(), 150u);
    std::vector<LookedUp> keys;
    for (const auto& [key, file] : named) {
        const bool head = key.back() == '_' || key.find('{') != std::string::npos;
        if (!head)
            keys.push_back({key, file, false});
        else
            EXPECT_TRUE(kBuiltKeyHeads.count(key)) << file << " builds keys from \"" << key
                                                   << "\", which no rule of this test makes from the rows";
    }
    for (const std::string& head : kBuiltKeyHeads)
        EXPECT_TRUE(named.count(head)) << "no source builds keys from \"" << head << "\" any more";
    ExpectTexts(keys);
}

}  // namespace
}  // namespace Brennic::Server
