/*
 * Lets the player watch a limited number of rewarded ads a day and claims the reward from the
 * server for each completed one. The counters, flags and ad service sit in one State kept by the
 * world, which the static methods share. Init works out how many ads are left, starts the service
 * and preloads an ad. ShowRewardAd is the full flow: ShowRewardProgress finds or loads an ad and
 * shows it, then a success is claimed, counted and presented in a popup. Flags in State keep two
 * shows from overlapping and let a show wait for a load under way.
 */
#include "ui/store/AdManager.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "model/response/StoreResponses.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "server/manager/ServerManager.h"
#include "ui/hud/StoreCalls.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Game::Advertisement {

namespace {

AdManager::State& CurrentState() {
    return Engine::World::Current().Get<AdManager::State>();
}

// Uses the first row only, and gives null when the server manager, the configuration or the row is
// missing. The pointer leads into the configuration, so callers use it at once and do not keep it
// across an await.
const Server::ConfigModel::RewardedAdsConfig* Settings() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->DataConfigs || server->DataConfigs->RewardedAdsConfig.empty())
        return nullptr;
    return &server->DataConfigs->RewardedAdsConfig.front();
}

void ToastNotAvailable() {
    Ui::LocalizationManager* texts = Ui::LocalizationManager::Instance();
    // Without a localisation manager the toast shows the key itself.
    Ui::StoreCalls::PopupToastMessage(texts ? texts->GetString("STRING_AD_NOT_AVAILABLE")
                                            : std::string("STRING_AD_NOT_AVAILABLE"));
}

// Clears a flag on every way out of a flow.
struct ClearOnExit {
    // A reference into State, so the flag is lowered in the shared object; State has to outlive
    // the flow that holds this.
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

}  // namespace

int AdManager::AvailableRewardCount() {
    return CurrentState().availableRewardCount;
}

bool AdManager::IsInitialized() {
    return CurrentState().isInitialized;
}

void AdManager::RecheckData() {
    State& state = CurrentState();
    const Server::ConfigModel::RewardedAdsConfig* settings = Settings();
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!settings) {
        Engine::Log::Error("AdManager: the configuration has no rewarded-ads row; no ad can be watched");
        state.availableRewardCount = 0;
        state.rewardSetting.Clear();
        return;
    }
    const int watched = server && server->SaveData ? server->SaveData->other.rewardedAdWatched : 0;
    // With 5 a day and 2 watched, 3 are left. A lowered limit can make this negative, which is why
    // the callers test for <= 0. Without save data nothing counts as watched.
    state.availableRewardCount = settings->maxPerDay - watched;
    state.rewardSetting = Rpg::Utils::Utilities::ParseStringToDictReward(settings->reward);
}

Engine::Task<void> AdManager::Init() {
    RecheckData();
    State& state = CurrentState();
    const Server::ConfigModel::RewardedAdsConfig* settings = Settings();
    if (!state.service) {
        // Stored before the await, so that an Init arriving meanwhile finds the service and waits
        // for it instead of making a second one.
        state.service = std::make_shared<AdServiceManager>();
        auto service = state.service;
        auto started = service->Init(settings ? settings->adUnitId : std::string());
        co_await started;
    } else if (!state.service->isInitialized) {
        // A later login while the first start is still under way waits for that start.
        auto service = state.service;
        auto started = Engine::WaitUntil([service] { return service->isInitialized; });
        co_await started;
    }
    CurrentState().isInitialized = true;
    // Not awaited, so the caller of Init does not wait for an ad to load.
    Engine::Forget(LoadRewardedAd());
}

Engine::Task<void> AdManager::LoadRewardedAd() {
    State& state = CurrentState();
    if (!state.service)
        co_return;
    state.isLoadingRewardedAd = true;
    ClearOnExit cleared{state.isLoadingRewardedAd};
    auto service = state.service;
    Engine::Task<void> load = service->LoadRewardAd();
    const Engine::Time& time = Engine::World::Current().time();
    const double startScaled = time.time;
    const double startReal = time.realtimeSinceStartup;
    // From milliseconds to the seconds of the clocks; dividing by 1000.0 keeps fractions, so 1500
    // would give 1.5.
    const double limit = TimeoutLoadingAd / 1000.0;
    // Ends at the load's completion or when either clock reaches the limit. The real clock is
    // needed because scaled time can stand still, which would otherwise hold isLoadingRewardedAd
    // up. The captured locals live in this coroutine's frame, which stays alive while it waits.
    auto waited = Engine::WaitUntil([&] {
        return load.IsCompleted() || time.time - startScaled >= limit ||
               time.realtimeSinceStartup - startReal >= limit;
    });
    co_await waited;
    const bool finished = load.IsCompleted();
    Engine::Log::Info(std::string("AdManager: Loading ad response before timeout: ") +
                      (finished ? "True" : "False"));
    // A load that is still running goes on in the service; its ad serves a later show.
    Engine::Forget(std::move(load));
}

