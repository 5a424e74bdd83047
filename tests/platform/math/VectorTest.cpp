/*
 * Checks the vector types by small worked examples: axis handedness, lengths, tolerant equality,
 * stepping, angles, rotation and conversions. Results that go through roots or trigonometry are
 * compared within a tolerance, while values that callers test for arrival are compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
namespace {

// Compares by component with a plain tolerance, because the vectors' own == has a fixed tolerance
// of its own, which is tested below.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorTest, LeftHandedAxes) {
    ExpectNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    ExpectNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12);
}

TEST(VectorTest, LengthDistanceAndNormalise) {
    Vector3 v{3, 0, 4};
    EXPECT_FLOAT_EQ(v.magnitude(), 5);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25);
    ExpectNear(v.normalized(), {0.6f, 0, 0.8f});
    EXPECT_EQ(Vector3(0, 1e-6f, 0).normalized().sqrMagnitude(), 0);  // too short to have a direction
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5);
}

TEST(VectorTest, EqualityIsWithinASquaredDistanceOfOneTenBillionth) {
    // The gap is about 5e-6, squared 2.5e-11, which is below 1e-10. In the next line it is 1e-4,
    // squared 1e-8, which is above.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000005f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
}

TEST(VectorTest, MoveTowardsStepsAndLandsExactlyOnTheGoal) {
    Vector3 goal{0, 0, 54.5f};
    Vector3 p{0, 0, 50};
    p = Vector3::MoveTowards(p, goal, 4);
    ExpectNear(p, {0, 0, 54});
    // Only 0.5 is left and the step is 4, so the result must be the goal itself and not an
    // overshoot to 58.
    p = Vector3::MoveTowards(p, goal, 4);
    EXPECT_EQ(p.z, 54.5f);  // exact, not approximately
    EXPECT_EQ(Vector3::MoveTowards(goal, goal, 0).z, 54.5f);
    // The distance is 5, so a step of 1 covers a fifth of the way: (3, 4) / 5.
    Vector2 q = Vector2::MoveTowards({0, 0}, {3, 4}, 1);
    EXPECT_NEAR(q.x, 0.6f, 1e-6f);
    EXPECT_NEAR(q.y, 0.8f, 1e-6f);
}

TEST(VectorTest, AnglesAndSignedAngles) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0);
    // Turning forward to right is clockwise seen from above: positive about up, negative about down.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90);
    // The camera's swing: from a point behind and above the pivot to world up, about the pivot's right.
    EXPECT_NEAR(Vector3::SignedAngle({0, 1, -1}, Vector3::up, Vector3::right), 45, 1e-4f);
    // In two dimensions counter-clockwise is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90);
}

TEST(VectorTest, RotateTowardsTurnsByAtMostTheStepAndKeepsTheLength) {
    Vector3 forward{0, 0, 2};
    // The turn limit is in radians, whereas Angle reports degrees: PI / 4 here is the 45 checked
    // below.
    Vector3 turned = Vector3::RotateTowards(forward, Vector3::right, Mathf::PI / 4, 0);
    EXPECT_NEAR(turned.magnitude(), 2, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::right), 45, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(turned, forward), 45, 1e-3f);
    // A step larger than the angle lands on the target direction.
    ExpectNear(Vector3::RotateTowards(forward, Vector3::right, 90, 0), {2, 0, 0});
    // Opposite directions still turn.
    Vector3 away = Vector3::RotateTowards(forward, Vector3::back, Mathf::PI / 2, 0);
    // Opposite vectors have a zero cross product and so no unique axis to turn about. The test
    // therefore fixes the angle and length but not the side taken.
    EXPECT_NEAR(Vector3::Angle(away, forward), 90, 1e-3f);
    EXPECT_NEAR(away.magnitude(), 2, 1e-5f);
    // The length moves by at most the magnitude step.
    EXPECT_NEAR(Vector3::RotateTowards(forward, Vector3::forward * 5, 0, 1).magnitude(), 3, 1e-5f);
}

TEST(VectorTest, ConversionsAndArithmetic) {
    Vector3 v = Vector2(1, 2);
    EXPECT_EQ(v.z, 0);
    Vector2 w = static_cast<Vector2>(Vector3(4, 5, 6));
    EXPECT_EQ(w.y, 5);
    ExpectNear(Vector3(1, 2, 3) * 2 - Vector3::one, {1, 3, 5});
    // The fraction is clamped to 1, so 1.5 gives the end point and not 15.
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up), {1, 0, 3});
}

}  // namespace
}  // namespace Engine
