#pragma once

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

struct Time;

// One suspended task, parked in the scheduler until it is ready. It lives inside the awaiting
// coroutine's frame (as its awaiter), so it stays valid exactly as long as the task is suspended.
class WaitNode {
public:
    virtual ~WaitNode() = default;
    // Polled once per pass of the task step; true resumes the task. What it throws resumes the task
    // too, with the exception in `fault` for the awaiter to rethrow: it faults that task only.
    virtual bool Ready(const Time& time) = 0;

    std::coroutine_handle<> handle;
    bool canceled = false;  // resumed by cancellation or world shutdown: the awaiter throws
    std::exception_ptr fault;
};

// Work handed to the main thread by other threads. Shared so that a thread can keep posting after
// the world is gone: the work is then dropped.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was posted so far, in posting order; work posted meanwhile waits for the next drain.
    // A piece of work that throws is logged and the rest still runs. A frame with nothing posted
    // costs a load here.
    void Drain() {
        if (posted_.load(std::memory_order_acquire))
            DrainPosted();
    }
    void Close();

private:
    void DrainPosted();

    std::mutex mutex_;
    // Set with the first piece of work of a batch: a frame with nothing posted takes no lock.
    std::atomic<bool> posted_{false};
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> draining_;  // main thread only; its buffer goes back to pending_
    bool closed_ = false;
};

// Resumes suspended tasks. Only the frame loop calls `RunDue`; tasks are never resumed inline by
// the code that makes them ready. A frame allocates nothing here once the lists have grown to size.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Park(WaitNode& node) {
        if (shuttingDown_)
            node.canceled = true;
        parked_.push_back(&node);
    }

    // Resumes, in the order they were parked, every task that is ready. Passes repeat while a pass
    // resumed something, so a chain of completions settles within the frame; a task that waits for
    // the next frame is never resumed twice in one frame.
    void RunDue(const Time& time);

    // Cancels and resumes every parked task until none is left (the world is going away). Tasks
    // see OperationCanceledException and unwind.
    void Shutdown();

    size_t ParkedCount() const { return parked_.size(); }
    bool IsShuttingDown() const { return shuttingDown_; }

private:
    std::vector<WaitNode*> parked_;
    bool shuttingDown_ = false;
};

}  // namespace Engine
