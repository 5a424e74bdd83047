/*
 * Provides two ads services: a default one without ads, whose loads and shows fail through posted
 * work, and a scripted one that plays queued outcomes. A scripted ad takes its next outcome from
 * the service's queues, writes to the service's trace and delivers its notifications through
 * After, which counts frames by reposting. Posted work holds the ad weakly, so an ad that its
 * owner has dropped gets no further notifications.
 */
#include "platform/device/RewardedAds.h"

#include <algorithm>

namespace Engine::Ads {

namespace {

// Calls a notification, if it is set.
template <class Handler, class... Args>
void Notify(const Handler& handler, Args&&... args) {
    if (handler)
        handler(std::forward<Args>(args)...);
}

// No ads on this device: the service starts, and every load fails a frame later.
class NoAd final : public RewardedAd, public std::enable_shared_from_this<NoAd> {
public:
    explicit NoAd(World& world) : world_(world) {}
    void LoadAd() override {
        // Works only because CreateRewardedAd makes the ad with make_shared; on an object no
        // shared_ptr owns, this pointer would be empty and the failure would never be delivered.
        std::weak_ptr<NoAd> self = weak_from_this();
        world_.Post([self] {
            if (auto ad = self.lock())
                Notify(ad->OnAdFailedToLoad, std::string("no ads service on this device"));
        });
    }
    bool IsLoaded() const override { return false; }
    void Show() override {
        std::weak_ptr<NoAd> self = weak_from_this();
        world_.Post([self] {
            if (auto ad = self.lock())
                Notify(ad->OnAdFailedToShow, std::string("no ad is loaded"));
        });
    }

private:
    World& world_;
};

class NoAds final : public IRewardedAdsService {
public:
    explicit NoAds(World& world) : world_(world) {}
    void Initialize(std::function<void()> onInitialized) override {
        world_.Post([done = std::move(onInitialized)] { Notify(done); });
    }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
        return std::make_shared<NoAd>(world_);
    }

private:
    World& world_;
};

}  // namespace

RewardedAdsService::RewardedAdsService(World& world)
    : world_(world), service_(std::make_shared<NoAds>(world)) {}

void RewardedAdsService::SetService(std::shared_ptr<IRewardedAdsService> service) {
    service_ = service ? std::move(service) : std::make_shared<NoAds>(world_);
}

// ---- ScriptedAds ------------------------------------------------------------------------------

class ScriptedAds::Ad final : public RewardedAd, public std::enable_shared_from_this<Ad> {
public:
    explicit Ad(std::weak_ptr<ScriptedAds> owner) : owner_(std::move(owner)) {}

    void LoadAd() override {
        auto owner = owner_.lock();
        if (!owner)
            return;
        owner->trace_.push_back("load");
        LoadStep step;
        if (!owner->loads_.empty()) {
            step = owner->loads_.front();
            owner->loads_.pop_front();
        }
        // By now the queue entry is used up and "load" is in the trace, but nothing is posted, so
        // neither load notification follows.
        if (step.outcome == Load::Never)
            return;
        std::weak_ptr<Ad> self = weak_from_this();
        owner->After(step.frames, [self, outcome = step.outcome] {
            // These locks keep the ad and the service alive while the handler runs, even if the
            // handler drops the last outside reference to the ad.
            auto ad = self.lock();
            auto service = ad ? ad->owner_.lock() : nullptr;
            if (!ad || !service)
                return;
            if (outcome == Load::Loaded) {
                // Set before the notification, so a handler that calls Show at once finds the ad
                // loaded.
                ad->loaded_ = true;
                service->trace_.push_back("loaded");
                Notify(ad->OnAdLoaded);
            } else {
                service->trace_.push_back("load failed");
                Notify(ad->OnAdFailedToLoad, std::string("scripted load failure"));
            }
        });
    }

    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        auto owner = owner_.lock();
        if (!owner)
            return;
        owner->trace_.push_back("show");
        ScriptedAds::Show outcome = ScriptedAds::Show::EarnedThenClosed;
        if (!owner->shows_.empty()) {
            outcome = owner->shows_.front();
            owner->shows_.pop_front();
        }
        // Read before the flag is cleared, because the check below needs the old value; a second
        // Show without a new load ends in OnAdFailedToShow.
        const bool wasLoaded = loaded_;
        loaded_ = false;  // an ad is shown once
        std::weak_ptr<Ad> self = weak_from_this();
        // Wraps one stage of the show: the trace line comes first, then the notification, and both
        // are skipped if the ad or the service is gone when its frame comes.
        auto step = [self](std::string line, std::function<void(Ad&)> call) {
            return [self, line = std::move(line), call = std::move(call)] {
                auto ad = self.lock();
                auto service = ad ? ad->owner_.lock() : nullptr;
                if (!ad || !service)
                    return;
                service->trace_.push_back(line);
                call(*ad);
            };
        };
        // An ad that wasn't loaded fails whatever the script says, and the queued show outcome has
        // been used up all the same.
        if (!wasLoaded || outcome == ScriptedAds::Show::FailedToShow) {
            owner->After(
                1, step("show failed", [](Ad& ad) { Notify(ad.OnAdFailedToShow, std::string("scripted")); }));
            return;
        }
        // Delays count from the Show call, not from the previous stage: opening at 1, earned at 2
        // and closed at 3, or closed at 2 when no reward is earned.
        owner->After(1, step("opening", [](Ad& ad) { Notify(ad.OnAdOpening); }));
        if (outcome == ScriptedAds::Show::EarnedThenClosed) {
            owner->After(
                2, step("earned", [](Ad& ad) { Notify(ad.OnUserEarnedReward, 1.0, std::string("reward")); }));
            owner->After(3, step("closed", [](Ad& ad) { Notify(ad.OnAdClosed); }));
        } else {
            owner->After(2, step("closed", [](Ad& ad) { Notify(ad.OnAdClosed); }));
        }
    }

private:
    std::weak_ptr<ScriptedAds> owner_;
    bool loaded_ = false;
};

void ScriptedAds::QueueLoad(Load outcome, int frames) {
    // A count below 1 is raised to 1, so a load queued with 0 frames is answered after one.
    loads_.push_back(LoadStep{outcome, std::max(1, frames)});
}

void ScriptedAds::QueueShow(Show outcome) {
    shows_.push_back(outcome);
}

void ScriptedAds::Initialize(std::function<void()> onInitialized) {
    trace_.push_back("initialize");
    After(1, [done = std::move(onInitialized)] { Notify(done); });
}

std::shared_ptr<RewardedAd> ScriptedAds::CreateRewardedAd(const std::string& adUnitId) {
    trace_.push_back("create " + adUnitId);
    // The service must itself be owned by a shared_ptr; otherwise the ad's owner is empty and its
    // LoadAd and Show return without doing anything.
    return std::make_shared<Ad>(weak_from_this());
}

void ScriptedAds::After(int frames, std::function<void()> work) {
    std::weak_ptr<ScriptedAds> self = weak_from_this();
    // Each hop through the main-thread queue is one frame.
    struct Hop {
        static void Post(World& world, std::weak_ptr<ScriptedAds> self, int left,
                         std::function<void()> work) {
            // With left at 3, the first two runs repost with 2 and then 1, and the third calls the
            // work. Each run checks the service again, so the chain stops once it is destroyed.
            world.Post([&world, self, left, work = std::move(work)]() mutable {
                if (self.expired())
                    return;
                if (left <= 1)
                    work();
                else
                    Post(world, self, left - 1, std::move(work));
            });
        }
    };
    Hop::Post(world_, self, frames, std::move(work));
}

}  // namespace Engine::Ads
