#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace Engine {
class RectTransform;
namespace UI {
class CanvasGroup;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {

// A short text in a small frame that fades in over 0.3 s, holds 1 s and fades out over 0.3 s on its
// own, without blocking anything. Its timing counts real time, so it keeps it when the game runs at
// double speed or is paused through the time scale. A new toast restarts at fading in with its text.
// Lives on an object that stays active (the HUD); only the frame is shown and hidden.
class ToastMessageController final : public Engine::Component {
public:
    // The group whose alpha fades the toast.
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> textMessage;
    // The toast's frame; its object is shown and hidden.
    Engine::Ref<Engine::RectTransform> borderFrame;

    // Shows the finished, localised text; returns at once.
    void PopupToastMessage(const std::string& message);

private:
    Engine::Routine ToastRoutine();

    Engine::RoutineHandle toastRoutine;
    Engine::Tween tweenAnim;
};

}  // namespace Brennic::Ui
