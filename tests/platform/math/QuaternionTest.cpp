/*
 * Fixes the rotation conventions of Quaternion: direction of turn, order of Euler angles, and
 * behaviour for degenerate input. Results are mostly checked by rotating a known vector, since a
 * quaternion and its negation describe the same rotation and raw components would be a poor
 * measure.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Compares each component separately, so a failure shows which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, PositiveAnglesTurnClockwiseSeenAlongTheAxis) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::forward) * Vector3::up, Vector3::left);
    // An enemy turned 180 degrees about the vertical axis faces back.
    ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3::forward, Vector3::back);
    ExpectNear(Quaternion::identity * Vector3(1, 2, 3), {1, 2, 3});
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 60, 45);
    // In a product the rightmost rotation acts first, so the Z turn of 45 is applied before X and
    // Y.
    Quaternion composed = Quaternion::AngleAxis(60, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                          Quaternion::AngleAxis(45, Vector3::forward);
    EXPECT_TRUE(q == composed);
    Vector3 v{0.3f, -1, 2};
    ExpectNear(q * v,
               Quaternion::AngleAxis(60, Vector3::up) * (Quaternion::AngleAxis(30, Vector3::right) *
                                                         (Quaternion::AngleAxis(45, Vector3::forward) * v)));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0},  {30, 60, 45}, {10, 200, 300}, {350, 5, 0},
                             {0, 90, 0}, {90, 30, 0},  {270, 0, 0}};
    for (const Vector3& e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        // Compares rotations, not angles, because different angle triples can describe the same
        // turn, as when X is 90 and Y and Z turn about the same line.
        EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << " " << e.y << " " << e.z;
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0);
            // A full turn has to come back as 0, so 360 itself is excluded.
            EXPECT_LT(a, 360);
        }
    }
    // Negative angles return as their equivalent in range: -90 + 360 = 270.
    ExpectNear(Quaternion::Euler(-90, 0, 0).eulerAngles(), {270, 0, 0}, 1e-2f);
    ExpectNear(Quaternion::Euler(0, -30, 0).eulerAngles(), {0, 330, 0}, 1e-3f);
}

TEST(QuaternionTest, LookRotationTurnsForwardOntoTheDirection) {
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    Vector3 dir = Vector3(1, 0.5f, -2).normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward, dir);
    // The rotated right vector stays level, at a right angle to up.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0, 1e-5f);  // no roll
    // A zero vector has no direction to face, so the result is identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);  // parallel to up
    ExpectNear(Quaternion::LookRotation(Vector3::back) * Vector3::forward, Vector3::back);
}

TEST(QuaternionTest, AngleRotateTowardsAndInverse) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    // Covers 30 of the 90 degrees between a and b, leaving 60; a limit of 500 ends exactly on b.
    Quaternion step = Quaternion::RotateTowards(a, b, 30);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, b), 60, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 500) == b);
    ExpectNear(Quaternion::Inverse(b) * (b * Vector3(1, 2, 3)), {1, 2, 3});
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::forward) * Vector3::up, Vector3::forward);
    // Opposite vectors have a zero cross product and so give no unique axis; the turn must still
    // be a half turn.
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
    // Halfway through 90 degrees about Y is 45, which puts forward midway between forward and
    // right.
    ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::forward, Vector3(1, 0, 1).normalized());
}

}  // namespace
}  // namespace Engine
