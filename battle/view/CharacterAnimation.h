#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

namespace Brennic::Game::View {

// The thin wrapper through which a fighter view drives the animation state machine of its 3D model:
// the names of the machine's parameters and states, the order in which triggers are set and
// cleared, and the length of the death clip a dead fighter's view waits for. It sits on the fighter
// view's object; the model's animator is bound with SetAnimator whenever the view puts up another
// model. Every operation but SetAnimator does nothing while no animator is bound (or once the bound
// one is gone), and a parameter or state the bound machine lacks is left alone. A trigger the machine has not
// consumed stays set until it is consumed or cleared; only ClearData (reset and death) clears pending
// triggers, and a skill first clears the pending stop triggers. Main thread only.
class CharacterAnimation final : public Engine::Component {
public:
    // The name hashes of the machine's parameters and states, computed once per run.
    static int IsRunHash();
    static int IdleStateHash();
    static int TriggerDieHash();
    static int TriggerAttackHash();
    static int TriggerSkillHash();
    static int TriggerStopAttackHash();
    static int TriggerStopSkillHash();

    // Binds the model's animator and takes the length of its clip named "dead" (the last one of that
    // name wins; without one the previous length stays).
    void SetAnimator(Engine::Animator* animator);
    Engine::Animator* BaseAnimator() const { return baseAnimator.Get(); }

    // "IsRun" off and every trigger cleared: attack, die, skill, stop attack, stop skill.
    void ClearData();
    // ClearData, then the machine switches to "idle".
    void ResetData();
    void SetRun(bool isRun);
    void TriggerAttack();
    // Clears the pending stop triggers of skill and attack, then sets the skill trigger.
    void TriggerSkill();
    void TriggerStopAttack();
    void TriggerStopSkill();
    // ClearData, then the die trigger.
    void TriggerDead();

    // Seconds of the bound models' "dead" clip; 0 until a model with one is bound.
    float DeadAnimTime = 0;

private:
    Engine::Ref<Engine::Animator> baseAnimator;
};

}  // namespace Brennic::Game::View
