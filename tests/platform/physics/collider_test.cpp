/*
 * Checks that colliders turn their local settings and the transform of their object, parents
 * included, into world-space shapes. A test places an object in the fixture's world, adds a
 * collider, sets its fields and then asks for the world shape, which is compared with numbers
 * worked by hand. The capsule rules run from a table of cases. The last tests cover a bad setting
 * that must be logged once, and the layer.
 */
#include "platform/physics/collider.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::HasSubstr;

// Compares by the length of the difference, so the tolerance bounds the whole vector and not each
// component. A NaN anywhere fails the match, because the comparison is then false.
MATCHER_P2(NearVec, expected, tolerance, "") { return glm::length(arg - expected) <= tolerance; }

class ColliderTest : public PhysicsTest {
protected:
    // The object has no parent, so its local scale is also its whole scale. The world owns it, and
    // the reference is good for as long as the object lives there.
    GameObject& Placed(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
        GameObject& object = world.CreateObject("placed");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(eulerDegrees);
        object.transform().SetLocalScale(scale);
        return object;
    }
};

TEST_F(ColliderTest, ASphereTakesTheLargestScaleAndATurnedScaledCentre) {
    // A sphere cannot stretch, so the largest factor, 3, applies: 0.5 * 3 = 1.5. The centre is
    // scaled per axis, and its only nonzero part is x, where the scale is 1.
    auto& sphere = Placed({1, 2, 3}, {0, 90, 0}, {1, 3, 2}).AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    sphere.center = {1, 0, 0};
    const auto shape = std::get<Sphere>(sphere.WorldShape());
    EXPECT_FLOAT_EQ(shape.radius, 1.5f);
    // Yaw 90 turns +x to -z.
    EXPECT_THAT(shape.center, NearVec(glm::vec3(1, 2, 2), 1e-5f));
}

TEST_F(ColliderTest, ABoxTakesTheObjectsRotationAndScalePerAxis) {
    // Half extents are half the size times the magnitude of the scale: y gives 2 * |-1| / 2 = 1,
    // so mirroring does not turn the box inside out.
    auto& box = Placed({0, 1, 0}, {0, 0, 30}, {2, -1, 1}).AddComponent<BoxCollider>();
    box.size = {1, 2, 3};
    const auto shape = std::get<Box>(box.WorldShape());
    EXPECT_THAT(shape.halfExtents, NearVec(glm::vec3(1, 1, 1.5f), 1e-6f));
    EXPECT_THAT(shape.center, NearVec(glm::vec3(0, 1, 0), 1e-6f));
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(shape.rotation, Euler(0, 0, 30))), 1, 1e-6f);
}

TEST_F(ColliderTest, AChildBoxFollowsItsParentsPlacement) {
    // The child's offset (1, 0, 0) doubles to 2 and turns to -z, putting it at (10, 0, -2). The
    // box centre's 0.5 in y doubles to 1, which gives (10, 1, -2).
    GameObject& parent = Placed({10, 0, 0}, {0, 90, 0}, glm::vec3(2));
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    auto& box = child.AddComponent<BoxCollider>();
    box.center = {0, 0.5f, 0};
    const auto shape = std::get<Box>(box.WorldShape());
    EXPECT_THAT(shape.center, NearVec(glm::vec3(10, 1, -2), 1e-5f));
    EXPECT_THAT(shape.halfExtents, NearVec(glm::vec3(1), 1e-6f));
    EXPECT_NEAR(std::abs(glm::dot(shape.rotation, Euler(0, 90, 0))), 1, 1e-6f);
}

struct CapsuleCase {
    std::string name;
    // Index of the axis the capsule runs along: 0 is x, 1 is y, 2 is z.
    int direction;
    glm::vec3 scale;
    float height;
    glm::vec3 expectedEnd;  ///< the end in the positive direction; the other mirrors it
    float expectedRadius;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case in place of its
// raw bytes.
void PrintTo(const CapsuleCase& c, std::ostream* out) { *out << c.name; }

class CapsuleShapes : public ColliderTest, public testing::WithParamInterface<CapsuleCase> {};

// The height scales along the axis and the radius by the larger factor across it. An end lies at
// half the height less the radius: "widened across" has radius 0.5 * 3 = 1.5 and end 4 / 2 - 1.5 =
// 0.5. When that goes below zero, as with 0.25 - 0.5, the ends meet at the centre.
TEST_P(CapsuleShapes, EndsAndRadiusFollowDirectionAndScale) {
    const CapsuleCase& c = GetParam();
    auto& capsule = Placed({0, 0, 0}, {0, 0, 0}, c.scale).AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = c.height;
    capsule.direction = c.direction;
    const auto shape = std::get<Capsule>(capsule.WorldShape());
    EXPECT_THAT(shape.b, NearVec(c.expectedEnd, 1e-6f));
    EXPECT_THAT(shape.a, NearVec(-c.expectedEnd, 1e-6f));
    EXPECT_FLOAT_EQ(shape.radius, c.expectedRadius);
}

INSTANTIATE_TEST_SUITE_P(Collider, CapsuleShapes,
                         testing::Values(CapsuleCase{"upright", 1, glm::vec3(1), 2, {0, 0.5f, 0}, 0.5f},
                                         CapsuleCase{"along x", 0, glm::vec3(1), 3, {1, 0, 0}, 0.5f},
                                         CapsuleCase{"along z, stretched", 2, {1, 1, 2}, 2, {0, 0, 1.5f}, 0.5f},
                                         CapsuleCase{"widened across", 1, {3, 1, 1}, 4, {0, 0.5f, 0}, 1.5f},
                                         CapsuleCase{
                                             "shorter than wide is a ball", 1, glm::vec3(1), 0.5f, {0, 0, 0}, 0.5f}));

TEST_F(ColliderTest, ACapsuleWithAWrongDirectionIsReportedOnceAndRunsAlongY) {
    auto& capsule = Placed({0, 0, 0}, {0, 0, 0}, glm::vec3(1)).AddComponent<CapsuleCollider>();
    capsule.direction = 7;
    Log::StartCapture();
    // Ask twice while capturing, so that a warning repeated on each call would show up as a second
    // line.
    const auto shape = std::get<Capsule>(capsule.WorldShape());
    capsule.WorldShape();
    const std::vector<std::string> logged = Log::StopCapture();
    EXPECT_THAT(shape.b, NearVec(glm::vec3(0, 0.5f, 0), 1e-6f));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("direction 7"));
}

TEST_F(ColliderTest, TheLayerIsTheObjects) {
    GameObject& object = Placed({0, 0, 0}, {0, 0, 0}, glm::vec3(1));
    auto& sphere = object.AddComponent<SphereCollider>();
    // Set after the collider was added, so a layer copied at that moment would be stale.
    object.layer = kIgnoreRaycastLayer;
    EXPECT_EQ(sphere.layer(), kIgnoreRaycastLayer);
}

}  // namespace
}  // namespace engine
