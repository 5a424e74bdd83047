#pragma once

#include <string>

#include "framework/analytics/AnalyticEventBase.h"

namespace Brennic::Game::Analytic {

// The game's static front to analytics: starts the service once, from the start screen, and sends
// the game's events by name with their parameters. Events sent before the service's start-up check
// has answered are dropped with the error line "Analytic not initialized"; events sent while the
// service reported itself unavailable are dropped silently. The state belongs to the current world.
// Main thread only.
class AnalyticManager {
public:
    AnalyticManager() = delete;

    // Makes the service wrapper and starts its check in the background; returns at once. Later calls
    // find the wrapper made and do nothing. `IsInitialized` turns true once the check has answered,
    // whatever it answered; a check that fails outright leaves it false.
    static void Init();
    static bool IsInitialized();

    // LogEvent(event.EventName(), event.GetParams()).
    static void LogEvent(const AnalyticEventBase& analyticEvent);
    static void LogEvent(const std::string& eventName, const AnalyticParams& eventParams);
};

}  // namespace Brennic::Game::Analytic
