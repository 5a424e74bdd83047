/*
 * Checks how the wrapper around an animator drives a small state machine built in code. Each test
 * starts from a fighter whose wrapper is bound to an animator with idle, skill and dead states,
 * calls the wrapper, then reads the animator's parameters or its current state. Trigger flags are
 * read before any frame runs, because a frame could let the machine act on them. Only the skill
 * test runs frames, to see the state itself change.
 */
#include "battle/view/CharacterAnimation.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Game::View {
namespace {

using Engine::AnimatorControllerParameterType;

// A machine with the wrapper's parameters; its clips named as given (one "dead" of that length).
std::shared_ptr<Engine::AnimatorController> Machine(float deadLength, bool withDead = true) {
    auto machine = std::make_shared<Engine::AnimatorController>("Hero");
    machine->AddParameter("IsRun", AnimatorControllerParameterType::Bool);
    for (const char* trigger :
         {"TriggerAttack", "TriggerSkill", "TriggerDie", "TriggerStopAttack", "TriggerStopSkill"})
        machine->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    machine->AddState("idle", Engine::MakeClip("idle", 1.6f, true));
    machine->AddState("skill", Engine::MakeClip("skill", 1.8f));
    if (withDead)
        machine->AddState("dead", Engine::MakeClip("dead", deadLength));
    // The machine's only transition: a raised TriggerSkill can change the state, while the other
    // triggers just stay as the wrapper left them and can be read back.
    machine->AddAnyStateTransition("skill").AddCondition(Engine::AnimatorConditionMode::If, "TriggerSkill");
    return machine;
}

class CharacterAnimationTest : public Engine::Testing::WorldTest {
protected:
    CharacterAnimationTest() {
        Engine::GameObject& object = Engine::GameObject::Create("Fighter");
        animation = &object.AddComponent<CharacterAnimation>();
        animator = &object.AddComponent<Engine::Animator>();
        // The machine goes in before the wrapper is bound, since the first test reads a
        // DeadAnimTime of 1.2 with no other call or frame in between.
        animator->SetRuntimeAnimatorController(Machine(1.2f));
        animation->SetAnimator(animator);
    }
    CharacterAnimation* animation = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(CharacterAnimationTest, TheDeathClipLengthComesFromTheLastModelThatHasOne) {
    EXPECT_FLOAT_EQ(animation->DeadAnimTime, 1.2f);
    Engine::GameObject& other = Engine::GameObject::Create("Other");
    auto& withoutDead = other.AddComponent<Engine::Animator>();
    withoutDead.SetRuntimeAnimatorController(Machine(0, false));
    animation->SetAnimator(&withoutDead);
    EXPECT_FLOAT_EQ(animation->DeadAnimTime, 1.2f) << "a model without the clip keeps the last length";

    // A wrapper that has never met a dead clip has no earlier length to keep, so it reports 0.
    auto& fresh = other.AddComponent<CharacterAnimation>();
    fresh.SetAnimator(&withoutDead);
    EXPECT_FLOAT_EQ(fresh.DeadAnimTime, 0);
}

TEST_F(CharacterAnimationTest, DeathClearsRunningAndEveryPendingTriggerButItsOwn) {
    animation->SetRun(true);
    animation->TriggerAttack();
    animation->TriggerStopAttack();
    animation->TriggerStopSkill();
    // Death comes last so that it has something to clear: the run flag and the attack and stop
    // triggers raised just before.
    animation->TriggerDead();
    EXPECT_FALSE(animator->GetBool("IsRun"));
    for (const char* trigger : {"TriggerAttack", "TriggerSkill", "TriggerStopAttack", "TriggerStopSkill"})
        EXPECT_FALSE(animator->IsTriggerSet(trigger)) << trigger;
    EXPECT_TRUE(animator->IsTriggerSet("TriggerDie"));
}

TEST_F(CharacterAnimationTest, ASkillRightAfterAStopPlaysTheSkill) {
    animation->TriggerStopSkill();
    animation->TriggerStopAttack();
    animation->TriggerSkill();
    EXPECT_FALSE(animator->IsTriggerSet("TriggerStopSkill"));
    EXPECT_FALSE(animator->IsTriggerSet("TriggerStopAttack"));
    RunFrames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "skill");
}

TEST_F(CharacterAnimationTest, AMachineWithoutTheStopTriggersOrWithoutAnAnimatorIsLeftAloneQuietly) {
    auto bare = std::make_shared<Engine::AnimatorController>("Bare");
    // IsRun is the only parameter declared, so the stop triggers and TriggerDie raised below name
    // parameters this machine lacks.
    bare->AddParameter("IsRun", AnimatorControllerParameterType::Bool);
    bare->AddState("idle");
    animator->SetRuntimeAnimatorController(bare);
    animation->TriggerStopSkill();
    animation->ResetData();
    animation->TriggerDead();

    Engine::GameObject& empty = Engine::GameObject::Create("Empty");
    auto& unbound = empty.AddComponent<CharacterAnimation>();
    unbound.SetRun(true);
    unbound.TriggerSkill();
    unbound.ResetData();
    // One count at the end covers both the bare machine and the wrapper that was given no
    // animator.
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace Brennic::Game::View
