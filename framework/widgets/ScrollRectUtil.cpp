/*
 * Moves a scroll view to a normalised position, directly or through a tween.
 */
#include "framework/widgets/ScrollRectUtil.h"

#include "platform/math/Vector2.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/ScrollRect.h"

namespace Brennic::Ui {

void ScrollRectUtil::ScrollTo(Engine::UI::ScrollRect& scrollRect, float verticalPercent,
                              float horizontalPercent, float duration) {
    // Leftover inertia would otherwise compete with the new position.
    scrollRect.StopMovement();
    if (duration <= 0) {
        scrollRect.SetVerticalNormalizedPosition(verticalPercent);
        scrollRect.SetHorizontalNormalizedPosition(horizontalPercent);
        return;
    }
    // The vector takes x first, so the two percentages swap their parameter order.
    Engine::Tweens::NormalizedPos(scrollRect, Engine::Vector2(horizontalPercent, verticalPercent), duration);
}

}  // namespace Brennic::Ui
