/*
 * Checks the path from a registered template to its clones: Register stores a placement and a
 * build function, Load looks the template up by name, and Instantiate makes a root object and has
 * the build function fill it. The overloads of Instantiate differ in where the placement comes
 * from and whether it is read in world or parent space. An unknown name gives an empty reference,
 * which can be passed on without harm and makes nothing.
 */
#include "platform/core/resources.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // A quaternion and its negation describe the same rotation and have a dot product of -1, hence
    // the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

class ResourcesTest : public WorldTest {
protected:
    void SetUp() override {
        // A layout placed at (1, 2, 3), turned to face +x, twice the size, with one build spot ahead of it.
        world.resources().Register({.name = "levels/level-1",
                                    .position = {1, 2, 3},
                                    .rotation = Euler(0, 90, 0),
                                    .scale = glm::vec3(2),
                                    .build = [](GameObject& root) {
                                        // The root handed in is the new clone, so a clone gets its
                                        // own spot, set in the local space of that root.
                                        GameObject& spot = root.world().CreateObject("spot", &root.transform());
                                        spot.transform().SetLocalPosition({0, 0, 1});
                                        spot.tag = "tp";
                                    }});
    }
};

TEST_F(ResourcesTest, LoadedTemplateClonesAtItsOwnPlacement) {
    const TemplateRef layout = Resources::Load("levels/level-1");
    ASSERT_TRUE(layout);
    EXPECT_TRUE(world.resources().Has("levels/level-1"));
    GameObject* clone = Instantiate(layout);
    ASSERT_NE(clone, nullptr);
    // The path before the last slash is dropped from the name of the clone, though Load needs the
    // full name.
    EXPECT_EQ(clone->name, "level-1(Clone)");
    EXPECT_EQ(world.FindByName("level-1(Clone)"), clone);
    ExpectNear(clone->transform().position(), {1, 2, 3});
    ExpectSameRotation(clone->transform().rotation(), Euler(0, 90, 0));
    ExpectNear(clone->transform().localScale(), glm::vec3(2));
    ASSERT_EQ(clone->transform().childCount(), 1);
    GameObject& spot = clone->transform().GetChild(0).gameObject();
    EXPECT_EQ(spot.name, "spot");
    // The local (0, 0, 1) becomes (0, 0, 2) by the scale, (2, 0, 0) by the quarter turn, and (3,
    // 2, 3) once the root's position is added.
    ExpectNear(spot.transform().position(), {3, 2, 3});  // one unit ahead, scaled by 2, facing +x
}

TEST_F(ResourcesTest, ClonePlacedAtAPositionAndRotationOrUnderAParent) {
    const TemplateRef layout = Resources::Load("levels/level-1");
    GameObject& parent = Make("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler(0, 180, 0));

    // The given position and rotation replace those of the template.
    GameObject* placed = Instantiate(layout, {5, 0, 5}, Euler(0, 45, 0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), nullptr);
    ExpectNear(placed->transform().position(), {5, 0, 5});
    ExpectSameRotation(placed->transform().rotation(), Euler(0, 45, 0));

    // With a parent added, the position and rotation still count in world space: the clone ends at
    // (5, 0, 5) although its parent is moved and turned.
    GameObject* worldUnder = Instantiate(layout, {5, 0, 5}, Euler(0, 45, 0), parent.transform());
    ASSERT_NE(worldUnder, nullptr);
    EXPECT_EQ(worldUnder->transform().parent(), &parent.transform());
    ExpectNear(worldUnder->transform().position(), {5, 0, 5});
    ExpectSameRotation(worldUnder->transform().rotation(), Euler(0, 45, 0));

    // With only a parent, the template's own placement is taken as local to it.
    GameObject* localUnder = Instantiate(layout, parent.transform());
    ASSERT_NE(localUnder, nullptr);
    EXPECT_EQ(localUnder->transform().parent(), &parent.transform());
    ExpectNear(localUnder->transform().localPosition(), {1, 2, 3});
    // The parent's half turn takes (1, 2, 3) to (-1, 2, -3), and its position of (10, 0, 0) brings
    // that to (9, 2, -3). The rotations add up the same way, 180 and 90 to 270.
    ExpectNear(localUnder->transform().position(), {9, 2, -3});
    ExpectSameRotation(localUnder->transform().rotation(), Euler(0, 270, 0));
    // The clone placed without a parent is not among these.
    EXPECT_THAT(parent.transform().children(), SizeIs(2));
}

TEST_F(WorldTest, CloneIsNamedAfterTheLastSegmentOfTheTemplateName) {
    const std::pair<const char*, const char*> cases[] = {
        {"RedFire", "RedFire(Clone)"}, {"levels/level-1", "level-1(Clone)"}, {"fx/red/RedDead", "RedDead(Clone)"}};
    for (const auto& [name, clone] : cases) {
        // An empty build function is allowed and still gives a named root object.
        world.resources().Register({.name = name, .build = {}});
        GameObject* made = Instantiate(Resources::Load(name));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->name, clone);
    }
}

TEST_F(WorldTest, UnknownTemplateIsEmptyAndLoggedAndInstantiatingItMakesNothing) {
    GameObject& parent = Make("parent");
    Log::StartCapture();
    const TemplateRef missing = Resources::Load("levels/level-9");
    std::vector<std::string> lines = Log::StopCapture();
    EXPECT_FALSE(missing);
    EXPECT_FALSE(world.resources().Has("levels/level-9"));
    // The failed lookup is reported once, with the name that was asked for, so a misspelt template
    // can be found from the log.
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("\"levels/level-9\""));

    Log::StartCapture();
    EXPECT_EQ(Instantiate(missing), nullptr);
    EXPECT_EQ(Instantiate(missing, {1, 0, 0}, Euler(0, 0, 0)), nullptr);
    EXPECT_EQ(Instantiate(missing, {1, 0, 0}, Euler(0, 0, 0), parent.transform()), nullptr);
    EXPECT_EQ(Instantiate(missing, parent.transform()), nullptr);
    lines = Log::StopCapture();
    // One line for each of the four overloads called, so none fails silently.
    EXPECT_THAT(lines, SizeIs(4));
    for (const std::string& line : lines) EXPECT_THAT(line, HasSubstr("empty"));
    // Only the parent made above exists: a failed clone leaves no half-made object behind.
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(parent.transform().childCount(), 0);
}

// The inner clone is finished before "late" is created. If its Awake ran as soon as its own build
// ended, it would not find "late" and would record false; the true shows that it waited until the
// outermost build was done.
TEST_F(WorldTest, AwakeOfANestedCloneWaitsForTheOuterBuild) {
    std::vector<bool> sawLate;
    world.resources().Register({.name = "Inner", .build = [&](GameObject& root) {
                                    root.AddComponent<Probe>(calls).onAwake = [&](Probe&) {
                                        sawLate.push_back(world.FindByName("late") != nullptr);
                                    };
                                }});
    world.resources().Register({.name = "Outer", .build = [](GameObject& root) {
                                    Instantiate(Resources::Load("Inner"), root.transform());
                                    root.world().CreateObject("late", &root.transform());
                                }});
    Instantiate(Resources::Load("Outer"));
    EXPECT_THAT(sawLate, ElementsAre(true));
    // No frame has been stepped, so this Awake ran within the outer Instantiate call.
    EXPECT_THAT(Take(), ElementsAre("Inner(Clone).Awake"));
}

}  // namespace
}  // namespace engine
