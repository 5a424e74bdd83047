// The sample texts in data/texts hold a text, in every language, for each key that the sample
// configuration in data/config makes the client look up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"

namespace Brennic::Server {
namespace {

using Enum::CampaignQuestType;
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
    return keys;
}

TEST(SampleTextsTest, EveryKeyTheConfigurationNamesHasATextInEveryLanguage) {
    const ConfigAll config = ConfigAll::Parse(ReadFile("data/config/config.json"));
    const LocalizationConfig texts =
        LocalizationConfig::Parse(ReadFile("data/texts/LocalizationConfig.json"));
    std::map<std::string, const LocalizationConfigData*> byKey;
    for (const auto& row : texts.LocalizationConfigData)
        byKey[row.key.value_or("")] = &row;

    const std::vector<LookedUp> keys = KeysOf(config);
    EXPECT_GT(keys.size(), 100u);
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

}  // namespace
}  // namespace Brennic::Server
