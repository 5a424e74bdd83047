#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

// A rotation as a unit quaternion (x, y, z, w). Angles of the public operations are in degrees; Euler
// angles rotate about z, then x, then y. `a * b` rotates by `b` first, then by `a`. `==` is the engine's
// approximate equality (the two rotations differ by less than about 0.16 degrees).
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // The Euler angles (each in [0, 360)) that Euler() turns back into this rotation.
    Vector3 eulerAngles() const;
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation that turns forward (z) to `forward` and up (y) as close to `upwards` as possible.
    // Identity for a zero `forward`; a `forward` parallel to `upwards` turns z straight onto it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Turns `from` towards `to` by at most `maxDegreesDelta`.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees of the rotation between `a` and `b`, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    bool operator==(const Quaternion& o) const {
        return Dot(*this, o) > 1.0f - 1e-6f || Dot(*this, o) < -1.0f + 1e-6f;
    }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace Engine
