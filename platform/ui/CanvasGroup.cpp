/*
 * Combines the canvas groups from an object up to the root, for interaction and for opacity. Both
 * walks skip disabled groups, whose ignoreParentGroups then has no effect either.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine::UI {

bool CanvasGroup::AllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled())
                continue;
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                stop = true;
        }
        // Checked only after the inner loop, so the other groups on the same object still count.
        if (stop)
            break;
    }
    return true;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled())
                continue;
            // Alphas multiply: 0.5 on the object and 0.5 on its parent give 0.25.
            alpha *= group->alpha;
            if (group->ignoreParentGroups)
                stop = true;
        }
        if (stop)
            break;
    }
    return alpha;
}

}  // namespace Engine::UI
