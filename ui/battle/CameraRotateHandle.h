#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace Brennic::Ui::InGame {

// A screen area whose pointer presses, drags and releases turn the battle camera rig; the rig
// follows one pointer at a time in its normal state. Holds no state. Main thread only.
class CameraRotateHandle final : public Engine::Component,
                                 public Engine::UI::IPointerDownHandler,
                                 public Engine::UI::IPointerUpHandler,
                                 public Engine::UI::IDragHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace Brennic::Ui::InGame
