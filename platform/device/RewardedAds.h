#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine::Ads {

// One rewarded video ad of an ad unit: loaded once, shown once. The service tells what happens
// through the six notifications, each delivered on the main thread through the world's main-thread
// queue (never inside the call that caused it); an unset notification is skipped. After each load
// exactly one of loaded and failed to load follows; after each show, closed or failed to show
// (possibly after earned reward).
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const std::string& message)> OnAdFailedToShow;
    std::function<void(double amount, const std::string& type)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    // Loads the ad with a default request.
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// The device's rewarded-video ads service.
class IRewardedAdsService {
public:
    virtual ~IRewardedAdsService() = default;
    // Starts the service; `onInitialized` follows on the main thread.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // A fresh ad object for `adUnitId`.
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

// The ads service of one world. Without a service of its own (as on this machine) it holds one
// that starts at once and never has an ad: every load fails. Tests put a scripted one in. Main
// thread only.
class RewardedAdsService final : public WorldService {
public:
    explicit RewardedAdsService(World& world);
    IRewardedAdsService& Ads() { return *service_; }
    // Null puts the default service back.
    void SetService(std::shared_ptr<IRewardedAdsService> service);

private:
    World& world_;
    std::shared_ptr<IRewardedAdsService> service_;
};

// An ads service that tests script: how each load ends (loaded after some frames, failed, or never
// answered) and how each show ends (reward earned then closed, closed early, failed to show), oldest
// first; with nothing queued a load succeeds a frame later and a show pays and closes. Each
// notification comes a frame after the one before it. Every call is written to `trace()`:
// "initialize", "create <unit>", "load", "loaded", "load failed", "show", "opening", "earned",
// "closed", "show failed".
class ScriptedAds final : public IRewardedAdsService, public std::enable_shared_from_this<ScriptedAds> {
public:
    explicit ScriptedAds(World& world) : world_(world) {}

    enum class Load { Loaded, Failed, Never };
    enum class Show { EarnedThenClosed, ClosedEarly, FailedToShow };
    // What the next load does; `frames` (at least 1) is when its answer comes.
    void QueueLoad(Load outcome, int frames = 1);
    void QueueShow(Show outcome);
    const std::vector<std::string>& trace() const { return trace_; }

    void Initialize(std::function<void()> onInitialized) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

private:
    class Ad;
    struct LoadStep {
        Load outcome = Load::Loaded;
        int frames = 1;
    };
    // Runs `work` after `frames` frames, while the service lives.
    void After(int frames, std::function<void()> work);

    World& world_;
    std::deque<LoadStep> loads_;
    std::deque<Show> shows_;
    std::vector<std::string> trace_;
};

}  // namespace Engine::Ads
