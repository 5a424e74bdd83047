/*
 * Builds, combines, interpolates and applies rotations. Axis-angle is the base that Euler angles
 * and exact reversals are built on, while look directions go through a basis matrix. Slerp and
 * RotateTowards only choose a fraction and leave the blending to SlerpUnclamped, which normalizes
 * its result. The product does not normalize, so long chains of products can drift from unit
 * length.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace Engine {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (wrapped < 0)
        wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which would fall outside the
    // half-open range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The rotation whose matrix has the columns `r`, `u` and `f` (images of x, y and z), orthonormal.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by s, four times the component it takes from the diagonal. Choosing w
    // when the trace is positive, and otherwise the largest of x, y and z, keeps that component at
    // about 0.5 or more, so s is never near zero. A half turn about y has diagonal (-1, 1, -1):
    // the third branch gets s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // eulerAngles reads its matrix entries from this same product, so the two must change
    // together.
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Vector3 Quaternion::eulerAngles() const {
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const float m02 = 2 * (x * z + w * y);
    const float m22 = 1 - 2 * (x * x + y * y);
    const float m12 = 2 * (y * z - w * x);
    const float m10 = 2 * (x * y + w * z);
    const float m11 = 1 - 2 * (x * x + z * z);
    const float m00 = 1 - 2 * (y * y + z * z);
    const float m20 = 2 * (x * z - w * y);
    // cos(x) from the two entries it scales, which stays accurate where asin(-m12) would not.
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    // cosX is never negative, so this angle lies within 90 degrees of zero before wrapping; a
    // pitch of -30 is reported as 330.
    float ex = std::atan2(-m12, cosX);
    float ey, ez;
    // Near vertical, all four entries used below shrink towards zero and their ratios would be
    // rounding noise.
    if (cosX > 1e-4f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: z and y turn about the same axis; all of it goes to y.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0)
        return identity;
    // Quaternions hold the half angle: 90 degrees about y gives roughly (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0)
        return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    // The cross product vanishes when the directions are parallel, and also when `upwards` is
    // zero; no right axis can be derived then.
    if (r.sqrMagnitude() < 1e-12f)
        return FromToRotation(Vector3::forward, f);
    r.Normalize();
    // Already unit length, since f and r are perpendicular unit vectors.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0)
        return identity;
    float dot = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + dot both approach zero, leaving nothing to
    // normalize. Any perpendicular axis serves for the half turn; it is built from x, or from y
    // when `a` lies mostly along x.
    if (dot < -0.999999f) {
        Vector3 axis = Vector3::Cross(a, std::fabs(a.x) < 0.9f ? Vector3::right : Vector3::up);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The vector part has length sin(angle) and w is 1 + cos(angle), which is in proportion to the
    // sine and cosine of the half angle. At 90 degrees both are 1, and normalizing makes them
    // 0.707.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle gives exactly 0 for nearly equal rotations, which would make the division below fail.
    if (angle == 0)
        return to;
    // With 90 degrees to go and a limit of 30, the fraction is 1/3.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {  // take the short way round
        // Negating all four components leaves the rotation unchanged.
        end = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // Close together, sin(theta) nears zero and the division loses accuracy, so plain linear
    // weights are used.
    if (cosTheta > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(cosTheta);
        float sinTheta = std::sin(theta);
        wa = std::sin((1 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize(
        {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n == 0)
        return identity;
    // Dividing by the squared length makes this a true inverse for non-unit input too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float n = std::sqrt(Dot(q, q));
    if (n < Mathf::Epsilon)
        return identity;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as the same rotation; the cap keeps rounding from handing
    // acos a value above 1, which would give NaN.
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w (q x v) + 2 q x (q x v), with q the vector part.
    Vector3 q{x, y, z};
    // This shortcut holds for unit quaternions only.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

}  // namespace Engine
