/*
 * Builds tweens that animate UI widget properties. Each function hands Tweens::To a getter and a
 * setter over a raw pointer to the widget, then binds the tween with SetTarget so that Kill can
 * find it by that widget. The lambdas do not own the widget, so it must outlive their last call.
 */
#include "platform/tween/ui/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace Engine::Tweens {

Tween Fade(UI::CanvasGroup& group, float endValue, float duration) {
    UI::CanvasGroup* g = &group;
    // The start alpha is read when the tween first plays, not here. From 0.2 to 1, an eased
    // progress of 0.5 writes 0.2 + 0.8 * 0.5 = 0.6.
    return To<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, endValue, duration)
        .SetTarget(group);
}

Tween Fade(UI::Graphic& graphic, float endValue, float duration) {
    UI::Graphic* g = &graphic;
    return To<float>([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, endValue, duration)
        .SetTarget(graphic);
}

Tween ColorTo(UI::Graphic& graphic, Color endValue, float duration) {
    UI::Graphic* g = &graphic;
    // Writes the whole colour, alpha included, so a Fade running on the same graphic competes with
    // it for alpha.
    return To<Color>([g] { return g->color; }, [g](Color v) { g->color = v; }, endValue, duration)
        .SetTarget(graphic);
}

Tween FillAmount(UI::Image& image, float endValue, float duration) {
    UI::Image* i = &image;
    // To does not limit what it passes on, so values beyond the range rely on SetFillAmount.
    return To<float>([i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, endValue,
                     duration)
        .SetTarget(image);
}

Tween NormalizedPos(UI::ScrollRect& scroll, Vector2 endValue, float duration) {
    UI::ScrollRect* s = &scroll;
    return To<Vector2>([s] { return s->normalizedPosition(); },
                       [s](Vector2 v) { s->SetNormalizedPosition(v); }, endValue, duration)
        .SetTarget(scroll);
}

Tween HorizontalNormalizedPos(UI::ScrollRect& scroll, float endValue, float duration) {
    UI::ScrollRect* s = &scroll;
    return To<float>([s] { return s->horizontalNormalizedPosition(); },
                     [s](float v) { s->SetHorizontalNormalizedPosition(v); }, endValue, duration)
        .SetTarget(scroll);
}

Tween VerticalNormalizedPos(UI::ScrollRect& scroll, float endValue, float duration) {
    UI::ScrollRect* s = &scroll;
    return To<float>([s] { return s->verticalNormalizedPosition(); },
                     [s](float v) { s->SetVerticalNormalizedPosition(v); }, endValue, duration)
        .SetTarget(scroll);
}

}  // namespace Engine::Tweens
