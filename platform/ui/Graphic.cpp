/*
 * Finds the canvas a graphic belongs to, starting at its own object; a disabled canvas is passed
 * over and the search continues outwards.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            if (c->enabled())
                return c;
        }
    }
    return nullptr;
}

}  // namespace Engine::UI
