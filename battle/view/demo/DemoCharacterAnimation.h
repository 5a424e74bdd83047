#pragma once

#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

namespace Brennic::Game::BattleEffect {

// A thin driver of one fighter animator for the demo scene's content: running and the attack,
// death and skill triggers, by parameter hashes computed once. Nothing in the game uses it. An
// animator that has gone is skipped. Main thread only.
class DemoCharacterAnimation {
public:
    explicit DemoCharacterAnimation(Engine::Animator* animator) { SetAnimator(animator); }

    void SetAnimator(Engine::Animator* animator);
    // Running off.
    void ResetData() { SetRun(false); }
    void SetRun(bool isRun);
    void TriggerAttack();
    // The trigger "TriggerDie".
    void TriggerDead();
    void TriggerSkill();

private:
    Engine::Ref<Engine::Animator> baseAnimator;
};

}  // namespace Brennic::Game::BattleEffect