bool AdManager::IsRewardedAdLoaded() {
    const State& state = CurrentState();
    return state.service && state.service->IsRewardedAdLoaded();
}

Engine::Task<ShowRewardedAdResult> AdManager::ShowRewardProgress() {
    State& state = CurrentState();
    // Init sets this only after it has created and started the service, so state.service is not
    // null further down.
    if (!state.isInitialized) {
        Engine::Log::Error("Not initialized");
        co_return ShowRewardedAdResult::NotInitialized;
    }
    if (state.availableRewardCount <= 0)
        co_return ShowRewardedAdResult::SurpassWatchTimeAllowed;
    if (!IsRewardedAdLoaded()) {
        if (state.isLoadingRewardedAd) {
            Engine::Log::Info("<b><color=#aa0000>AdManager</color></b>: Rewarded ad is loading");
            // Joins a preload under way instead of starting another. Its time limit bounds this
            // wait, and as it may end without an ad, the check is made again afterwards.
            auto loading = Engine::WaitUntil([&state] { return !state.isLoadingRewardedAd; });
            co_await loading;
        }
        if (!IsRewardedAdLoaded()) {
            Engine::Log::Info("<b><color=#aa0000>AdManager</color></b>: Ad not preloaded, load new");
            auto load = LoadRewardedAd();
            co_await load;
        }
    }
    auto service = state.service;
    auto shown = service->ShowRewardAd();
    const ShowRewardedAdResult result = co_await shown;
    Engine::Log::Info(std::string("AdManager: Show ad done, result: ") + ResultName(result));
    co_return result;
}

Engine::Task<void> AdManager::ShowRewardAd() {
    State& state = CurrentState();
    if (state.availableRewardCount <= 0) {
        ToastNotAvailable();
        co_return;
    }
    if (state.isShowing) {
        Engine::Log::Warning("AdManager: an ad is already being shown");
        co_return;
    }
    state.isShowing = true;
    // Stays up through the claim and the popup, so a second tap cannot start another show before
    // this one has been paid.
    ClearOnExit showing{state.isShowing};
    ShowRewardedAdResult result = ShowRewardedAdResult::AdNotLoaded;
    {
        // Ties the loading display to this block: it comes down on an exception too, and before
        // the claim begins.
        struct Loading {
            Loading() {
                if (Server::ServerManager* server = Server::ServerManager::Instance())
                    server->ShowLoading(true);
            }
            ~Loading() {
                if (Server::ServerManager* server = Server::ServerManager::Instance())
                    server->ShowLoading(false);
            }
        } loading;
        auto progress = ShowRewardProgress();
        result = co_await progress;
    }
    // Preloads for the next tap whatever the result was, also after an early close.
    if (state.availableRewardCount > 0)
        Engine::Forget(LoadRewardedAd());
    // The player closed the ad, so there is no toast: an ad was available.
    if (result == ShowRewardedAdResult::ClosedBeforeDone) {
        Engine::Log::Info(std::string("Show rewarded ad failed: ") + ResultName(result));
        co_return;
    }
    if (result != ShowRewardedAdResult::Success) {
        ToastNotAvailable();
        co_return;
    }
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server)
        co_return;
    auto gains = std::make_shared<Ui::InGame::PopupReward::PopupRewardData>();
    // The callback captures by reference, which holds because this coroutine's frame waits for the
    // claim below.
    Engine::Task<bool> claim = Ui::InGame::ServerFlow::Run(
        "the rewarded ad's claim", server->ClaimRewardedAd(Server::RequestModel::ClaimRewardedAdRequest{}),
        [&state, &gains](const Server::ResponseModel::ClaimRewardedAdResponse& response) {
            // Both numbers move together, so a later RecheckData agrees: with 5 a day, going from
            // 2 to 3 watched takes the count from 3 to 2, and 5 - 3 is 2 again.
            state.availableRewardCount -= 1;
            if (Server::ServerManager* paid = Server::ServerManager::Instance(); paid && paid->SaveData)
                paid->SaveData->other.rewardedAdWatched += 1;
            Engine::Log::Info("AdManager: available count: " + std::to_string(state.availableRewardCount));
            // What the server paid, from its totals (the configured reward may differ from it).
            for (const auto& [itemId, gain] : Ui::InGame::ServerFlow::WriteTotals(response.itemsRemain))
                gains->DictRewardItems.Set(itemId, gain);
        });
    if (!co_await claim)
        co_return;
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance()) {
        auto opened = manager->Popup(Constant::Global::SceneName::PopupReward, gains);
        co_await opened;
    }
}

}  // namespace Brennic::Game::Advertisement
