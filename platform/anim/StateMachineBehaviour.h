#pragma once

namespace Engine {

class Animator;
struct AnimatorStateInfo;

// Script attached to a state (or to a group of states, a sub-machine) of an animator controller. Each
// animator that uses the controller gets its own instances. The hooks run in the animation step of
// the frame loop, when the animator changes state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // The animator entered the state this behaviour is attached to (or a state of its sub-machine).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // Only for behaviours attached to a sub-machine: the animator entered one of its states from a
    // state outside it (or on its first state after starting or a reset).
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

}  // namespace Engine
