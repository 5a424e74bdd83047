#include "framework/effects/StateMachineMulti.h"

#include <random>

#include "platform/anim/Animator.h"
#include "platform/math/Random.h"

namespace Brennic::External::Effect {

void StateMachineMulti::OnStateMachineEnter(Engine::Animator& animator, int /*stateMachinePathHash*/) {
    // One stream for every behaviour of the process: the variants only need to look random, and a
    // copy of an authored behaviour must not repeat its original's picks.
    static Engine::Random stream{std::random_device{}()};
    animator.SetInteger(parameterName, stream.Range(0, totalAnim));
}

}  // namespace Brennic::External::Effect
