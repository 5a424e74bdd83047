/*
 * Connects pointer events and the frame update to a DragRotation, which does the angle maths. A
 * drag event or an inertia step yields a new yaw, and ChangeRoot3DAngle passes it to the listener,
 * the transform and the rotation state. Start has to run before a drag can turn anything, since
 * the drag unit is 0 until Init.
 */
#include "ui/herowidgets/DragAccelerator.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Screen.h"

namespace Brennic::Ui::InGame {

void DragAccelerator::OnEnable() {
    ChangeRoot3DAngle(0);
}

void DragAccelerator::Start() {
    Init();
}

void DragAccelerator::Init() {
    rotation.SetDragUnit(Engine::UI::Screen::width());
}

void DragAccelerator::Update() {
    if (rotation.Step(GetWorld().time().deltaTime))
        ChangeRoot3DAngle(rotation.currentRotateAngle);
}

void DragAccelerator::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    OnBeginDrag3DView(eventData);
}
void DragAccelerator::OnDrag(Engine::UI::PointerEventData& eventData) {
    OnDrag3DView(eventData);
}
void DragAccelerator::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    OnEndDrag3DView(eventData);
}

void DragAccelerator::OnBeginDrag3DView(const Engine::UI::PointerEventData& eventData) {
    rotation.Begin(eventData.position);
}

void DragAccelerator::OnDrag3DView(const Engine::UI::PointerEventData& eventData) {
    ChangeRoot3DAngle(rotation.Drag(eventData.position));
}

void DragAccelerator::OnEndDrag3DView(const Engine::UI::PointerEventData& /*eventData*/) {
    rotation.End();
    // Inertia continues from the yaw the transform reports, which may differ from the sum kept
    // during the drag.
    if (Engine::Transform* target = rootRotateTransform.Get())
        rotation.currentRotateAngle = target->localEulerAngles().y;
}

void DragAccelerator::ForceAngle(float angle) {
    // Without stopping first, leftover speed would turn the model away from the forced angle on
    // the next Update.
    rotation.Stop();
    ChangeRoot3DAngle(angle);
}

void DragAccelerator::ChangeRoot3DAngle(float angle) {
    // The listener runs before the transform and currentRotateAngle change, so it must use its
    // argument.
    if (onDragValue)
        onDragValue(angle);
    if (Engine::Transform* target = rootRotateTransform.Get()) {
        const Engine::Vector3 euler = target->localEulerAngles();
        target->SetLocalEulerAngles(Engine::Vector3(euler.x, angle, euler.z));
    }
    rotation.currentRotateAngle = angle;
}

}  // namespace Brennic::Ui::InGame
