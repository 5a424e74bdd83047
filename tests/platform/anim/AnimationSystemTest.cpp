/*
 * Checks that an animator and a clip player both move their time on between a frame's Update and
 * LateUpdate. The two cases each give a factory that adds a playing component to an object and
 * returns a function reading its progress. One shared helper takes the factory and makes the
 * expectations, so both kinds are held to the same rule.
 */
#include "platform/anim/AnimationSystem.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "tests/platform/core/FrameSystemCases.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using AnimationSystemTest = Testing::WorldTest;

TEST_F(AnimationSystemTest, AnimatorsAndClipPlayersAdvanceInTheAnimationStep) {
    struct Case {
        const char* name;
        Testing::MakeStepped make;
    };
    const Case cases[] = {
        {"animator",
         [](GameObject& object) -> Testing::Progress {
             auto controller = std::make_shared<AnimatorController>("Looping");
             controller->AddState("idle", MakeClip("idle", 1, true));
             auto& animator = object.AddComponent<Animator>();
             animator.SetRuntimeAnimatorController(controller);
             // The returned function keeps a reference to the component, not a copy, so it may be
             // called only while the object lives.
             return [&animator] { return animator.GetCurrentAnimatorStateInfo().normalizedTime; };
         }},
        {"clip player",
         [](GameObject& object) -> Testing::Progress {
             auto& player = object.AddComponent<Animation>();
             player.AddClip(MakeClip("spin", 1, true));
             player.Play("spin");
             return [&player] { return player["spin"]->time; };
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Testing::ExpectSteppedBetweenUpdateAndLateUpdate(world(), testCase.make);
    }
}

}  // namespace
}  // namespace Engine
