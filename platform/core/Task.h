#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Scheduler.h"

namespace Engine {

// Thrown at the awaiter of a task that was cancelled (by its token, or because the world shut down).
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& what) : std::runtime_error(what) {}
};

template <class T = void>
class Task;

namespace detail {

// Logs the exception of a task nobody will observe (forgotten or dropped before it finished).
void ReportUnobserved(std::exception_ptr exception) noexcept;
// Logs that a task already has an awaiter.
void ReportSecondAwaiter() noexcept;

// The coroutine awaiting a task. It lives in the awaiting coroutine's frame for as long as that one
// is suspended on the task.
struct TaskAwaiterBase : WaitNode {
    // Parked only once its task was dropped unfinished: it then resumes cancelled, at once.
    bool Ready(const Time&) override { return true; }
    bool abandoned = false;  // the task was dropped unfinished: its frame is no business of ours
};

// Parks an awaiter whose task was dropped unfinished in the current world's scheduler, so that it
// resumes cancelled in the next task step.
void ResumeAbandoned(TaskAwaiterBase& awaiter) noexcept;

struct PromiseBase {
    TaskAwaiterBase* awaiter = nullptr;
    std::exception_ptr exception;
    // The result or the exception was taken, or the fault looked at.
    bool observed = false;
    // Nobody holds the task any more: the frame frees itself when it ends and logs its exception.
    bool detached = false;

    // Frames come from the engine's block pools (see Routine).
    static void* operator new(std::size_t size) {
        return BlockPool::Allocate(size, BlockPool::Arena::Frames);
    }
    static void operator delete(void* frame, std::size_t size) noexcept {
        BlockPool::Release(frame, size, BlockPool::Arena::Frames);
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            PromiseBase& promise = self.promise();
            if (TaskAwaiterBase* awaiter = std::exchange(promise.awaiter, nullptr))
                return awaiter->handle;
            if (promise.detached) {
                if (promise.exception)
                    ReportUnobserved(promise.exception);
                self.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T TakeResult() {
        observed = true;
        if (exception)
            std::rethrow_exception(exception);
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() {
        observed = true;
        if (exception)
            std::rethrow_exception(exception);
    }
};

}  // namespace detail

// An asynchronous operation as a C++20 coroutine. It starts eagerly (runs until its first
// suspension inside the call that creates it) and is resumed only by the frame loop. Move-only;
// awaiting it yields its value or rethrows its exception (OperationCanceledException when it was
// cancelled). One coroutine at a time may await it: a second awaiter is refused at once with
// std::logic_error (and an error line), the first stays. A task dropped before it finished keeps
// running on its own, and an exception it ends with is logged, never lost; `Forget` says so
// explicitly. Its awaiter, if it has one, resumes with OperationCanceledException in the next task
// step. A task dropped after it failed logs its exception unless someone looked at it (Result,
// an await, IsFaulted or IsCanceled).
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool IsCompleted() const { return handle_ && handle_.done(); }
    bool IsFaulted() const {
        if (!IsCompleted() || !handle_.promise().exception)
            return false;
        handle_.promise().observed = true;
        return true;
    }
    bool IsCanceled() const {
        if (!IsFaulted())
            return false;
        try {
            std::rethrow_exception(handle_.promise().exception);
        } catch (const OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    // The result of a completed task (rethrows its exception). Only for completed tasks.
    decltype(auto) Result() { return handle_.promise().TakeResult(); }

    auto operator co_await() && noexcept { return Awaiter(handle_); }
    auto operator co_await() & noexcept { return Awaiter(handle_); }

    // Lets the task run on without an owner; its exception, if any, is logged.
    void Detach() noexcept { Release(); }

private:
    struct Awaiter : detail::TaskAwaiterBase {
        Handle task;
        bool refused = false;

        explicit Awaiter(Handle h) : task(h) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() override {
            if (!abandoned && task && task.promise().awaiter == this)
                task.promise().awaiter = nullptr;
        }

        bool await_ready() const noexcept { return !task || task.done(); }
        bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
            if (task.promise().awaiter) {
                refused = true;
                detail::ReportSecondAwaiter();
                return false;
            }
            handle = awaiting;
            task.promise().awaiter = this;
            return true;
        }
        T await_resume() const {
            if (refused)
                throw std::logic_error("a task can have only one awaiter at a time");
            if (abandoned || canceled)
                throw OperationCanceledException("The awaited task was dropped before it finished.");
            if (!task)
                throw std::logic_error("awaited an empty task");
            return task.promise().TakeResult();
        }
    };

    void Release() noexcept {
        if (!handle_)
            return;
        auto& promise = handle_.promise();
        if (handle_.done()) {
            if (promise.exception && !promise.observed)
                detail::ReportUnobserved(promise.exception);
            handle_.destroy();
        } else {
            if (detail::TaskAwaiterBase* awaiter = std::exchange(promise.awaiter, nullptr)) {
                awaiter->abandoned = true;
                detail::ResumeAbandoned(*awaiter);
            }
            promise.detached = true;
        }
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// Runs a task without awaiting it; an exception it ends with (other than a cancellation) is logged.
template <class T>
void Forget(Task<T>&& task) {
    if (task.IsCompleted()) {
        try {
            (void)task.Result();
        } catch (const OperationCanceledException&) {
        } catch (...) {
            detail::ReportUnobserved(std::current_exception());
        }
        return;
    }
    task.Detach();
}

// Completes when every task has completed; rethrows the first failure (in argument order) after all
// of them have finished.
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<std::optional<T>> values(tasks.size());
    std::exception_ptr first;
    for (size_t i = 0; i < tasks.size(); ++i) {
        try {
            values[i].emplace(co_await tasks[i]);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
    std::vector<T> out;
    out.reserve(values.size());
    for (auto& v : values)
        out.push_back(std::move(*v));
    co_return out;
}

// A task that has already completed.
inline Task<void> CompletedTask() {
    co_return;
}
template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

}  // namespace Engine
