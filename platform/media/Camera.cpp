/*
 * Converts between screen pixels, viewport fractions and world space for both projections. Screen
 * points become viewport points and then rays, while WorldToScreenPoint goes the opposite way;
 * both use the screen size and aspect(). The camera's scale plays no part, only its position and
 * rotation.
 */
#include "platform/media/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Screen.h"

namespace Engine {

float Camera::aspect() const {
    if (aspect_)
        return *aspect_;
    const int h = pixelHeight();
    // A screen without height gives a square aspect instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

int Camera::pixelWidth() const {
    return UI::Screen::width();
}
int Camera::pixelHeight() const {
    return UI::Screen::height();
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Maps [0, 1] to [-1, 1], so the centre 0.5 becomes 0 and lies on the camera's axis.
    const float x = viewport.x * 2 - 1;
    const float y = viewport.y * 2 - 1;
    const Transform& t = transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (orthographic) {
        // With size 5 and aspect 2, the right edge (x = 1) starts 10 units to the side;
        // orthographic rays all run parallel to forward.
        const Vector3 local(x * orthographicSize * aspect(), y * orthographicSize, nearClipPlane);
        return Ray(position + rotation * local, rotation * Vector3::forward);
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point of the view at depth 1, so multiplying it by the near distance puts the origin on
    // the near plane.
    const Vector3 local(x * tanHalf * aspect(), y * tanHalf, 1);
    return Ray(position + rotation * (local * nearClipPlane), rotation * local);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    return {screen.x / w, screen.y / h, screen.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float x;
    float y;
    if (orthographic) {
        x = local.x / (orthographicSize * aspect());
        y = local.y / orthographicSize;
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Keeps the division finite for points level with the camera; the returned z is still the
        // real depth.
        const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        x = local.x / (z * tanHalf * aspect());
        y = local.y / (z * tanHalf);
    }
    return {(x + 1) * 0.5f * static_cast<float>(pixelWidth()),
            (y + 1) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : World::Current().FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled())
            cameras.push_back(camera);
    }
    // The stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace Engine
