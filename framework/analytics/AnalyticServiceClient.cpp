/*
 * Connects the game's events to the device's analytics service of the current world. Init waits
 * for the service's dependency check and records the answer in isAvailable; LogEvent converts each
 * variant value to a type the service takes and sends the list. LogEvent does not test isAvailable
 * itself, so that is left to the caller.
 */
#include "framework/analytics/AnalyticServiceClient.h"

#include <type_traits>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/AnalyticsService.h"

namespace Brennic::Game::Analytic {

namespace {

using Engine::Analytics::AnalyticsService;
using Engine::Analytics::DependencyStatus;

AnalyticsService& Service() {
    return Engine::World::Current().Get<AnalyticsService>();
}

}  // namespace

Engine::Task<void> AnalyticServiceClient::Init() {
    Engine::Task<DependencyStatus> checked = Service().CheckAndFixDependenciesAsync();
    const DependencyStatus status = co_await checked;
    if (status != DependencyStatus::Available) {
        isAvailable = false;
        Engine::Log::Error("Analytic: could not resolve the service's dependencies: " +
                           AnalyticsService::StatusName(status));
        // Returns normally, so the awaiting caller sees a finished check and must read isAvailable
        // to learn the answer.
        co_return;
    }
    Engine::Log::Info("Analytic: the service is ready");
    isAvailable = true;
}

void AnalyticServiceClient::LogEvent(const std::string& eventName, const AnalyticParams& eventParams) {
    std::vector<Engine::Analytics::Parameter> parameters;
    for (const auto& [name, value] : eventParams) {
        // The variant's held type picks the branch at compile time, so an int 7 is sent as a
        // 64-bit 7 and a true as the text "True".
        std::visit(
            [&, &key = name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int> || std::is_same_v<V, std::int64_t>) {
                    parameters.push_back({key, static_cast<std::int64_t>(v)});
                } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                    parameters.push_back({key, static_cast<double>(v)});
                } else if constexpr (std::is_same_v<V, std::string>) {
                    parameters.push_back({key, v});
                } else if constexpr (std::is_same_v<V, bool>) {
                    parameters.push_back({key, std::string(v ? "True" : "False")});
                } else {
                    // Only this parameter is dropped; the event still goes out with the others.
                    Engine::Log::Error("Invalid type for key " + key + ": ");
                }
            },
            value);
    }
    Service().LogEvent(eventName, std::move(parameters));
}

}  // namespace Brennic::Game::Analytic
