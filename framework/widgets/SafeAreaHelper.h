#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Rect.h"

namespace Engine {
class RectTransform;
namespace UI {
class Canvas;
}
}  // namespace Engine

namespace Brennic::Ui::Helper {

// Keeps interface panels clear of screen cut-outs: it anchors each listed panel to the screen's safe
// area when it wakes and whenever asked.
class SafeAreaHelper final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Canvas> mainCanvas;
    std::vector<Engine::Ref<Engine::RectTransform>> modifiedPanels;

    // Anchors every panel to the safe area, as fractions of the screen's size.
    void ApplySafeArea();
    // Anchors every panel to the whole screen again.
    void UnApplySafeArea();
    // The safe area in screen pixels.
    static Engine::UI::Rect GetSafeArea();

protected:
    void Awake() override { ApplySafeArea(); }
};

}  // namespace Brennic::Ui::Helper
