/*
 * Turns reward strings and a saved group into the quest models that the manager and the quest
 * screen read. Chests and campaign steps both parse their rewards through ParseReward, with
 * different separators. QuestModel::InitData only lays saved values over existing entries, so
 * QuestList and ClaimedProgress need their full length beforehand. A campaign chain finds its
 * current step through OpenStep, and CanClaim builds on that.
 */
#include "ui/questprogress/QuestModel.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/text/TextParse.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Quest {

// The sum is taken as long long, where two ints cannot overflow, and then clamped: 2147483647 + 1
// stays 2147483647.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string ChainName(Server::Enum::CampaignQuestType type) {
    // A value outside the enumeration has no name; the null default then leads to its number as
    // text.
    const char* name = boost::describe::enum_to_string(type, nullptr);
    return name ? name : std::to_string(static_cast<int>(type));
}

void ParseReward(std::string_view reward, std::string_view entrySeparators, std::string_view partSeparators,
                 std::string_view what, std::vector<std::string>& ids, std::vector<int>& amounts) {
    for (std::string_view entry : Engine::Text::Split(reward, entrySeparators)) {
        if (entry.empty())
            continue;
        const std::vector<std::string_view> parts = Engine::Text::Split(entry, partSeparators);
        // Parts after the second are ignored: "7-5-9" split at "-" reads as item 7, amount 5.
        const std::optional<int> amount =
            parts.size() >= 2 ? Engine::Text::ParseInt(parts[1]) : std::optional<int>();
        if (parts[0].empty() || !amount) {
            Engine::Log::Error("Quest reward of " + std::string(what) + ": entry \"" + std::string(entry) +
                               "\" is not an item id and an amount; skipped");
            continue;
        }
        // Both arrays grow together and only after the checks, so an index names the same entry in
        // each.
        ids.emplace_back(parts[0]);
        amounts.push_back(*amount);
    }
}

QuestReward::QuestReward(int requirePoint, std::string_view reward) : RequirePoint(requirePoint) {
    ParseReward(reward, ";", "-", "the chest at " + std::to_string(requirePoint) + " points", RewardItemIds,
                RewardItemQuantities);
}

void QuestModel::InitData(const Server::SaveModel::GroupQuest& saved,
                          const std::vector<int>& listConfigPoint) {
    saveModel = saved;
    int score = 0;
    // Quests and scores pair up by position: with scores 10, 20 and 30 and the first and third
    // quest claimed, the score becomes 40.
    for (size_t i = 0; i < QuestList.size(); ++i) {
        QuestItemModel& quest = QuestList[i];
        const auto found = saved.progress.find(quest.Id);
        quest.AcquiredNumber = found == saved.progress.end() ? 0 : found->second.acquireNumber;
        quest.IsClaimed = found != saved.progress.end() && found->second.isClaimed;
        if (quest.IsClaimed && i < listConfigPoint.size())
            score += listConfigPoint[i];
    }
    // Refilling (a rollback) starts from closed chests too, so a flag the saved list lacks is false.
    std::fill(ClaimedProgress.begin(), ClaimedProgress.end(), false);
    for (size_t i = 0; i < ClaimedProgress.size() && i < saved.claimReward.size(); ++i)
        ClaimedProgress[i] = saved.claimReward[i];
    PointEarned = score;
    ResetTime = Rpg::Utils::Utilities::FromUnixMsToTick(saved.resetTime);
}

CampaignQuestItemModel::CampaignQuestItemModel(std::string id, Server::Enum::CampaignQuestType type,
                                               int requireNumber, std::string_view reward)
    : Id(std::move(id)), Type(type), RequireNumber(requireNumber) {
    // Reads the member Id, because the parameter was already moved from in the initialiser list.
    ParseReward(reward, "; ", "- ", "campaign quest " + Id, RewardItemIds, RewardItemQuantities);
}

const CampaignQuestItemModel* CampaignQuestModel::OpenStep() const {
    // The lower bound keeps a negative index from turning into a huge size_t in the access below.
    if (ActiveIndex < 0 || ActiveIndex >= static_cast<int>(QuestList.size()))
        return nullptr;
    return &QuestList[static_cast<size_t>(ActiveIndex)];
}

bool CampaignQuestModel::CanClaim() const {
    const CampaignQuestItemModel* step = OpenStep();
    return step && AcquiredNumber >= step->RequireNumber;
}

}  // namespace Brennic::Game::Quest
