/*
 * Plays a toast that ends by itself. A request sets the text, sizes the frame, cancels the running
 * routine and its fade, then starts a new routine that shows, fades, waits and hides. The routine
 * handle and the current tween are the shared state: a request clears them when it cuts a toast
 * short, the routine when it runs to its end.
 */
#include "framework/ui/ToastMessageController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui {

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kHoldSeconds = 1.0f;
}  // namespace

void ToastMessageController::PopupToastMessage(const std::string& message) {
    if (Engine::UI::Text* label = textMessage.Get())
        label->text = message;
    // The frame fits the new text before anything is drawn.
    if (Engine::RectTransform* frame = borderFrame.Get())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*frame);
    // The old routine must stop first, or its remaining steps would fade out and hide the new
    // toast.
    if (toastRoutine) {
        StopCoroutine(toastRoutine);
        toastRoutine = {};
    }
    // A fade left running would go on writing alpha against the new one.
    tweenAnim.Kill(true);
    tweenAnim = {};
    toastRoutine = StartCoroutine(ToastRoutine());
}

Engine::Routine ToastMessageController::ToastRoutine() {
    if (Engine::RectTransform* frame = borderFrame.Get())
        frame->gameObject().SetActive(true);
    if (Engine::UI::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        tweenAnim =
            Engine::Tweens::Fade(*group, 1, kFadeSeconds).SetEase(Engine::Ease::InOutQuad).SetUpdate(true);
    }
    // The waits set the pace, not the tweens: without a group the frame is still hidden after 0.3
    // + 1.0 + 0.3 = 1.6 s.
    co_yield Engine::WaitForSecondsRealtime{kFadeSeconds};
    co_yield Engine::WaitForSecondsRealtime{kHoldSeconds};
    if (Engine::UI::CanvasGroup* group = canvasGroup.Get())
        tweenAnim =
            Engine::Tweens::Fade(*group, 0, kFadeSeconds).SetEase(Engine::Ease::InOutQuad).SetUpdate(true);
    co_yield Engine::WaitForSecondsRealtime{kFadeSeconds};
    toastRoutine = {};
    tweenAnim = {};
    if (Engine::RectTransform* frame = borderFrame.Get())
        frame->gameObject().SetActive(false);
}

}  // namespace Brennic::Ui
