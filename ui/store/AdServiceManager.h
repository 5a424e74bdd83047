#pragma once

#include <memory>
#include <string>

#include "platform/core/Task.h"

namespace Engine::Ads {
class RewardedAd;
}

namespace Brennic::Game::Advertisement {

// The outcome of one attempt to show a rewarded ad.
enum class ShowRewardedAdResult {
    NotInitialized,
    SurpassWatchTimeAllowed,
    AdNotLoaded,
    ClosedBeforeDone,
    Success
};
const char* ResultName(ShowRewardedAdResult result);

// The wrapper around the device's rewarded-video ads service: starts it once, loads one ad at a time
// and shows it. The service's notifications only set the flags below and write a log line; the
// waiting operations poll the flags once per frame. Held by a shared pointer: the notifications of
// an ad reach the wrapper only while it lives. Main thread only.
class AdServiceManager final : public std::enable_shared_from_this<AdServiceManager> {
public:
    std::shared_ptr<Engine::Ads::RewardedAd> rewardedAd;  // the ad of the latest load
    std::string rewardedAdUnit;
    bool isInitialized = false;
    bool isLoadingAd = false;
    bool isShowingAd = false;
    bool claimReward = false;

    // Starts the service; completes when it reports it has started.
    Engine::Task<void> Init(std::string rewardAdUnitId);
    // One load of a fresh ad; completes when it has loaded or failed. A load asked for while another
    // runs completes at once without loading.
    Engine::Task<void> LoadRewardAd();
    bool IsRewardedAdLoaded() const;
    // Shows the loaded ad: AdNotLoaded without one, else Success once the reward was earned or
    // ClosedBeforeDone when the ad closed (or failed to show) first.
    Engine::Task<ShowRewardedAdResult> ShowRewardAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(double amount, const std::string& type);
};

}  // namespace Brennic::Game::Advertisement
