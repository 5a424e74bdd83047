#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui {
class ProgressBarUI;
}
namespace Brennic::Ui::InGame {
class InventoryItem;
}

namespace Brennic::Ui {

// One row of the quest screen's lists: a daily or weekly quest (with its score), or the open step of
// a campaign chain (with its reward cells). It shows what the quest asks, its progress and a claim
// button, hands a tap on the button to the screen, and sorts its list by moving itself: to the top
// when its goal is reached, to the bottom once claimed. Main thread only.
class QuestViewItem final : public Engine::Component {
public:
    using ClaimCallback = std::function<void(const std::string& id, const std::string& groupType)>;
    using CampaignClaimCallback = std::function<void(Server::Enum::CampaignQuestType questType)>;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> pointText;
    Engine::Ref<Engine::UI::Text> descriptionText;
    Engine::Ref<ProgressBarUI> progressBar;
    // Its child "Text" carries the label.
    Engine::Ref<Engine::UI::Button> claimButton;
    // The first reward cell of a campaign row, and what further cells are built from.
    Engine::Ref<InGame::InventoryItem> rewardItem;
    Engine::TemplatePtr rewardItemTemplate;

    // --- State ------------------------------------------------------------------------------------
    // Empty on a campaign row.
    std::string id;
    std::string groupType;
    ClaimCallback onClickClaimButton;
    std::vector<Engine::Ref<InGame::InventoryItem>> listRewardItems;
    Server::Enum::CampaignQuestType campaignQuestType = Server::Enum::CampaignQuestType::CompleteStage;
    CampaignClaimCallback onClickClaimButtonCampaign;

    // A daily ("D") or weekly ("W") quest: its score, the text of "QUEST_DAILY_" or "QUEST_WEEKLY_"
    // with the id padded to two digits, its progress.
    void SetData(const std::string& questId, int point, const std::string& group, int currentProgress,
                 int total, ClaimCallback onClickClaimButon);
    void SetDataCampaign(Server::Enum::CampaignQuestType questType, int currentProgress, int total,
                         const std::vector<std::string>& rewardItemIds,
                         const std::vector<int>& rewardItemQuantities,
                         CampaignClaimCallback onClickClaimButton);
    // The chain's text for its target and one cell per reward (made as needed, surplus hidden).
    void SetCampaignDescription(Server::Enum::CampaignQuestType questType, int total,
                                const std::vector<std::string>& rewardItemIds,
                                const std::vector<int>& rewardItemQuantities);
    // The bar (stage chains as the stage within its area, arena chains as areas), the claim button
    // enabled exactly when the goal is reached, which moves the row to the top.
    void SetProgress(int currentProgress, int total);
    // Claimed: button disabled with "STRING_CLAIMED", row to the bottom; otherwise "STRING_CLAIM".
    void SetClaimed(bool isClaimed);
    Engine::Vector3 GetScoreTextPosition() const;
    void OnClaimButtonClicked();

    // The pair a campaign row's bar shows for a chain's measured value and its step's target.
    static std::pair<int, int> CampaignProgress(Server::Enum::CampaignQuestType questType,
                                                int currentProgress, int total);

protected:
    void Awake() override;

private:
    void SetLabel(const char* key);
};

}  // namespace Brennic::Ui
