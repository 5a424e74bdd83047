/*
 * Pins down how coroutine tasks run with the frame loop. A task runs at once up to its first wait,
 * is parked, and is resumed inside a later frame, so the tests start tasks, run a counted number
 * of frames and then compare what was recorded. They cover timing, cancellation, faults, tasks
 * combined or chained, work posted from other threads, and failures that must not stop the frame.
 * The manual clock advances a thirtieth of a second a frame unless a test changes it.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Awaitables.h"
#include "platform/core/TaskCompletionSource.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using TaskTest = Testing::WorldTest;

// Records, per frame, which hook or task ran, so the frame order can be read back.
struct Recorder : Component {
    // Set after AddComponent returns and before the first frame, which is when Update first needs
    // it.
    std::vector<std::string>* events = nullptr;
    // Holds the task beyond the end of Update; a local one would be dropped while it still waits.
    Task<void> pending;
    void Update() override {
        events->push_back("update " + std::to_string(GetWorld().time().frameCount));
        // Starts one wait only, so frame 2 shows a single resumption between its Update and
        // LateUpdate.
        if (GetWorld().time().frameCount == 1)
            pending = Wait();
    }
    void LateUpdate() override { events->push_back("late " + std::to_string(GetWorld().time().frameCount)); }
    Task<void> Wait() {
        co_await NextFrame();
        events->push_back("resumed " + std::to_string(GetWorld().time().frameCount));
    }
};

// The wait begins during frame 1. In frame 2 the order is Update, then the resumed task, then
// LateUpdate.
TEST_F(TaskTest, NextFrameAwaitedInUpdateResumesInTheNextFramesTaskStep) {
    std::vector<std::string> events;
    GameObject::Create("probe").AddComponent<Recorder>().events = &events;
    RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"update 1", "late 1", "update 2", "resumed 2", "late 2"}));
}

TEST_F(TaskTest, TasksStartEagerlyAndResumeOnlyInTheFrameLoop) {
    int stage = 0;
    // The coroutine reaches its captures through this closure, so the closure needs a name and
    // must outlive the task.
    auto body = [&]() -> Task<int> {
        stage = 1;
        co_await NextFrame();
        stage = 2;
        co_return 7;
    };
    Task<int> task = body();
    // No frame has run yet: the call itself carried the body to its first co_await.
    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(task.IsCompleted());
    RunFrames(1);
    EXPECT_EQ(stage, 2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 7);
}

TEST_F(TaskTest, DelayFollowsItsTimeBase) {
    world().time().timeScale = 0;
    bool scaledDone = false, unscaledDone = false, realDone = false;
    // The time base and the flag are parameters, which the coroutine keeps for itself, so three
    // tasks can share one lambda that captures nothing.
    auto wait = [](TimeBase base, bool& flag) -> Task<void> {
        co_await Delay(100, base);
        flag = true;
    };
    Task<void> scaled = wait(TimeBase::Scaled, scaledDone);
    Task<void> unscaled = wait(TimeBase::Unscaled, unscaledDone);
    Task<void> real = wait(TimeBase::Realtime, realDone);
    RunFrames(10);  // a third of a second
    EXPECT_FALSE(scaledDone) << "scaled time must stand still at timeScale 0";
    EXPECT_TRUE(unscaledDone);
    EXPECT_TRUE(realDone);
    // One frame at scale 2 adds about 67 ms, short of the 100 ms delay, so the second frame is
    // needed.
    world().time().timeScale = 2;
    RunFrames(2);  // 2 frames x 1/30 s x 2 = 133 ms
    EXPECT_TRUE(scaledDone);
}

TEST_F(TaskTest, CancelledDelayThrowsAtTheAwaiter) {
    CancellationTokenSource source;
    bool canceled = false;
    auto body = [&]() -> Task<void> {
        try {
            // Ten seconds would take some 300 frames; within the two that run, only the
            // cancellation can end this wait.
            co_await Delay(10'000, source.Token());
        } catch (const OperationCanceledException&) {
            canceled = true;
            // Rethrowing is what makes the task end as canceled. A body that swallows the
            // exception ends as an ordinary completed task, as the next test shows.
            throw;
        }
    };
    Task<void> task = body();
    RunFrames(1);
    source.Cancel();
    RunFrames(1);
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskTest, OneNamedNextFrameAwaiterServesAWholeLoopAndStillSeesItsCancellation) {
    CancellationTokenSource source;
    const int64_t start = world().time().frameCount;
    std::vector<int64_t> resumedIn;
    bool canceled = false;
    auto body = [&]() -> Task<void> {
        // The awaiter is made once and awaited again on each turn, so it has to park anew and look
        // at its token each time.
        NextFrameAwaiter next = NextFrame(source.Token());
        try {
            while (true) {
                co_await next;
                resumedIn.push_back(world().time().frameCount - start);
                // Cancelled from inside the task step: the next await ends within the same step.
                if (resumedIn.size() == 3)
                    source.Cancel();
            }
        } catch (const OperationCanceledException&) {
            canceled = true;
        }
    };
    Task<void> task = body();
    // The third resumption records 3 and cancels. The next co_await then throws within the same
    // step, so no fourth frame is needed to see it.
    RunFrames(3);
    EXPECT_TRUE(canceled);
    // Two further frames show that nothing was left behind to resume: the list still ends at 3.
    RunFrames(2);
    EXPECT_EQ(resumedIn, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(world().scheduler().ParkedCount(), 0u);
}

TEST_F(TaskTest, FaultsPropagateToTheAwaiterAndForgottenOnesAreLogged) {
    // The wait before the throw makes the fault arise in the frame loop and not inside the call
    // that starts the task.
    auto fails = []() -> Task<int> {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    std::string seen;
    auto outer = [&]() -> Task<void> {
        try {
            (void)co_await fails();
        } catch (const std::runtime_error& e) {
            seen = e.what();
        }
    };
    Task<void> observed = outer();
    // Nobody will look at this one's result, so its fault must reach the log, while the same fault
    // awaited by outer is caught there.
    Forget(fails());
    int framesAfter = 0;
    // A bystander that needs all three frames, to show that the loop survives the fault raised in
    // the first.
    auto keepsRunning = [&]() -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            ++framesAfter;
        }
    };
    Task<void> other = keepsRunning();
    RunFrames(3);
    EXPECT_EQ(seen, "boom");
    EXPECT_TRUE(log().Contains("Unobserved exception in a task: boom"));
    EXPECT_EQ(framesAfter, 3) << "a failing forgotten task must not stop the loop";
}

TEST_F(TaskTest, CompletionSourceReleasesEveryAwaiterInTheFrameLoop) {
    TaskCompletionSource<int> source;
    std::vector<int> got;
    // Each waiter asks the source for a task of its own, which is how one source can serve several
    // awaiters. A single task shared by two is refused, as a later test shows.
    auto waiter = [&]() -> Task<void> { got.push_back(co_await source.GetTask()); };
    Task<void> a = waiter();
    Task<void> b = waiter();
    source.SetResult(5);
    EXPECT_TRUE(got.empty()) << "completion must not resume awaiters inline";
    RunFrames(1);
    EXPECT_EQ(got, (std::vector<int>{5, 5}));
    // The source is already settled, so the try form answers false.
    EXPECT_FALSE(source.TrySetResult(6));
}

TEST_F(TaskTest, WhenAllWaitsForAllAndRethrowsTheFirstFailure) {
    auto after = [](int frames, bool fail) -> Task<void> {
        for (int i = 0; i < frames; ++i)
            co_await NextFrame();
        if (fail)
            throw std::runtime_error("second failed");
    };
    std::vector<Task<void>> tasks;
    // The slow task succeeds after three frames and the quick one fails after one, so the failure
    // is known well before everything has ended.
    tasks.push_back(after(3, false));
    tasks.push_back(after(1, true));
    Task<void> all = WhenAll(std::move(tasks));
    // After frame 2 the failure has already happened, yet the combined task still waits for the
    // slow one.
    RunFrames(2);
    EXPECT_FALSE(all.IsCompleted()) << "must wait for the slowest task";
    RunFrames(1);
    ASSERT_TRUE(all.IsFaulted());
    // Reading the result throws the stored exception again.
    EXPECT_THROW(all.Result(), std::runtime_error);
}

TEST_F(TaskTest, WaitUntilIsCheckedOncePerFrame) {
    int checks = 0;
    bool flag = false;
    auto body = [&]() -> Task<void> {
        co_await WaitUntil([&] {
            ++checks;
            return flag;
        });
    };
    Task<void> task = body();
    RunFrames(3);
    EXPECT_EQ(checks, 4);  // once at the await, once per frame
    // The predicate is polled, so changing the flag has no effect until the next frame checks it.
    flag = true;
    RunFrames(1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInTheFrame) {
    std::thread::id ranOn;
    // The capture fetches the queue here, on the main thread, so the worker touches only the queue
    // and never asks for the world.
    std::thread worker(
        [&, queue = world().mainThreadQueue()] { queue->Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default id stands for no thread, so the posted work has not run, although the worker has
    // already finished.
    EXPECT_EQ(ranOn, std::thread::id());
    RunFrames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(TaskTest, TasksStillWaitingWhenTheWorldEndsAreCancelled) {
    bool canceled = false;
    auto forever = [&]() -> Task<void> {
        try {
            co_await WaitUntil([] { return false; });
        } catch (const OperationCanceledException&) {
            canceled = true;
        }
    };
    // The task has no owner, so ending the world is what has to cancel it. The exception arrives
    // at the co_await, where the body can still clean up.
    Forget(forever());
    RestartWorld();
    EXPECT_TRUE(canceled);
}

TEST_F(TaskTest, AThrowingWaitUntilPredicateFaultsItsOwnTaskOnly) {
    int calls = 0;
    auto faulty = [&]() -> Task<void> {
        co_await WaitUntil([&]() -> bool {
            // The first call comes at the await and the second in frame 1, which throws. The count
            // staying at 2 over the next two frames shows that a failed predicate is not polled
            // again.
            if (++calls == 2)
                throw std::runtime_error("predicate broke");
            return false;
        });
    };
    int frames = 0;
    auto steady = [&]() -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            ++frames;
        }
    };
    Task<void> failing = faulty();
    Task<void> other = steady();
    RunFrames(3);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(frames, 3);
}

struct FaultyService : WorldService {
    explicit FaultyService(World&) {}
    int steps = 0;
    void OnFrameStep(FrameStep step) override {
        // Counted before the throw, so the failing step is included in the total.
        ++steps;
        if (step == FrameStep::Tweens)
            throw std::runtime_error("tween step broke");
    }
};

struct SteadyService : WorldService {
    explicit SteadyService(World&) {}
    int steps = 0;
    void OnFrameStep(FrameStep) override { ++steps; }
};

// Puts failures in both places where a frame calls outside code, posted work and service steps,
// and checks that what comes after them still runs.
TEST_F(TaskTest, FailingPostedWorkAndServiceStepsAreLoggedAndTheFrameGoesOn) {
    FaultyService& faulty = world().Get<FaultyService>();
    SteadyService& steady = world().Get<SteadyService>();
    std::vector<int> ran;
    world().Post([&] { ran.push_back(1); });
    world().Post([] { throw std::runtime_error("posted work broke"); });
    // An int is no std::exception and has no message to log, so it takes a separate path with
    // wording of its own.
    world().Post([] { throw 3; });
    world().Post([&] { ran.push_back(4); });
    RunFrames(2);
    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    // Five steps in each of two frames. The throw in one step costs the service neither its later
    // steps nor the next frame.
    EXPECT_EQ(faulty.steps, 10);
    EXPECT_EQ(steady.steps, 10);
    EXPECT_TRUE(log().Contains("posted work broke"));
    EXPECT_TRUE(log().Contains("not a std::exception"));
    EXPECT_TRUE(log().Contains("FaultyService"));
    EXPECT_TRUE(log().Contains("tween step broke"));
}

TEST_F(TaskTest, AnAwaiterOfATaskItsOwnerDropsResumesCancelledInTheFrameLoop) {
    auto forever = []() -> Task<int> {
        co_await WaitUntil([] { return false; });
        co_return 1;
    };
    // Held by pointer so that the test can destroy the task while another coroutine is waiting on
    // it.
    auto owned = std::make_unique<Task<int>>(forever());
    bool canceled = false;
    auto awaiter = [&]() -> Task<void> {
        try {
            (void)co_await *owned;
        } catch (const OperationCanceledException&) {
            canceled = true;
        }
    };
    Task<void> waiting = awaiter();
    RunFrames(1);
    // The awaiter may not run inside this destructor call; it is only made ready, and the next
    // frame resumes it with the cancellation.
    owned.reset();
    EXPECT_FALSE(canceled) << "resumed only by the frame loop";
    RunFrames(1);
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(TaskTest, ASecondAwaiterOfOneTaskIsRefusedLoudly) {
    TaskCompletionSource<int> source;
    // One task object for both awaiters, unlike separate GetTask calls.
    Task<int> shared = source.GetTask();
    std::vector<std::string> seen;
    auto await = [&](std::string name) -> Task<void> {
        try {
            const int value = co_await shared;
            seen.push_back(name + " got " + std::to_string(value));
        } catch (const std::logic_error&) {
            seen.push_back(name + " refused");
        }
    };
    // The order matters: the first call parks on the task, and the second finds it already
    // awaited.
    Task<void> first = await("first");
    Task<void> second = await("second");
    // The refusal is thrown at the co_await itself, so it is seen before any frame runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"second refused"}));
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
    // The refused attempt must not have disturbed the first awaiter, which still gets its value.
    source.SetResult(3);
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"second refused", "first got 3"}));
}

TEST_F(TaskTest, AFaultNobodyLookedAtIsLoggedWhenItsTaskIsDropped) {
    auto failsAtOnce = []() -> Task<void> {
        throw std::runtime_error("failed at once");
        // Never reached, but a co_return is what makes this lambda a coroutine. Without it the
        // exception would leave the call directly instead of being stored in the task.
        co_return;
    };
    auto failsLater = []() -> Task<int> {
        co_await NextFrame();
        throw std::runtime_error("failed later");
    };
    {
        // The inner block ends the lives of these tasks before the log is read, since an unseen
        // fault is reported when its task is dropped.
        Task<void> early = failsAtOnce();
        Task<int> late = failsLater();
        Task<void> lookedAt = failsAtOnce();
        // Reading the result counts as looking at the fault, so of three faulted tasks two are
        // logged.
        EXPECT_THROW(lookedAt.Result(), std::runtime_error);
        RunFrames(1);
        EXPECT_TRUE(late.IsCompleted());
    }
    EXPECT_TRUE(log().Contains("Unobserved exception in a task: failed at once"));
    EXPECT_TRUE(log().Contains("Unobserved exception in a task: failed later"));
    EXPECT_EQ(log().Count(LogLevel::Error), 2u) << "a fault that was looked at is not reported again";
}

TEST_F(TaskTest, AChainOfCompletionsSettlesWithinOneFrame) {
    std::vector<TaskCompletionSource<void>> links(5);
    int reached = 0;
    auto link = [&](size_t i) -> Task<void> {
        co_await links[i].GetTask();
        ++reached;
        if (i + 1 < links.size())
            links[i + 1].SetResult();
    };
    std::vector<Task<void>> chain;
    // Counts down from 4 to 0 without letting the unsigned index wrap in the body. The links
    // therefore start waiting in the reverse of the order in which they complete.
    for (size_t i = links.size(); i-- > 0;)
        chain.push_back(link(i));
    // Completing link 0 resumes its waiter, which completes link 1, and so on. The frame has to
    // keep resuming tasks that become ready during the step, or only part of the chain would run.
    links[0].SetResult();
    RunFrames(1);
    EXPECT_EQ(reached, 5);
}

TEST_F(TaskTest, AdvancingTheManualClockMovesRealTimeWithoutOneFrameCountingTheWholeGap) {
    RunFrames(1);
    // A copy, because the world's own Time changes with the next frame; the later one can be a
    // reference.
    const Time before = world().time();
    clock().Advance(10);
    RunFrames(1);
    const Time& after = world().time();
    // The frame's delta is capped although the clock jumped ten seconds, while
    // realtimeSinceStartup takes in the whole jump plus the normal step of 1/30 s.
    EXPECT_FLOAT_EQ(after.unscaledDeltaTime, after.maximumDeltaTime);
    EXPECT_FLOAT_EQ(after.deltaTime, after.maximumDeltaTime);
    EXPECT_NEAR(after.realtimeSinceStartup - before.realtimeSinceStartup, 10 + 1.0 / 30, 1e-9);
    clock().SetStep(0.5);  // a fixed step longer than the maximum is kept whole
    RunFrames(1);
    EXPECT_FLOAT_EQ(world().time().unscaledDeltaTime, 0.5f);
}

}  // namespace
}  // namespace Engine
