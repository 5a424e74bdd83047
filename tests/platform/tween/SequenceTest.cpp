/*
 * Runs sequences of tweens frame by frame and compares the tweened floats and the order of
 * callbacks with a timeline worked out by hand. A test builds a sequence from child tweens, lets
 * RunFrames move the world's clock, and then reads the values the setters wrote. The cases cover
 * placement on the timeline, restarting, nesting, the death of a child's target, unscaled time and
 * additions that are refused.
 */
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

// Frames of a quarter second, so that tween times add up exactly.
class SequenceTest : public Testing::WorldTest {
protected:
    SequenceTest() { clock().SetStep(0.25); }

    // The getter and setter hold a reference to value, so the float must live as long as the tween
    // can still step. With a non-empty name, completion adds that name to events.
    Tween Linear(float& value, float end, float duration, std::string name = {}) {
        Tween tween =
            Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
                .SetEase(Ease::Linear);
        if (!name.empty())
            tween.OnComplete([this, name] { events.push_back(name); });
        return tween;
    }

    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksFollowTheTimeline) {
    float x = 0, y = 0, z = 0, w = 0;
    Tween seq = Tweens::Sequence();
    // Timeline: x runs from 0 to 1 s and y joins it from 0 to 0.5 s. The interval lasts until 1.5
    // s, where "mid" fires. z is appended there, waits 0.25 s and ends at 2.25 s. The insert puts
    // w at 0.25 to 0.5 s without moving the end.
    seq.Append(Linear(x, 4, 1, "x"))
        .Join(Linear(y, 2, 0.5f, "y"))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("mid"); })
        .Append(Linear(z, 1, 0.5f, "z").SetDelay(0.25f))  // starts at 1.75
        .Insert(0.25f, Linear(w, 1, 0.25f, "w"))
        .OnComplete([&] { events.push_back("seq"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    RunFrames(2);  // 0.5 s
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_FLOAT_EQ(w, 1);
    RunFrames(4);  // 1.5 s
    EXPECT_FLOAT_EQ(x, 4);
    // y and w both end at 0.5 s, and y reports first.
    EXPECT_EQ(events, (std::vector<std::string>{"y", "w", "x", "mid"}));
    z = 10;        // read by the third tween only when it starts
    RunFrames(2);  // 2.0 s
    // At 2.0 s z is halfway through its half second, so it has gone half of the way from 10 to 1,
    // which is 5.5.
    EXPECT_FLOAT_EQ(z, 5.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(z, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"y", "w", "x", "mid", "z", "seq"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KeptSequenceRestartsWithItsDelayAndRewindsItsChildren) {
    float alpha = 0;
    float x = -74;
    int callbacks = 0;
    // Without auto-kill the finished sequence stays active but stops playing, which is what lets
    // Restart work on it later.
    Tween seq = Tweens::Sequence().SetAutoKill(false).SetDelay(0.5f);
    seq.Append(Linear(alpha, 1, 0.5f)).Join(Linear(x, 0, 0.5f)).AppendCallback([&] { ++callbacks; });
    RunFrames(2);
    EXPECT_FLOAT_EQ(alpha, 0);
    RunFrames(2);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_FALSE(seq.IsPlaying());

    seq.Restart();
    // The children are back at their start values at once, before a frame has run.
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_FLOAT_EQ(x, -74);
    RunFrames(3);  // the delay again, then a quarter second
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_FLOAT_EQ(x, -37);
    // Completing jumps to the end and still runs the callback that lay ahead, so the count rises
    // to 2.
    seq.Complete();
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequenceWithDelayedJoinsAndEase) {
    float a = 0, b = 0;
    Tween inner = Tweens::Sequence();
    // The ease of the inner sequence bends its whole timeline: at 0.5 s InQuad gives 0.25, and the
    // linear child then shows 0.25.
    inner.Append(Linear(a, 1, 1)).SetEase(Ease::InQuad);
    Tween outer = Tweens::Sequence();
    outer.Join(inner).Join(Linear(b, 1, 0.5f).SetDelay(0.5f));
    RunFrames(2);
    EXPECT_FLOAT_EQ(a, 0.25f);  // InQuad of the inner timeline at 0.5
    EXPECT_FLOAT_EQ(b, 0);
    // At 0.75 s b is 0.25 s into its half second, its delay being over at 0.5 s.
    RunFrames(1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    inner.Kill();  // a nested tween is controlled through its sequence
    inner.Pause();
    RunFrames(1);
    // Neither call took effect: a reached its end, and both sequences finished at 1 s.
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, ChildTargetDestroyedKillsTheWholeSequenceSilently) {
    GameObject& label = GameObject::Create("label");
    float other = 0;
    Tween seq = Tweens::Sequence().OnComplete([&] { events.push_back("seq"); });
    seq.Append(Tweens::LocalMoveX(label.transform(), 5, 1)).Join(Linear(other, 1, 2, "other"));
    RunFrames(1);
    world().Destroy(label);  // gone at the end of the next frame
    RunFrames(1);
    // Read after the frame in which the label goes, because the sequence may still step in that
    // frame.
    const float stopped = other;
    RunFrames(12);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(other, stopped);
    EXPECT_LT(other, 1);
}

TEST_F(SequenceTest, UnscaledSequenceDrivesItsChildrenAtTimeScaleZero) {
    float v = 0;
    // The setting on the sequence is enough: the child has no SetUpdate of its own and still moves
    // while scaled time stands still.
    Tween seq = Tweens::Sequence().SetUpdate(true);
    seq.Append(Linear(v, 1, 1));
    world().time().timeScale = 0;
    RunFrames(2);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(SequenceTest, BadAdditionsAreIgnored) {
    float v = 0;
    Tween dead = Linear(v, 1, 1);
    dead.Kill();
    Tween seq = Tweens::Sequence();
    // Both additions are refused, a killed tween and the sequence itself, so the duration stays 0.
    seq.Append(dead).Append(seq);
    EXPECT_FLOAT_EQ(seq.Duration(), 0);
    Tween plain = Linear(v, 1, 1);
    plain.Append(Linear(v, 2, 1));
    EXPECT_FLOAT_EQ(plain.Duration(), 1);
    EXPECT_TRUE(log().Contains("only a sequence takes other tweens"));
}

TEST_F(SequenceTest, EmptySequenceOfCallbacksRunsThemOnItsFirstStep) {
    Tween seq = Tweens::Sequence();
    // Both callbacks sit at time 0. They run in the order of their addition, and the sequence of
    // zero length then ends in the same frame.
    seq.AppendCallback([&] { events.push_back("first"); }).InsertCallback(0, [&] {
        events.push_back("second");
    });
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace Engine
