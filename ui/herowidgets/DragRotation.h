#pragma once

#include "platform/math/Vector2.h"

namespace Brennic::Ui::InGame {

// The drag-and-inertia maths of a turnable model, shared by the hero preview and DragAccelerator:
// a drag turns the yaw by the pointer's horizontal travel (`dragUnit` degrees per pixel, each event
// clamped to `maxRotateSpeed`), a drag to the right to negative yaw; after release the last speed
// keeps turning, slowing by `speedAccelerate` per second of scaled time, until it is about 0.
struct DragRotation {
    float currentRotateAngle = 0;  // degrees of yaw
    float currentRotateSpeed = 0;  // degrees per frame
    bool isFreeRotating = false;   // inertia running
    Engine::Vector2 previousDragPos;
    float dragUnit = 0;  // degrees per screen pixel
    float maxRotateSpeed = 30;
    float speedAccelerate = 30;

    // 240 degrees across the screen's width (nothing on a screen without width).
    void SetDragUnit(int screenWidth);
    void Begin(const Engine::Vector2& position);
    // The new angle.
    float Drag(const Engine::Vector2& position);
    void End();
    // One frame of inertia; true when the angle changed (then read currentRotateAngle).
    bool Step(float deltaTime);
    // Speed 0 and inertia off.
    void Stop();
};

}  // namespace Brennic::Ui::InGame
