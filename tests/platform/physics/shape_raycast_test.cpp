/*
 * Checks Raycast in two ways. A table of hand-worked rays for spheres, boxes and capsules pins the
 * edge rules: a ray starting inside misses, and a hit exactly at the length limit counts. Random
 * rays are then judged by a numeric search that uses just the distance from a point to the shape,
 * so it shares no intersection formulas with a ray test. Cases too close to call are skipped, and
 * the counts at the end make sure enough were decided.
 */
#include "platform/physics/shape_raycast.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "tests/platform/physics/shape_oracle.hpp"

namespace {

using namespace engine;
using physics_test::ShapeSource;

// Passed as the length limit when a case should not be cut off by it.
constexpr float kFar = std::numeric_limits<float>::infinity();
const Box kUnitBox{{0, 0, 0}, {1, 1, 1}};
// The side lies 0.5 from the y axis and the caps reach y = -1.5 and y = 1.5.
const Capsule kUpright{{0, -1, 0}, {0, 1, 0}, 0.5f};

struct RayCase {
    std::string name;
    Shape shape;
    Ray ray;
    float maxDistance;
    // Empty when the ray must miss.
    std::optional<float> distance;
};

// GoogleTest finds this by argument lookup and prints the case's name where it would otherwise
// dump bytes.
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class RayTable : public testing::TestWithParam<RayCase> {};

TEST_P(RayTable, HitsAtTheEntryDistance) {
    const RayCase& c = GetParam();
    const std::optional<float> hit = Raycast(c.shape, c.ray, c.maxDistance);
    // Must be an ASSERT: the comparison below dereferences the expected distance, which holds a
    // value only if both sides agree.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (hit) {
        EXPECT_NEAR(*hit, *c.distance, 1e-4f);
    }
}

// Normalising makes distances along the ray plain lengths; a direction of {1, 1, 0} would
// otherwise count each unit as 1.41. The direction must not be zero.
Ray Along(glm::vec3 origin, glm::vec3 direction) { return {origin, glm::normalize(direction)}; }

INSTANTIATE_TEST_SUITE_P(
    Sphere, RayTable,
    testing::Values(
        RayCase{"straight on", Sphere{{0, 0, 0}, 1}, Along({0, 0, -5}, {0, 0, 1}), kFar, 4.0f},
        RayCase{"passing by", Sphere{{0, 0, 0}, 1}, Along({0, 1.01f, -5}, {0, 0, 1}), kFar, std::nullopt},
        RayCase{"grazing", Sphere{{0, 0, 0}, 1}, Along({0, 1, -5}, {0, 0, 1}), kFar, 5.0f},
        RayCase{"beyond the length", Sphere{{0, 0, 0}, 1}, Along({0, 0, -5}, {0, 0, 1}), 3.9f, std::nullopt},
        RayCase{"at the length", Sphere{{0, 0, 0}, 1}, Along({0, 0, -5}, {0, 0, 1}), 4.0f, 4.0f},
        RayCase{"behind the origin", Sphere{{0, 0, 0}, 1}, Along({0, 0, 5}, {0, 0, 1}), kFar, std::nullopt},
        RayCase{"from inside", Sphere{{0, 0, 0}, 1}, Along({0, 0, 0.5f}, {0, 0, 1}), kFar, std::nullopt},
        RayCase{"from the surface inward", Sphere{{0, 0, 0}, 1}, Along({0, 0, -1}, {0, 0, 1}), kFar, 0.0f},
        RayCase{"from the surface outward", Sphere{{0, 0, 0}, 1}, Along({0, 0, 1}, {0, 0, 1}), kFar, std::nullopt}));

// The turned box points an edge at the ray, sqrt(2) from its centre, so entry is at 5 - 1.414 =
// 3.586. The slanted ray runs from (-3, -3) to the edge at (-1, -1), which is 2 * sqrt(2). A box
// with no height must still be hit.
INSTANTIATE_TEST_SUITE_P(
    Box, RayTable,
    testing::Values(RayCase{"onto a face", kUnitBox, Along({-5, 0.5f, 0}, {1, 0, 0}), kFar, 4.0f},
                    RayCase{"past an edge", kUnitBox, Along({-5, 1.01f, 0}, {1, 0, 0}), kFar, std::nullopt},
                    RayCase{"onto a turned corner",
                            Box{{0, 0, 0}, {1, 1, 1}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))},
                            Along({-5, 0, 0}, {1, 0, 0}), kFar, 5.0f - std::sqrt(2.0f)},
                    RayCase{"slanted", kUnitBox, Along({-3, -3, 0}, {1, 1, 0}), kFar, 2 * std::sqrt(2.0f)},
                    RayCase{"from inside", kUnitBox, Along({0, 0, 0}, {1, 0, 0}), kFar, std::nullopt},
                    RayCase{"beyond the length", kUnitBox, Along({-5, 0, 0}, {1, 0, 0}), 3.5f, std::nullopt},
                    RayCase{"flat box", Box{{0, 0, 0}, {2, 0, 2}}, Along({0.5f, 3, 0}, {0, -1, 0}), kFar, 3.0f}));

