#pragma once

#include "platform/core/Component.h"

namespace Engine::UI {

// Opacity, interactivity and raycast blocking for an object and everything below it. A disabled
// group has no effect. Groups combine up the hierarchy until one that ignores its parents' groups.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the enabled groups on `object` and above let selectables react.
    static bool AllowInteraction(const GameObject& object);
    // The product of the alphas of the enabled groups on `object` and above.
    static float EffectiveAlpha(const GameObject& object);
};

}  // namespace Engine::UI
