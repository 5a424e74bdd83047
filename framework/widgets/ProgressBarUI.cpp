/*
 * Keeps one fill value and draws it by scaling a rectangle. The setters and the tween's steps all
 * go through SetBarFill, which clamps, draws and stores, so `currentProgress` serves both as the
 * start of an animation and as the value to redraw. A fill applied while hidden raises a flag that
 * makes OnEnable start the delayed redraw.
 */
#include "framework/widgets/ProgressBarUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/text/NumberFormat.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui {

void ProgressBarUI::SetProgress(int current, int total) {
    float fill = 0;
    // Tested before the division, so 5 of 0 is full, 0 of 0 stays empty and 3 of 4 gives 0.75.
    if (total < current)
        fill = 1;
    else if (total != 0)
        fill = static_cast<float>(current) / static_cast<float>(total);
    SetBarFill(fill);
    if (Engine::UI::Text* label = progressText.Get())
        label->text = std::to_string(current) + "/" + std::to_string(total);
}

void ProgressBarUI::SetProgress(float progress) {
    SetBarFill(progress);
    if (Engine::UI::Text* label = progressText.Get())
        label->text = Engine::Text::ToString(progress, "P");
}

void ProgressBarUI::RunProgress(float progress) {
    runProgressTween.Kill(false);
    SetBarFill(currentProgress);
    // The callbacks hold a reference that can be tested instead of `this`, so a tween that
    // outlives the bar reads 0 and writes nothing.
    Engine::Ref<ProgressBarUI> self(this);
    runProgressTween = Engine::Tweens::To<float>([self] { return self ? self->currentProgress : 0.0f; },
                                                 [self](float value) {
                                                     if (self)
                                                         self->SetBarFill(value);
                                                 },
                                                 progress, 0.2f)
                           .SetTarget(*this);
}

void ProgressBarUI::SetBarFill(float progress) {
    const Engine::GameObject& frame = barParent ? barParent->gameObject() : gameObject();
    if (!frame.activeInHierarchy())
        needRefreshOnEnable = true;
    // Not-a-number is handled apart because std::clamp would let it through, as its comparisons
    // are all false.
    progress = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (Engine::RectTransform* fill = barFill.Get())
        fill->localScale = Engine::Vector3(progress, 1, 1);
    currentProgress = progress;
}

void ProgressBarUI::OnEnable() {
    if (needRefreshOnEnable)
        StartCoroutine(RefreshOnShow());
}

Engine::Routine ProgressBarUI::RefreshOnShow() {
    co_yield nullptr;
    SetBarFill(currentProgress);
    // Lowered only after the redraw: if the routine is stopped during the wait, the next enable
    // starts it again.
    needRefreshOnEnable = false;
}

}  // namespace Brennic::Ui
