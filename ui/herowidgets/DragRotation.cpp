/*
 * Turns pointer positions into a yaw and a speed, then lets that speed run down. Begin must
 * precede Drag, which measures from the previous position; End hands the last speed to Step,
 * called once a frame.
 */
#include "ui/herowidgets/DragRotation.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace Brennic::Ui::InGame {

void DragRotation::SetDragUnit(int screenWidth) {
    // A width of 1200 gives 0.2 degrees per pixel, so a 50 pixel move turns 10 degrees.
    dragUnit = screenWidth > 0 ? 240.0f / static_cast<float>(screenWidth) : 0.0f;
}

void DragRotation::Begin(const Engine::Vector2& position) {
    previousDragPos = position;
    isFreeRotating = false;
}

float DragRotation::Drag(const Engine::Vector2& position) {
    const float deltaX = position.x - previousDragPos.x;
    currentRotateSpeed = std::clamp(deltaX * dragUnit, -maxRotateSpeed, maxRotateSpeed);
    currentRotateAngle -= currentRotateSpeed;
    previousDragPos = position;
    return currentRotateAngle;
}

void DragRotation::End() {
    previousDragPos = Engine::Vector2(0, 0);
    isFreeRotating = true;
}

bool DragRotation::Step(float deltaTime) {
    if (!isFreeRotating)
        return false;
    currentRotateAngle -= currentRotateSpeed;
    // The speed is per frame but its decay is per second: at 60 frames a second it loses 0.5 a
    // step, so 10 runs out after 20 steps.
    currentRotateSpeed = Engine::Mathf::MoveTowards(currentRotateSpeed, 0, speedAccelerate * deltaTime);
    if (Engine::Mathf::Approximately(currentRotateSpeed, 0)) {
        currentRotateSpeed = 0;
        isFreeRotating = false;
    }
    return true;
}

void DragRotation::Stop() {
    currentRotateSpeed = 0;
    isFreeRotating = false;
}

}  // namespace Brennic::Ui::InGame
