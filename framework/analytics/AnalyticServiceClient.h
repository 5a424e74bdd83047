#pragma once

#include <string>

#include "framework/analytics/AnalyticEventBase.h"
#include "platform/core/Task.h"

namespace Brennic::Game::Analytic {

// The one wrapper around the device's analytics service: its start-up check and the sending of
// events with typed parameters. Main thread only.
class AnalyticServiceClient {
public:
    // The service reported itself ready.
    bool isAvailable = false;

    // Asks the service to check and repair its dependencies and waits for the answer; a status other
    // than ready leaves `isAvailable` false with an error line. A failure of the wait itself is
    // rethrown.
    Engine::Task<void> Init();
    // Sends one event; each parameter's value goes by its kind (integers as 64-bit integers, floats
    // as doubles, texts as texts, flags as "True" or "False"); one of no such kind is left out with
    // the error line "Invalid type for key <name>: <value>".
    void LogEvent(const std::string& eventName, const AnalyticParams& eventParams);
};

}  // namespace Brennic::Game::Analytic
