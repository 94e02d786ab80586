/*
 * Casts rays into small hand-placed scenes and into random crowds, and checks which collider is
 * hit, at what distance, and what is logged. The small scenes line blocks up along one shared ray,
 * so the right answer can be worked out by hand, while the crowds compare the physics' own cast
 * with a plain loop over all the colliders. Some tests cast before the first frame and others
 * after one or more, because a ray sees colliders as they were last placed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/core/log.hpp"
#include "platform/physics/shape_raycast.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::HasSubstr;

// Starts ten units before the origin: a block of size 2 at the origin has its front face at z =
// -1, so it is hit at distance 9.
const Ray kAlongZ{{0, 0, -10}, {0, 0, 1}};

struct NearestCase {
    std::string name;
    bool nearFirst;  ///< the nearer block woke first
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NearestCase.
void PrintTo(const NearestCase& c, std::ostream* out) { *out << c.name; }

class NearestOfTwo : public PhysicsTest, public testing::WithParamInterface<NearestCase> {};

TEST_P(NearestOfTwo, HitsTheNearerWhateverTheOrder) {
    // A pointer, because the block is created before or after the far one depending on the case.
    GameObject* nearBlock = nullptr;
    if (GetParam().nearFirst) nearBlock = &Block("near", {0, 0, 0}, glm::vec3(2));
    Block("far", {0, 0, 5}, glm::vec3(2));
    if (!GetParam().nearFirst) nearBlock = &Block("near", {0, 0, 0}, glm::vec3(2));
    world.Frame(kFrame);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(&hit.collider->gameObject(), nearBlock);
    // The far block's face is at z = 4, distance 14, so a cast that took the first block to wake
    // would fail in one of the two cases.
    EXPECT_FLOAT_EQ(hit.distance, 9);
    EXPECT_EQ(hit.point, glm::vec3(0, 0, -1));
}

INSTANTIATE_TEST_SUITE_P(Physics, NearestOfTwo,
                         testing::Values(NearestCase{"near one first", true}, NearestCase{"far one first", false}));

TEST_F(PhysicsTest, TheDefaultMaskLeavesOutTheIgnoreRaycastLayer) {
    Block("range", {0, 0, 0}, glm::vec3(2), kIgnoreRaycastLayer);
    GameObject& target = Block("target", {0, 0, 5}, glm::vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &target);

    // The range stood in the ray's way all along: with every layer let in it is hit first, so it
    // was the mask that hid it above.
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, Physics::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name, "range");
}

TEST_F(PhysicsTest, ALayerMaskKeepsOnlyItsLayers) {
    Block("default", {0, 0, 0}, glm::vec3(2));
    Block("five", {0, 0, 5}, glm::vec3(2), 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, Physics::kInfinity, 1 << 5));
    EXPECT_EQ(hit.collider->gameObject().name, "five");
    // Both blocks lie on the ray but neither is on layer 7, so nothing is left to hit.
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, Physics::kInfinity, 1 << 7));
}

TEST_F(PhysicsTest, ALayerOutOfRangeIsReportedOnceAndNeverHit) {
    // Layer 40 has no bit in a 32-bit mask, so even the mask of all layers can't select it.
    Block("lost", {0, 0, 0}, glm::vec3(2), 40);
    Log::StartCapture();
    world.Frame(kFrame);
    // The second frame would log the layer again if the report were repeated.
    world.Frame(kFrame);
    const std::vector<std::string> logged = Log::StopCapture();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("layer 40"));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, Physics::kInfinity, Physics::kAllLayers));
}

TEST_F(PhysicsTest, AHitBeyondTheMaximumDistanceIsAMiss) {
    Block("block", {0, 0, 0}, glm::vec3(2));
    RaycastHit hit;
    // The face is at exactly 9, so 8.9 falls short and 9.0 still counts: the limit is inclusive. A
    // negative limit hits nothing.
    EXPECT_FALSE(Physics::Raycast(kAlongZ.origin, kAlongZ.direction, hit, 8.9f));
    EXPECT_TRUE(Physics::Raycast(kAlongZ.origin, kAlongZ.direction, hit, 9.0f));
    EXPECT_FALSE(Physics::Raycast(kAlongZ.origin, kAlongZ.direction, hit, -1));
}

TEST_F(PhysicsTest, TriggersAreHitAndADirectionNeedNotBeUnitLength) {
    Ball("zone", {0, 0, 0}, 1, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 7}, hit));
    // Distance is in world units, not in multiples of the direction given, which would make it 9/7
    // here.
    EXPECT_FLOAT_EQ(hit.distance, 9);
}

TEST_F(PhysicsTest, ARayFromInsideAColliderPassesThroughIt) {
    Ball("around", {0, 0, 0}, 20, true);
    GameObject& spot = Block("spot", {0, 0, 5}, glm::vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // A hit reported where the ray starts, at distance 0, would win over the spot's face at 4.
    EXPECT_EQ(&hit.collider->gameObject(), &spot);
}

TEST_F(PhysicsTest, InactiveDisabledAndRemovedCollidersAreSkipped) {
    GameObject& inactive = Block("inactive", {0, 0, 0}, glm::vec3(2));
    GameObject& disabled = Block("disabled", {0, 0, 2}, glm::vec3(1));
    GameObject& removed = Block("removed", {0, 0, 4}, glm::vec3(1));
    Block("last", {0, 0, 6}, glm::vec3(1));
    world.Frame(kFrame);
    // The three leave play after a frame has placed them, and the first cast must already pass
    // them by, with no frame in between.
    inactive.SetActive(false);
    disabled.GetComponent<Collider>()->enabled = false;
    Destroy(*removed.GetComponent<Collider>());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "last");
    world.Frame(kFrame);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "last");
}

TEST_F(PhysicsTest, ADestroyedColliderIsGoneAfterItsFrame) {
    GameObject& block = Block("block", {0, 0, 0}, glm::vec3(2));
    world.Frame(kFrame);
    Destroy(block);
    world.Frame(kFrame);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
}

// Colliders are where the physics stage left them, as the objects stood at the start of the frame; those
// that woke or were switched on since are placed when the ray is cast.
TEST_F(PhysicsTest, RaysSeeCollidersAsTheLastPhysicsStagePlacedThem) {
    GameObject& mover = Block("mover", {0, 0, 0}, glm::vec3(2));
    GameObject& sleeper = Block("sleeper", {0, 0, 3}, glm::vec3(1));
    sleeper.SetActive(false);
    world.Frame(kFrame);
    mover.transform().SetPosition({0, 50, 0});
    sleeper.SetActive(true);
    Block("newcomer", {0, 0, 5}, glm::vec3(1));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    // The mover now stands at y = 50 but is still hit where the last frame placed it, nearer than
    // the two behind it.
    EXPECT_EQ(hit.collider->gameObject().name, "mover");
    world.Frame(kFrame);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "sleeper");
    // Leaving play counts at the very next cast, unlike a move, which waits for a frame.
    sleeper.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "newcomer");
}

TEST_F(PhysicsTest, ARayWithoutADirectionIsReportedAndMisses) {
    Block("block", {0, 0, 0}, glm::vec3(2));
    RaycastHit hit;
    Log::StartCapture();
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {std::nanf(""), 0, 1}, hit));
    const std::vector<std::string> logged = Log::StopCapture();
    // Each bad cast logs its own message, unlike the layer report, which comes once.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_THAT(logged[0], HasSubstr("no usable direction"));
}

// Random rays through a crowd of shapes: the nearest hit is the one found by trying every collider. With one in
// triggerEvery a trigger, the crowd is paired through the broadphase grid and the rays walk it (with few triggers, the
// pairing puts only them in cells, and the first ray makes the rest); some rays run along an axis, some start far
// outside. Static colliders, kept apart from the grid, are hit alike.
void ExpectRaysAgreeWithTryingEveryCollider(World& world, float frame, int triggerEvery, bool someStatic = false,
                                            int count = 300) {
    std::mt19937 random(31);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::vector<Collider*> all;
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.CreateObject(std::to_string(i));
        object.layer = i % 4;
        object.transform().SetPosition(glm::vec3(unit(random), unit(random), unit(random)) * 20.0f);
        object.transform().SetLocalEulerAngles(glm::vec3(unit(random), unit(random), unit(random)) * 180.0f);
        // Gives scales from 1 to 4, so no shape is flattened or mirrored.
        object.transform().SetLocalScale(glm::vec3(unit(random), unit(random), unit(random)) * 1.5f + 2.5f);
        if (i % 3 == 0) all.push_back(&object.AddComponent<SphereCollider>());
        if (i % 3 == 1) all.push_back(&object.AddComponent<BoxCollider>());
        if (i % 3 == 2) all.push_back(&object.AddComponent<CapsuleCollider>());
        // Zero means no triggers, and testing it first avoids a modulo by zero.
        all.back()->isTrigger = triggerEvery > 0 && i % triggerEvery == 0;
        // These are also the objects on layer 0, so the mask 0b1010 below, which keeps layers 1
        // and 3, leaves the static ones out.
        all.back()->isStatic = someStatic && i % 4 == 0;
    }
    // Places the whole crowd. Nothing moves afterwards, so the WorldShape used for the expected
    // hit matches what the cast sees.
    world.Frame(frame);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Aimed near some collider, so that most rays hit.
        const float reach = i % 7 == 0 ? 300.0f : 30.0f;
        const glm::vec3 origin = glm::vec3(unit(random), unit(random), unit(random)) * reach;
        const glm::vec3 aim = all[static_cast<std::size_t>(i) % all.size()]->transform().position() +
                              glm::vec3(unit(random), unit(random), unit(random)) * 3.0f;
        glm::vec3 direction = glm::normalize(aim - origin);
        // The comma keeps both assignments under the if. Ray 10 runs along y, since 10 % 3 is 1;
        // such rays drop their aim and may miss.
        if (i % 5 == 0) direction = glm::vec3(0), direction[i % 3] = 1;
        const Ray ray{origin, direction};
        const int mask = i % 2 == 0 ? Physics::kDefaultRaycastLayers : 0b1010;
        const float within = i % 7 == 0 ? 400.0f : 40.0f;
        float best = within;
        Collider* expected = nullptr;
        for (Collider* collider : all) {
            if (((mask >> collider->layer()) & 1) == 0) continue;
            // The best distance so far is also the limit for the next shape. The first hit is
            // taken even at exactly the limit, later ones only when strictly nearer, so a tie
            // keeps the earlier collider.
            const std::optional<float> t = Raycast(collider->WorldShape(), ray, best);
            if (t && (!expected || *t < best)) best = *t, expected = collider;
        }
        RaycastHit hit;
        const bool found = world.Get<Physics>().Cast(ray, hit, within, mask);
        // Stops at the first disagreement, so that the hit is compared only when both sides found
        // one.
        ASSERT_EQ(found, expected != nullptr) << "ray " << i;
        if (!found) continue;
        ++hits;
        EXPECT_EQ(hit.collider, expected) << "ray " << i;
        EXPECT_NEAR(hit.distance, best, 1e-4f) << "ray " << i;
    }
    // Keeps the test from passing on rays that mostly miss.
    EXPECT_GT(hits, 120);
}

TEST_F(PhysicsTest, RaycastAgreesWithTryingEveryCollider) { ExpectRaysAgreeWithTryingEveryCollider(world, kFrame, 0); }

TEST_F(PhysicsTest, RaycastThroughTheGridAgreesWithTryingEveryCollider) {
    ExpectRaysAgreeWithTryingEveryCollider(world, kFrame, 2);
}

TEST_F(PhysicsTest, RaycastAmongFewTriggersAgreesWithTryingEveryCollider) {
    // One in 25 of 800 makes 32 triggers.
    ExpectRaysAgreeWithTryingEveryCollider(world, kFrame, 25, false, 800);
}

TEST_F(PhysicsTest, RaycastAmongStaticCollidersAgreesWithTryingEveryCollider) {
    ExpectRaysAgreeWithTryingEveryCollider(world, kFrame, 2, true);
}

}  // namespace
}  // namespace engine
