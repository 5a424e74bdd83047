/*
 * Holds the longer Vector3 operations: projection, stepping towards a target and measuring angles.
 * ProjectOnPlane builds on Project, RotateTowards falls back on MoveTowards when a direction is
 * undefined, and SignedAngle adds a sign to Angle. They keep no state, and near-zero lengths are
 * caught before the divisions they would spoil.
 */
#include "platform/math/Vector3.h"

#include <cmath>

namespace Engine {

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqrMag = onNormal.sqrMagnitude();
    if (sqrMag < Mathf::Epsilon)
        return zero;
    // Dividing by the squared length means `onNormal` need not be a unit vector: (3, 4, 0) on (0,
    // 2, 0) gives 8 / 4 = 2, hence (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float sqrDist = delta.sqrMagnitude();
    // A negative delta moves away from the target, so it must skip the squared test: -3 squares to
    // 9 and would otherwise land on a target 2 away.
    if (sqrDist == 0 || (maxDistanceDelta >= 0 && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentMag = current.magnitude();
    float targetMag = target.magnitude();
    if (currentMag < 1e-5f || targetMag < 1e-5f)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 from = current / currentMag;
    Vector3 to = target / targetMag;
    float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    float newMag = Mathf::MoveTowards(currentMag, targetMag, maxMagnitudeDelta);
    // With 90 degrees between the vectors, a large negative request is held at -90, which points
    // exactly opposite `target`.
    float step = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
    if (step >= angle)
        return to * newMag;

    Vector3 axis = Cross(from, to);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite (or equal) directions: any axis perpendicular to `from` turns it.
        axis = Cross(from, std::fabs(from.y) < 0.99f ? up : right);
    }
    axis.Normalize();
    // Rodrigues' rotation of `from` about `axis` (perpendicular to it) by `step`.
    Vector3 turned = from * std::cos(step) + Cross(axis, from) * std::sin(step);
    return turned.normalized() * newMag;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f)
        return 0;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

}  // namespace Engine
