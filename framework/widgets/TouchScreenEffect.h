#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

namespace Engine {
class ParticleSystem;
namespace UI {
class Canvas;
}
}  // namespace Engine

// Answers every new touch with the interface sound "touch_screen" and a particle burst where the
// finger went down. Only the first touch of the frame's list is watched, so a finger that lands
// while another is down shows nothing. Kept across scene loads (its object must be a root).
class TouchScreenEffect final : public Engine::Component {
public:
    // A particle effect on an interface canvas.
    Engine::Ref<Engine::ParticleSystem> touchScreenParticle;
    Engine::Ref<Engine::UI::Canvas> canvas;
    // 1 / the canvas's scale factor, read at start.
    float scaleFactor = 1;

    void ShowTouchEffect(const Engine::Vector2& screenPos);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
