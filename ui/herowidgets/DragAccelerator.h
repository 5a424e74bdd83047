#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventInterfaces.h"
#include "ui/herowidgets/DragRotation.h"

namespace Engine {
class Transform;
}

namespace Brennic::Ui::InGame {

// The preview's drag-and-inertia turning as a component any screen can put on its own model (the
// dungeon boss, the summoning reveal): drags on its object turn `rootRotateTransform` (when set)
// and raise `onDragValue` with every new angle. Its angle is 0 each time it is enabled.
class DragAccelerator final : public Engine::Component,
                              public Engine::UI::IBeginDragHandler,
                              public Engine::UI::IDragHandler,
                              public Engine::UI::IEndDragHandler {
public:
    Engine::Ref<Engine::Transform> rootRotateTransform;  // optional
    std::function<void(float)> onDragValue;
    DragRotation rotation;

    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag3DView(const Engine::UI::PointerEventData& eventData);
    void OnDrag3DView(const Engine::UI::PointerEventData& eventData);
    void OnEndDrag3DView(const Engine::UI::PointerEventData& eventData);
    void ForceAngle(float angle);
    void ChangeRoot3DAngle(float angle);
    void Init();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace Brennic::Ui::InGame
