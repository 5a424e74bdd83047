/*
 * Checks the timing, path and end state of a fighter's walk into battle by stepping a simulated
 * view frame by frame. Each test spawns a fighter, seeds the view's generator, starts
 * TransitionBattle and keeps the returned task, then compares position, animator and character
 * state as frames pass. The seed matters because a long walk drifts by random draws before a
 * correction brings the fighter onto its place. Tests that look at the drift therefore sample
 * early in the walk.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "battle/view/CharacterView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "server/rules/Utilities.h"
#include "tests/battle/view/ViewFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Define::IdTeam;
using Engine::Vector3;
using State = CharacterView::CharacterState;

// Expected times and distances are counted in this step, so 60 frames make 2 s.
constexpr float Frame = 1.0f / 30.0f;

class WalkTest : public ViewTest {
protected:
    // The seed is set after the spawn, so draws made while spawning cannot shift the drift a test
    // sees.
    CharacterView& Walker(IdTeam team, Vector3 at) {
        CharacterView& walker = Spawn(Hero("TM1", team, at, 1));
        view().Random().InitState(7);
        return walker;
    }
    // Frames until the walk completes (it must within `limit`).
    int FramesUntilDone(Engine::Task<void>& walk, int limit) {
        // The limit turns a walk that hangs into a failed expectation instead of an endless loop.
        // A walk that is already over gives 0.
        int frames = 0;
        while (!walk.IsCompleted() && frames < limit) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_TRUE(walk.IsCompleted()) << "the walk did not end within " << limit << " frames";
        return frames;
    }
};

TEST_F(WalkTest, AWalkLastsItsDistanceOverTheSpeedAndEndsExactlyOnItsPlace) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float seconds;  // the walk's length
        bool freeWalk;  // whether it drifts before the correction
    };
    // At speed 5, 10 units take 2 s; the second way is about 60.03 units, or 12.007 s, which the
    // tolerance accepts as 12. The last case starts on its own target.
    const Case cases[] = {{{0, 0, 0}, {1, 0, 10}, 2, false},
                          {{0, 0, 0}, {-2, 0, 60}, 12, true},
                          {{1, 0, 5}, {1, 0, 5}, 0, false}};
    for (const Case& c : cases) {
        CharacterView& walker = Walker(IdTeam::Player, c.from);
        Engine::Task<void> walk = walker.TransitionBattle(5, c.to);
        EXPECT_EQ(walker.CurrentState(), State::Transition);
        EXPECT_FALSE(walker.CurrentCharacterBar()->gameObject().activeSelf())
            << "the bar is hidden while walking";
        RunFrames(2);
        EXPECT_EQ(AnimatorState(walker), c.seconds > 0 ? "run" : "idle");
        const Vector3 moved = walker.transform().position() - c.from;
        if (c.seconds > 0 && !c.freeWalk) {
            // Without a free walk the correction is a straight line from the start.
            EXPECT_GT(moved.magnitude(), 0.1f);
            // A cross product near zero means the movement so far is parallel to the whole way.
            EXPECT_NEAR(Vector3::Cross(moved, c.to - c.from).magnitude(), 0, 1e-3f);
        } else if (c.freeWalk) {
            // The first step runs inside the call, the next two in the frames.
            EXPECT_NEAR(moved.z, 5 * 3 * Frame, 2 * 3 * Frame) << "along the road, give or take the drift";
        }
        // The two frames already run count too. For the zero-length walk they use up the
        // tolerance, so it must be over by now.
        const int frames = 2 + FramesUntilDone(walk, 400);
        EXPECT_NEAR(frames * Frame, c.seconds, 2 * Frame + 1e-4f) << c.seconds;
        EXPECT_FALSE(walk.IsFaulted());
        EXPECT_EQ(walker.transform().position(), c.to);
        EXPECT_EQ(walker.CurrentState(), State::Battle);
        RunFrames(2);
        EXPECT_EQ(AnimatorState(walker), "idle");
    }
}

TEST_F(WalkTest, EachSideWalksItsWayAlongTheRoadWhateverItsTargetAndTheCorrectionCoversTheRest) {
    struct Case {
        IdTeam team;
        float dz;  // the road's direction
    };
    // Both sides get the same target at z 40, so the enemy first walks away from it and the
    // correction must bring it back past its start.
    for (const Case c : {Case{IdTeam::Player, 1}, Case{IdTeam::Enemy, -1}}) {
        // A start beyond the sideways limit stops the drift after the first step, until its next draw.
        CharacterView& walker = Walker(c.team, {3.2f, 0, 0});
        Engine::Task<void> walk = walker.TransitionBattle(5, {0, 0, 40});
        RunFrames(1);
        const Vector3 early = walker.transform().position();
        EXPECT_GE(early.x, 3.0f);
        EXPECT_EQ(walker.transform().forward(), Vector3(0, 0, c.dz)) << "facing along its road";
        RunFrames(24);  // 0.8 s, before any next draw
        const Vector3 later = walker.transform().position();
        EXPECT_FLOAT_EQ(later.x, early.x) << "no sideways drift";
        // 24 frames at speed 5 make 4 units, towards positive z for the player and negative z for
        // the enemy.
        EXPECT_NEAR(later.z - early.z, c.dz * 5 * 24 * Frame, 1e-3f);
        FramesUntilDone(walk, 300);
        EXPECT_EQ(walker.transform().position(), Vector3(0, 0, 40));
    }
}

TEST_F(WalkTest, ACancelledWalkLeavesTheFighterWhereItDriftedStillRunning) {
    CharacterView& walker = Walker(IdTeam::Player, {0, 0, 0});
    Engine::Task<void> walk = walker.TransitionBattle(5, {0, 0, 60});
    // 1.5 s at speed 5 is about 7.5 units of a 12 s walk; the bounds of 5 and 12 leave room for
    // the drift.
    RunFrames(45);
    walker.CancelTransitionBattle();
    RunFrames(1);
    ASSERT_TRUE(walk.IsCompleted());
    EXPECT_TRUE(walk.IsCanceled());
    const Vector3 stopped = walker.transform().position();
    EXPECT_GT(stopped.z, 5.0f);
    EXPECT_LT(stopped.z, 12.0f);
    RunFrames(30);
    EXPECT_EQ(walker.transform().position(), stopped);
    EXPECT_EQ(AnimatorState(walker), "run");
    EXPECT_EQ(walker.CurrentState(), State::Transition);
    Spawn(Hero("TM1", IdTeam::Player, {0, 0, 60}, 1));
    EXPECT_EQ(walker.CurrentState(), State::Transition) << "only a completed walk returns to Battle";
}

TEST_F(WalkTest, TheDriftDrawsOnlyFromTheViewsOwnGeneratorAndRepeatsWithItsSeed) {
    // Samples the place 3 s into a 12 s walk, because at the end any seed would give the same
    // target. The walk is then cancelled and given a frame to end before the next one starts.
    auto walkOnce = [this](uint64_t seed) {
        CharacterView& walker = Spawn(Hero("TM1", IdTeam::Player, {0, 0, 0}, 1));
        view().Random().InitState(seed);
        Engine::Task<void> walk = walker.TransitionBattle(5, {0, 0, 60});
        RunFrames(90);
        const Vector3 at = walker.transform().position();
        walker.CancelTransitionBattle();
        RunFrames(1);
        return at;
    };
    Rpg::Utils::Utilities::Rng().InitState(99);
    // A copy, not a reference: its next draw is what the shared stream yields if nothing has drawn
    // from it meanwhile.
    const Engine::Random untouched = Rpg::Utils::Utilities::Rng();
    const Vector3 first = walkOnce(11);
    const Vector3 again = walkOnce(11);
    const Vector3 other = walkOnce(12);
    EXPECT_EQ(first, again);
    EXPECT_FALSE(first == other);
    Engine::Random expected = untouched;
    EXPECT_EQ(Rpg::Utils::Utilities::Rng().NextUInt(), expected.NextUInt())
        << "the rule helpers' stream is untouched";
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
