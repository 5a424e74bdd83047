#pragma once

#include <boost/describe.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class Transform;
class World;
}  // namespace Engine

namespace Brennic::Game::View::BattleEffect {

// The component of a projectile template: a visible body and an optional trail that fly from where
// the projectile was put to a target in a given time, straight or along an arc, and then switch the
// projectile off so that its pool can hand it out again. The flight aims at where the target is when
// it starts (it does not follow a moving target). The flights are frame routines for a host of the
// caller's choosing (the fighter views run them on the view manager); fields are set in the template.
class ProjectileObject final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> modelObject;
    // Shown during the flight and kept for `trailDelayTime` after arrival (when above 0).
    Engine::Ref<Engine::GameObject> trailObject;
    float trailDelayTime = 0;

    // A straight flight to the target's position in `duration` seconds of game time.
    Engine::Routine MoveDirect(Engine::Transform& targetTo, float duration);
    // An arc through the midpoint raised by `deltaHeight`, pointing along its path.
    Engine::Routine MoveArrowType(Engine::Transform& targetTo, float deltaHeight, float duration);

    // Registers the bundle kind "ProjectileObject".
    static void RegisterKinds(Engine::World& world);

private:
    // Hides the body, lets the trail linger, then switches the projectile off.
    Engine::Routine Arrive();
};
BOOST_DESCRIBE_STRUCT(ProjectileObject, (), (modelObject, trailObject, trailDelayTime))

}  // namespace Brennic::Game::View::BattleEffect
