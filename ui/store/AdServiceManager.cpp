/*
 * Turns the callbacks of the device's rewarded-ad service into awaitable steps: start, load and
 * show. Each step asks the service to act and then polls a flag until a callback flips it; the
 * callbacks do no more than change flags and log. Init has to finish before a load is accepted,
 * and a load has to succeed before ShowRewardAd gets past its first check. The outcome of a show
 * rests on claimReward, which only the earned-reward callback raises.
 */
#include "ui/store/AdServiceManager.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/RewardedAds.h"
#include "platform/text/Format.h"

namespace Brennic::Game::Advertisement {

// A value outside the enumeration passes the switch and gives "Unknown".
const char* ResultName(ShowRewardedAdResult result) {
    switch (result) {
        case ShowRewardedAdResult::NotInitialized:
            return "NotInitialized";
        case ShowRewardedAdResult::SurpassWatchTimeAllowed:
            return "SurpassWatchTimeAllowed";
        case ShowRewardedAdResult::AdNotLoaded:
            return "AdNotLoaded";
        case ShowRewardedAdResult::ClosedBeforeDone:
            return "ClosedBeforeDone";
        case ShowRewardedAdResult::Success:
            return "Success";
    }
    return "Unknown";
}

namespace {
Engine::Ads::IRewardedAdsService& Service() {
    return Engine::World::Current().Get<Engine::Ads::RewardedAdsService>().Ads();
}
}  // namespace

Engine::Task<void> AdServiceManager::Init(std::string rewardAdUnitId) {
    rewardedAdUnit = rewardAdUnitId;
    Engine::Log::Info("AdServiceManager: starting the ads service for the unit " + rewardedAdUnit);
    // The callback holds the wrapper weakly, while the wait below holds it strongly and so keeps
    // it alive until the start is reported.
    std::weak_ptr<AdServiceManager> weak = weak_from_this();
    Service().Initialize([weak] {
        if (auto self = weak.lock())
            self->isInitialized = true;
    });
    auto self = shared_from_this();
    auto started = Engine::WaitUntil([self] { return self->isInitialized; });
    co_await started;
}

Engine::Task<void> AdServiceManager::LoadRewardAd() {
    if (!isInitialized) {
        Engine::Log::Error("AdServiceManager: the ads service is not started; no ad is loaded");
        co_return;
    }
    if (isLoadingAd) {
        Engine::Log::Error("AdServiceManager: an ad is already loading");
        co_return;
    }
    Engine::Log::Info("Start loading reward ads");
    // Raised before LoadAd, because a callback that came during that call would otherwise have its
    // reset overwritten and the wait would not end.
    isLoadingAd = true;
    rewardedAd = Service().CreateRewardedAd(rewardedAdUnit);
    // Weak, since the wrapper owns the ad and the ad owns these handlers: a strong pointer here
    // would form a cycle that frees neither.
    std::weak_ptr<AdServiceManager> weak = weak_from_this();
    // The handlers of an ad that a later load replaced are left on it: its notifications still only
    // set the wrapper's flags, which a replaced ad cannot raise (one load runs at a time).
    rewardedAd->OnAdLoaded = [weak] {
        if (auto self = weak.lock())
            self->HandleRewardedAdLoaded();
    };
    rewardedAd->OnAdFailedToLoad = [weak](const std::string& message) {
        if (auto self = weak.lock())
            self->HandleRewardedAdFailedToLoad(message);
    };
    rewardedAd->OnAdOpening = [weak] {
        if (auto self = weak.lock())
            self->HandleRewardedAdOpening();
    };
    rewardedAd->OnAdFailedToShow = [weak](const std::string& message) {
        if (auto self = weak.lock())
            self->HandleRewardedAdFailedToShow(message);
    };
    rewardedAd->OnAdClosed = [weak] {
        if (auto self = weak.lock())
            self->HandleRewardedAdClosed();
    };
    rewardedAd->OnUserEarnedReward = [weak](double amount, const std::string& type) {
        if (auto self = weak.lock())
            self->HandleUserEarnedReward(amount, type);
    };
    // Comes after the handlers are attached, so that no notification of this load is missed.
    rewardedAd->LoadAd();
    auto self = shared_from_this();
    // Success and failure both end this wait; IsRewardedAdLoaded tells them apart afterwards.
    auto loaded = Engine::WaitUntil([self] { return !self->isLoadingAd; });
    co_await loaded;
}

bool AdServiceManager::IsRewardedAdLoaded() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

Engine::Task<ShowRewardedAdResult> AdServiceManager::ShowRewardAd() {
    if (!IsRewardedAdLoaded()) {
        Engine::Log::Error("AdServiceManager: no rewarded ad is loaded");
        co_return ShowRewardedAdResult::AdNotLoaded;
    }
    auto self = shared_from_this();
    // A local owner keeps the ad on screen alive even if a load replaces rewardedAd meanwhile.
    auto ad = rewardedAd;
    isShowingAd = true;
    // Cleared for each show, or the reward of an earlier ad would make this one a Success.
    claimReward = false;
    ad->Show();
    auto shown = Engine::WaitUntil([self] { return !self->isShowingAd; });
    co_await shown;
    // Leaves a reward callback that follows the close one more frame: closed first, earned before
    // the next frame, still ends as Success.
    auto settle = Engine::NextFrame();
    co_await settle;
    co_return self->claimReward ? ShowRewardedAdResult::Success : ShowRewardedAdResult::ClosedBeforeDone;
}

void AdServiceManager::HandleRewardedAdLoaded() {
    Engine::Log::Info("HandleRewardedAdLoaded event received");
    isLoadingAd = false;
}

void AdServiceManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    Engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    isLoadingAd = false;
}

void AdServiceManager::HandleRewardedAdOpening() {
    Engine::Log::Info("HandleRewardedAdOpening event received");
}

// claimReward stays false here, so the waiting show ends as ClosedBeforeDone.
void AdServiceManager::HandleRewardedAdFailedToShow(const std::string& message) {
    Engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    isShowingAd = false;
}

void AdServiceManager::HandleRewardedAdClosed() {
    Engine::Log::Info("HandleRewardedAdClosed event received");
    isShowingAd = false;
}

// Ends the wait without needing the close callback. The amount and type are only logged; the
// result carries neither.
void AdServiceManager::HandleUserEarnedReward(double amount, const std::string& type) {
    Engine::Log::Info("HandleRewardedAdRewarded event received for " + Engine::Text::Format("{0}", amount) +
                      " " + type);
    isShowingAd = false;
    claimReward = true;
}

}  // namespace Brennic::Game::Advertisement
