#pragma once

#include <boost/describe.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Brennic::External::Effect {

// How an effect ends: Dev runs (and follows its target) until stopped from outside; CustomDuration
// ends by itself after `CustomDuration` seconds of game time.
enum class DurationType { Dev = 0, CustomDuration = 1 };
BOOST_DESCRIBE_ENUM(DurationType, Dev, CustomDuration)

// The component every effect template and its pooled instances carry: how a play of it ends, and
// the life cycle currently running for this instance on the effect manager.
class EffectObject final : public Engine::Component {
public:
    DurationType DestroyObjectFunction = DurationType::Dev;
    float CustomDuration = 0;  // seconds of scaled time, for CustomDuration
    // The latest play's life cycle; set by the effect manager when it plays this instance.
    Engine::RoutineHandle lifeCycle;

    // Stops this instance early: deactivates its object, which frees it for its pool, and stops its
    // life cycle. On an instance whose play already ended it only deactivates it again.
    void OffAnim();
};
BOOST_DESCRIBE_STRUCT(EffectObject, (), (DestroyObjectFunction, CustomDuration))

}  // namespace Brennic::External::Effect
