#pragma once

#include "platform/core/World.h"
#include "platform/math/Color.h"

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene's render settings of the current world: fog and ambient light.
class RenderSettings final : public WorldService {
public:
    explicit RenderSettings(World&) {}

    // The settings of the current world.
    static RenderSettings& Current() { return World::Current().Get<RenderSettings>(); }

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace Engine
