/*
 * Checks the distance functions between points, segments and boxes. The segment tests compare the
 * direct answers with a slow numeric search over random shapes, mixing in degenerate and parallel
 * segments at fixed intervals. The search works because the distance from a point moving along a
 * line to a convex shape is a convex function of its position. The remaining tests use small cases
 * with known answers.
 */
#include "platform/physics/distance.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/shape_oracle.hpp"

namespace {

using namespace engine;
using physics_test::ShapeSource;

// The minimum of a convex function on [0, 1].
float ConvexMinimum(const std::function<float(float)>& f) {
    // Ternary search: each pass drops the third that cannot hold the minimum, leaving 2/3 of the
    // range. If both probes are equal the minimum lies between them, so dropping either outer
    // third is right. 200 passes go well beyond float precision.
    float low = 0;
    float high = 1;
    for (int i = 0; i < 200; ++i) {
        const float a = low + (high - low) / 3;
        const float b = high - (high - low) / 3;
        if (f(a) < f(b))
            high = b;
        else
            low = a;
    }
    // The ends are tried too, since the search only closes in on a minimum that sits at 0 or 1.
    return std::min({f(0), f(1), f(0.5f * (low + high))});
}

TEST(Distance, SegmentToBoxMatchesAMinimumSearchAlongTheSegment) {
    ShapeSource source(7);
    for (int i = 0; i < 500; ++i) {
        const Box box = std::get<Box>(source.Next(1, 1));
        const glm::vec3 a = source.Point(4);
        // Every fifth segment is a point, every fifth runs along a box axis.
        glm::vec3 b = source.Point(4);
        if (i % 5 == 0) b = a;
        // In the box's own frame this segment moves in z alone, so its direction is zero on the
        // other two axes.
        if (i % 5 == 1) b = a + box.rotation * glm::vec3(0, 0, 3);
        const float expected = ConvexMinimum(
            [&](float t) { return glm::length(physics_test::ClosestPoint(box, a + (b - a) * t) - (a + (b - a) * t)); });
        // The function returns a square, so take the root before comparing with a length.
        EXPECT_NEAR(std::sqrt(SegmentBoxDistanceSquared(a, b, box)), expected, 1e-3f) << "case " << i;
    }
}

TEST(Distance, SegmentToSegmentMatchesAMinimumSearch) {
    ShapeSource source(11);
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 a0 = source.Point(3);
        glm::vec3 a1 = source.Point(3);
        const glm::vec3 b0 = source.Point(3);
        glm::vec3 b1 = source.Point(3);
        // Points, and parallel segments, among the ordinary ones.
        if (i % 7 == 0) a1 = a0;
        if (i % 7 == 1) b1 = b0;
        if (i % 7 == 2) b1 = b0 + (a1 - a0) * 0.7f;
        // Only the position on the first segment is searched; the distance from there to the
        // second comes from the point-to-segment function, which this test therefore relies on.
        const float expected = ConvexMinimum([&](float s) {
            const glm::vec3 p = a0 + (a1 - a0) * s;
            return std::sqrt(PointSegmentDistanceSquared(p, b0, b1));
        });
        EXPECT_NEAR(std::sqrt(SegmentSegmentDistanceSquared(a0, a1, b0, b1)), expected, 1e-3f) << "case " << i;
    }
}

TEST(Distance, PointsOnAndInsideABoxAreAtZero) {
    const Box box{{1, 2, 3}, {1, 0.5f, 2}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 1, 0)))};
    EXPECT_EQ(PointBoxDistanceSquared(box.center, box), 0);
    // The offset equals the half extents, so this is a corner. The next point is 3 out along an
    // axis with half extent 1, leaving 2.
    EXPECT_NEAR(PointBoxDistanceSquared(box.center + box.rotation * glm::vec3(1, 0.5f, 2), box), 0, 1e-10f);
    EXPECT_NEAR(std::sqrt(PointBoxDistanceSquared(box.center + box.rotation * glm::vec3(3, 0, 0), box)), 2, 1e-5f);
}

TEST(Distance, ClosestPointOnSegmentClampsToTheEnds) {
    const glm::vec3 a{0, 0, 0};
    const glm::vec3 b{2, 0, 0};
    EXPECT_EQ(ClosestPointOnSegment({-1, 1, 0}, a, b), a);
    EXPECT_EQ(ClosestPointOnSegment({5, 1, 0}, a, b), b);
    EXPECT_EQ(ClosestPointOnSegment({1.5f, 1, 0}, a, b), glm::vec3(1.5f, 0, 0));
    // A segment of no length must give its one point, without dividing by its zero length.
    EXPECT_EQ(ClosestPointOnSegment({1, 1, 0}, a, a), a);
}

}  // namespace
