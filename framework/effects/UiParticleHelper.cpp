/*
 * Matches a particle object to its canvas on every enable, so a pooled or reparented object is
 * fitted again.
 */
#include "framework/effects/UiParticleHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace Brennic::External::Effect {

void UiParticleHelper::OnEnable() {
    Engine::UIParticleRenderer* renderer = currentParticleRenderer.Get();
    if (!renderer)
        return;
    renderer->ignoreCanvasScaling = false;
    // Outside a canvas the object keeps its own scale.
    if (Engine::UI::Canvas* canvas = Engine::UI::Canvas::Of(gameObject()))
        transform().localScale = canvas->rootCanvas().transform().localScale;
}

}  // namespace Brennic::External::Effect
