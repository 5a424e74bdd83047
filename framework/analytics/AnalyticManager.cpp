/*
 * Starts the analytics service once per world and holds events back until its check has answered.
 * Init stores the client and leaves StartService running in the background; StartService raises
 * isInitialized, which LogEvent tests together with the client's own isAvailable before sending.
 */
#include "framework/analytics/AnalyticManager.h"

#include <memory>

#include "framework/analytics/AnalyticServiceClient.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Brennic::Game::Analytic {

namespace {

// The wrapper and the start-up state of one world.
class AnalyticState final : public Engine::WorldService {
public:
    explicit AnalyticState(Engine::World& /*world*/) {}
    bool isInitialized = false;
    std::shared_ptr<AnalyticServiceClient> client;
};

AnalyticState& State() {
    return Engine::World::Current().Get<AnalyticState>();
}

// The client is taken by value, so the coroutine shares its ownership while suspended.
Engine::Task<void> StartService(std::shared_ptr<AnalyticServiceClient> client) {
    Engine::Task<void> checked = client->Init();
    // A failed check throws here and skips the flag below.
    co_await checked;
    // Set on the main thread once the check's handler has set the availability.
    State().isInitialized = true;
}

}  // namespace

void AnalyticManager::Init() {
    AnalyticState& state = State();
    if (state.client)
        return;
    // Stored before the check starts, so a second Init during the wait starts nothing.
    state.client = std::make_shared<AnalyticServiceClient>();
    Engine::Forget(StartService(state.client));
}

bool AnalyticManager::IsInitialized() {
    return State().isInitialized;
}

void AnalyticManager::LogEvent(const AnalyticEventBase& analyticEvent) {
    LogEvent(analyticEvent.EventName(), analyticEvent.GetParams());
}

void AnalyticManager::LogEvent(const std::string& eventName, const AnalyticParams& eventParams) {
    AnalyticState& state = State();
    if (!state.isInitialized) {
        Engine::Log::Error("Analytic not initialized");
        return;
    }
    if (!state.client || !state.client->isAvailable)
        return;
    state.client->LogEvent(eventName, eventParams);
}

}  // namespace Brennic::Game::Analytic
