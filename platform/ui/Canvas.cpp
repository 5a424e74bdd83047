/*
 * Finds the canvases around an object and sizes root canvases to the screen. The lookups walk the
 * parent chain on each call and cache nothing, so reparenting takes effect at once. FitScreen
 * depends on them to leave nested canvases alone.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Screen.h"

namespace Engine::UI {

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>())
            return canvas;
    }
    return nullptr;
}

Canvas& Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // No early exit: the last canvas found is the outermost.
        if (auto* canvas = t->gameObject().GetComponent<Canvas>())
            root = canvas;
    }
    return *root;
}

const Canvas& Canvas::sortingCanvas() const {
    if (overrideSorting)
        return *this;
    const Transform* parent = transform().parent();
    const Canvas* outer = parent ? Of(parent->gameObject()) : nullptr;
    return outer ? outer->sortingCanvas() : *this;
}

void Canvas::FitScreen() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas())
        return;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect)
        return;
    const float scale = scaleFactor > 0 ? scaleFactor : 1;
    rect->anchorMin = Vector2::zero;
    rect->anchorMax = Vector2::zero;
    rect->pivot = Vector2(0.5f, 0.5f);
    rect->sizeDelta =
        Vector2(static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale);
    // With both anchors at the parent's zero corner and a centred pivot, half the size puts the
    // rectangle's own corner there: 1920x1080 at scale 2 gives size 960x540, position (480, 270).
    rect->anchoredPosition = rect->sizeDelta * 0.5f;
}

}  // namespace Engine::UI
