/*
 * Turns a result set by plain code into tasks that can be awaited. The setters write one outcome
 * into a shared state, and the first to do so wins. Each task from `GetTask` polls that state and
 * passes the outcome on to its own awaiter.
 */
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/core/Awaitables.h"

namespace Engine {

// A task completed by hand. Any number of tasks may await it; they resume in the frame loop's task
// step after it completes. Main thread only (other threads post to the world first).
template <class T = void>
class TaskCompletionSource {
    struct State {
        bool done = false;
        std::exception_ptr exception;
        // Empty until a result is set, so T needs no default constructor; for void a bool stands
        // in, as `std::optional<void>` is not allowed.
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    };

    struct Awaiter : detail::ParkedAwaiter {
        std::shared_ptr<State> state;
        // With the source already completed, the task finishes inside `GetTask` without parking.
        bool await_ready() const noexcept { return state->done; }
        bool Ready(const Time&) override { return state->done; }
        T await_resume() const {
            // An outcome that is already set wins over a shutdown that resumes the awaiter.
            if (canceled && !state->done)
                throw OperationCanceledException();
            if (state->exception)
                std::rethrow_exception(state->exception);
            // Returns a copy, because other awaiters read the same state.
            if constexpr (!std::is_void_v<T>)
                return *state->value;
        }
    };

    // The coroutine frame shares ownership of the state, so a waiting task can outlive the source.
    static Task<T> Await(std::shared_ptr<State> state) {
        Awaiter awaiter;
        awaiter.state = std::move(state);
        co_return co_await awaiter;
    }

public:
    TaskCompletionSource() : state_(std::make_shared<State>()) {}

    // A new task that completes with this source; every call gives an independent awaiter.
    Task<T> GetTask() const { return Await(state_); }
    bool IsCompleted() const { return state_->done; }

    template <class U = T>
    bool TrySetResult(U&& value) requires(!std::is_void_v<T>) {
        if (state_->done)
            return false;
        // Stored before `done` is set: if building the value throws, the source stays open.
        state_->value.emplace(std::forward<U>(value));
        state_->done = true;
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (state_->done)
            return false;
        state_->done = true;
        return true;
    }
    bool TrySetException(std::exception_ptr exception) {
        if (state_->done)
            return false;
        state_->exception = std::move(exception);
        state_->done = true;
        return true;
    }
    // Cancellation is stored as an exception, so a task that ends with it answers true to both
    // `IsFaulted` and `IsCanceled`.
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...))
            throw std::logic_error("task already completed");
    }
    void SetException(std::exception_ptr exception) {
        if (!TrySetException(std::move(exception)))
            throw std::logic_error("task already completed");
    }
    void SetCanceled() {
        if (!TrySetCanceled())
            throw std::logic_error("task already completed");
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace Engine
