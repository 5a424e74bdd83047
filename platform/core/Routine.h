#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "platform/core/BlockPool.h"

namespace Engine {

// What a frame routine waits for between two steps: `co_yield nullptr` (or WaitForNextFrame{}) for
// one frame, WaitForSeconds (scaled time), WaitForSecondsRealtime, WaitUntilTrue, or another
// routine, which runs to its end first.
struct WaitForNextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntilTrue {
    std::function<bool()> predicate;
};

// The engine's own coroutine: a routine stepped once per frame in the routine step of the frame
// loop. Created suspended; a host component starts it (see Component::StartCoroutine).
class Routine {
public:
    struct Nested {};
    using Instruction =
        std::variant<WaitForNextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntilTrue, Nested>;

    struct promise_type {
        Instruction instruction;
        std::unique_ptr<Routine> nested;  // the routine this one waits for, when it yielded one
        std::exception_ptr exception;
        // Filled by the runner when the routine yields: when its wait ends.
        int64_t yieldFrame = 0;
        double due = 0;

        // Frames come from the engine's block pools: a routine started every blow costs no heap.
        static void* operator new(std::size_t size) {
            return BlockPool::Allocate(size, BlockPool::Arena::Frames);
        }
        static void operator delete(void* frame, std::size_t size) noexcept {
            BlockPool::Release(frame, size, BlockPool::Arena::Frames);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept { return Set(WaitForNextFrame{}); }
        std::suspend_always yield_value(WaitForNextFrame w) noexcept { return Set(w); }
        std::suspend_always yield_value(WaitForSeconds w) noexcept { return Set(w); }
        std::suspend_always yield_value(WaitForSecondsRealtime w) noexcept { return Set(w); }
        std::suspend_always yield_value(WaitUntilTrue w) noexcept { return Set(std::move(w)); }
        std::suspend_always yield_value(Routine&& child) {
            nested = std::make_unique<Routine>(std::move(child));
            return Set(Nested{});
        }

        // A routine waits only through co_yield; awaiting a task inside one would let the scheduler
        // resume it behind the routine runner's back.
        template <class U>
        void await_transform(U&&) = delete;

    private:
        std::suspend_always Set(Instruction next) noexcept {
            instruction = std::move(next);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names a running routine so that it can be stopped; 0 names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
