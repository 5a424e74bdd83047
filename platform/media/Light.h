#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Engine {

enum class LightShadows { None, Hard, Soft };

// A light as state: its colour, intensity and the shadows it casts.
class Light final : public Component {
public:
    Color color = Color::white;
    float intensity = 1;
    LightShadows shadows = LightShadows::None;
};

}  // namespace Engine
