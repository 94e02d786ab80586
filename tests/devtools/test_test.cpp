// The gun test component: a gun mounted on any point, started on any target.
#include "devtools/test.hpp"

#include <gtest/gtest.h>

#include "game/turrets/gun_controller.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

using namespace engine;

namespace {

TEST(GunTest, TestItMountsAGunOnItsPointThatRisesAndTurnsToItsTarget) {
    World world;
    HeadlessBackend backend(world, 0.02f);
    world.resources().Register({"Gun", {0, 3, 0}, {1, 0, 0, 0}, glm::vec3(1), [](GameObject& root) {
                                    root.AddComponent<GunController>();
                                    root.world().CreateObject("Pivot", &root.transform());
                                }});
    GameObject& mount = world.CreateObject("Mount");
    GameObject& target = world.CreateObject("Target");
    target.transform().SetPosition({-30, 0, 10});
    // Inside a test body Test names GoogleTest's base class; the component is ::Test.
    ::Test& test = world.CreateObject("Tester").AddComponent<::Test>();
    test.gunPoint = mount;
    test.target = target;

    test.TestIt();
    GameObject* gun = world.FindByName("Gun(Clone)");
    ASSERT_NE(nullptr, gun);
    EXPECT_EQ(&mount.transform(), gun->transform().parent());
    EXPECT_EQ(glm::vec3(0, -5, 0), gun->transform().localPosition());
    backend.RunFor(1.04f);
    EXPECT_NEAR(0, gun->transform().localPosition().y, 1e-5f);
    EXPECT_GT(gun->transform().localEulerAngles().y, 180) << "turned left, toward the target";
}

}  // namespace
