#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace Engine {
class RectTransform;
namespace UI {
class Canvas;
}
}  // namespace Engine

namespace Brennic::Rpg::SceneManager {

enum class AnimationDirection { FROM_BOTTOM = 0, FROM_TOP = 1, FROM_RIGHT = 2, FROM_LEFT = 3 };

// The slide of a screen: moves its panel in from one edge on show and out to it on hide, and
// reports the end of the slide through the callback of the current state. Held by a controller.
//
// One slide runs at a time: a new slide kills the running one first, so a hide that starts during
// the show reports the hide when its own slide ends and the show is never reported. The callback is
// chosen by `state` when the slide ends, and `state` is back to IDLE before the callback runs, so a
// callback may start the next slide.
class SceneCanvasAnimation {
public:
    enum class State { IDLE = 0, SHOW = 1, HIDE = 2 };

    std::function<void()> OnShowComplete;
    std::function<void()> OnHiddenComplete;
    AnimationDirection animationDirection = AnimationDirection::FROM_RIGHT;
    float animationTime = 0.5f;  // seconds
    Engine::Vector2 posStart;
    Engine::Vector2 posEnd;
    // The panel that moves.
    Engine::Ref<Engine::RectTransform> movingPanel;
    // The canvas whose size gives the travel; the screen's size when absent.
    Engine::Ref<Engine::UI::Canvas> travelCanvas;
    State state = State::IDLE;

    // Takes the slide time from the scene manager (0.5 s when it has none above 0).
    void Init();
    void Show();
    void Hide();
    // Places the panel at `posStart` and slides it to `posEnd` over `animationTime` (scaled time, the
    // tweening library's default ease). Without a panel the slide ends at once.
    void StartTransition();
    void OnEndAnimation();
    float ScreenHeight() const;
    float ScreenWidth() const;

    // Stops a running slide without reporting it.
    void Stop();

private:
    Engine::Tween tween_;
};

}  // namespace Brennic::Rpg::SceneManager
