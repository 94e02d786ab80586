/*
 * Checks the rotation and number helpers first, then transforms in a parent and child hierarchy.
 * The helper tests compare turned axes with known directions, which fixes the angle order and
 * signs that the transform tests rely on. The transform tests share one turned, scaled and shifted
 * parent, so a mistake in the order of scale, rotation and translation changes the expected
 * numbers.
 */
#include "platform/core/transform.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.hpp"
#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: it is 1 for either sign.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

testing::Message Describe(glm::vec3 v) { return testing::Message() << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

TEST(MathTest, EulerTurnsAxesInTheOrderZThenXThenY) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 axis;
        glm::vec3 turnedTo;
    };
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},  // yaw 90 turns +z to +x
        {{0, -90, 0}, kForward, -kRight}, {{0, 90, 0}, kRight, -kForward},
        {{90, 0, 0}, kForward, -kUp},     // pitch 90 looks down
        {{0, 0, 90}, kRight, kUp},        // roll 90 lifts +x to +y
        {{0, 90, 90}, kRight, kUp},       // z lifts +x to +y, then yaw leaves it; y first would give -z
        {{90, 90, 0}, kUp, kRight},       // x turns +y to +z, then yaw turns that to +x
        {{90, 0, 90}, kRight, kForward},  // z lifts +x to +y, then x turns it to +z
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.euler));
        // The vector and the three-number forms of Euler must agree, so both are checked against
        // the same axis.
        ExpectNear(Euler(c.euler) * c.axis, c.turnedTo);
        ExpectNear(Euler(c.euler.x, c.euler.y, c.euler.z) * c.axis, c.turnedTo);
    }
}

TEST(MathTest, EulerAnglesRoundTripWithinZeroTo360) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 read;  // what EulerAngles gives back
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}},   {{-30, 200, 10}, {330, 200, 10}},
        {{10, -10, 270}, {10, 350, 270}}, {{0, 720 + 90, 0}, {0, 90, 0}}, {{80, 359, 1}, {80, 359, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.euler));
        // Angles read back are wrapped into the range from 0 up to 360: -30 gives 330, and 720 +
        // 90 gives 90. The wider tolerance allows for float error measured in degrees.
        ExpectNear(EulerAngles(Euler(c.euler)), c.read, 2e-3f);
    }
    // Looking straight up or down, yaw and roll are one freedom: the angles read back name the same rotation.
    for (glm::vec3 gimbal : {glm::vec3(90, 30, 0), glm::vec3(-90, 0, 40), glm::vec3(90, 10, 20)}) {
        SCOPED_TRACE(Describe(gimbal));
        const glm::vec3 read = EulerAngles(Euler(gimbal));
        for (float angle : {read.x, read.y, read.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        // The three angles may differ from those put in, so only the rotations they build are
        // compared.
        ExpectSameRotation(Euler(read), Euler(gimbal));
    }
}

TEST(MathTest, LookRotationTurnsForwardToTheDirectionWithUpKeptUp) {
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, -1, 0}, {0, 1, 0}, {0, 0, 1}};
    for (glm::vec3 d : directions) {
        SCOPED_TRACE(Describe(d));
        const glm::quat q = LookRotation(d);
        ExpectNear(q * kForward, glm::normalize(d));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // For a direction straight up or down no level right axis is defined by the direction, so
        // the roll check is left out there.
        if (std::abs(d.y) < glm::length(d) * 0.99f) {
            EXPECT_NEAR((q * kRight).y, 0.0f, 1e-5f);  // no roll
            EXPECT_GT((q * kUp).y, 0.0f);
        }
    }
    ExpectSameRotation(LookRotation({1, 0, 0}), Euler(0, 90, 0));
    // A zero direction can't be normalized; it gives the identity rotation.
    ExpectSameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST(MathTest, MoveTowardsPingPongAndRepeat) {
    ExpectNear(MoveTowards(glm::vec3(0), {10, 0, 0}, 3), {3, 0, 0});
    // A step longer than the distance left stops at the target, so 3 towards a point 1 away lands
    // on it.
    ExpectNear(MoveTowards(glm::vec3(0), {1, 0, 0}, 3), {1, 0, 0});
    ExpectNear(MoveTowards(glm::vec3(2), glm::vec3(2), 0), glm::vec3(2));
    EXPECT_FLOAT_EQ(MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(5.0f, 6.0f, 2.0f), 6.0f);
    // With length 2 the value goes up and back in a period of 4: 3 gives 4 - 3 = 1, and 5.5 is 1.5
    // into the second period.
    const std::pair<float, float> pingPong[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5.5f, 1.5f}};
    for (const auto& [t, expected] : pingPong) EXPECT_FLOAT_EQ(PingPong(t, 2), expected) << t;
    EXPECT_FLOAT_EQ(Repeat(5.5f, 2), 1.5f);
    // Negative input wraps upwards, to -0.5 + 2 = 1.5, where a plain fmod would give -0.5.
    EXPECT_FLOAT_EQ(Repeat(-0.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp(-3.0f, -1.0f, 1.0f), -1.0f);
}

