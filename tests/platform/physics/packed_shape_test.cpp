/*
 * Checks that packed shapes, a compact form for spheres and capsules, answer overlap exactly as
 * the full shapes do, both one pair at a time and four at once. The full overlap test is the
 * reference throughout, so what matters is equal answers even where rounding decides. Cases
 * therefore sit within rounding distance of touching, some by hand and many at random. The last
 * tests cover which pairs the packed form accepts and how its tag tells owners apart.
 */
#include "platform/physics/packed_shape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "platform/physics/overlap.hpp"

namespace {

using namespace engine;

// Only the addresses matter; nothing here is read. The alignment fixes their low bits, so the
// owners lie exactly 8 bytes apart, with a further address 4 bytes in for the last test.
alignas(8) const char kOwners[16] = {};
const void* const kOwnerA = &kOwners[0];
const void* const kOwnerB = &kOwners[8];

// The owner goes into the tag first, then Pack receives the record with the tag already set.
PackedShape Packed(const Shape& shape, const void* owner) {
    PackedShape packed;
    packed.tag = PackedOwner(owner);
    Pack(shape, packed);
    return packed;
}

// The two sides get different owners, as two separate colliders would have.
bool PackedAnswer(const Shape& a, const Shape& b) { return PackedOverlaps(Packed(a, kOwnerA), Packed(b, kOwnerB)); }

// Each case sits on the edge of touching, where a sum done in another order would answer otherwise.
struct EdgeCase {
    std::string name;
    // A sphere in each case, because the four-lane check passes this shape as the single one
    // tested against the lanes.
    Shape a;
    Shape b;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class PackedEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(PackedEdge, AnswersAsTheShapesDoBothWaysRound) {
    const EdgeCase& c = GetParam();
    // The packed test is meant for pairs that pass this check, so an unsuitable case stops here.
    ASSERT_TRUE(PackedTestable(Packed(c.a, kOwnerA), Packed(c.b, kOwnerB)));
    EXPECT_EQ(PackedAnswer(c.a, c.b), Overlaps(c.a, c.b));
    EXPECT_EQ(PackedAnswer(c.b, c.a), Overlaps(c.b, c.a));
    // Four at once, in every lane, with the sphere as the point.
    const PackedShape point = Packed(c.a, kOwnerA);
    const PackedShape other = Packed(c.b, kOwnerB);
    // The same shape fills the four lanes, so the mask must be 0xf or 0; a lane that rounds
    // differently would leave a mixed mask.
    const PackedShape* const lanes[4] = {&other, &other, &other, &other};
    EXPECT_EQ(PackedOverlapsFour(point, lanes), Overlaps(c.a, c.b) ? 0xfu : 0u);
}

// The next float above 2, larger by 2^-22, which is the smallest gap that two radii adding up to 2
// can miss by here.
const float kJustPast = std::nextafter(2.0f, 3.0f);
const Capsule kUpright{{0, -1, 0}, {0, 1, 0}, 0.5f};

// Expected answers are not listed, since the full shapes supply them. In the case past the
// capsule's end, 1 + kJustPast is still exact as a float, so the sphere's centre lies one float
// more than 1.5 + 0.5 = 2 from the end at y = 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackedEdge,
    testing::Values(EdgeCase{"spheres touching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}},
                    EdgeCase{"spheres a float apart", Sphere{{0, 0, 0}, 1}, Sphere{{kJustPast, 0, 0}, 1}},
                    EdgeCase{"point sphere on a sphere", Sphere{{0.1f, 0.2f, 0.3f}, 0}, Sphere{{1.1f, 0.2f, 0.3f}, 1}},
                    EdgeCase{"sphere on a capsule's side", Sphere{{1.5f, 0.3f, 0}, 1}, kUpright},
                    EdgeCase{"sphere on a capsule's end", Sphere{{0, 2.5f, 0}, 1}, kUpright},
                    EdgeCase{"sphere a float past a capsule's end", Sphere{{0, 1 + kJustPast, 0}, 1.5f},
                             Capsule{{0, -1, 0}, {0, 1, 0}, 0.5f}},
                    EdgeCase{"capsule of no length", Sphere{{0.7f, 0.7f, 0}, 0.5f}, Capsule{{0, 0, 0}, {0, 0, 0}, 0.5f}},
                    EdgeCase{"sphere inside a capsule", Sphere{{0, 0.5f, 0}, 0.1f}, kUpright}));

// Near-touching pairs at random placements, where any change in the sums shows as a different answer for some.
TEST(PackedShape, AgreesWithTheShapesOnManyNearTouchingPairs) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> coordinate(-20, 20);
    std::uniform_real_distribution<float> size(0, 3);
    std::uniform_real_distribution<float> nudge(-1e-5f, 1e-5f);
    const auto point = [&] { return glm::vec3(coordinate(random), coordinate(random), coordinate(random)); };
    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 20000; ++i) {
        const glm::vec3 a = point();
        // Every third capsule has no length, so its direction is zero and the projection onto it
        // needs care.
        const glm::vec3 b = i % 3 == 0 ? a : point();
        const Capsule capsule{a, b, size(random)};
        // A sphere as far as it reaches from a point on the segment, square to it.
        const glm::vec3 on = a + (b - a) * std::uniform_real_distribution<float>(0, 1)(random);
        // The cross product is square to the segment, which makes the chosen point the nearest
        // one. With no length there is no direction to be square to, and any will do.
        const glm::vec3 away = glm::normalize(a == b ? point() : glm::cross(b - a, point()));
        const float radius = size(random);
        // The centre lies at the sum of the radii, give or take 0.00001, so rounding at
        // coordinates up to 20 often decides the answer.
        const Sphere sphere{on + away * (capsule.radius + radius + nudge(random)), radius};
        // Odd rounds use a sphere of the same radius at the nearest point, so both kinds are tried
        // at the same kind of near touch.
        const Shape other = i % 2 == 0 ? Shape{capsule} : Shape{Sphere{on, capsule.radius}};
        ASSERT_EQ(PackedAnswer(sphere, other), Overlaps(sphere, other)) << "pair " << i;
        ASSERT_EQ(PackedAnswer(other, sphere), Overlaps(other, sphere)) << "pair " << i;
        (Overlaps(sphere, other) ? overlapping : apart) += 1;
    }
    // The placements straddle the edge, or the comparison proves little.
    EXPECT_GT(overlapping, 1000);
    EXPECT_GT(apart, 1000);
}

