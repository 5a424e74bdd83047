#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/Ray.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Base cameras draw the scene; overlay cameras draw over a base camera that lists them in its stack.
enum class CameraRenderType { Base, Overlay };

// A camera as state: what it sees (projection, culling mask), how it clears, its place in the draw
// order and its stack of overlay cameras. Nothing is drawn; the projection serves rays from screen
// points. The screen is the device screen of platform/ui (pixels, origin at the bottom left).
class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the vertical size of the view, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;       // cameras draw in rising depth
    int cullingMask = -1;  // layers drawn, one bit per layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    CameraRenderType renderType = CameraRenderType::Base;
    // Overlay cameras drawn after this base camera, in order.
    std::vector<Ref<Camera>> cameraStack;
    bool renderShadows = true;

    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float value) { aspect_ = value; }
    void ResetAspect() { aspect_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    // `viewport` in [0, 1] from the bottom left; the ray starts on the near plane.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    // `screen` in pixels from the bottom left.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // The point (x, y in pixels, z the distance in front of the camera) seen at a world position.
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    // Every enabled camera on an active object in the current world, in drawing order (depth).
    static std::vector<Camera*> allCameras();

private:
    std::optional<float> aspect_;
};

}  // namespace Engine
