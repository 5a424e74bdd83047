/*
 * Fills one quest row and redraws it as progress changes, for either a daily or weekly quest or a
 * campaign chain. Both kinds share the bar, the button and the claim label, and an empty id is
 * what marks a row as a campaign one. Setting the data stores the row's identity first and then
 * draws progress, which decides whether the claim button can be pressed. A press goes back to the
 * owner through the stored callback; the row itself changes no quest data. Claimed state is
 * applied separately and has to come after progress, because drawing progress sets the button
 * again.
 */
#include "ui/quests/QuestViewItem.h"

#include <algorithm>

#include "framework/localization/LocalizationManager.h"
#include "framework/widgets/ProgressBarUI.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui {

namespace {

using Server::Enum::CampaignQuestType;

// Without a localization manager the key itself is returned, so the label shows the key instead of
// staying blank.
std::string Localized(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : std::string(key);
}

template <class... Args>
std::string LocalizedFormat(std::string_view key, const Args&... args) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetStringFormat(key, args...) : std::string(key);
}

// The stage after an area-stage, or the stage itself without a configuration.
int NextAreaStage(int areaStage) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    return config ? Rpg::Utils::Utilities::GetNextAreaStage(*config, areaStage) : areaStage;
}

}  // namespace

void QuestViewItem::Awake() {
    if (Engine::UI::Button* button = claimButton.Get()) {
        // The listener holds a reference and tests it before the call, so it does not depend on a
        // bare pointer to the row.
        Engine::Ref<QuestViewItem> self(this);
        button->onClick.AddListener([self] {
            if (self)
                self->OnClaimButtonClicked();
        });
    }
}

void QuestViewItem::OnClaimButtonClicked() {
    // SetDataCampaign leaves the id alone, so a row used for a campaign chain must never have been
    // given one through SetData.
    if (id.empty()) {
        if (onClickClaimButtonCampaign)
            onClickClaimButtonCampaign(campaignQuestType);
    } else if (onClickClaimButton) {
        onClickClaimButton(id, groupType);
    }
}

void QuestViewItem::SetData(const std::string& questId, int point, const std::string& group,
                            int currentProgress, int total, ClaimCallback onClickClaimButon) {
    // Must be stored before SetProgress runs, which reads it to choose between plain and campaign
    // numbers.
    id = questId;
    groupType = group;
    if (Engine::UI::Text* text = pointText.Get())
        text->text = std::to_string(point);
    if (Engine::UI::Text* text = descriptionText.Get()) {
        // The text keys use at least two digits: "7" becomes "07" and gives QUEST_DAILY_07, while
        // "12" stays as it is. A group other than "D" or "W" leaves the description unchanged.
        const std::string padded =
            questId.size() < 2 ? std::string(2 - questId.size(), '0') + questId : questId;
        if (group == "D")
            text->text = Localized("QUEST_DAILY_" + padded);
        else if (group == "W")
            text->text = Localized("QUEST_WEEKLY_" + padded);
    }
    onClickClaimButton = std::move(onClickClaimButon);
    SetProgress(currentProgress, total);
}

void QuestViewItem::SetDataCampaign(CampaignQuestType questType, int currentProgress, int total,
                                    const std::vector<std::string>& rewardItemIds,
                                    const std::vector<int>& rewardItemQuantities,
                                    CampaignClaimCallback onClickClaimButton) {
    // SetProgress takes the type from this field, so it is set before that call.
    campaignQuestType = questType;
    SetCampaignDescription(questType, total, rewardItemIds, rewardItemQuantities);
    SetProgress(currentProgress, total);
    SetLabel("STRING_CLAIM");
    onClickClaimButtonCampaign = std::move(onClickClaimButton);
}

