/*
 * Flies a projectile to a point fixed at launch and then switches it off. Both flights show the
 * body and trail, start a linear tween on the transform, wait as long as the tween runs, and end
 * in Arrive, which hides the parts. Since the object can be destroyed during a wait, the routines
 * hold a Ref to themselves and test it before touching members again.
 */
#include "battle/view/ProjectileObject.h"

#include <memory>

#include "framework/curves/Bezier.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/assets/BundleReferences.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tweens.h"

namespace Brennic::Game::View::BattleEffect {

namespace {

// An unset or already destroyed part is skipped, so a projectile without a trail or body still
// flies.
void Show(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* live = object.Get())
        live->SetActive(active);
}

}  // namespace

Engine::Routine ProjectileObject::MoveDirect(Engine::Transform& targetTo, float duration) {
    Engine::Ref<ProjectileObject> self(this);
    // The goal is copied before the first yield, so the target may move or disappear during the
    // flight without affecting it.
    const Engine::Vector3 goal = targetTo.position();
    gameObject().SetActive(true);
    const Engine::Vector3 heading = (goal - transform().position()).normalized();
    // A projectile already at its goal has no direction to look in, so it keeps its present
    // rotation.
    if (heading != Engine::Vector3::zero)
        transform().SetRotation(Engine::Quaternion::LookRotation(heading));
    Show(modelObject, true);
    Show(trailObject, true);
    Engine::Tweens::Move(transform(), goal, duration).SetEase(Engine::Ease::Linear);
    co_yield Engine::WaitForSeconds{duration};
    if (!self)
        co_return;
    co_yield Arrive();
}

Engine::Routine ProjectileObject::MoveArrowType(Engine::Transform& targetTo, float deltaHeight,
                                                float duration) {
    Engine::Ref<ProjectileObject> self(this);
    gameObject().SetActive(true);
    Show(modelObject, true);
    Show(trailObject, true);
    const Engine::Vector3 p0 = transform().position();
    const Engine::Vector3 p2 = targetTo.position();
    // This is the control point of the curve, not its peak. From (0,0,0) to (10,0,0) with
    // deltaHeight 4 it is (5,4,0), and a quadratic Bezier passes through (5,2,0) at t = 0.5, half
    // the given height.
    Engine::Vector3 p1 = (p0 + p2) * 0.5f;
    p1.y += deltaHeight;
    Engine::Transform& body = transform();
    // The tween drives the curve parameter from 0 to 1 rather than the position. The points are
    // captured by value, so its steps do not depend on this routine's frame.
    Engine::Tweens::To<float>([] { return 0.0f; },
                              [&body, p0, p1, p2](float t) {
                                  body.SetPosition(External::Bezier::GetPoint(p0, p1, p2, t));
                                  const Engine::Vector3 along =
                                      External::Bezier::GetFirstDerivative(p0, p1, p2, t).normalized();
                                  if (along != Engine::Vector3::zero)
                                      body.SetRotation(Engine::Quaternion::LookRotation(along));
                              },
                              1.0f, duration)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(body);
    co_yield Engine::WaitForSeconds{duration};
    if (!self)
        co_return;
    co_yield Arrive();
}

Engine::Routine ProjectileObject::Arrive() {
    Engine::Ref<ProjectileObject> self(this);
    Show(modelObject, false);
    // With a delay of 0 the trail vanishes together with the whole object below. With 0.5 the
    // object has to stay active for that half second, or the trail would vanish with it.
    if (trailObject && trailDelayTime > 0) {
        co_yield Engine::WaitForSeconds{trailDelayTime};
        if (!self)
            co_return;
        Show(trailObject, false);
    }
    gameObject().SetActive(false);
}

void ProjectileObject::RegisterKinds(Engine::World& world) {
    world.Get<Engine::BundleComponentTypes>().Register<ProjectileObject>("ProjectileObject");
}

}  // namespace Brennic::Game::View::BattleEffect
