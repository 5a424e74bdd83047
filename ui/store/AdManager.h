#pragma once

#include <memory>

#include "platform/core/Task.h"
#include "platform/core/World.h"
#include "server/rules/Utilities.h"
#include "ui/store/AdServiceManager.h"

namespace Brennic::Game::Advertisement {

// The rewarded ads: how many the player may still watch today, the configured reward, the ads
// service started once with one ad kept loaded ahead, and the show, claim and reward sequence. The
// game server pays each watched ad and keeps the daily count; the claim carries no proof from the
// ads service yet (the request stays an object, so a verification token can join it). State
// belongs to the current world (one per run of the game). Main thread only.
class AdManager {
public:
    AdManager() = delete;

    // The longest a load may take before a show goes on without it, in game time (and at most the
    // same in real time, so that a paused game does not wait for ever).
    static constexpr double TimeoutLoadingAd = 3000;

    // Ads left today: the configuration's `maxPerDay` minus the ads paid today; may be 0 or below.
    static int AvailableRewardCount();
    static bool IsInitialized();

    // Recomputes the count and the reward, starts the ads service on the first call, then starts a
    // load. Started without being awaited, at every login.
    static Engine::Task<void> Init();
    // Recomputes the count and the reward from the configuration and the player document.
    static void RecheckData();
    // One load attempt, bounded by TimeoutLoadingAd; a load that outlives it goes on in the service.
    static Engine::Task<void> LoadRewardedAd();
    static bool IsRewardedAdLoaded();
    // Shows an ad, loading one first when none is ready.
    static Engine::Task<ShowRewardedAdResult> ShowRewardProgress();
    // The whole sequence behind the watch button: show, claim from the game server, show the gains.
    // A second call while one runs is logged and does nothing.
    static Engine::Task<void> ShowRewardAd();

    // The state of one world.
    struct State final : public Engine::WorldService {
        explicit State(Engine::World&) {}
        bool isInitialized = false;
        std::shared_ptr<AdServiceManager> service;
        Rpg::Utils::DictReward rewardSetting;
        bool isLoadingRewardedAd = false;
        bool isShowing = false;
        int availableRewardCount = 0;
    };
};

}  // namespace Brennic::Game::Advertisement