class TransformTest : public WorldTest {
protected:
    // Both objects are made by the member initializers, which run before SetUp, and they start
    // without a parent, so these values are world values.
    void SetUp() override {
        parent.transform().SetPosition({10, 0, 0});
        parent.transform().SetRotation(Euler(0, 90, 0));
        parent.transform().SetLocalScale(glm::vec3(2));
        child.transform().SetPosition({1, 2, 3});
        child.transform().SetRotation(Euler(0, 45, 0));
    }
    GameObject& parent = Make("parent");
    GameObject& child = Make("child");
};

TEST_F(TransformTest, ParentingKeepsWorldPlacementByDefault) {
    child.transform().SetParent(&parent.transform());
    Transform& t = child.transform();
    EXPECT_EQ(t.parent(), &parent.transform());
    ExpectNear(t.position(), {1, 2, 3});
    ExpectSameRotation(t.rotation(), Euler(0, 45, 0));
    ExpectNear(t.lossyScale(), glm::vec3(1));
    // The offset from the parent is (-9, 2, 3). Undoing the 90 degree yaw gives (-3, 2, -9), and
    // halving for the scale of 2 gives this result.
    ExpectNear(t.localPosition(), {-1.5f, 1, -4.5f});
    ExpectSameRotation(t.localRotation(), Euler(0, -45, 0));
    ExpectNear(t.localScale(), glm::vec3(0.5f));

    t.SetParent(nullptr);
    EXPECT_EQ(t.parent(), nullptr);
    ExpectNear(t.position(), {1, 2, 3});
    ExpectNear(t.localPosition(), {1, 2, 3});
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(TransformTest, ParentingWithoutKeepingWorldPlacementKeepsTheLocalValues) {
    child.transform().SetParent(&parent.transform(), false);
    Transform& t = child.transform();
    ExpectNear(t.localPosition(), {1, 2, 3});
    // The way back up: (1, 2, 3) doubled is (2, 4, 6), the yaw turns it to (6, 4, -2), and the
    // parent's x of 10 is added.
    ExpectNear(t.position(), {16, 4, -2});
    ExpectSameRotation(t.rotation(), Euler(0, 135, 0));
    ExpectNear(t.lossyScale(), glm::vec3(2));
    ExpectNear(t.forward(), Euler(0, 135, 0) * kForward);
    ExpectNear(parent.transform().InverseTransformPoint(t.position()), {1, 2, 3});
    ExpectNear(t.TransformDirection(kForward), t.forward());
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCyclesAreRefused) {
    Transform& p = parent.transform();
    GameObject& second = Make("second", &p);
    child.transform().SetParent(&p);
    GameObject& grandchild = Make("grandchild", &child.transform());
    ASSERT_EQ(p.childCount(), 2);
    EXPECT_EQ(&p.GetChild(0), &second.transform());
    EXPECT_EQ(&p.GetChild(1), &child.transform());
    EXPECT_EQ(child.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(p.Find("child"), &child.transform());
    EXPECT_EQ(p.Find("grandchild"), nullptr);  // direct children only
    EXPECT_TRUE(grandchild.transform().IsChildOf(p));
    EXPECT_FALSE(p.IsChildOf(grandchild.transform()));

    // The parent would become a descendant of itself, so the call changes nothing and its parent
    // stays null.
    p.SetParent(&grandchild.transform());
    EXPECT_EQ(p.parent(), nullptr);
    // Moving to a sibling is allowed and also takes the child out of its old parent's list, so the
    // count drops to 1.
    child.transform().SetParent(&second.transform());
    EXPECT_EQ(p.childCount(), 1);
    EXPECT_EQ(&second.transform().GetChild(0), &child.transform());
    ExpectNear(grandchild.transform().position(), child.transform().position());
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    Transform& t = child.transform();
    t.LookAt({4, 2, 3});
    ExpectNear(t.forward(), kRight);
    ExpectSameRotation(t.rotation(), Euler(0, 90, 0));
    t.LookAt({1, -8, 3});
    ExpectNear(t.forward(), -kUp);
    t.LookAt(t.position());  // no direction: stays as it was
    ExpectNear(t.forward(), -kUp);

    // Under a turned parent the world direction is what counts.
    t.SetParent(&parent.transform());
    // The target lies along world -z while the parent is turned by 90 degrees, so a rotation
    // stored as local without conversion would face another way.
    t.LookAt(t.position() + glm::vec3(0, 0, -5));
    ExpectNear(t.forward(), -kForward);
    ExpectNear(t.up(), kUp);
}

TEST_F(TransformTest, EulerSettersRoundTripThroughTheHierarchy) {
    Transform& t = child.transform();
    t.SetParent(&parent.transform());
    t.SetEulerAngles({20, 30, 40});
    ExpectNear(t.eulerAngles(), {20, 30, 40}, 2e-3f);
    // The parent's yaw is applied last, so it only shifts the yaw: 30 - 90 = -60, read back as
    // 300.
    ExpectNear(t.localEulerAngles(), {20, 300, 40}, 2e-3f);
    t.SetLocalEulerAngles({0, 10, 0});
    ExpectNear(t.eulerAngles(), {0, 100, 0}, 2e-3f);
    // The turn adds to the local yaw, 10 + 80 = 90; with the parent's 90 the object faces world
    // -z.
    t.Rotate({0, 80, 0});
    ExpectNear(t.localEulerAngles(), {0, 90, 0}, 2e-3f);
    ExpectNear(t.forward(), -kForward);
}

}  // namespace
}  // namespace engine
