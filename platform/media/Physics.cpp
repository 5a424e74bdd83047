/*
 * Answers ray casts by testing the current world's box colliders one after another and keeping the
 * closest accepted hit. There is no spatial index, so the cost grows with the number of boxes.
 */
#include "platform/media/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/BoxCollider.h"

namespace Engine {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    for (BoxCollider* box : World::Current().FindObjectsOfType<BoxCollider>()) {
        if (!box->isActiveAndEnabled())
            continue;
        const int layer = box->gameObject().layer();
        // The range check comes first because shifting by a negative or too large layer is
        // undefined.
        if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0)
            continue;
        float distance;
        Vector3 normal;
        if (!box->IntersectRay(ray, distance, normal) || distance > maxDistance)
            continue;
        // At equal distance the earlier box stays. The caller's hit is written only on success, so
        // a miss leaves it unchanged.
        if (found && distance >= hit.distance)
            continue;
        found = true;
        hit.distance = distance;
        hit.normal = normal;
        hit.point = ray.GetPoint(distance);
        hit.collider = box;
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace Engine
