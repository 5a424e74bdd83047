#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace Engine::UI {
class CanvasGroup;
class Graphic;
class Image;
class ScrollRect;
}  // namespace Engine::UI

// Tween shortcuts for UI widgets; each tween is bound to the widget it animates.
namespace Engine::Tweens {

// The group's alpha.
Tween Fade(UI::CanvasGroup& group, float endValue, float duration);
// The alpha of a graphic's colour (an image, a label), the other channels kept.
Tween Fade(UI::Graphic& graphic, float endValue, float duration);
Tween ColorTo(UI::Graphic& graphic, Color endValue, float duration);
// The image's fill amount (kept in [0, 1] by the image).
Tween FillAmount(UI::Image& image, float endValue, float duration);
// The scroll view's normalised positions (each one writes only its own axis).
Tween NormalizedPos(UI::ScrollRect& scroll, Vector2 endValue, float duration);
Tween HorizontalNormalizedPos(UI::ScrollRect& scroll, float endValue, float duration);
Tween VerticalNormalizedPos(UI::ScrollRect& scroll, float endValue, float duration);

}  // namespace Engine::Tweens
