#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace Engine {
class RectTransform;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Brennic::Ui {

// A horizontal progress bar: a fill scaled along its width, with an optional label showing the
// value over the total or a percentage. A fill applied while the bar is hidden is drawn again one
// frame after the bar is shown. Main thread only.
class ProgressBarUI final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    // The bar's frame (this object when unset); whether it is visible decides whether a fill must be drawn
    // again on showing.
    Engine::Ref<Engine::RectTransform> barParent;
    // The fill; its horizontal scale is the progress, its other scales stay 1.
    Engine::Ref<Engine::RectTransform> barFill;
    // The label; optional.
    Engine::Ref<Engine::UI::Text> progressText;

    // --- State ------------------------------------------------------------------------------------
    // The last fill applied, 0 to 1.
    float currentProgress = 0;
    Engine::Tween runProgressTween;
    bool needRefreshOnEnable = true;

    // Fill current / total (full when the total is below the current; empty for 0 of 0), label
    // "current/total".
    void SetProgress(int current, int total);
    // Fill `progress`, label the unclamped value as a percentage with two decimals ("50.00 %").
    void SetProgress(float progress);
    // Animates the fill from the last applied value to `progress` in 0.2 s; the label stays. A
    // second call stops the first where it stands.
    void RunProgress(float progress);
    // Applies a fill, clamped to 0..1 (a value that is not a number is taken as 0).
    void SetBarFill(float progress);

protected:
    void OnEnable() override;

private:
    Engine::Routine RefreshOnShow();
};

}  // namespace Brennic::Ui
