/*
 * Checks a full-screen input receiver that claims a static instance, hides its cursor and
 * otherwise ignores presses. The fixture builds the receiver with two children and runs one frame,
 * so each test begins with a receiver that has already started. The tests then read its event data
 * and the scale of its children, where zero means hidden.
 */
#include "game/ui/input_manager.hpp"

#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

using namespace engine;

namespace {

// A full-screen receiver with its cursor as first child, on a canvas the interface hit-tests.
class InputManagerTest : public testing::Test {
protected:
    InputManagerTest() {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& area = world.CreateObject("InputArea", &canvas.transform());
        area.AddComponent<RectTransform>().SetSizeDelta({1080, 1920});
        area.AddComponent<Image>();
        receiver = &area.AddComponent<InputManager>();
        // Has to be created before the marker, because the receiver takes its first child as the
        // cursor. The marker is there to show that a second child keeps its scale.
        GameObject& cursor = world.CreateObject("Cursor", &area.transform());
        cursorRect = &cursor.AddComponent<RectTransform>();
        world.CreateObject("Marker", &area.transform()).AddComponent<RectTransform>();
        backend.Step();
    }

    World world;
    HeadlessBackend backend{world};
    InputManager* receiver = nullptr;
    RectTransform* cursorRect = nullptr;
};

TEST_F(InputManagerTest, TakesTheInstanceAndHidesItsFirstChildAsCursor) {
    EXPECT_EQ(InputManager::instance.get(), receiver);
    EXPECT_EQ(cursorRect->transform().localScale(), glm::vec3(0));
    EXPECT_EQ(world.FindByName("Marker")->transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(receiver->useCursor);
}

TEST_F(InputManagerTest, ALaterOneLeavesTheInstanceAlone) {
    world.CreateObject("Another").AddComponent<InputManager>();
    EXPECT_EQ(InputManager::instance.get(), receiver);
}

TEST_F(InputManagerTest, PressesOnItChangeNothing) {
    // (540, 960) is the centre of the 1080 by 1920 area. Without this check a tap that missed the
    // receiver would also change nothing, and the test would pass for the wrong reason.
    ASSERT_EQ(world.Get<UiSystem>().HitTest({540, 960}), &receiver->gameObject());
    backend.Tap({540, 960});
    backend.Step();
    backend.Step();
    EXPECT_EQ(receiver->eventData.position, glm::vec2(0));
    EXPECT_FALSE(receiver->eventData.hit);
    EXPECT_EQ(cursorRect->transform().localScale(), glm::vec3(0));
}

TEST_F(InputManagerTest, WithoutChildrenThereIsNoCursorToHide) {
    GameObject& bare = world.CreateObject("Bare");
    bare.AddComponent<InputManager>();
    backend.Step();
    // With no child to hide, the receiver must not shrink itself instead.
    EXPECT_EQ(bare.transform().localScale(), glm::vec3(1));
}

}  // namespace
