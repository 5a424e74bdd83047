/*
 * Drives the animation state machine of a fighter's model through hashed names. Parameter writes
 * go through small helpers that first look the hash up in the animator's own parameter list, so a
 * machine without that parameter is skipped. The operations fetch the bound animator at the time
 * of the call and end quietly when it is null. Reset and death both start from ClearData, so
 * triggers pending from earlier actions are dropped before the new state is asked for.
 */
#include "battle/view/CharacterAnimation.h"

#include "platform/anim/Animator.h"

namespace Brennic::Game::View {

namespace {

// "idle" names a state, handed to HasState and Play; the others name parameters. Each string must
// match the name in the model's machine.
struct Hashes {
    int isRun = Engine::Animator::StringToHash("IsRun");
    int idle = Engine::Animator::StringToHash("idle");
    int triggerDie = Engine::Animator::StringToHash("TriggerDie");
    int triggerAttack = Engine::Animator::StringToHash("TriggerAttack");
    int triggerSkill = Engine::Animator::StringToHash("TriggerSkill");
    int triggerStopAttack = Engine::Animator::StringToHash("TriggerStopAttack");
    int triggerStopSkill = Engine::Animator::StringToHash("TriggerStopSkill");
};

// The hashes are computed at the first call, so nothing depends on the order in which static
// objects are initialised.
const Hashes& Names() {
    static const Hashes hashes;
    return hashes;
}

// Whether the animator's machine has the parameter: a model's machine may leave out the stop
// triggers, and touching a parameter the machine lacks only logs a warning.
bool Has(const Engine::Animator& animator, int hash) {
    for (const Engine::AnimatorControllerParameter& parameter : animator.parameters()) {
        if (parameter.nameHash == hash)
            return true;
    }
    return false;
}

void SetTrigger(Engine::Animator& animator, int hash) {
    if (Has(animator, hash))
        animator.SetTrigger(hash);
}

void ResetTrigger(Engine::Animator& animator, int hash) {
    if (Has(animator, hash))
        animator.ResetTrigger(hash);
}

void SetBool(Engine::Animator& animator, int hash, bool value) {
    if (Has(animator, hash))
        animator.SetBool(hash, value);
}

}  // namespace

int CharacterAnimation::IsRunHash() {
    return Names().isRun;
}
int CharacterAnimation::IdleStateHash() {
    return Names().idle;
}
int CharacterAnimation::TriggerDieHash() {
    return Names().triggerDie;
}
int CharacterAnimation::TriggerAttackHash() {
    return Names().triggerAttack;
}
int CharacterAnimation::TriggerSkillHash() {
    return Names().triggerSkill;
}
int CharacterAnimation::TriggerStopAttackHash() {
    return Names().triggerStopAttack;
}
int CharacterAnimation::TriggerStopSkillHash() {
    return Names().triggerStopSkill;
}

void CharacterAnimation::SetAnimator(Engine::Animator* animator) {
    // The binding changes before the controller is looked at: null unbinds, and an animator
    // without a controller is bound but leaves DeadAnimTime as it was.
    baseAnimator = animator;
    if (!animator || !animator->runtimeAnimatorController())
        return;
    for (const Engine::AnimationClipPtr& clip : animator->runtimeAnimatorController()->animationClips()) {
        if (clip && clip->name == "dead")
            DeadAnimTime = clip->length;
    }
}

void CharacterAnimation::ClearData() {
    Engine::Animator* animator = baseAnimator.Get();
    if (!animator)
        return;
    SetBool(*animator, IsRunHash(), false);
    ResetTrigger(*animator, TriggerAttackHash());
    ResetTrigger(*animator, TriggerDieHash());
    ResetTrigger(*animator, TriggerSkillHash());
    ResetTrigger(*animator, TriggerStopAttackHash());
    ResetTrigger(*animator, TriggerStopSkillHash());
}

void CharacterAnimation::ResetData() {
    ClearData();
    Engine::Animator* animator = baseAnimator.Get();
    // ClearData has already run, so no old trigger is left to pull the machine out of "idle"
    // again.
    if (animator && animator->HasState(0, IdleStateHash()))
        animator->Play(IdleStateHash());
}

void CharacterAnimation::SetRun(bool isRun) {
    if (Engine::Animator* animator = baseAnimator.Get())
        SetBool(*animator, IsRunHash(), isRun);
}

void CharacterAnimation::TriggerAttack() {
    if (Engine::Animator* animator = baseAnimator.Get())
        SetTrigger(*animator, TriggerAttackHash());
}

void CharacterAnimation::TriggerSkill() {
    Engine::Animator* animator = baseAnimator.Get();
    if (!animator)
        return;
    // A stop trigger left over from an earlier stop would still be pending and could end the new
    // skill as it starts.
    ResetTrigger(*animator, TriggerStopSkillHash());
    ResetTrigger(*animator, TriggerStopAttackHash());
    SetTrigger(*animator, TriggerSkillHash());
}

void CharacterAnimation::TriggerStopAttack() {
    if (Engine::Animator* animator = baseAnimator.Get())
        SetTrigger(*animator, TriggerStopAttackHash());
}

void CharacterAnimation::TriggerStopSkill() {
    if (Engine::Animator* animator = baseAnimator.Get())
        SetTrigger(*animator, TriggerStopSkillHash());
}

void CharacterAnimation::TriggerDead() {
    // ClearData also resets the die trigger, so it has to run before that trigger is set; the
    // other way round would erase the death.
    ClearData();
    if (Engine::Animator* animator = baseAnimator.Get())
        SetTrigger(*animator, TriggerDieHash());
}

}  // namespace Brennic::Game::View
