/*
 * Forwards run, attack, death and skill requests to an animator, which it holds by reference and
 * looks up again on each call, so a missing one turns the call into a no-op.
 */
#include "battle/view/demo/DemoCharacterAnimation.h"

#include "platform/anim/Animator.h"

namespace Brennic::Game::BattleEffect {

namespace {
// These strings must match the animator's parameter names exactly.
const int IsRunHash = Engine::Animator::StringToHash("IsRun");
const int TriggerDieHash = Engine::Animator::StringToHash("TriggerDie");
const int TriggerAttackHash = Engine::Animator::StringToHash("TriggerAttack");
const int TriggerSkillHash = Engine::Animator::StringToHash("TriggerSkill");
}  // namespace

void DemoCharacterAnimation::SetAnimator(Engine::Animator* animator) {
    // Replaces the driven animator; with null, later calls do nothing until another is set.
    baseAnimator = Engine::Ref<Engine::Animator>(animator);
}

// Running is a state that holds until the next SetRun, unlike the triggers below.
void DemoCharacterAnimation::SetRun(bool isRun) {
    if (Engine::Animator* animator = baseAnimator.Get())
        animator->SetBool(IsRunHash, isRun);
}

void DemoCharacterAnimation::TriggerAttack() {
    if (Engine::Animator* animator = baseAnimator.Get())
        animator->SetTrigger(TriggerAttackHash);
}

void DemoCharacterAnimation::TriggerDead() {
    if (Engine::Animator* animator = baseAnimator.Get())
        animator->SetTrigger(TriggerDieHash);
}

void DemoCharacterAnimation::TriggerSkill() {
    if (Engine::Animator* animator = baseAnimator.Get())
        animator->SetTrigger(TriggerSkillHash);
}

}  // namespace Brennic::Game::BattleEffect
