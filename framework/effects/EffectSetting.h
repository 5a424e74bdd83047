#pragma once

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace Brennic::External::Effect {

// How one play of an effect is placed: where, whether it follows an object (and takes its
// rotation), and how large. A follow target overrides `Position` from the first step on.
struct EffectSetting {
    Engine::Vector3 Position;
    Engine::Ref<Engine::Transform> FollowTransform;
    bool IsFollowRotate = false;
    float Scale = 1;

    EffectSetting() = default;
    explicit EffectSetting(const Engine::Vector3& position) : Position(position) {}
    EffectSetting(const Engine::Vector3& position, Engine::Transform* followTransform)
        : Position(position), FollowTransform(followTransform) {}
    EffectSetting(const Engine::Vector3& position, Engine::Transform* followTransform, bool isFollowRotate)
        : Position(position), FollowTransform(followTransform), IsFollowRotate(isFollowRotate) {}
};

}  // namespace Brennic::External::Effect
