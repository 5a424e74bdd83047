/*
 * Shows the summon chest and claims it. SetCurrentReward copies the summon count and the current
 * chest from the player document into the tab's fields, and the bar, the animation and the click
 * handler work from those copies. A claim writes the server's new counters to the document and
 * then refreshes the tab, which moves the display on to the next chest.
 */
#include <algorithm>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/ProgressBarUI.h"
#include "framework/widgets/ToolTipController.h"
#include "model/save/User.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "server/manager/ServerManager.h"
#include "ui/summon/GachaData.h"
#include "ui/summon/SummonRules.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::Gacha {

// Without loaded documents the previous values stay as they are. When no chest is found, the
// requirement becomes 0, the item is empty and the button is disabled.
void GachaScene::GachaData::SetCurrentReward() {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData || !server->DataConfigs)
        return;
    const Server::SaveModel::GachaData& gacha = server->SaveData->gacha;
    currentRewardProgress = gacha.gachaTimeCount;
    const std::optional<SummonRules::Chest> chest = SummonRules::CurrentChest(*server->DataConfigs, gacha);
    rewardAvailable = chest.has_value();
    maxRewardProgress = chest ? chest->require : 0;
    currentRewardItem = chest ? chest->item : std::string();
    if (Engine::UI::Button* button = rewardButton.Get())
        button->interactable = rewardAvailable;
    UpdateRewardProgress();
}

void GachaScene::GachaData::UpdateRewardProgress() {
    // Only the bar is capped: 37 summons towards a chest of 30 show as 30 of 30, while
    // currentRewardProgress keeps 37.
    if (ProgressBarUI* bar = rewardProgressBar.Get())
        bar->SetProgress(std::min(currentRewardProgress, maxRewardProgress), maxRewardProgress);
    SetRewardButtonAnim();
}

// Uses the same comparison as the click handler: at 29 of 30 the chest is shut and a tap shows the
// tooltip, at 30 it is open and a tap claims.
void GachaScene::GachaData::SetRewardButtonAnim() {
    if (Engine::Animator* chest = rewardAnim.Get())
        chest->Play(
            currentRewardProgress < maxRewardProgress ? "treasure_chest" : "treasure_chest_small_open", 0, 0);
}

Engine::Task<void> GachaScene::GachaData::OnRewardButtonClicked() {
    if (!rewardAvailable)
        co_return;
    if (currentRewardProgress < maxRewardProgress) {
        if (ToolTipController* tooltip = ToolTipController::Instance())
            tooltip->ShowTooltipItem(currentRewardItem, true);
        co_return;
    }
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        co_return;
    const Engine::Ref<GachaScene> scene(GachaMainScene);
    // Filled by the callback through a reference and shown after the wait; both this and scene
    // live in the coroutine until the claim has finished.
    auto gains = std::make_shared<InGame::PopupReward::PopupRewardData>();
    // Awaited from a local: a temporary in a co_await expression is not destroyed reliably here.
    Engine::Task<bool> claim = InGame::ServerFlow::Run(
        "the summon chest's claim", server->ClaimGachaReward(Server::RequestModel::ClaimGachaRewardRequest{}),
        [&scene, &gains](const Server::ResponseModel::ClaimGachaRewardResponse& response) {
            Server::ServerManager* claimedBy = Server::ServerManager::Instance();
            if (!claimedBy || !claimedBy->SaveData)
                return;
            // The document is updated even if the screen has gone; only the refresh below needs
            // the scene. All three counters are written before it, since they decide which chest
            // comes next.
            Server::SaveModel::GachaData& gacha = claimedBy->SaveData->gacha;
            gacha.gachaTimeCount = response.gachaTimeCount;
            gacha.loopRewardIndex = response.loopRewardIndex;
            gacha.noneLoopRewardIndex = response.noneLoopRewardIndex;
            for (const auto& [itemId, gain] : InGame::ServerFlow::WriteTotals(response.items))
                gains->DictRewardItems.Set(itemId, gain);
            if (scene)
                scene->gachaData->VerifyGachaData();
        });
    const bool claimed = co_await claim;
    if (claimed)
        if (auto* screens = Rpg::SceneManager::SceneManager::Instance()) {
            Engine::Task<void> shown = screens->Popup(Game::Constant::Global::SceneName::PopupReward, gains);
            co_await shown;
        }
}

}  // namespace Brennic::Ui::Gacha
