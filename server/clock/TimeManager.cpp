/*
 * Keeps a server-aligned clock and runs the daily refresh when its reset time has passed.
 * CheckRefreshTime lets one refresh run at a time; RefreshAndAlign stores the server's new data in
 * the player document, announces the new day and then has Align set the clock and the next reset
 * time. Results are texts, empty on success. The reset time moves only when aligning succeeds, so
 * after a failure the next check tries again.
 */
#include "server/clock/TimeManager.h"

#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"

namespace Brennic::Server {

namespace {

// The error box for a failed reply, then its text.
Engine::Task<std::string> Failed(ServerManager& manager, const ResponseModel::ResponseHead& reply) {
    // Both references are used across the wait, so the caller must keep the reply alive until this
    // task ends. The text is returned only after the box's task completes.
    Engine::Task<void> shown = manager.ShowErrorBox(reply.httpCode, reply.errorCode, reply.errorMessage);
    co_await shown;
    co_return reply.errorMessage;
}

ServerManager& Manager() {
    ServerManager* manager = ServerManager::Instance();
    if (!manager)
        throw std::runtime_error("the server clock needs the server manager");
    return *manager;
}

}  // namespace

std::int64_t TimeManager::RealTimeSinceStartupMs() {
    return std::llround(Engine::World::Current().clock().Now() * 1000.0);
}

std::int64_t TimeManager::GetDateTimeNow() const {
    // The start time is in ticks and the elapsed time in milliseconds, hence the conversion.
    return utcStartTime + RealTimeSinceStartupMs() * Engine::DateTime::TicksPerMillisecond;
}

Engine::Task<std::string> TimeManager::CheckRefreshTime() {
    // A caller that arrives during a refresh waits for that one's outcome instead of sending a
    // second request.
    if (running_) {
        // Named first: see Awaitables.h on owning temporaries in co_await.
        Engine::Task<std::string> first = running_->GetTask();
        co_return co_await first;
    }
    if (GetDateTimeNow() < nextTimeReset)
        co_return std::string();

    const auto running = std::make_shared<Engine::TaskCompletionSource<std::string>>();
    // Must be set before the first wait, or a second caller could slip past the check above.
    running_ = running;
    Engine::Ref<TimeManager> self(this);
    std::string result;
    std::exception_ptr failure;
    try {
        Engine::Task<std::string> refreshed = RefreshAndAlign();
        result = co_await refreshed;
    } catch (...) {
        // Held back so that the shared state is cleared and the waiting callers are released
        // before it is thrown on.
        failure = std::current_exception();
    }
    // This object may have been destroyed during the wait, so its members are read only if it
    // still exists. Clearing comes before completing the source: a caller resumed by it can then
    // check afresh rather than join a finished refresh.
    if (self && running_ == running)
        running_.reset();
    if (failure) {
        running->TrySetException(failure);
        std::rethrow_exception(failure);
    }
    running->TrySetResult(result);
    co_return result;
}

Engine::Task<std::string> TimeManager::RefreshAndAlign() {
    // These references are tested after each point where other code could have destroyed the clock
    // or the manager; a plain `this` or reference cannot tell.
    Engine::Ref<TimeManager> self(this);
    ServerManager& manager = Manager();
    Engine::Ref<ServerManager> managerRef(&manager);
    Engine::Task<ResponseModel::RefreshTimeResponse> sent = manager.RefreshTime({});
    ResponseModel::RefreshTimeResponse reply = co_await sent;
    if (!self || !managerRef)
        co_return std::string("the server clock went away during the daily refresh");
    if (!reply.errorMessage.empty()) {
        Engine::Task<std::string> failed = Failed(manager, reply);
        co_return co_await failed;
    }

    if (SaveModel::User* user = manager.SaveData.get()) {
        // A part the reply lacks keeps what the document holds.
        if (reply.fastReward)
            user->progress.currentFastReward = std::move(*reply.fastReward);
        if (reply.quest)
            user->quest = std::move(*reply.quest);
        if (reply.bounty)
            user->bounty = std::move(*reply.bounty);
        if (reply.dungeon)
            user->dungeon = std::move(*reply.dungeon);
        if (reply.tower)
            user->tower = std::move(*reply.tower);
        if (reply.store)
            user->store = std::move(*reply.store);
        if (reply.sevenDaysLogin)
            user->eventData.sevenDaysLogin = std::move(*reply.sevenDaysLogin);
        if (reply.iapData)
            user->iap = std::move(*reply.iapData);
        user->other.rewardedAdWatched = reply.rewardedAdWatched;
    } else {
        Engine::Log::Warning("CheckRefreshTime: there is no player document to refresh");
    }
    // Fired after the document is updated, so listeners read the new day's data, but before Align,
    // so the clock still has its earlier alignment. A listener may destroy this object, hence the
    // second test.
    OnResetNewDay.Invoke();
    if (!self)
        co_return std::string("the server clock went away during the daily refresh");

    Engine::Task<std::string> aligned = Align();
    co_return co_await aligned;
}

Engine::Task<std::string> TimeManager::RequestDateTimeNow() {
    Engine::Task<std::string> aligned = Align();
    co_return co_await aligned;
}

Engine::Task<std::string> TimeManager::Align() {
    Engine::Ref<TimeManager> self(this);
    ServerManager& manager = Manager();
    Engine::Ref<ServerManager> managerRef(&manager);
    Engine::Task<ResponseModel::DateTimeNowResponse> sent = manager.DateTimeNow({});
    ResponseModel::DateTimeNowResponse reply = co_await sent;
    if (!self || !managerRef)
        co_return std::string("the server clock went away while it was aligned");
    // Checked before the conversion to ticks; a time out of range takes the same path as an error
    // from the server.
    if (reply.errorMessage.empty() && (reply.now < MinUnixMilliseconds || reply.now > MaxUnixMilliseconds))
        reply.errorMessage = "The server's time " + std::to_string(reply.now) + " is outside the calendar";
    if (!reply.errorMessage.empty()) {
        Engine::Task<std::string> failed = Failed(manager, reply);
        co_return co_await failed;
    }
    const std::int64_t serverNow = Rpg::Utils::Utilities::FromUnixMsToTick(reply.now);
    // Counts back to the moment the local clock read zero: a server time of 1,000,000 ms at 5,000
    // ms elapsed gives 995,000, and 2,000 ms later the clock reads 1,002,000. For the reset, whole
    // division drops the time of day: any moment within day 3, its midnight included, gives the
    // start of day 4.
    utcStartTime = serverNow - RealTimeSinceStartupMs() * Engine::DateTime::TicksPerMillisecond;
    // Day boundaries are whole days from the calendar's start, so midnight UTC.
    nextTimeReset = (serverNow / Engine::DateTime::TicksPerDay + 1) * Engine::DateTime::TicksPerDay;
    co_return std::string();
}

}  // namespace Brennic::Server