// Across the cap, the ray passes 0.2 above the segment's end, so half its chord is sqrt(0.25 -
// 0.04) = 0.458. Off centre by 0.4, the lower cap is met sqrt(0.25 - 0.16) = 0.3 below y = -1, at
// y = -1.3, which is 3.7 from the start.
INSTANTIATE_TEST_SUITE_P(
    Capsule, RayTable,
    testing::Values(
        RayCase{"onto the side", kUpright, Along({-5, 0, 0}, {1, 0, 0}), kFar, 4.5f},
        RayCase{"down onto a cap", kUpright, Along({0, 5, 0}, {0, -1, 0}), kFar, 3.5f},
        RayCase{"across a cap", kUpright, Along({-5, 1.2f, 0}, {1, 0, 0}), kFar, 5.0f - std::sqrt(0.25f - 0.04f)},
        RayCase{"along the axis, off centre", kUpright, Along({0.4f, -5, 0}, {0, 1, 0}), kFar, 3.7f},
        RayCase{"past the side", kUpright, Along({-5, 0, 0.51f}, {1, 0, 0}), kFar, std::nullopt},
        RayCase{"from inside", kUpright, Along({0, 0.5f, 0}, {0, 1, 0}), kFar, std::nullopt},
        RayCase{"point capsule", Capsule{{0, 0, 0}, {0, 0, 0}, 1}, Along({0, 0, -3}, {0, 0, 1}), kFar, 2.0f}));

// Steps by 0.01, so the result may lie up to a step past the true start, and a shorter accepted
// stretch can be missed altogether.
std::optional<float> FirstSample(float length, const std::function<bool(float)>& accept) {
    for (float t = 0; t < length; t += 0.01f)
        if (accept(t)) return t;
    return std::nullopt;
}

// The distance from a point on the ray to a convex shape is convex along the ray: where the oracle finds
// it reaching zero, the ray must hit there, and where it stays clear, the ray must miss.
TEST(ShapeRaycast, AgreesWithTheDistanceOracleOnRandomRays) {
    ShapeSource source(99);
    constexpr float kLength = 20;
    int hits = 0;
    int misses = 0;
    for (int i = 0; i < 900; ++i) {
        const Shape shape = source.Next(1, i);
        const glm::vec3 origin = source.Point(6);
        // Aiming near the middle rather than at it gives a mix of hits and misses.
        const glm::vec3 aim = physics_test::Middle(shape) + source.Point(2.5f);
        const Ray ray{origin, glm::normalize(aim - origin)};
        const auto gap = [&](float t) { return physics_test::PointDistance(shape, ray.GetPoint(t)); };

        float low = 0;
        float high = kLength;
        // Ternary search for the ray's nearest approach. Convexity means the third beyond the
        // larger gap cannot hold the only minimum; on a tie, as when both points are inside, the
        // minimum still lies in the part that is kept.
        for (int step = 0; step < 200; ++step) {
            const float a = low + (high - low) / 3;
            const float b = high - (high - low) / 3;
            if (gap(a) < gap(b))
                high = b;
            else
                low = a;
        }
        const float closest = 0.5f * (low + high);
        const std::optional<float> hit = Raycast(shape, ray, kLength);
        // Projections round by about 1e-7: a gap below kTouch counts as none.
        constexpr float kTouch = 1e-5f;
        // Testing against the shrunk shape keeps points that merely round onto the surface from
        // counting as inside.
        const auto deepInside = [&](glm::vec3 p) {
            return physics_test::PointDistance(physics_test::Shrunk(shape, 1e-3f), p) < kTouch;
        };
        if (deepInside(origin)) {
            EXPECT_FALSE(hit) << "case " << i << " starts inside";
        } else if (gap(0) < 1e-3f) {
            // Starting this near the surface, rounding could decide between a hit at 0 and a miss.
            continue;
        } else if (gap(closest) > 1e-3f) {
            EXPECT_FALSE(hit) << "case " << i;
            ++misses;
        } else if (const std::optional<float> inside =
                       FirstSample(kLength, [&](float t) { return deepInside(ray.GetPoint(t)); })) {
            // The entry: where the gap first reaches zero.
            float before = 0;
            // Bisection keeps the gap above kTouch at before and within it at after, so after
            // closes in on the entry from the inside.
            float after = *inside;
            for (int step = 0; step < 60; ++step) {
                const float middle = 0.5f * (before + after);
                if (gap(middle) > kTouch)
                    before = middle;
                else
                    after = middle;
            }
            ASSERT_TRUE(hit) << "case " << i;
            EXPECT_NEAR(*hit, after, 1e-3f) << "case " << i;
            ++hits;
        }
    }
    // Grazing rays pass through the loop unjudged, so without these floors the test could succeed
    // having checked almost nothing.
    EXPECT_GT(hits, 200);
    EXPECT_GT(misses, 200);
}

}  // namespace
