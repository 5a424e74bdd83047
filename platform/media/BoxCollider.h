#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Ray;

// A box that ray casts can hit: `center` and `size` in the object's local space, so the transform's
// position, rotation and scale all apply. Its layer is its object's layer.
class BoxCollider final : public Component {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    bool isTrigger = false;

    // Where `ray`'s line first enters the box, as a distance along it (the origin inside the box
    // counts as 0); false when it misses or the box lies behind.
    bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const;
};

}  // namespace Engine
