#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Engine::UI {

class Canvas;

// Base of everything a canvas draws. With `raycastTarget` it catches touches (whatever its alpha):
// a touch on it goes to its object's handlers, and it covers what lies below it.
class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    // The nearest enabled canvas on this object or above it; null when it is not on a canvas.
    Canvas* canvas() const;

protected:
    Graphic() = default;
};

}  // namespace Engine::UI
