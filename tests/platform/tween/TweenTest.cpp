/*
 * Drives single tweens through the world's frames and checks the values they write, their
 * callbacks and the state their handles report. A tween is made through Tweens, set up by chained
 * calls and then stepped by RunFrames; control calls such as Complete, Kill and Restart act at
 * once, between frames. The cases cover timing, targets, loops, playing backwards, callbacks that
 * kill, start or throw, and handles that outlive their world. The expected numbers follow from
 * quarter-second frames, mostly with a linear ease.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

// Frames of a quarter second, so that tween times add up exactly.
class TweenTest : public Testing::WorldTest {
protected:
    TweenTest() { clock().SetStep(0.25); }

    // The tween reads and writes the caller's float by reference, so that float must outlive the
    // tween's last step. The linear ease replaces the default one to keep the expected numbers
    // simple.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, RunsFromTheValueAtStartToTheEndThenKillsItself) {
    float value = 2;
    int completed = 0;
    int updates = 0;
    Tween tween = Linear(value, 4, 1).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
    EXPECT_FLOAT_EQ(value, 2);  // nothing happens before the frame's tween step
    RunFrames(2);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_TRUE(tween.IsPlaying());
    RunFrames(2);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(completed, 1);
    // The completing step counts as an update too: four frames, four updates.
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(tween.IsActive());
    RunFrames(3);
    EXPECT_EQ(completed, 1);
    // The manager no longer counts the tween after it has finished.
    EXPECT_EQ(world().Get<TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1);
    RunFrames(2);
    // Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, ScaledTimeFreezesAtTimeScaleZeroRealTimeRunsOn) {
    float scaled = 0;
    float real = 0;
    bool scaledDone = false;
    Linear(scaled, 1, 1).OnComplete([&] { scaledDone = true; });
    // The true flag makes this tween follow real time, so the time scale does not touch it.
    Linear(real, 1, 1).SetUpdate(true);
    world().time().timeScale = 0;
    RunFrames(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FALSE(scaledDone);
    EXPECT_FLOAT_EQ(real, 1);
    world().time().timeScale = 2;
    // At scale 2 a quarter-second frame counts as half a second, so two frames finish the
    // one-second tween.
    RunFrames(2);
    EXPECT_FLOAT_EQ(scaled, 1);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    float value = 0;
    Linear(value, 10, 1).SetDelay(0.5f);
    RunFrames(1);
    value = 6;  // changed during the delay: the tween starts from here
    RunFrames(1);
    EXPECT_FLOAT_EQ(value, 6);
    // The delay took the first two frames. Two more are half of the tween, and half of the way
    // from 6 to 10 is 8.
    RunFrames(2);
    EXPECT_FLOAT_EQ(value, 8);
    RunFrames(2);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompleting) {
    GameObject& object = GameObject::Create("moving");
    Transform& transform = object.transform();
    int completed = 0;
    Tween move = Tweens::LocalMove(transform, Vector3(8, 0, 0), 1).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    Tween scale = Tweens::Scale(transform, 2, 1).OnComplete([&] { ++completed; });
    float value = 0;
    // The first two tweens get their target from the transform they move. This one writes a plain
    // float, so SetTarget is what ties its life to the object.
    Tween bound = Linear(value, 1, 1).SetTarget(object).OnComplete([&] { ++completed; });
    RunFrames(1);
    EXPECT_FLOAT_EQ(transform.localPosition.x, 2);
    world().Destroy(object);  // still tweened in the next frame, gone at its end
    RunFrames(6);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(bound.IsActive());
    // The tween stepped once before the Destroy call and once more in the frame at whose end the
    // object went: 2 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, KillByTargetCompletesOnlyWhenAsked) {
    Transform& a = GameObject::Create("a").transform();
    Transform& b = GameObject::Create("b").transform();
    std::vector<std::string> completed;
    Tweens::LocalMoveX(a, 4, 1).OnComplete([&] { completed.push_back("a"); });
    Tweens::LocalMoveX(b, 4, 1).OnComplete([&] { completed.push_back("b"); });
    Tweens::LocalMoveY(b, 3, 1).OnComplete([&] { completed.push_back("b2"); });
    RunFrames(1);
    // Kill returns how many tweens it ended. Here a's one tween stops where it is, without its
    // callback.
    EXPECT_EQ(Tweens::Kill(a), 1);
    // With true, both tweens of b first jump to their end values and run their callbacks, in the
    // order in which they were made.
    EXPECT_EQ(Tweens::Kill(b, true), 2);
    EXPECT_EQ(completed, (std::vector<std::string>{"b", "b2"}));
    EXPECT_FLOAT_EQ(b.localPosition.x, 4);
    EXPECT_FLOAT_EQ(b.localPosition.y, 3);
    const float aStopped = a.localPosition.x;
    RunFrames(4);
    EXPECT_FLOAT_EQ(a.localPosition.x, aStopped);
    EXPECT_EQ(completed.size(), 2u);
    // The tweens of b are already gone, so nothing is left to count.
    EXPECT_EQ(Tweens::Kill(b), 0);
}

TEST_F(TweenTest, KillAndCompleteOnTheHandle) {
    float value = 0;
    int completed = 0;
    Tween killed = Linear(value, 1, 1).OnComplete([&] { ++completed; });
    RunFrames(1);
    killed.Kill();
    killed.Kill(true);  // already dead: nothing
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(value, 0.25f);

    float other = 0;
    Tween done = Linear(other, 5, 1).OnComplete([&] { ++completed; });
    // Completing needs no frame: the end value is written and the callback runs inside the call,
    // after which auto-kill ends the tween.
    done.Complete();
    EXPECT_FLOAT_EQ(other, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(done.IsActive());
    Tween().Kill(true);  // an empty handle is harmless
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
    // Expected is the value and active the handle's state after the given number of frames. Yoyo
    // runs its second loop backwards: 6 frames are 1.5 s, halfway back at 2. Incremental starts a
    // loop where the last one ended: after 1.5 s it is at 4 + 2 = 6. With -1 loops there is no
    // end: 41 frames are 10.25 s, which gives 1 for Restart and 10.25 * 4 = 41 for Incremental.
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float expected;
        bool active;
    };
    // Linear 0 -> 4 over 1 s; values after the frames of a quarter second.
    const Case cases[] = {
        {LoopType::Restart, 2, 5, 1, true},        {LoopType::Restart, 2, 8, 4, false},
        {LoopType::Yoyo, 2, 6, 2, true},           {LoopType::Yoyo, 2, 8, 0, false},
        {LoopType::Yoyo, 3, 12, 4, false},         {LoopType::Incremental, 3, 6, 6, true},
        {LoopType::Incremental, 3, 12, 12, false}, {LoopType::Incremental, -1, 41, 41, true},
        {LoopType::Restart, -1, 41, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " @" << c.frames);
        float value = 0;
        Tween tween = Linear(value, 4, 1).SetLoops(c.loops, c.type);
        RunFrames(c.frames);
        EXPECT_FLOAT_EQ(value, c.expected);
        EXPECT_EQ(tween.IsActive(), c.active);
        // Some cases are still running here, and their setter refers to value, which dies with
        // this pass of the loop. Without the kill the next RunFrames would write to a dead float.
        tween.Kill();
    }
}

TEST_F(TweenTest, PausedTweenKeptAfterCompletionPlaysForwardsAndBackwards) {
    float alpha = 1;
    int completed = 0;
    // Pausing in the chain stops the tween before its first step. Without auto-kill it survives
    // completion and can be played again in both directions.
    Tween fade = Linear(alpha, 0, 1).SetAutoKill(false).Pause().OnComplete([&] { ++completed; });
    RunFrames(3);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_FALSE(fade.IsPlaying());
    fade.PlayForward();
    // One frame more than the tween needs, which shows that completion is reported once and not
    // repeated.
    RunFrames(5);
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(fade.IsActive());
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_TRUE(fade.IsComplete());
    // Playing backwards starts from the current position, the end, so the first frame brings alpha
    // a quarter of the way back to 1.
    fade.PlayBackwards();
    RunFrames(1);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    RunFrames(5);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_EQ(completed, 1);  // reaching the start backwards is no completion
    fade.PlayForward();
    RunFrames(2);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    fade.Pause();
    RunFrames(2);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    // Restart writes the start value at once and also lifts the pause, so four more frames
    // complete the tween a second time.
    fade.Restart();
    EXPECT_FLOAT_EQ(alpha, 1);
    RunFrames(4);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, DelayedCallOnScaledOrUnscaledTimeAndCompletedEarly) {
    std::vector<std::string> calls;
    Tweens::DelayedCall(0.5f, [&] { calls.push_back("scaled"); });
    Tweens::DelayedCall(
        0.5f, [&] { calls.push_back("real"); }, true);
    // Ten seconds are never reached in this test, so "early" can come only from Complete. The kept
    // handle allows the second call below.
    Tween early = Tweens::DelayedCall(
                      10, [&] { calls.push_back("early"); }, true)
                      .SetAutoKill(false);
    Tweens::DelayedCall(0, [&] { calls.push_back("zero"); });
    world().time().timeScale = 0;
    RunFrames(4);
    // Two calls on scaled time are still waiting. Even the one with a delay of 0 does not run
    // while scaled time stands still.
    EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
    early.Complete();
    // The tween is already at its end, so completing it again does not repeat the callback.
    early.Complete();
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "early"}));
    world().time().timeScale = 1;
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "early", "zero", "scaled"}));
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    float a = 0;
    float b = 0;
    // Declared ahead of the callback that assigns it, and captured by reference, so it must live
    // as long as that callback can run.
    Tween second;
    Tween first = Linear(a, 1, 0.5f);
    first.OnUpdate([&] {
        // The condition holds after the first frame, since 0.25 s is half of the half second. The
        // tween is thus killed in the middle of its own step, with a second frame still to come.
        if (a >= 0.5f)
            first.Kill();
    });
    Linear(b, 1, 0.5f).OnComplete([&] { second = Linear(b, 0, 0.5f); });
    RunFrames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);  // killed from its own update, after that step's write
    EXPECT_FALSE(first.IsActive());
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_TRUE(second.IsActive());
    RunFrames(1);  // a tween made in the tween step starts in the next frame
    // The new tween read b as 1 when it started, and one frame is half of its way down to 0.
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheTweenGoesOn) {
    float value = 0;
    bool completed = false;
    Linear(value, 1, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] {
        completed = true;
    });
    RunFrames(2);
    EXPECT_TRUE(completed);
    // One error for each of the two frames. A throw in the update callback stops neither the later
    // steps nor completion.
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log().Contains("tween on-update failed: boom"));
}

TEST_F(TweenTest, HandlesOutliveTheirWorld) {
    float value = 0;
    Tween tween = Linear(value, 1, 1).SetAutoKill(false);
    RunFrames(1);
    // The tween was kept and unfinished, so the end of its world is what makes the handle
    // inactive. The calls below must then do nothing, and value keeps the 0.25 of its one frame.
    RestartWorld();
    EXPECT_FALSE(tween.IsActive());
    tween.Restart();
    tween.Kill(true);
    RunFrames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, TransformShortcuts) {
    Transform& t = GameObject::Create("t").transform();
    t.localPosition = Vector3(1, 1, 1);
    Tweens::Move(t, Vector3(3, 1, 1), 1).SetEase(Ease::Linear);
    Tweens::Scale(t, Vector3(3, 3, 3), 1).SetEase(Ease::Linear);
    Tweens::LocalRotate(t, Vector3(0, 0, 270), 1).SetEase(Ease::Linear);  // -90 is the shorter way
    RunFrames(2);
    EXPECT_EQ(t.localPosition, Vector3(2, 1, 1));
    EXPECT_EQ(t.localScale, Vector3(2, 2, 2));
    // DeltaAngle compares around the circle, so an angle read back as 315 counts as -45.
    EXPECT_NEAR(Mathf::DeltaAngle(t.localEulerAngles().z, -45), 0, 1e-3f);
    RunFrames(2);
    EXPECT_NEAR(Mathf::DeltaAngle(t.localEulerAngles().z, -90), 0, 1e-3f);
}

TEST_F(TweenTest, ShakeMovesTheRotationAndEndsWhereItStarted) {
    Transform& t = GameObject::Create("camera").transform();
    // The start rotation is not the identity, so a shake that ended at zero rotation instead of
    // its start would fail the last check.
    t.SetLocalEulerAngles(Vector3(10, 0, 0));
    const Quaternion start = t.localRotation;
    Tweens::ShakeRotation(t, 1.25f, 5, 20, 90, true);
    RunFrames(1);
    // The total angle from the start is measured, so the test does not depend on the direction of
    // the shake.
    const float angle = Quaternion::Angle(start, t.localRotation);
    EXPECT_GT(angle, 0.01f);
    EXPECT_LE(angle, 5.5f);
    RunFrames(5);
    EXPECT_TRUE(Quaternion::Angle(start, t.localRotation) < 1e-3f);
}

TEST_F(TweenTest, VectorAndColourValues) {
    Vector2 v;
    Color c = Color::black;
    Tweens::To<Vector2>([&] { return v; }, [&](Vector2 x) { v = x; }, Vector2(4, -4), 1)
        .SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color(1, 1, 1, 0), 1).SetEase(Ease::Linear);
    RunFrames(2);
    EXPECT_EQ(v, Vector2(2, -2));
    // All four channels are tweened, alpha too: it falls from 1 to 0 while the colours rise from 0
    // to 1.
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace Engine
