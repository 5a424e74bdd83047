/*
 * Pins down what callers may rely on from the generator: a seed fixes the whole stream, integer
 * ranges leave out the upper bound, float ranges stay within both ends, and sampled points stay
 * within unit length. The seeds are constants, so a run draws the same numbers each time and the
 * coverage checks do not fail by chance.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace Engine {
namespace {

TEST(RandomTest, SameSeedSameStream) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.Range(0, 100));
        sb.push_back(b.Range(0, 100));
        sc.push_back(c.Range(0, 100));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Seeding again restarts the stream, so the next draw repeats the first of the twenty.
    a.InitState(42);
    EXPECT_EQ(a.Range(0, 100), sa[0]);
}

TEST(RandomTest, IntRangeExcludesTheMaximumAndCoversTheRest) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(-3, -1);
        ASSERT_TRUE(v == -3 || v == -2);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    // A reversed range, like an empty one, returns its first argument.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(0, 1), 0);
    for (int i = 0; i < 100; ++i) {
        // This width does not fit in an int, so computing max - min as int would overflow.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random r(1);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(1.0f, 1.5f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 1.5f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // Float bounds may come in descending order.
        float w = r.Range(2.0f, -2.0f);
        ASSERT_GE(w, -2.0f);
        ASSERT_LE(w, 2.0f);
    }
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, PointsInsideTheUnitBallAndDisc) {
    Random r(9);
    bool negativeY = false, positiveY = false;
    for (int i = 0; i < 1000; ++i) {
        Vector3 p = r.insideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        negativeY |= p.y < -0.5f;
        positiveY |= p.y > 0.5f;
        ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(negativeY && positiveY);
}

}  // namespace
}  // namespace Engine
