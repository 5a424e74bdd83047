#include "platform/core/Scheduler.h"

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (!closed_) {
        pending_.push_back(std::move(work));
        posted_.store(true, std::memory_order_release);
    }
}

void MainThreadQueue::DrainPosted() {
    if (!draining_.empty())
        return;  // a piece of work drained the queue from inside a drain
    {
        std::lock_guard lock(mutex_);
        draining_.swap(pending_);
        posted_.store(false, std::memory_order_relaxed);
    }
    for (auto& work : draining_)
        Guarded("work posted to the main thread", work);
    draining_.clear();
}

void MainThreadQueue::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    pending_.clear();
}

void Scheduler::RunDue(const Time& time) {
    constexpr int kMaxPasses = 64;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // A pass visits the tasks parked before it, by index: those still waiting close up at the
        // front in their order, and tasks parked during the pass (appended behind them) follow.
        const size_t count = parked_.size();
        size_t kept = 0;
        bool resumed = false;
        for (size_t i = 0; i < count; ++i) {
            WaitNode* node = parked_[i];
            bool ready = node->canceled;
            if (!ready) {
                try {
                    ready = node->Ready(time);
                } catch (...) {
                    node->fault = std::current_exception();
                    ready = true;
                }
            }
            if (ready) {
                resumed = true;
                // The node dies with its awaiter once the task moves on; read nothing after this.
                node->handle.resume();
            } else {
                parked_[kept++] = node;
            }
        }
        parked_.erase(parked_.begin() + static_cast<std::ptrdiff_t>(kept),
                      parked_.begin() + static_cast<std::ptrdiff_t>(count));
        if (!resumed)
            return;
    }
}

void Scheduler::Shutdown() {
    shuttingDown_ = true;
    constexpr int kMaxRounds = 64;
    for (int round = 0; round < kMaxRounds && !parked_.empty(); ++round) {
        std::vector<WaitNode*> current;
        current.swap(parked_);
        for (WaitNode* node : current) {
            node->canceled = true;
            node->handle.resume();
        }
    }
    if (!parked_.empty()) {
        Log::Error("scheduler: " + std::to_string(parked_.size()) +
                   " tasks kept waiting through shutdown and were abandoned");
        parked_.clear();
    }
}

}  // namespace Engine
