#pragma once

#include <functional>

#include "platform/core/World.h"
#include "platform/math/Vector3.h"

namespace Brennic::Game::Logic {

// The battle camera's target (the point the camera follows) as the battle logic reads and moves it.
// The battle view's camera fills the two hooks while it exists; without them (a headless fight) the
// target is a stored point, which the logic's own writes and the null view's walks move. One per
// world, made on first use. Main thread only.
class CameraTarget final : public Engine::WorldService {
public:
    explicit CameraTarget(Engine::World& /*world*/) {}

    Engine::Vector3 GetPosition() const { return GetHook ? GetHook() : position_; }
    void SetPosition(const Engine::Vector3& position) {
        position_ = position;
        if (SetHook)
            SetHook(position);
    }

    std::function<Engine::Vector3()> GetHook;
    std::function<void(const Engine::Vector3&)> SetHook;

private:
    Engine::Vector3 position_;
};

}  // namespace Brennic::Game::Logic