// A sphere against four near-touching spheres and capsules at once, lane by lane as against each alone.
TEST(PackedShape, FourAtOnceAnswerAsOneAtATime) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-50, 50);
    std::uniform_real_distribution<float> size(0, 3);
    std::uniform_real_distribution<float> nudge(-1e-5f, 1e-5f);
    const auto point = [&] { return glm::vec3(coordinate(random), coordinate(random), coordinate(random)); };
    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 5000; ++i) {
        const PackedShape sphere = Packed(Sphere{point(), size(random)}, kOwnerA);
        PackedShape others[4];
        // The pointers are taken once and stay good while the loop below fills the records they
        // point to.
        const PackedShape* const lanes[4] = {&others[0], &others[1], &others[2], &others[3]};
        for (int l = 0; l < 4; ++l) {
            // Square to the sphere's direction from its nearest point, the segment runs either way, or not at all.
            const glm::vec3 away = glm::normalize(point());
            const glm::vec3 along = glm::normalize(glm::cross(away, point()));
            const float radius = size(random);
            // Here the sphere stays put and the others are placed around it, at the sum of the
            // radii give or take the nudge.
            const glm::vec3 on = sphere.a - away * (sphere.radius + radius + nudge(random));
            // Lane 0 holds a sphere and the other three hold capsules, so one call mixes both
            // kinds. The segment runs through the nearest point, square to the direction of the
            // sphere, so extending it does not change the distance.
            others[l] = l == 0 ? Packed(Sphere{on, radius}, kOwnerB)
                               : Packed(Capsule{on - along * size(random), on + along * size(random), radius}, kOwnerB);
        }
        const unsigned four = PackedOverlapsFour(sphere, lanes);
        for (int l = 0; l < 4; ++l) {
            const bool alone = PackedOverlaps(sphere, others[l]);
            // Bit l of the mask is the answer for lane l: a mask of 5 means lanes 0 and 2 overlap.
            ASSERT_EQ(((four >> l) & 1u) != 0, alone) << "group " << i << ", lane " << l;
            (alone ? overlapping : apart) += 1;
        }
    }
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(apart, 2000);
}

// A pair qualifies when it has no box and at least one sphere. The shapes here share an owner and
// the sphere and capsule still qualify, so ownership is a separate question.
TEST(PackedShape, LeavesBoxesAndTwoCapsulesToTheShapes) {
    const PackedShape sphere = Packed(Sphere{{0, 0, 0}, 1}, kOwnerA);
    const PackedShape capsule = Packed(kUpright, kOwnerA);
    const PackedShape box = Packed(Box{{0, 0, 0}, {1, 1, 1}, {1, 0, 0, 0}}, kOwnerA);
    EXPECT_TRUE(PackedTestable(sphere, capsule));
    EXPECT_FALSE(PackedTestable(capsule, capsule));
    EXPECT_FALSE(PackedTestable(sphere, box));
    EXPECT_FALSE(PackedTestable(box, sphere));
    EXPECT_FALSE(PackedTestable(box, box));
}

// The same owner must match even when the kinds differ, so the kind must not take part in the
// comparison. Identical spheres with different owners must not match, so the shape must not
// either.
TEST(PackedShape, TellsOwnersApartByTheirAddressesWhateverTheKinds) {
    const PackedShape sphereOfA = Packed(Sphere{{0, 0, 0}, 1}, kOwnerA);
    const PackedShape capsuleOfA = Packed(kUpright, kOwnerA);
    const PackedShape sphereOfB = Packed(Sphere{{0, 0, 0}, 1}, kOwnerB);
    EXPECT_TRUE(MaySharePackedOwner(sphereOfA, capsuleOfA));
    EXPECT_FALSE(MaySharePackedOwner(sphereOfA, sphereOfB));
    EXPECT_FALSE(MaySharePackedOwner(capsuleOfA, sphereOfB));
    // Addresses four bytes apart differ in the first bit that the tag keeps.
    EXPECT_FALSE(MaySharePackedOwner(sphereOfA, Packed(Sphere{{0, 0, 0}, 1}, &kOwners[4])));
}

}  // namespace
