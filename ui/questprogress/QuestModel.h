#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/config/Enums.h"
#include "model/save/User.h"

namespace Brennic::Game::Quest {

// Counts stop at the ends of int instead of wrapping.
int SaturatingAdd(int a, int b);
// A chain's enumeration name ("CompleteStage"), or its number when it has none.
std::string ChainName(Server::Enum::CampaignQuestType type);

// Appends the entries of `reward` (split at `entrySeparators`, each at `partSeparators` into item
// id and amount) to the two arrays; `what` names the reward in the log line of a malformed entry,
// which is left out.
void ParseReward(std::string_view reward, std::string_view entrySeparators, std::string_view partSeparators,
                 std::string_view what, std::vector<std::string>& ids, std::vector<int>& amounts);

// One daily or weekly quest: what it counts, how far the player got and whether it was claimed.
// `AcquiredNumber` may pass `RequireNumber` and keeps counting after the claim.
struct QuestItemModel {
    std::string Id;  // the configuration row's id in decimal; the key of its saved progress
    Server::Enum::QuestType Type{};
    int RequireNumber = 0;
    int Point = 0;
    int AcquiredNumber = 0;
    bool IsClaimed = false;

    // Not claimed yet and at or above its requirement.
    bool CanClaim() const { return !IsClaimed && AcquiredNumber >= RequireNumber; }
};

// One score chest: the score that opens it and its contents, index by index.
struct QuestReward {
    int RequirePoint = 0;
    std::vector<std::string> RewardItemIds;
    std::vector<int> RewardItemQuantities;

    // A chest reward string: entries joined by ";", each an item id, "-" and a decimal amount. A
    // repeated item gives two slots; an empty entry adds nothing and a malformed one is logged and
    // left out, so the chest keeps its place in the row.
    QuestReward(int requirePoint, std::string_view reward);
};

// The daily or the weekly group: its quests and chests in configuration order, the score of the
// claimed quests and the group's reset time (ticks).
class QuestModel {
public:
    std::vector<QuestItemModel> QuestList;
    std::vector<QuestReward> RewardList;
    std::vector<bool> ClaimedProgress;  // one flag per chest
    int PointEarned = 0;
    std::int64_t ResetTime = 0;
    // The saved group the model was last filled from (a copy: the document's own part is replaced
    // by the daily refresh).
    Server::SaveModel::GroupQuest saveModel;

    // Fills progress, claims, chest flags, score and reset time from a saved group; `listConfigPoint`
    // holds each quest's score, position by position. A quest the group lacks reads as 0 and not
    // claimed; flags beyond either list stay false.
    void InitData(const Server::SaveModel::GroupQuest& saved, const std::vector<int>& listConfigPoint);
};

// One step of a campaign chain.
struct CampaignQuestItemModel {
    std::string Id;  // the configuration's campaignQuestId
    Server::Enum::CampaignQuestType Type{};
    int RequireNumber = 0;
    std::vector<std::string> RewardItemIds;
    std::vector<int> RewardItemQuantities;

    // A step reward string: entries split at ";" and at blanks, each an item id, "-" and a decimal
    // amount; malformed entries are logged and left out.
    CampaignQuestItemModel(std::string id, Server::Enum::CampaignQuestType type, int requireNumber,
                           std::string_view reward);
};

// One campaign chain: its steps, the last measured value fed to it and how many steps are claimed
// (`ActiveIndex`, also the index of the open step; the step count once the chain is finished).
struct CampaignQuestModel {
    Server::Enum::CampaignQuestType Type{};
    std::vector<CampaignQuestItemModel> QuestList;
    int AcquiredNumber = 0;
    int ActiveIndex = 0;

    bool IsFinished() const { return ActiveIndex >= static_cast<int>(QuestList.size()); }
    // The open step, or null once the chain is finished.
    const CampaignQuestItemModel* OpenStep() const;
    // Not finished and the measured value reaches the open step's requirement.
    bool CanClaim() const;
};

}  // namespace Brennic::Game::Quest
