/*
 * Slides a panel between the centre and a point one canvas size away. Show and Hide work out the
 * two end points from the direction and set the state, StartTransition runs the tween between
 * them, and OnEndAnimation turns the state into the matching callback.
 */
#include "framework/scenes/SceneCanvasAnimation.h"

#include "framework/scenes/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace Brennic::Rpg::SceneManager {

namespace {
// A missing canvas, or one whose transform is not a RectTransform, falls through to the screen
// size.
Engine::Vector2 CanvasSize(const Engine::UI::Canvas* canvas) {
    if (canvas) {
        if (auto* rect = dynamic_cast<const Engine::RectTransform*>(&canvas->transform()))
            return rect->rectSize();
    }
    return {static_cast<float>(Engine::UI::Screen::width()),
            static_cast<float>(Engine::UI::Screen::height())};
}
}  // namespace

void SceneCanvasAnimation::Init() {
    const SceneManager* manager = SceneManager::Instance();
    // Zero or a negative time from the manager counts as unset, as does a missing manager.
    animationTime = manager && manager->SceneAnimationTime > 0 ? manager->SceneAnimationTime : 0.5f;
}

float SceneCanvasAnimation::ScreenHeight() const {
    return CanvasSize(travelCanvas.Get()).y;
}

float SceneCanvasAnimation::ScreenWidth() const {
    return CanvasSize(travelCanvas.Get()).x;
}

void SceneCanvasAnimation::Show() {
    const float height = ScreenHeight();
    const float width = ScreenWidth();
    switch (animationDirection) {
        case AnimationDirection::FROM_BOTTOM:
            posStart = {0, -height};
            break;
        case AnimationDirection::FROM_TOP:
            posStart = {0, height};
            break;
        case AnimationDirection::FROM_RIGHT:
            // With a canvas 1080 wide the panel starts at (1080, 0) and ends at (0, 0).
            posStart = {width, 0};
            break;
        case AnimationDirection::FROM_LEFT:
            posStart = {-width, 0};
            break;
    }
    posEnd = Engine::Vector2::zero;
    state = State::SHOW;
    StartTransition();
}

void SceneCanvasAnimation::Hide() {
    const float height = ScreenHeight();
    const float width = ScreenWidth();
    posStart = Engine::Vector2::zero;
    switch (animationDirection) {
        case AnimationDirection::FROM_BOTTOM:
            posEnd = {0, -height};
            break;
        case AnimationDirection::FROM_TOP:
            posEnd = {0, height};
            break;
        case AnimationDirection::FROM_RIGHT:
            posEnd = {width, 0};
            break;
        case AnimationDirection::FROM_LEFT:
            posEnd = {-width, 0};
            break;
    }
    state = State::HIDE;
    StartTransition();
}

void SceneCanvasAnimation::StartTransition() {
    // Killed before the panel is moved, so that the old tween cannot pull it away again or report
    // its own end.
    tween_.Kill();
    Engine::RectTransform* panel = movingPanel.Get();
    if (!panel) {
        OnEndAnimation();
        return;
    }
    panel->anchoredPosition = posStart;
    tween_ =
        Engine::Tweens::AnchorPos(*panel, posEnd, animationTime).OnComplete([this] { OnEndAnimation(); });
}

void SceneCanvasAnimation::OnEndAnimation() {
    std::function<void()> report;
    // The callback is copied to a local first, so it stays valid even if it replaces the member
    // while running.
    if (state == State::HIDE)
        report = OnHiddenComplete;
    else if (state == State::SHOW)
        report = OnShowComplete;
    state = State::IDLE;
    if (report)
        report();
}

void SceneCanvasAnimation::Stop() {
    // The state keeps its SHOW or HIDE value here until another slide sets it.
    tween_.Kill();
}

}  // namespace Brennic::Rpg::SceneManager
