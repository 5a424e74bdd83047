#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Engine::Analytics {

// What the service's start-up check answers.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdaterequired = 6,
    UnavailableOther = 7,
};

// One typed parameter of an event.
struct Parameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// One event as the service received it.
struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
};

// The device's analytics service: a start-up check that repairs what it can and answers whether
// the service is ready, and named events with typed parameters. The stand-in answers its check on
// a later frame with `dependencyStatus` (or fails it when `failDependencyCheck` is set; while
// `holdDependencyCheck` is set it waits for AnswerHeldChecks) and keeps the events it was sent,
// which tests read. One per world; main thread only.
class AnalyticsService final : public WorldService {
public:
    explicit AnalyticsService(World& world) : world_(world) {}

    DependencyStatus dependencyStatus = DependencyStatus::Available;
    bool failDependencyCheck = false;
    bool holdDependencyCheck = false;

    // Checks and, where it can, repairs the service's dependencies; yields the resulting status.
    Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // Answers the checks that waited while `holdDependencyCheck` was set.
    void AnswerHeldChecks();
    // The name of a status, for log lines.
    static std::string StatusName(DependencyStatus status);

    void LogEvent(const std::string& name, std::vector<Parameter> parameters);
    const std::vector<LoggedEvent>& events() const { return events_; }

private:
    struct PendingCheck;
    World& world_;
    std::vector<std::shared_ptr<PendingCheck>> held_;
    std::vector<LoggedEvent> events_;
};

}  // namespace Engine::Analytics
