/*
 * Compares quadratic and cubic curve points and first derivatives with values worked out from the
 * control points, at the ends, in the middle and outside the range 0 to 1.
 */
#include "framework/curves/Bezier.h"

#include <gtest/gtest.h>

namespace {

using Brennic::External::Bezier;
using Engine::Vector3;

const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{4, 0, 2}, p3{6, 1, -2};

// Compares per axis with a tolerance of 0.00001, because the weights are rounded floats.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(BezierTest, QuadraticPointsClampTheirParameter) {
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 0), p0);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 1), p2);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 1.5f), p2);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, -0.5f), p0);
    // 0.25 p0 + 0.5 p1 + 0.25 p2.
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 0.5f), Vector3(1.5f, 1, 0.5f));
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, 0), 2.0f * (p1 - p0));
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, 1), 2.0f * (p2 - p1));
    // In the middle the two edges weigh the same: 2 * (0.5 (p1 - p0) + 0.5 (p2 - p1)) = p2 - p0,
    // here (4, 0, 2).
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, 0.5f), p2 - p0);
}

TEST(BezierTest, CubicPointsAndDerivative) {
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 0), p0);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 1), p3);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 2), p3);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, -1), p0);
    // (p0 + 3 p1 + 3 p2 + p3) / 8.
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), (p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f);
    // At an end the slope depends on the nearest edge alone, times the degree of the curve: here 3
    // * (1, 2, 0) = (3, 6, 0).
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0), 3.0f * (p1 - p0));
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 1), 3.0f * (p3 - p2));
}

}  // namespace
