/*
 * Sorts a press into click or hold: pointer down arms it, Update adds up the time, and pointer up
 * settles it. `activatedHold` tells the release that a hold has fired, which suppresses the click.
 */
#include "framework/widgets/ButtonLongPress.h"

#include <algorithm>

#include "platform/core/World.h"

namespace Brennic::Ui::Helper {

void ButtonLongPress::Awake() {
    holdTimeRequired = std::max(holdTimeRequired, 0.0f);
    // The hold time must be corrected first, because std::clamp needs an upper bound that is not
    // below the lower one.
    intervalBonusTime = std::clamp(intervalBonusTime, 0.0f, holdTimeRequired);
}

void ButtonLongPress::OnPointerDown(Engine::UI::PointerEventData&) {
    if (!IsActive() || !IsInteractable())
        return;
    isHolding = true;
    activatedHold = false;
}

void ButtonLongPress::Update() {
    if (!isHolding || !IsPressed())
        return;
    holdTime += GetWorld().time().deltaTime;
    if (holdTime < holdTimeRequired)
        return;
    // Restarting from the bonus shortens the repeats: with 0.5 and 0.25 the first hold fires after
    // 0.5 s, the next ones about 0.25 s apart.
    if (intervalHolding)
        holdTime = intervalBonusTime;
    else
        isHolding = false;
    activatedHold = true;
    onHold.Invoke();
}

void ButtonLongPress::OnPointerUp(Engine::UI::PointerEventData&) {
    holdTime = 0;
    isHolding = false;
    if (activatedHold) {
        activatedHold = false;
        return;
    }
    if (IsActive() && IsInteractable())
        onClick.Invoke();
}

}  // namespace Brennic::Ui::Helper
