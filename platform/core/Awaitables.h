#pragma once

#include <functional>

#include "platform/core/Cancellation.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Task.h"

namespace Engine {

struct Time;

namespace detail {
// The running world's scheduler and frame time (the awaitables are only used inside a world).
Scheduler& CurrentScheduler();
const Time& CurrentTime();

// Base of every awaitable that parks in the scheduler.
struct ParkedAwaiter : WaitNode {
    CancellationToken token;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        handle = h;
        CurrentScheduler().Park(*this);
    }
    void await_resume() const {
        if (fault)
            std::rethrow_exception(fault);
        if (canceled || token.IsCancellationRequested())
            throw OperationCanceledException();
    }
};
}  // namespace detail

enum class TimeBase {
    Scaled,    // follows deltaTime: stops while timeScale is 0
    Unscaled,  // follows unscaledDeltaTime: counts frames' time whatever the time scale
    Realtime,  // follows the monotonic clock, also between frames
};

// Resumes in the task step of the next frame (never in the frame it was awaited in). A named one
// may be awaited again once it has resumed: a loop that waits a frame at every turn needs only one.
struct NextFrameAwaiter : detail::ParkedAwaiter {
    long long frame = 0;
    void await_suspend(std::coroutine_handle<> h);
    bool Ready(const Time& time) override;
};
NextFrameAwaiter NextFrame(CancellationToken token = {});

// Resumes in the first task step in which `predicate` holds; checked once per task pass, and
// completes at once when it already holds. A predicate that throws faults the awaiting task with
// its exception.
struct WaitUntilAwaiter : detail::ParkedAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return !token.IsCancellationRequested() && predicate(); }
    bool Ready(const Time& time) override;
};
//
// Compiler hazard: g++ 12 destroys twice a temporary that owns state (a lambda capturing strings or
// shared pointers by value, a brace-initialised object) when it stands inside a co_await
// expression. Make such a predicate's awaiter a named local first:
//     auto ready = WaitUntil([state] { return state->done; });
//     co_await ready;
// Lambdas that capture by reference are safe as temporaries.
template <class Predicate>
WaitUntilAwaiter WaitUntil(Predicate&& predicate, CancellationToken token = {}) {
    WaitUntilAwaiter awaiter;
    awaiter.predicate = std::forward<Predicate>(predicate);
    awaiter.token = std::move(token);
    return awaiter;
}

// Resumes once `milliseconds` have passed on the chosen time base; a cancelled token ends the wait
// at the next task step with OperationCanceledException.
struct DelayAwaiter : detail::ParkedAwaiter {
    double seconds = 0;
    TimeBase base = TimeBase::Scaled;
    double due = 0;
    void await_suspend(std::coroutine_handle<> h);
    bool Ready(const Time& time) override;
};
DelayAwaiter Delay(double milliseconds, TimeBase base = TimeBase::Scaled, CancellationToken token = {});
inline DelayAwaiter Delay(double milliseconds, CancellationToken token) {
    return Delay(milliseconds, TimeBase::Scaled, std::move(token));
}

}  // namespace Engine
