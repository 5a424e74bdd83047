#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Engine::UI {

class Graphic;

// Decides what a touch can land on, without geometry. A canvas needs no ray caster to be touched; a
// disabled one on a canvas's object turns touches on that canvas's own graphics off.
//
// The rules:
// - A graphic catches touches when it is active and enabled with `raycastTarget`, every canvas above
//   it is enabled, no rectangle on the way up to its root canvas is scaled to nothing, and every
//   enabled canvas group above it blocks raycasts (up to a group that ignores its parents, or up to
//   a canvas that overrides sorting).
// - Draw order: overlay canvases lie above camera canvases, then the higher sorting order of the
//   graphic's sorting canvas lies above; at equal order inside one root canvas, the later graphic in
//   hierarchy order (depth first) lies above. Graphics of different root canvases with equal order
//   do not cover each other.
// - Cover: only a graphic whose rectangle stretches over its whole root canvas (anchors 0 to 1 and
//   offsets reaching at least the edges, on it and on every object up to the root canvas) covers what
//   lies below it; a smaller one is taken to overlap nothing outside its own object tree. A graphic
//   inside the touched object's tree never covers that object.
// - A touch on an object lands when one of the catching graphics in its tree is not covered.
class GraphicRaycaster final : public Component {
public:
    // Why a touch on `target` would not land: empty when it would. Also checks that an event system
    // is enabled and that `target` is active.
    static std::string FindObstacle(const GameObject& target);
    // Why `graphic` does not catch touches: empty when it does.
    static std::string WhyNotRaycastable(const Graphic& graphic);
    // Whether `graphic` stretches over its whole root canvas.
    static bool CoversCanvas(const Graphic& graphic);
    // Whether `upper` is drawn above `lower` in the order above.
    static bool DrawnAbove(const Graphic& upper, const Graphic& lower);
};

}  // namespace Engine::UI
