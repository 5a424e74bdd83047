/*
 * Shows one ad's reward and the number of ads left, and starts an ad on request. The reward cell
 * is filled once in OnAwake, while the count is read from AdManager at each opening and again
 * after each ad, so the popup keeps no count of its own.
 */
#include "ui/store/PopupWatchAds.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/hud/StoreCalls.h"
#include "ui/store/AdManager.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame {

using Game::Advertisement::AdManager;

std::string PopupWatchAds::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupWatchAds);
}

void PopupWatchAds::OnAwake() {
    Screen::OnClick(closeButton, *this, &PopupWatchAds::OnTapBackButton);
    Screen::OnClick(backButton, *this, &PopupWatchAds::OnTapBackButton);
    Screen::OnClick(watchAdsButton, *this, &PopupWatchAds::OnTapWatchAds);
    Server::ServerManager* server = Server::ServerManager::Instance();
    InventoryItem* cell = inventoryItem.Get();
    if (!cell)
        return;
    const auto* config = server ? server->DataConfigs.get() : nullptr;
    if (!config || config->RewardedAdsConfig.empty()) {
        Engine::Log::Error("PopupWatchAds: the configuration has no rewarded-ads row");
        // Hidden so that an unfilled template cell is not shown as a reward.
        cell->gameObject().SetActive(false);
        return;
    }
    // Only the part before the first semicolon is shown: "first;second" gives "first". Without a
    // semicolon find returns npos and substr keeps the whole string.
    const std::string& reward = config->RewardedAdsConfig.front().reward;
    cell->Init(std::string_view(reward).substr(0, reward.find(';')));
}

void PopupWatchAds::OnActive(std::shared_ptr<Rpg::SceneManager::Data>) {
    IsAsyncComplete = true;
    // Must come before ReloadUi, which displays the count as it stands after this recheck.
    AdManager::RecheckData();
    ReloadUi();
}

void PopupWatchAds::ReloadUi() {
    if (Engine::UI::Text* text = remainCountText.Get()) {
        LocalizationManager* texts = LocalizationManager::Instance();
        const int count = AdManager::AvailableRewardCount();
        // Without a localization manager the bare number is shown.
        text->text = texts ? texts->GetStringFormat("STRING_ADS_COUNT", count) : std::to_string(count);
    }
}

void PopupWatchAds::OnTapWatchAds() {
    if (AdManager::AvailableRewardCount() == 0) {
        LocalizationManager* texts = LocalizationManager::Instance();
        StoreCalls::PopupToastMessage(texts ? texts->GetString("STRING_ADS_EMPTY")
                                            : std::string("STRING_ADS_EMPTY"));
    }
    Engine::Forget(ShowAd());
}

void PopupWatchAds::OnTapBackButton() {
    OnKeyBack();
}

// The count is read again whatever the ad's outcome. The Ref is tested after the wait because the
// popup may have been destroyed while the ad was showing.
Engine::Task<void> PopupWatchAds::ShowAd() {
    Engine::Ref<PopupWatchAds> self(this);
    auto shown = AdManager::ShowRewardAd();
    co_await shown;
    if (self)
        self->ReloadUi();
}

}  // namespace Brennic::Ui::InGame
