/*
 * Plays effects in a booted world and watches when they start, follow, end and return to their
 * pool. A test makes a template, hands it to Cached() to create its pool, and then plays it
 * through PlayWithHandle(). An instance counts as free when its object is inactive, so hiding it,
 * by the manager or by its user, is what makes it available again. Time is counted in frames at 30
 * a second, with a frame of tolerance where the exact end may shift. The last two tests cover the
 * particle scale helper and the random animation variant.
 */
#include "framework/effects/EffectManager.h"

#include <set>

#include "framework/effects/EffectObject.h"
#include "framework/effects/StateMachineMulti.h"
#include "framework/effects/UiParticleHelper.h"
#include "framework/pools/PoolManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "tests/support/WorldTest.h"

namespace Brennic::External::Effect {
namespace {

using Engine::GameObject;
using Engine::Vector3;

class EffectManagerTest : public Engine::Testing::WorldTest {
protected:
    EffectManagerTest() {
        world().RegisterScene("s_empty", [] {});
        // The manager is made from a built-in template, so that resource and both startup hooks
        // have to be in place before Boot() starts the world.
        EffectManager::RegisterResources(world());
        PoolManager::AddStartupHook(world());
        EffectManager::AddStartupHook(world());
        world().Boot("s_empty");
        RunFrames(1);
    }
    EffectManager& effects() { return *EffectManager::Instance(); }
    static Engine::TemplatePtr Effect(DurationType type, float duration) {
        // The values are captured by copy, because the template may build its root after this
        // function has returned.
        return Engine::MakeTemplate("FX", [type, duration](GameObject& root) {
            auto& effect = root.AddComponent<EffectObject>();
            effect.DestroyObjectFunction = type;
            effect.CustomDuration = duration;
        });
    }
    // The number of frames until `effect` is inactive, at most `limit`.
    int FramesUntilHidden(EffectObject& effect, int limit = 200) {
        // The check comes before the frame, so an effect that is already hidden counts as 0. An
        // effect that never hides yields the limit.
        for (int frames = 0; frames < limit; ++frames) {
            if (!effect.gameObject().activeSelf())
                return frames;
            RunFrames(1);
        }
        return limit;
    }
};

TEST_F(EffectManagerTest, TheHookMakesThePersistentManagerFromItsBuiltInTemplate) {
    ASSERT_NE(EffectManager::Instance(), nullptr);
    EXPECT_EQ(&effects().gameObject().scene(), &world().persistentScene());
    EXPECT_EQ(world().FindObjectsOfType<EffectManager>().size(), 1u);
}

TEST_F(EffectManagerTest, ATimedEffectEndsAfterItsDurationOfScaledTime) {
    // Duration divided by time scale gives the real time: 1 s at double speed lasts 0.5 s, which
    // is 15 frames. Zero and negative durations end at once.
    const struct {
        float duration;
        float timeScale;
        int frames;  // at 30 frames a second
    } cases[] = {{1.0f, 1.0f, 30}, {1.0f, 2.0f, 15}, {0.5f, 1.0f, 15}, {0.0f, 1.0f, 0}, {-1.0f, 1.0f, 0}};
    for (const auto& c : cases) {
        world().time().timeScale = c.timeScale;
        // A new template per case means a new pool, so no instance is carried over from the case
        // before.
        auto fx = Effect(DurationType::CustomDuration, c.duration);
        effects().Cached(fx, 1);
        EffectObject* played = effects().PlayWithHandle(fx, EffectSetting(Vector3(1, 2, 3)));
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->transform().position(), Vector3(1, 2, 3));
        const int frames = FramesUntilHidden(*played);
        EXPECT_GE(frames, c.frames - 1) << c.duration << " s at x" << c.timeScale;
        EXPECT_LE(frames, c.frames + 1) << c.duration << " s at x" << c.timeScale;
    }
}

TEST_F(EffectManagerTest, AnEndlessEffectFollowsItsTargetUntilStopped) {
    // The duration of 0 does not matter for this type: the effect goes on until OffAnim() is
    // called.
    auto fx = Effect(DurationType::Dev, 0);
    effects().Cached(fx, 1);
    GameObject& target = GameObject::Create("Target");
    target.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    for (bool followRotation : {false, true}) {
        // The position (9, 9, 9) must not show up anywhere, since a target takes its place.
        EffectSetting setting(Vector3(9, 9, 9), &target.transform(), followRotation);
        setting.Scale = 2;
        EffectObject* played = effects().PlayWithHandle(fx, setting);
        ASSERT_NE(played, nullptr);
        // Starting unturned leaves 90 degrees between effect and target, so the check below can
        // tell whether the rotation was followed.
        played->transform().SetRotation(Engine::Quaternion::identity);
        EXPECT_EQ(played->transform().position(), Vector3::zero);  // the target's place, at once
        EXPECT_EQ(played->transform().localScale, Vector3(2, 2, 2));
        target.transform().SetPosition(Vector3(5, 0, 1));
        RunFrames(60);
        EXPECT_TRUE(played->gameObject().activeSelf());
        EXPECT_EQ(played->transform().position(), Vector3(5, 0, 1));
        const bool turned =
            Engine::Quaternion::Angle(played->transform().rotation(), target.transform().rotation()) < 0.1f;
        EXPECT_EQ(turned, followRotation);
        played->OffAnim();
        EXPECT_FALSE(played->gameObject().activeSelf());
        // Moving the target shows that the stopped effect no longer follows. It also puts the
        // target back at the origin, where the next round expects it.
        target.transform().SetPosition(Vector3::zero);
        RunFrames(2);
        EXPECT_EQ(played->transform().position(), Vector3(5, 0, 1));  // its life cycle has stopped
    }
}

TEST_F(EffectManagerTest, PlaysTakeFromThePoolAndGrowItWhenBusy) {
    auto fx = Effect(DurationType::Dev, 0);
    EXPECT_EQ(effects().PlayWithHandle(fx, EffectSetting()), nullptr);  // never cached
    effects().PlayAndStop(fx, EffectSetting());                         // nothing, no error
    effects().Cached(fx, 2);
    EffectObject* a = effects().PlayWithHandle(fx, EffectSetting());
    EffectObject* b = effects().PlayWithHandle(fx, EffectSetting());
    // Both cached instances are in use, so this play adds a third one to the pool.
    EffectObject* c = effects().PlayWithHandle(fx, EffectSetting());
    EXPECT_NE(a, b);
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(PoolManager::Instance()->PoolSize(fx), 3u);
    // This frees b alone, so the next play has to return b and needs no fourth instance.
    b->OffAnim();
    EXPECT_EQ(effects().PlayWithHandle(fx, EffectSetting()), b);

    // Stopping ends the routines that drive the effects but does not hide the objects.
    effects().ForceStopAll();
    EXPECT_TRUE(a->gameObject().activeSelf());  // instances stay as they are
    EXPECT_EQ(world().RunningRoutineCount(), 0u);

    effects().ClearCache(fx);
    EXPECT_FALSE(PoolManager::Instance()->HasPool(fx));
    EXPECT_FLOAT_EQ(EffectManager::GetDuration(*a), 0.0f);
}

TEST_F(EffectManagerTest, AnInstanceGivenBackByHandIsNotEndedByItsEarlierPlay) {
    // One second is 30 frames. The first play runs for 20 of them, so its end would fall 10 frames
    // into the second play.
    auto fx = Effect(DurationType::CustomDuration, 1.0f);
    effects().Cached(fx, 1);
    EffectObject* first = effects().PlayWithHandle(fx, EffectSetting());
    RunFrames(20);
    first->gameObject().SetActive(false);  // its user hides it without OffAnim
    EffectObject* second = effects().PlayWithHandle(fx, EffectSetting());
    // The pool holds one instance, and hiding it was enough to have it handed out again.
    ASSERT_EQ(second, first);
    RunFrames(15);  // the first play would have ended here
    EXPECT_TRUE(second->gameObject().activeSelf());
    // The second play has used 15 of its 30 frames, so about 15 remain; 13 leaves room for
    // rounding.
    EXPECT_GE(FramesUntilHidden(*second), 13);
    EXPECT_FLOAT_EQ(EffectManager::GetDuration(*second), 1.0f);
}

TEST_F(EffectManagerTest, AnInstanceDestroyedWhilePlayingEndsItsLifeCycle) {
    auto fx = Effect(DurationType::Dev, 0);
    effects().Cached(fx, 1);
    EffectObject* played = effects().PlayWithHandle(fx, EffectSetting());
    // Clearing the cache destroys the instance in the middle of an endless play. The frames after
    // it let the routine notice that and finish.
    effects().ClearCache(fx);
    RunFrames(3);
    EXPECT_EQ(world().RunningRoutineCount(), 0u);
    (void)played;
}

TEST_F(EffectManagerTest, AParticleInsideAScreenTakesTheRootCanvasScale) {
    GameObject& root = GameObject::CreateUI("Screen");
    root.AddComponent<Engine::UI::Canvas>();
    // The scale is set on the outer canvas and not on the inner one, so the result shows which of
    // the two the helper reads.
    root.transform().localScale = Vector3(0.5f, 0.5f, 0.5f);
    GameObject& inner = GameObject::CreateUI("Inner", &root.transform());
    inner.AddComponent<Engine::UI::Canvas>();
    GameObject& particle = GameObject::CreateUI("Particle", &inner.transform());
    // The object stays inactive until the helper knows its renderer. Activating it then applies
    // the scale without waiting for a frame.
    particle.SetActive(false);
    auto& renderer = particle.AddComponent<Engine::UIParticleRenderer>();
    particle.AddComponent<UiParticleHelper>().currentParticleRenderer =
        Engine::Ref<Engine::UIParticleRenderer>(renderer);
    particle.SetActive(true);
    EXPECT_FALSE(renderer.ignoreCanvasScaling);
    EXPECT_EQ(particle.transform().localScale, Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(EffectManagerTest, ARandomVariantIsPickedOnEnteringTheStateMachine) {
    auto controller = std::make_shared<Engine::AnimatorController>("Hit");
    // The default of -1 lies outside the valid range 0 to 2, so a variant that was never picked
    // fails the checks below.
    controller->AddParameter("Variant", Engine::AnimatorControllerParameterType::Int, -1);
    controller->AddState("hit", Engine::MakeClip("hit", 1.0f), "Hits");
    StateMachineMulti multi;
    multi.parameterName = "Variant";
    multi.totalAnim = 3;
    // The behaviour is copied into the factory and again for each one it makes, so the local
    // variable need not outlive this line.
    controller->AddMachineBehaviourFactory("Hits",
                                           [multi] { return std::make_unique<StateMachineMulti>(multi); });
    std::set<int> seen;
    // A new animator per round enters the state machine afresh. With even draws, the chance that
    // 60 rounds miss one of the three variants is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        GameObject& object = GameObject::Create("Fighter");
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.SetRuntimeAnimatorController(controller);
        RunFrames(1);
        const int variant = animator.GetInteger("Variant");
        EXPECT_GE(variant, 0);
        EXPECT_LT(variant, 3);
        seen.insert(variant);
        world().DestroyImmediate(object);
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace Brennic::External::Effect
