/*
 * Checks the exact overlap test between spheres, boxes and capsules in two ways. Tables of named
 * cases, one per pair of kinds, sit close to the edge of touching and are asked in both argument
 * orders. A random test then compares the answers with an independent judge, which may decline to
 * decide close calls. Touching counts as overlap throughout.
 */
#include "platform/physics/overlap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/platform/physics/shape_oracle.hpp"

namespace {

using namespace engine;
using physics_test::Judge;
using physics_test::ShapeSource;
using physics_test::Verdict;

// The numbers are half extents, so the faces lie at -1 and 1 and the box is 2 wide.
const Box kUnitBox{{0, 0, 0}, {1, 1, 1}};

// The axis must have unit length, as the callers' axes do.
glm::quat Turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// Works on a copy, so the shared constants stay unturned. The rotation is replaced, not added to,
// and the centre is kept, so the box turns in place.
Box Turned(Box box, float degrees, glm::vec3 axis) {
    box.rotation = Turn(degrees, axis);
    return box;
}

struct OverlapCase {
    std::string name;
    Shape a;
    Shape b;
    bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class OverlapTable : public testing::TestWithParam<OverlapCase> {};

// The two shapes are often of different kinds, so swapping them checks that the answer does not
// depend on which comes first.
TEST_P(OverlapTable, AgreesBothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps);
}

// With its radius it reaches from -1.5 to 1.5 in y, and its side lies 0.5 from the axis.
const Capsule kUpright{{0, -1, 0}, {0, 1, 0}, 0.5f};

// Spheres overlap when the distance between centres is at most the sum of the radii: 2 against 1 +
// 1 touches, 2.01 does not. A radius of 0 makes a point, which still counts as a shape.
INSTANTIATE_TEST_SUITE_P(SphereSphere, OverlapTable,
                         testing::Values(OverlapCase{"touching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
                                         OverlapCase{"apart", Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}, false},
                                         OverlapCase{"inside", Sphere{{0, 0, 0}, 5}, Sphere{{1, 0, 0}, 0.5f}, true},
                                         OverlapCase{"point in sphere", Sphere{{0, 0, 0}, 1}, Sphere{{0.5f, 0, 0}, 0},
                                                     true}));

// From (2, 2, 0) the nearest edge is √2, about 1.414, away, so 1.2 falls short although the bounds
// overlap, and 1.42 reaches. The corner is √3, about 1.732, from (2, 2, 2). Turned by 45 degrees,
// the box reaches √2 along x, so a sphere of radius 1 touches up to about 2.414.
INSTANTIATE_TEST_SUITE_P(SphereBox, OverlapTable,
                         testing::Values(OverlapCase{"touching a face", Sphere{{2, 0, 0}, 1}, kUnitBox, true},
                                         OverlapCase{"apart from a face", Sphere{{2.01f, 0, 0}, 1}, kUnitBox, false},
                                         OverlapCase{"centre inside", Sphere{{0.5f, 0.5f, 0}, 0.1f}, kUnitBox, true},
                                         OverlapCase{"near an edge, bounds overlap", Sphere{{2, 2, 0}, 1.2f}, kUnitBox,
                                                     false},
                                         OverlapCase{"reaching an edge", Sphere{{2, 2, 0}, 1.42f}, kUnitBox, true},
                                         OverlapCase{"reaching a corner", Sphere{{2, 2, 2}, 1.74f}, kUnitBox, true},
                                         OverlapCase{"short of a corner", Sphere{{2, 2, 2}, 1.72f}, kUnitBox, false},
                                         OverlapCase{"rotated corner reaches", Sphere{{2.3f, 0, 0}, 1},
                                                     Turned(kUnitBox, 45, {0, 1, 0}), true},
                                         OverlapCase{"rotated corner short", Sphere{{2.5f, 0, 0}, 1},
                                                     Turned(kUnitBox, 45, {0, 1, 0}), false}));

// The case beside the cap has its centre about 1.273 from the capsule's end at (0, 1, 0), more
// than 0.7 + 0.5 = 1.2, yet the bounds overlap on both x and y. A capsule whose ends coincide must
// behave as a sphere.
INSTANTIATE_TEST_SUITE_P(
    SphereCapsule, OverlapTable,
    testing::Values(OverlapCase{"touching the side", Sphere{{1.5f, 0, 0}, 1}, kUpright, true},
                    OverlapCase{"apart from the side", Sphere{{1.6f, 0, 0}, 1}, kUpright, false},
                    OverlapCase{"touching a cap", Sphere{{0, 2.5f, 0}, 1}, kUpright, true},
                    OverlapCase{"beyond a cap", Sphere{{0, 2.6f, 0}, 1}, kUpright, false},
                    OverlapCase{"beside a cap, bounds overlap", Sphere{{0.9f, 1.9f, 0}, 0.7f}, kUpright, false},
                    OverlapCase{"point capsule", Sphere{{1, 0, 0}, 0.5f}, Capsule{{0, 0, 0}, {0, 0, 0}, 0.5f}, true}));

// B's edge run along x, A's along z: only their cross product, y, separates them.
const Box kEdgeA = Turned(kUnitBox, 45, {0, 0, 1});
// The top edge of A is at y = √2 and the bottom edge of B at y - √2, so they meet at 2√2, about
// 2.828. That puts 2.8 just inside and 2.85 just outside.
Box EdgeB(float y) { return Turned(Box{{0, y, 0}, {1, 1, 1}}, 45, {1, 0, 0}); }

// The turned box has a corner √2 nearer than its centre: from 2.3 it comes to about 0.886, inside
// the face at 1, and from 2.5 to about 1.086, outside. A half extent of 0 makes a flat plate,
// which must still touch the face it lies on.
INSTANTIATE_TEST_SUITE_P(BoxBox, OverlapTable,
                         testing::Values(OverlapCase{"touching faces", kUnitBox, Box{{2, 0, 0}, {1, 1, 1}}, true},
                                         OverlapCase{"apart faces", kUnitBox, Box{{2.01f, 0, 0}, {1, 1, 1}}, false},
                                         OverlapCase{"inside", kUnitBox, Box{{0.2f, 0, 0}, {0.1f, 0.1f, 0.1f}}, true},
                                         OverlapCase{"rotated corner reaches a face", kUnitBox,
                                                     Turned(Box{{2.3f, 0, 0}, {1, 1, 1}}, 45, {0, 1, 0}), true},
                                         OverlapCase{"rotated corner short of a face", kUnitBox,
                                                     Turned(Box{{2.5f, 0, 0}, {1, 1, 1}}, 45, {0, 1, 0}), false},
                                         OverlapCase{"edges crossing", kEdgeA, EdgeB(2.8f), true},
                                         OverlapCase{"edges apart", kEdgeA, EdgeB(2.85f), false},
                                         OverlapCase{"flat box on a face", kUnitBox, Box{{0, 1, 0}, {3, 0, 3}}, true},
                                         OverlapCase{"flat box above", kUnitBox, Box{{0, 1.01f, 0}, {3, 0, 3}},
                                                     false}));

INSTANTIATE_TEST_SUITE_P(
    BoxCapsule, OverlapTable,
    testing::Values(
        OverlapCase{"crossing with both ends outside", kUnitBox, Capsule{{-3, 0, 0}, {3, 0, 0}, 0.1f}, true},
        OverlapCase{"along a face, touching", kUnitBox, Capsule{{-3, 1.5f, 0}, {3, 1.5f, 0}, 0.5f}, true},
        OverlapCase{"along a face, apart", kUnitBox, Capsule{{-3, 1.5f, 0}, {3, 1.5f, 0}, 0.49f}, false},
        OverlapCase{"beside an edge, apart", kUnitBox, Capsule{{1.5f, 1.5f, -3}, {1.5f, 1.5f, 3}, 0.7f}, false},
        OverlapCase{"beside an edge, reaching", kUnitBox, Capsule{{1.5f, 1.5f, -3}, {1.5f, 1.5f, 3}, 0.71f}, true},
        OverlapCase{"end inside", kUnitBox, Capsule{{0.5f, 0, 0}, {5, 5, 5}, 0.01f}, true},
        OverlapCase{"skew past a corner, apart", kUnitBox, Capsule{{3, 0, 1.2f}, {0, 3, 1.2f}, 0.7f}, false},
        OverlapCase{"skew past a corner, reaching", kUnitBox, Capsule{{3, 0, 1.2f}, {0, 3, 1.2f}, 0.8f}, true},
        OverlapCase{"rotated corner reaches", Turned(kUnitBox, 45, {0, 1, 0}),
                    Capsule{{1.9f, 0, -3}, {1.9f, 0, 3}, 0.5f}, true},
        OverlapCase{"rotated corner short", Turned(kUnitBox, 45, {0, 1, 0}), Capsule{{2, 0, -3}, {2, 0, 3}, 0.5f},
                    false}));

// Capsules overlap when their segments come within the sum of the radii. The crossed pair is
// nearest in the middle of both segments, so the distance between ends would be wrong. Beside the
// cap the gap is again about 1.273, against 0.5 + 0.65 = 1.15.
INSTANTIATE_TEST_SUITE_P(
    CapsuleCapsule, OverlapTable,
    testing::Values(
        OverlapCase{"side by side, touching", kUpright, Capsule{{1, -1, 0}, {1, 1, 0}, 0.5f}, true},
        OverlapCase{"side by side, apart", kUpright, Capsule{{1.01f, -1, 0}, {1.01f, 1, 0}, 0.5f}, false},
        OverlapCase{"crossed, reaching", Capsule{{-2, 0, 0}, {2, 0, 0}, 0.5f},
                    Capsule{{0, 0.99f, -2}, {0, 0.99f, 2}, 0.5f}, true},
        OverlapCase{"crossed, apart", Capsule{{-2, 0, 0}, {2, 0, 0}, 0.5f},
                    Capsule{{0, 1.01f, -2}, {0, 1.01f, 2}, 0.5f}, false},
        OverlapCase{"end to end, touching", Capsule{{0, 0, 0}, {1, 0, 0}, 0.5f}, Capsule{{2, 0, 0}, {3, 0, 0}, 0.5f},
                    true},
        OverlapCase{"end to end, apart", Capsule{{0, 0, 0}, {1, 0, 0}, 0.5f}, Capsule{{2.01f, 0, 0}, {3, 0, 0}, 0.5f},
                    false},
        OverlapCase{"beside a cap, bounds overlap", kUpright, Capsule{{0.9f, 1.9f, 0}, {3, 1.9f, 0}, 0.65f}, false},
        OverlapCase{"two points", Capsule{{0, 0, 0}, {0, 0, 0}, 1}, Capsule{{1.5f, 0, 0}, {1.5f, 0, 0}, 0.5f}, true}));

// Every pair of shape kinds, at random, against the projection oracle.
TEST(Overlap, AgreesWithTheProjectionOracleOnRandomShapes) {
    // A fixed seed repeats the same shapes on each run, so the case number in a failure message
    // can be found again.
    ShapeSource source(20240611);
    // The second kind starts at the first, giving the six unordered pairs of three kinds.
    for (int first = 0; first < 3; ++first)
        for (int second = first; second < 3; ++second) {
            int overlapping = 0;
            int apart = 0;
            constexpr int kCases = 300;
            for (int i = 0; i < kCases; ++i) {
                const Shape a = source.Next(2, first);
                const Shape b = source.Next(2, second);
                const Verdict verdict = Judge(a, b);
                // Undecided pairs count towards neither total, so the checks below fail if the
                // judge declines too often.
                if (verdict == Verdict::Unsure) continue;
                ++(verdict == Verdict::Overlap ? overlapping : apart);
                ASSERT_EQ(Overlaps(a, b), verdict == Verdict::Overlap)
                    << "kinds " << first << ", " << second << ", case " << i;
            }
            // Nearly every case decided, with plenty of each answer.
            EXPECT_GT(overlapping + apart, kCases * 9 / 10) << "kinds " << first << ", " << second;
            // More than 60 of the 300 cases must fall on the rarer side, so a test that gave one
            // constant answer could not pass.
            EXPECT_GT(std::min(overlapping, apart), kCases / 5) << "kinds " << first << ", " << second;
        }
}

}  // namespace
