/*
 * Maps the screen's safe area onto the panels' anchors as fractions, or resets those anchors to
 * the full 0 to 1 range. Only anchors are written.
 */
#include "framework/widgets/SafeAreaHelper.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Screen.h"

namespace Brennic::Ui::Helper {

Engine::UI::Rect SafeAreaHelper::GetSafeArea() {
    return Engine::UI::Screen::safeArea();
}

void SafeAreaHelper::ApplySafeArea() {
    const Engine::UI::Rect area = GetSafeArea();
    const float width = static_cast<float>(Engine::UI::Screen::width());
    const float height = static_cast<float>(Engine::UI::Screen::height());
    // The divisions below need a nonzero size.
    if (width <= 0 || height <= 0) {
        Engine::Log::Warning("SafeAreaHelper: the screen has no size; the panels keep their anchors");
        return;
    }
    for (const auto& entry : modifiedPanels) {
        if (Engine::RectTransform* panel = entry.Get()) {
            // On a 1000 by 2000 screen with a safe area from y 100 to y 1900, the vertical anchors
            // become 0.05 and 0.95.
            panel->anchorMin = Engine::Vector2(area.x / width, area.y / height);
            panel->anchorMax = Engine::Vector2(area.xMax() / width, area.yMax() / height);
        }
    }
}

void SafeAreaHelper::UnApplySafeArea() {
    for (const auto& entry : modifiedPanels) {
        if (Engine::RectTransform* panel = entry.Get()) {
            panel->anchorMin = Engine::Vector2(0, 0);
            panel->anchorMax = Engine::Vector2(1, 1);
        }
    }
}

}  // namespace Brennic::Ui::Helper
