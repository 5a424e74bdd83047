#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace Brennic::Ui::Helper {

// A button that tells a tap from a hold: a press released before `holdTimeRequired` seconds is a
// click; a longer one fires `onHold` instead (and, with `intervalHolding`, again every
// `holdTimeRequired` - `intervalBonusTime` seconds while held). Held time follows the scaled frame
// time. Main thread only.
class ButtonLongPress final : public Engine::UI::Selectable {
public:
    // --- Authored (kept in range when the button wakes) -------------------------------------------
    float holdTimeRequired = 0.5f;  // at least 0
    bool intervalHolding = false;
    float intervalBonusTime = 0.25f;  // within 0 and holdTimeRequired
    Engine::UI::Event<> onClick{*this};
    Engine::UI::Event<> onHold{*this};

    // --- State ------------------------------------------------------------------------------------
    float holdTime = 0;
    bool isHolding = false;
    bool activatedHold = false;

    Engine::UI::Event<>& OnClick() { return onClick; }
    Engine::UI::Event<>& OnHold() { return onHold; }

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Brennic::Ui::Helper
