#pragma once

namespace Engine::UI {
class ScrollRect;
}

namespace Brennic::Ui {

// Puts a scroll view at a normalised position (0 to 1 on each axis; vertical 1 is the top), at once
// or gliding there.
class ScrollRectUtil {
public:
    ScrollRectUtil() = delete;

    // Stops the view's inertia; with `duration` <= 0 sets both positions at once, otherwise glides
    // there over `duration` seconds of scaled time with the default ease and returns at once.
    static void ScrollTo(Engine::UI::ScrollRect& scrollRect, float verticalPercent, float horizontalPercent,
                         float duration);
};

}  // namespace Brennic::Ui
