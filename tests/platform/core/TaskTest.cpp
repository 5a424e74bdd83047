#include <stdexcept>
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
    std::vector<std::string>* events = nullptr;
    Task<void> pending;
    void Update() override {
        events->push_back("update " + std::to_string(GetWorld().time().frameCount));
        if (GetWorld().time().frameCount == 1)
            pending = Wait();
    }
    void LateUpdate() override { events->push_back("late " + std::to_string(GetWorld().time().frameCount)); }
    Task<void> Wait() {
        co_await NextFrame();
        events->push_back("resumed " + std::to_string(GetWorld().time().frameCount));
    }
};

TEST_F(TaskTest, NextFrameAwaitedInUpdateResumesInTheNextFramesTaskStep) {
    std::vector<std::string> events;
    GameObject::Create("probe").AddComponent<Recorder>().events = &events;
    RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"update 1", "late 1", "update 2", "resumed 2", "late 2"}));
}

TEST_F(TaskTest, TasksStartEagerlyAndResumeOnlyInTheFrameLoop) {
    int stage = 0;
    auto body = [&]() -> Task<int> {
        stage = 1;
        co_await NextFrame();
        stage = 2;
        co_return 7;
    };
    Task<int> task = body();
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
    world().time().timeScale = 2;
    RunFrames(2);  // 2 frames x 1/30 s x 2 = 133 ms
    EXPECT_TRUE(scaledDone);
}

TEST_F(TaskTest, CancelledDelayThrowsAtTheAwaiter) {
    CancellationTokenSource source;
    bool canceled = false;
    auto body = [&]() -> Task<void> {
        try {
            co_await Delay(10'000, source.Token());
        } catch (const OperationCanceledException&) {
            canceled = true;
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

TEST_F(TaskTest, FaultsPropagateToTheAwaiterAndForgottenOnesAreLogged) {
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
    Forget(fails());
    int framesAfter = 0;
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
    auto waiter = [&]() -> Task<void> { got.push_back(co_await source.GetTask()); };
    Task<void> a = waiter();
    Task<void> b = waiter();
    source.SetResult(5);
    EXPECT_TRUE(got.empty()) << "completion must not resume awaiters inline";
    RunFrames(1);
    EXPECT_EQ(got, (std::vector<int>{5, 5}));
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
    tasks.push_back(after(3, false));
    tasks.push_back(after(1, true));
    Task<void> all = WhenAll(std::move(tasks));
    RunFrames(2);
    EXPECT_FALSE(all.IsCompleted()) << "must wait for the slowest task";
    RunFrames(1);
    ASSERT_TRUE(all.IsFaulted());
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
    flag = true;
    RunFrames(1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInTheFrame) {
    std::thread::id ranOn;
    std::thread worker(
        [&, queue = world().mainThreadQueue()] { queue->Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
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
    Forget(forever());
    RestartWorld();
    EXPECT_TRUE(canceled);
}

}  // namespace
}  // namespace Engine