void QuestViewItem::SetCampaignDescription(CampaignQuestType questType, int total,
                                           const std::vector<std::string>& rewardItemIds,
                                           const std::vector<int>& rewardItemQuantities) {
    if (Engine::UI::Text* text = descriptionText.Get()) {
        switch (questType) {
            case CampaignQuestType::CompleteStage:
                // A stage is packed as area * 1000 + stage, so 3012 is shown as "3-12".
                text->text = LocalizedFormat("QUEST_CAMPAIGN_COMPLETE_STAGE",
                                             Engine::Text::Format("{0}-{1}", total / 1000, total % 1000));
                break;
            case CampaignQuestType::CompleteArena:
                text->text = LocalizedFormat("QUEST_CAMPAIGN_COMPLETE_AREA", total / 1000);
                break;
            case CampaignQuestType::ReachHeroLevel:
                text->text = LocalizedFormat("QUEST_CAMPAIGN_REACH_HERO_LEVEL", total);
                break;
            case CampaignQuestType::ReachPlayerLevel:
                text->text = LocalizedFormat("QUEST_CAMPAIGN_REACH_PLAYER_LEVEL", total);
                break;
            case CampaignQuestType::ReachVIPLevel:
                text->text = LocalizedFormat("QUEST_CAMPAIGN_REACH_VIP_LEVEL", total);
                break;
        }
    }
    // The authored cell becomes entry 0, so copies are made only from the second reward on and
    // later calls reuse them.
    if (listRewardItems.empty() && rewardItem)
        listRewardItems.push_back(rewardItem);
    for (size_t i = 0; i < rewardItemIds.size(); ++i) {
        if (i >= listRewardItems.size()) {
            InGame::InventoryItem* first = rewardItem.Get();
            // With nothing to copy from, the remaining rewards are not shown.
            if (!first || !rewardItemTemplate)
                break;
            Engine::GameObject& made = Engine::Instantiate(rewardItemTemplate, first->transform().parent());
            made.SetName(first->gameObject().name() + std::to_string(i));
            listRewardItems.emplace_back(made.GetComponent<InGame::InventoryItem>());
        }
        if (InGame::InventoryItem* cell = listRewardItems[i].Get()) {
            cell->gameObject().SetActive(true);
            cell->Init(rewardItemIds[i], i < rewardItemQuantities.size() ? rewardItemQuantities[i] : 0);
        }
    }
    // Surplus cells from a longer earlier list are hidden and kept for reuse.
    for (size_t i = rewardItemIds.size(); i < listRewardItems.size(); ++i) {
        if (InGame::InventoryItem* cell = listRewardItems[i].Get())
            cell->gameObject().SetActive(false);
    }
}

// Turns packed stage numbers into the pair shown on the bar. For a CompleteStage goal of 3012, a
// current 3007 gives 7 of 12, and 2030 gives 0 of 12 because its area is still behind.
std::pair<int, int> QuestViewItem::CampaignProgress(CampaignQuestType questType, int current, int total) {
    switch (questType) {
        case CampaignQuestType::CompleteStage:
            // Tested on the packed values first; otherwise 4001 against 3012 would read as 1 of 12
            // and the quest would not count as reached.
            if (current >= total)
                return {total % 1000, total % 1000};
            return {current / 1000 < total / 1000 ? 0 : current % 1000, total % 1000};
        case CampaignQuestType::CompleteArena:
            if (current >= total)
                return {current / 1000, total / 1000};
            // Counts finished areas: if the stage after 2010 is 3001, the result is 2, but if it
            // is 2011, area 2 is still open and the result is 1.
            return {NextAreaStage(current) / 1000 - 1, total / 1000};
        default:
            return {current, total};
    }
}

void QuestViewItem::SetProgress(int currentProgress, int total) {
    int current = currentProgress;
    int goal = total;
    if (id.empty())
        std::tie(current, goal) = CampaignProgress(campaignQuestType, currentProgress, total);
    // Only the bar is capped, so 25 of 20 is drawn as 20 of 20.
    if (ProgressBarUI* bar = progressBar.Get())
        bar->SetProgress(std::min(current, goal), goal);
    const bool reached = current >= goal;
    if (Engine::UI::Button* button = claimButton.Get())
        button->interactable = reached;
    // Each reached row jumps to the top, so among several the one updated last comes first. An
    // unreached row keeps its place.
    if (reached)
        transform().SetAsFirstSibling();
}

// Passing false restores only the label; the button and the row's position stay as SetProgress
// left them.
void QuestViewItem::SetClaimed(bool isClaimed) {
    if (isClaimed) {
        if (Engine::UI::Button* button = claimButton.Get())
            button->interactable = false;
        SetLabel("STRING_CLAIMED");
        transform().SetAsLastSibling();
    } else {
        SetLabel("STRING_CLAIM");
    }
}

// Does nothing if the button, its "Text" child or the text component is absent.
void QuestViewItem::SetLabel(const char* key) {
    Engine::UI::Button* button = claimButton.Get();
    Engine::Transform* label = button ? button->transform().Find("Text") : nullptr;
    if (Engine::UI::Text* text = label ? label->gameObject().GetComponent<Engine::UI::Text>() : nullptr)
        text->text = Localized(key);
}

// A row without a score text gives its own position instead.
Engine::Vector3 QuestViewItem::GetScoreTextPosition() const {
    const Engine::UI::Text* text = pointText.Get();
    return text ? text->transform().position() : transform().position();
}

}  // namespace Brennic::Ui
