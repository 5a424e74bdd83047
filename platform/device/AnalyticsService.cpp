/*
 * Answers the start-up dependency check and records events. A check either posts its answer to the
 * world's queue, with the outcome fixed when it was asked, or, if holdDependencyCheck is set,
 * waits in held_ until AnswerHeldChecks settles it with the fields as they stand then. Events are
 * appended in the order they are logged.
 */
#include "platform/device/AnalyticsService.h"

#include <stdexcept>

#include "platform/core/TaskCompletionSource.h"

namespace Engine::Analytics {

// Shared by the waiting coroutine and by whoever answers it, the posted lambda or held_, so the
// completion source lives until both are done.
struct AnalyticsService::PendingCheck {
    TaskCompletionSource<DependencyStatus> answer;
};

Task<DependencyStatus> AnalyticsService::CheckAndFixDependenciesAsync() {
    auto check = std::make_shared<PendingCheck>();
    if (holdDependencyCheck) {
        held_.push_back(check);
    } else {
        // Copied here, so changing the fields before the posted work runs doesn't alter this
        // answer.
        const DependencyStatus status = dependencyStatus;
        const bool fail = failDependencyCheck;
        world_.Post([check, status, fail] {
            if (fail)
                check->answer.TrySetException(
                    std::make_exception_ptr(std::runtime_error("the dependency check failed")));
            else
                check->answer.TrySetResult(status);
        });
    }
    Task<DependencyStatus> answered = check->answer.GetTask();
    co_return co_await answered;
}

void AnalyticsService::AnswerHeldChecks() {
    // The list is taken out first: a check held while these are being answered lands in held_ and
    // waits for the next call.
    std::vector<std::shared_ptr<PendingCheck>> held = std::move(held_);
    held_.clear();
    for (const auto& check : held) {
        if (failDependencyCheck)
            check->answer.TrySetException(
                std::make_exception_ptr(std::runtime_error("the dependency check failed")));
        else
            check->answer.TrySetResult(dependencyStatus);
    }
}

std::string AnalyticsService::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached for a number outside the enumerators, so a cast 9 gives "Unknown(9)".
    return "Unknown(" + std::to_string(static_cast<int>(status)) + ")";
}

void AnalyticsService::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    events_.push_back(LoggedEvent{name, std::move(parameters)});
}

}  // namespace Engine::Analytics
