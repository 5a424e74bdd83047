#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/media/Ray.h"

namespace Engine {

class BoxCollider;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    BoxCollider* collider = nullptr;

    Transform* transform() const;
};

// Ray casts against the box colliders of the current world's active objects (enabled colliders on
// layers in the mask). Triggers are hit too.
class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr int AllLayers = -1;

    // The nearest hit within `maxDistance`; among boxes at the same distance the first created wins.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
};

}  // namespace Engine
