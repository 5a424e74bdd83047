#include "platform/core/Scheduler.h"

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (!closed_)
        pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& work : batch)
        Guarded("work posted to the main thread", work);
}

void MainThreadQueue::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    pending_.clear();
}

void Scheduler::Park(WaitNode& node) {
    if (shuttingDown_)
        node.canceled = true;
    parked_.push_back(&node);
}

void Scheduler::RunDue(const Time& time) {
    constexpr int kMaxPasses = 64;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        std::vector<WaitNode*> current;
        current.swap(parked_);
        std::vector<WaitNode*> waiting;
        waiting.reserve(current.size());
        bool resumed = false;
        for (WaitNode* node : current) {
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
                waiting.push_back(node);
            }
        }
        // Tasks parked during this pass come after those still waiting from before.
        waiting.insert(waiting.end(), parked_.begin(), parked_.end());
        parked_.swap(waiting);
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
