/*
 * Tests a ray against a box by moving the ray into the box's local space and cutting it with the
 * three pairs of faces. The hit is the stretch of the line that lies between all three pairs at
 * once. The outputs are written only on a hit.
 */
#include "platform/media/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/media/Ray.h"

namespace Engine {

bool BoxCollider::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
    const Transform& t = transform();
    // Into the box's local space: the ray stays a line with the same parameter.
    const Vector3 origin = t.InverseTransformPoint(ray.origin);
    // The direction is not normalised again, so scale affects it and the distances found locally
    // also hold along the world ray.
    const Vector3 direction = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
    const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
    const float o[3] = {origin.x - center.x, origin.y - center.y, origin.z - center.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float h[3] = {half.x, half.y, half.z};
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it either stays between them
        // or misses; dividing would not work here.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < -h[axis] || o[axis] > h[axis])
                return false;
            continue;
        }
        float t0 = (-h[axis] - o[axis]) / d[axis];
        float t1 = (h[axis] - o[axis]) / d[axis];
        float sign = -1;  // entering through the lower face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        // The latest entry decides the face hit. From z = -3 along +z into a unit box, t runs from
        // 2.5 to 3.5 and the normal is (0, 0, -1).
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit)
            return false;
    }
    if (exit < 0)
        return false;
    distance = std::max(enter, 0.0f);
    Vector3 local;
    if (enter >= 0 && enterAxis >= 0) {
        if (enterAxis == 0)
            local = Vector3(enterSign, 0, 0);
        if (enterAxis == 1)
            local = Vector3(0, enterSign, 0);
        if (enterAxis == 2)
            local = Vector3(0, 0, enterSign);
    } else {
        local = -ray.direction;  // started inside
        // Already a world direction, so it skips the rotation below.
        normal = local;
        return true;
    }
    normal = (t.rotation() * local).normalized();
    return true;
}

}  // namespace Engine
