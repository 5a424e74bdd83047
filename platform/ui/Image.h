#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace Engine::UI {

// A sprite drawn in a rectangle, as state: the sprite's name (empty for none), how it is drawn and
// how much of it a filled image shows.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    std::string sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);
    // Sizes the rectangle to the sprite; nothing to do without drawing.
    void SetNativeSize() {}

private:
    float fillAmount_ = 1;
};

}  // namespace Engine::UI
