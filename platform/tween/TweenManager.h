#pragma once

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tween.h"

namespace Engine {

namespace detail {
class TweenCore;
}

// The world's tween engine: owns every top-level tween and advances them in the tween step of the
// frame loop (FrameStep::Tweens), in creation order. A tween made during that step first advances in
// the next frame. Destroyed with its world, which kills every tween (handles then read inactive).
class TweenManager final : public WorldService {
public:
    explicit TweenManager(World& world) : world_(world) {}
    ~TweenManager() override;

    // The manager of the current world.
    static TweenManager& Current();

    Tween Add(std::shared_ptr<detail::TweenCore> core);
    // Kills the top-level tweens bound to `target`; returns how many.
    int KillTarget(const Object& target, bool complete);
    int KillAll(bool complete);
    // Top-level tweens that are alive (nested ones count with their sequence).
    size_t ActiveCount() const;

    void OnFrameStep(FrameStep step) override;

private:
    void Compact();

    World& world_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace Engine
