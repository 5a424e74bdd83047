#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "model/config/Enums.h"

// Rows of the quest, tutorial, unlock and client tables, one field per column in document order.
// Rewards are reward strings, kept as text here.
namespace Brennic::Server::ConfigModel {

// One daily quest, in the order of the quest list.
struct DailyQuestConfig {
    int id = 0;
    Enum::QuestType type{};
    int requireNumber = 0;
    int point = 0;
};

// One weekly quest, in the order of the quest list.
struct WeeklyQuestConfig {
    int id = 0;
    Enum::QuestType type{};
    int requireNumber = 0;
    int point = 0;
};

// One activity chest of the daily quests; row n is chest n.
struct DailyQuestReward {
    int requirePoint = 0;
    std::string reward;
};

// One activity chest of the weekly quests; row n is chest n.
struct WeeklyQuestReward {
    int requirePoint = 0;
    std::string reward;
};

// One campaign quest; the rows of a type form a chain in document order.
struct CampaignQuestConfig {
    std::string campaignQuestId;
    Enum::CampaignQuestType typeCampaign{};
    int requireNumber = 0;
    std::string reward;
};

// One message of the intro tutorial; `partId` is part x 1000 + step.
struct IntroTutorialConfig {
    int partId = 0;
    std::string characterId;
    int avatarPosition = 0;  // 0: portrait on the left
    std::string message;     // localisation key
    bool buttonFocus = false;
};

// One message of a feature tutorial; `featurePartId` is "<feature>-<step>".
struct StageTriggerTutorialConfig {
    std::string featurePartId;
    std::string characterId;
    int avatarPosition = 0;
    std::string message;
    bool buttonFocus = false;
};

// The stage from which a feature is open.
struct UnlockConfig {
    std::string feature;
    int require = 0;  // area-stage id
};

// One reward step of the stage leaderboard; row n is step n.
struct StageProgression {
    int stage = 0;
    std::string reward;
};

// One reward step of the Human race score; row n is step n.
struct HumanProgression {
    int score = 0;
    std::string reward;
};

// One reward step of the Beast race score; row n is step n.
struct BeastProgression {
    int score = 0;
    std::string reward;
};

// One reward step of the Machine race score; row n is step n.
struct MachineProgression {
    int score = 0;
    std::string reward;
};

// One local notification, scheduled when the app goes to the background.
struct NotificationConfig {
    int id = 0;
    int afterAppCloseSecond = 0;
    std::string text;
};

// Mailbox settings (one row); a value of 0 or less takes the mailbox's default.
struct MailboxConfig {
    int displayLimit = 0;
    float autoReload = 0;
    float readUpdate = 0;
    float deleteUpdate = 0;
    float claimUpdate = 0;
};

// A social-media or legal link.
struct HyperLink {
    std::string platform;
    std::string link;
};

// A word refused in player names.
struct BanWords {
    std::string word;
};

BOOST_DESCRIBE_STRUCT(DailyQuestConfig, (), (id, type, requireNumber, point))
BOOST_DESCRIBE_STRUCT(WeeklyQuestConfig, (), (id, type, requireNumber, point))
BOOST_DESCRIBE_STRUCT(DailyQuestReward, (), (requirePoint, reward))
BOOST_DESCRIBE_STRUCT(WeeklyQuestReward, (), (requirePoint, reward))
BOOST_DESCRIBE_STRUCT(CampaignQuestConfig, (), (campaignQuestId, typeCampaign, requireNumber, reward))
BOOST_DESCRIBE_STRUCT(IntroTutorialConfig, (), (partId, characterId, avatarPosition, message, buttonFocus))
BOOST_DESCRIBE_STRUCT(StageTriggerTutorialConfig, (),
                      (featurePartId, characterId, avatarPosition, message, buttonFocus))
BOOST_DESCRIBE_STRUCT(UnlockConfig, (), (feature, require))
BOOST_DESCRIBE_STRUCT(StageProgression, (), (stage, reward))
BOOST_DESCRIBE_STRUCT(HumanProgression, (), (score, reward))
BOOST_DESCRIBE_STRUCT(BeastProgression, (), (score, reward))
BOOST_DESCRIBE_STRUCT(MachineProgression, (), (score, reward))
BOOST_DESCRIBE_STRUCT(NotificationConfig, (), (id, afterAppCloseSecond, text))
BOOST_DESCRIBE_STRUCT(MailboxConfig, (), (displayLimit, autoReload, readUpdate, deleteUpdate, claimUpdate))
BOOST_DESCRIBE_STRUCT(HyperLink, (), (platform, link))
BOOST_DESCRIBE_STRUCT(BanWords, (), (word))

}  // namespace Brennic::Server::ConfigModel
