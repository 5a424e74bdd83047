#pragma once

#include <string>

#include <boost/describe.hpp>

#include "platform/anim/StateMachineBehaviour.h"

namespace Brennic::External::Effect {

// An animation state-machine behaviour that picks one of several variants at random: whenever the
// animator enters the state machine it is attached to, the integer parameter `parameterName` gets a
// whole number drawn uniformly from 0 to `totalAnim` - 1 (0 when `totalAnim` is 1 or less).
class StateMachineMulti final : public Engine::StateMachineBehaviour {
public:
    std::string parameterName;
    int totalAnim = 1;

    void OnStateMachineEnter(Engine::Animator& animator, int stateMachinePathHash) override;
};
BOOST_DESCRIBE_STRUCT(StateMachineMulti, (), (parameterName, totalAnim))

}  // namespace Brennic::External::Effect
