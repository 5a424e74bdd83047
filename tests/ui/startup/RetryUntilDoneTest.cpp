#include "ui/startup/RetryUntilDone.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Awaitables.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Game {
namespace {

// A screen whose road fails `failures` times, then completes; its failures wait for `tapped`.
class RoadScreen final : public Engine::Component {
public:
    int failures = 0;
    int runs = 0;
    int shown = 0;
    bool tapped = false;
    bool showable = true;
    bool running = false;

    // Raises the flag and starts the road, as the screens do.
    void Begin() {
        running = true;
        Engine::Forget(RetryUntilDone(this, &RoadScreen::running, "test: the road", &RoadScreen::Road,
                                      &RoadScreen::Show));
    }

    // Throws, as the screens' roads do, when the screen went away under it.
    Engine::Task<void> Road() {
        Engine::Ref<RoadScreen> self(this);
        ++runs;
        co_await Engine::NextFrame();
        if (!self)
            throw std::runtime_error("the screen went away");
        if (runs <= failures)
            throw std::runtime_error("run " + std::to_string(runs));
    }
    Engine::Task<bool> Show(std::string failure) {
        ++shown;
        lastFailure = std::move(failure);
        if (!showable)
            co_return false;
        tapped = false;
        Engine::Ref<RoadScreen> self(this);
        auto tap = Engine::WaitUntil([self] { return !self || self->tapped; });
        co_await tap;
        co_return true;
    }

    std::string lastFailure;
};

class RetryUntilDoneTest : public Engine::Testing::WorldTest {
protected:
    RoadScreen& MakeScreen(int failures, bool showable = true) {
        RoadScreen& screen = world().CreateObject("Screen").AddComponent<RoadScreen>();
        screen.failures = failures;
        screen.showable = showable;
        return screen;
    }
    size_t LinesWith(const std::string& fragment) {
        const auto lines = log().Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
};

TEST_F(RetryUntilDoneTest, EachFailureIsShownAndTheTapRunsTheRoadAgainUntilItCompletes) {
    RoadScreen& screen = MakeScreen(2);
    screen.Begin();
    RunUntil([&] { return screen.shown == 1; }, 5, "the first failure");
    EXPECT_EQ(screen.lastFailure, "run 1");
    EXPECT_TRUE(log().Contains("test: the road failed: run 1"));
    RunFrames(10);
    EXPECT_EQ(screen.runs, 1) << "only the tap runs it again";
    EXPECT_TRUE(screen.running);

    screen.tapped = true;
    RunUntil([&] { return screen.shown == 2; }, 5, "the second failure");
    screen.tapped = true;
    RunUntil([&] { return !screen.running; }, 5, "the road's end");
    EXPECT_EQ(screen.runs, 3);
    EXPECT_EQ(LinesWith("test: the road runs again"), 2u);
    EXPECT_EQ(LinesWith("failed"), 2u);
}

TEST_F(RetryUntilDoneTest, TheRoadEndsQuietlyWhenTheShowRefusesOrTheScreenGoesAway) {
    // The failure cannot be shown: the road ends there, its flag down, so it can be asked again.
    RoadScreen& refused = MakeScreen(1, false);
    refused.Begin();
    RunUntil([&] { return !refused.running; }, 5, "the refused road's end");
    EXPECT_EQ(refused.shown, 1);
    EXPECT_EQ(LinesWith("runs again"), 0u);

    // The screen goes away while its failure is shown: no rerun, and nothing touches it.
    RoadScreen& gone = MakeScreen(5);
    gone.Begin();
    RunUntil([&] { return gone.shown == 1; }, 5, "the failure");
    world().DestroyImmediate(gone.gameObject());
    RunFrames(5);
    EXPECT_EQ(LinesWith("runs again"), 0u);
    EXPECT_EQ(LinesWith("failed"), 2u) << "one line for each road, none after the screen went";

    // The screen goes away while its road runs: the failure the road throws for it is not shown.
    RoadScreen& midway = MakeScreen(5);
    midway.Begin();
    world().DestroyImmediate(midway.gameObject());
    RunFrames(5);
    EXPECT_EQ(LinesWith("failed"), 2u);
}

}  // namespace
}  // namespace Brennic::Game
