/*
 * Runs the non-template side of tasks: error logging, joining, cancellation and timed waits. An
 * awaiter notes its goal when it suspends, and its `Ready` is polled until that goal is met. A
 * cancelled token also makes `Ready` true, so a cancelled wait ends at a later poll, not inside
 * `Cancel`.
 */
#include "platform/core/Task.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace Engine {

namespace detail {
void ReportUnobserved(std::exception_ptr exception) noexcept {
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCanceledException&) {
        // Cancellation is how flows end on purpose; nothing was lost.
    } catch (...) {
        Log::Error("Unobserved exception in a task: " + DescribeException(exception));
    }
}

void ReportSecondAwaiter() noexcept {
    try {
        Log::Error("a task that already has an awaiter was awaited again; the second awaiter is refused");
    } catch (...) {
    }
}
}  // namespace detail

// Tasks start eagerly, so awaiting them one by one still overlaps them: waits of 2 s and 3 s take
// about 3 s in total.
Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // First means argument order, not time: if task 1 fails in frame 4 and task 0 in frame
            // 9, task 0's exception is kept.
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested())
        throw OperationCanceledException();
}

void CancellationToken::Register(std::function<void()> callback) const {
    if (!state_)
        return;
    {
        // Shares the mutex with `Cancel`, so a callback is either in the list `Cancel` takes or
        // runs below, never both or neither.
        std::lock_guard lock(state_->mutex);
        if (!state_->requested.load()) {
            state_->callbacks.push_back(std::move(callback));
            return;
        }
    }
    // Runs outside the lock, so the callback may use the same token without deadlock.
    callback();
}

void CancellationTokenSource::Cancel() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        // `exchange` returns the old flag, so a repeated `Cancel` leaves here and callbacks run
        // once.
        if (state_->requested.exchange(true))
            return;
        callbacks.swap(state_->callbacks);
    }
    for (auto& callback : callbacks)
        Guarded("a cancellation callback", callback);
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<> h) {
    // Every tick of a fight parks here: the world is looked up once.
    World& world = World::Current();
    frame = world.time().frameCount;
    handle = h;
    world.scheduler().Park(*this);
}

// Strictly greater: a task parked in frame 7 stays parked through all passes of frame 7 and is
// ready in frame 8.
bool NextFrameAwaiter::Ready(const Time& time) {
    return token.IsCancellationRequested() || time.frameCount > frame;
}

NextFrameAwaiter NextFrame(CancellationToken token) {
    NextFrameAwaiter awaiter;
    awaiter.token = std::move(token);
    return awaiter;
}

bool WaitUntilAwaiter::Ready(const Time&) {
    return token.IsCancellationRequested() || predicate();
}

namespace {
double TimeOn(const Time& time, TimeBase base) {
    switch (base) {
        case TimeBase::Scaled:
            return time.time;
        case TimeBase::Unscaled:
            return time.unscaledTime;
        case TimeBase::Realtime:
            return time.realtimeSinceStartup;
    }
    return time.time;
}
}  // namespace

void DelayAwaiter::await_suspend(std::coroutine_handle<> h) {
    // Counts from the suspension, not from the call to `Delay`: 1500 ms awaited at 10.0 s is due
    // at 11.5 s on the chosen clock.
    due = TimeOn(detail::CurrentTime(), base) + seconds;
    ParkedAwaiter::await_suspend(h);
}

bool DelayAwaiter::Ready(const Time& time) {
    return token.IsCancellationRequested() || TimeOn(time, base) >= due;
}

DelayAwaiter Delay(double milliseconds, TimeBase base, CancellationToken token) {
    DelayAwaiter awaiter;
    awaiter.seconds = milliseconds / 1000.0;
    awaiter.base = base;
    awaiter.token = std::move(token);
    return awaiter;
}

}  // namespace Engine
