/*
 * Checks how axis-aligned bounds are built from shapes, and how those bounds answer overlap, ray
 * and validity queries. Expected values are worked by hand for simple shapes. For turned boxes
 * they are rebuilt from the eight corners. The batch-style probe is held to the plain overlap
 * test, which is itself first held to a table of known answers. The tests share no state, so they
 * can run in any order.
 */
#include "platform/physics/aabb.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/physics/shape.hpp"
#include "tests/platform/physics/shape_oracle.hpp"

namespace {

using namespace engine;

// The capsule's first end is the higher one in y but the lower one in x, so the ends must be
// compared axis by axis: min.y is -1 - 1 = -2 and max.y is 3 + 1 = 4. A quarter turn about y swaps
// the box's x and z half extents, giving (3, 2, 1).
TEST(Aabb, BoundsOfEachShape) {
    const Aabb sphere = Bounds(Sphere{{1, 2, 3}, 0.5f});
    EXPECT_EQ(sphere.min, glm::vec3(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(sphere.max, glm::vec3(1.5f, 2.5f, 3.5f));

    const Aabb capsule = Bounds(Capsule{{0, 3, 0}, {2, -1, 0}, 1});
    EXPECT_EQ(capsule.min, glm::vec3(-1, -2, -1));
    EXPECT_EQ(capsule.max, glm::vec3(3, 4, 1));

    const Aabb box = Bounds(Box{{0, 0, 0}, {1, 2, 3}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))});
    EXPECT_NEAR(box.max.x, 3, 1e-5f);
    EXPECT_NEAR(box.max.y, 2, 1e-5f);
    EXPECT_NEAR(box.max.z, 1, 1e-5f);
}

// The bounds of a turned box hold every corner and are touched by one on every side.
TEST(Aabb, BoundsOfATurnedBoxAreTight) {
    physics_test::ShapeSource source(3);
    for (int i = 0; i < 100; ++i) {
        const Box box = std::get<Box>(source.Next(3, 1));
        const Aabb bounds = Bounds(box);
        // Start inside out, so that the first corner replaces both limits.
        glm::vec3 low(std::numeric_limits<float>::max());
        glm::vec3 high(std::numeric_limits<float>::lowest());
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the counter pick the signs: corner 5, binary 101, gives (1,
            // -1, 1).
            const glm::vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
            const glm::vec3 p = box.center + box.rotation * (sign * box.halfExtents);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.min[axis], low[axis], 1e-4f);
            EXPECT_NEAR(bounds.max[axis], high[axis], 1e-4f);
        }
    }
}

// Bounds are closed: sharing a face, or just the corner (1, 1, 1), counts as overlap, while a gap
// of 0.001 on a single axis is enough to separate.
TEST(Aabb, TouchingBoxesOverlap) {
    const Aabb a{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(Overlaps(a, Aabb{{1, 0, 0}, {2, 1, 1}}));
    EXPECT_TRUE(Overlaps(a, Aabb{{1, 1, 1}, {2, 2, 2}}));
    EXPECT_FALSE(Overlaps(a, Aabb{{1.001f, 0, 0}, {2, 1, 1}}));
    EXPECT_FALSE(Overlaps(a, Aabb{{0, 0, -2}, {1, 1, -0.001f}}));
}

// The probe answers as Overlaps on every face: touching, and one float apart, either way round, and at the largest
// finite sizes, where its lanes compare against infinity.
TEST(Aabb, ProbeAgreesWithOverlapsOnEveryFace) {
    const Aabb a{{-1, -2, -3}, {4, 5, 6}};
    const float huge = std::numeric_limits<float>::max();
    std::vector<std::pair<Aabb, bool>> cases = {
        {{{0, 0, 0}, {1, 1, 1}}, true},                        // inside
        {{{-huge, -huge, -huge}, {huge, huge, huge}}, true},   // around, as large as a box can be
        {{{huge, huge, huge}, {huge, huge, huge}}, false},      // a point at the far corner of space
        {{{-huge, -huge, -huge}, {-huge, -huge, -huge}}, false},
    };
    for (int axis = 0; axis < 3; ++axis) {
        // Both neighbours keep the extents of a on the other two axes, so this axis alone decides
        // the answer. On x, below spans -2 to -1 and above spans 4 to 5.
        Aabb below = a;
        below.min[axis] = a.min[axis] - 1;
        below.max[axis] = a.min[axis];
        Aabb above = a;
        above.min[axis] = a.max[axis];
        above.max[axis] = a.max[axis] + 1;
        cases.push_back({below, true});
        cases.push_back({above, true});
        // Move the touching face away by the smallest step a float can take; the earlier cases
        // were pushed as copies and stay touching.
        below.max[axis] = std::nextafter(a.min[axis], -huge);
        above.min[axis] = std::nextafter(a.max[axis], huge);
        cases.push_back({below, false});
        cases.push_back({above, false});
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [b, overlaps] = cases[i];
        // Stop here if the plain test disagrees with the table, since the probe is measured
        // against the same answer.
        ASSERT_EQ(Overlaps(a, b), overlaps) << "case " << i;
        EXPECT_EQ(AabbProbe(a).Meets(b), overlaps) << "case " << i;
        EXPECT_EQ(AabbProbe(b).Meets(a), overlaps) << "case " << i;
    }
}

TEST(Aabb, RayEntry) {
    const Aabb box{{-1, -1, -1}, {1, 1, 1}};
    const float far = std::numeric_limits<float>::infinity();
    // The ray starts at x = -5 and meets the face at x = -1, so it enters at 4. The limit of 3.9
    // below falls just short of that.
    EXPECT_EQ(RayEntry(box, {{-5, 0, 0}, {1, 0, 0}}, far), 4.0f);
    // A ray that starts inside enters at 0, not at the negative distance to the face behind it.
    EXPECT_EQ(RayEntry(box, {{0, 0, 0}, {1, 0, 0}}, far), 0.0f);
    EXPECT_FALSE(RayEntry(box, {{-5, 0, 0}, {1, 0, 0}}, 3.9f));
    // No movement in y, and 1.5 lies outside the slab from -1 to 1, so no length of ray can hit.
    EXPECT_FALSE(RayEntry(box, {{-5, 1.5f, 0}, {1, 0, 0}}, far));
    EXPECT_FALSE(RayEntry(box, {{5, 0, 0}, {1, 0, 0}}, far));
}

TEST(Aabb, ValidityRejectsNanInfinityAndInsideOut) {
    // A box of no size is valid. The extra parentheses keep the commas in the braces from
    // splitting the macro's argument.
    EXPECT_TRUE((Aabb{{0, 0, 0}, {0, 0, 0}}.IsValid()));
    EXPECT_FALSE((Aabb{{0, std::nanf(""), 0}, {1, 1, 1}}.IsValid()));
    EXPECT_FALSE((Aabb{{0, 0, 0}, {1, std::numeric_limits<float>::infinity(), 1}}.IsValid()));
    EXPECT_FALSE((Aabb{{0, 2, 0}, {1, 1, 1}}.IsValid()));
}

}  // namespace
