#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

namespace detail {
struct CancellationState {
    std::atomic<bool> requested{false};
    std::mutex mutex;
    std::vector<std::function<void()>> callbacks;
};
}  // namespace detail

// A view of a cancellation source; a default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->requested.load(); }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    // Throws OperationCanceledException once cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` on the thread that cancels (at once when already cancelled). What a callback
    // throws when the source cancels is logged; the other callbacks still run.
    void Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

// Requests cancellation of the operations that were handed its token. Any thread may cancel;
// waiting tasks notice it in the frame loop.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->requested.load(); }
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace Engine
