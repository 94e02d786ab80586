/*
 * Places rectangles under the fixture's canvas and checks where they land in parent units and in
 * screen pixels. Anchors pick a region of the parent's rectangle, the size delta is added to that
 * region's size, and the anchored position offsets the pivot from it. Later tests change a parent,
 * scale, pivot, rotation or screen size and check which of these values stay and which follow.
 * Most expected numbers start from the screen centre at (540, 960), where the canvas has its
 * origin.
 */
#include "platform/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using RectTransformTest = UiFixture;

// The half-width band shows the sum: anchors at .25 and .75 of 1080 give 540 units of width before
// a size delta of 0. Its pivot is at the left end, at 270 - 540 = -270 from the centre, and the
// offset of 10 makes that -260, which is pixel 280.
TEST_F(RectTransformTest, AnchorsPivotSizeAndAnchoredPositionPlaceTheRectangle) {
    // The canvas is 1080 x 1920 units at one pixel a unit; its origin is the screen centre (540, 960).
    const struct {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec2 local, screenMin, size;
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, {0, 0}, {440, 910}, {200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {-530, -940}, {10, 20}, {200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {530, 940}, {870, 1800}, {200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -200}, {0, 0}, {0, 0}, {50, 100}, {980, 1720}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 300}, {0, 0}, {0, 960}, {0, 1620}, {1080, 300}},
        {"left-edge pivot", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {200, 100}, {100, 0}, {100, 0}, {640, 910}, {200, 100}},
        {"half-width band", {.25f, .5f}, {.75f, .5f}, {0, 0}, {0, 80}, {10, 5}, {-260, 5}, {280, 965}, {540, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = Element(c.name);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        ExpectNear(rect.anchoredPosition(), c.anchored);
        ExpectNear(rect.size(), c.size);
        ExpectNear(rect.localPositionInParent(), c.local);
        // The local position is the pivot's place, so the lower-left corner lies pivot times size
        // before it.
        ExpectRect(rect.rectInParent(), c.local - c.pivot * c.size, c.size);
        ExpectRect(rect.screenRect(), c.screenMin, c.size);
        ExpectNear(rect.worldPosition(), c.screenMin + c.pivot * c.size);
        ExpectNear(rect.screenCentre(), c.screenMin + c.size * 0.5f);
    }
}

TEST_F(RectTransformTest, ChildrenAnchorToTheirParentsRectangle) {
    RectTransform& parent = Element("parent", {0, 0}, {400, 400});
    // A pivot at the lower-left corner puts the parent's local origin there, so its children see a
    // rectangle from (0, 0) to (400, 400). The child anchored at (1, 1) is then centred on pixel
    // 540 + 400 = 940 across and 960 + 400 = 1360 up.
    parent.SetPivot({0, 0});
    RectTransform& corner = Element("corner", parent.transform(), {0, 0}, {100, 100}, {1, 1});
    RectTransform& fill = Element("fill", parent.transform());
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});

    ExpectRect(parent.parentRect(), {-540, -960}, {1080, 1920});
    ExpectRect(corner.parentRect(), {0, 0}, {400, 400});
    ExpectNear(corner.localPositionInParent(), {400, 400});
    ExpectNear(corner.screenCentre(), {940, 1360});
    ExpectRect(fill.screenRect(), {540, 960}, {400, 400});
}

TEST_F(RectTransformTest, ResizingAParentKeepsTheChildrensAnchoredPositions) {
    RectTransform& parent = Element("parent", {0, 0}, {400, 400});
    RectTransform& corner = Element("corner", parent.transform(), {0, 0}, {50, 50}, {1, 1});
    corner.SetPivot({1, 1});
    ExpectNear(corner.screenRect().max(), {740, 1160});

    // The parent grows about its centre pivot, 100 units on each side, so the corner moves from
    // 740 to 840 across. The child's local position has to change for its anchored position to
    // stay at zero.
    parent.SetSizeDelta({600, 600});
    ExpectNear(corner.anchoredPosition(), {0, 0});
    ExpectNear(corner.screenRect().max(), {840, 1260});
}

TEST_F(RectTransformTest, KeepingPositionsInsideAChangeThatKeepsThemKeepsBoth) {
    RectTransform& moved = Element("moved", {30, 40});
    RectTransform& parent = Element("parent", {0, 0}, {400, 400});
    RectTransform& corner = Element("corner", parent.transform(), {0, 0}, {50, 50}, {1, 1});

    // The outer call must put moved back at its anchored position after the callback, although the
    // local position was written directly. The resize does the same for corner inside that
    // callback, so the inner restore must not disturb what the outer one remembers.
    KeepAnchoredPositions(moved.transform(), [&] {
        moved.transform().SetLocalPosition({300, 300, 0});
        parent.SetSizeDelta({600, 600});  // keeps its own subtree's positions meanwhile
    });
    ExpectNear(moved.anchoredPosition(), {30, 40});
    ExpectNear(corner.anchoredPosition(), {0, 0});
    ExpectNear(corner.screenCentre(), {840, 1260});
}

TEST_F(RectTransformTest, ScaleAppliesAboutThePivot) {
    const struct {
        glm::vec2 pivot;
        glm::vec2 screenMin;
    } cases[] = {{{0, 0}, {540, 960}}, {{.5f, .5f}, {340, 860}}, {{1, 1}, {140, 760}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pivot.x << ", " << c.pivot.y);
        RectTransform& rect = Element("scaled", {0, 0}, {200, 100});
        rect.SetPivot(c.pivot);
        // Growth goes away from the pivot: with the pivot at (1, 1) the doubled rectangle reaches
        // 400 left and 200 down from (540, 960), to (140, 760). The rectangle in the parent leaves
        // the element's own scale out and stays 200 x 100.
        rect.transform().SetLocalScale({2, 2, 1});
        ExpectRect(rect.screenRect(), c.screenMin, {400, 200});
        ExpectNear(rect.worldPosition(), {540, 960});
        ExpectRect(rect.rectInParent(), -c.pivot * glm::vec2(200, 100), {200, 100});
    }
}

TEST_F(RectTransformTest, SettingThePivotKeepsTheAnchoredPositionUnlessAskedToKeepTheRectangle) {
    RectTransform& plain = Element("plain", {0, 0}, {200, 100});
    plain.SetPivot({0, 0});
    ExpectRect(plain.screenRect(), {540, 960}, {200, 100});
    plain.SetPivot({.5f, .5f});
    ExpectNear(plain.anchoredPosition(), {0, 0});
    ExpectRect(plain.screenRect(), {440, 910}, {200, 100});

    // Kept in place, a label scaled 2 about its new centre pivot grows evenly on every side.
    RectTransform& kept = Element("kept", {0, 0}, {200, 100});
    kept.SetPivot({0, 0});
    RectTransform& child = Element("child", kept.transform(), {0, 0}, {20, 20}, {1, 1});
    kept.transform().SetLocalScale({2, 2, 1});
    const glm::vec2 childBefore = child.screenCentre();
    // With the second argument true the rectangle stays and the position moves instead. The new
    // pivot is half of 200 x 100 away, doubled by the scale, so the anchored position becomes
    // (200, 100). The child's centre must not shift either, although its parent's origin did.
    kept.SetPivot({.5f, .5f}, true);
    ExpectRect(kept.screenRect(), {540, 960}, {400, 200});
    ExpectNear(kept.worldPosition(), {740, 1060});
    ExpectNear(kept.anchoredPosition(), {200, 100});
    ExpectNear(child.screenCentre(), childBefore);
}

TEST_F(RectTransformTest, PlacingByScreenPixelsGivesCanvasUnitsFromTheScreenCentre) {
    world.SetScreenSize({540, 960});
    backend.Step();
    RectTransform& panel = Element("panel");
    // At half the reference size a canvas unit is half a pixel, so 405 - 270 = 135 pixels right of
    // the centre become 270 units.
    panel.transform().SetPosition({405, 480, 0});
    ExpectNear(panel.localPositionInParent(), {270, 0});
    ExpectNear(panel.anchoredPosition(), {270, 0});
    ExpectNear(panel.worldPosition(), {405, 480});
}

TEST_F(RectTransformTest, RotatedRectanglesAreHitWhereTheyAreDrawn) {
    RectTransform& bar = Element("bar", {0, 0}, {200, 20});
    EXPECT_TRUE(bar.ContainsScreenPoint({630, 960}));
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 1040}));
    // A quarter turn swaps the two probe points: 90 pixels to the side is now off the bar and 80
    // above is on it. The screen rectangle is the upright box around the turned corners, here 20 x
    // 200.
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 1040}));
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 880}));
    EXPECT_FALSE(bar.ContainsScreenPoint({630, 960}));
    ExpectRect(bar.screenRect(), {530, 860}, {20, 200});
}

TEST_F(RectTransformTest, ARectangleScaledToNothingCoversNothing) {
    RectTransform& toggle = Element("toggle", {0, 0}, {100, 100});
    toggle.transform().SetLocalScale(glm::vec3(0));
    // The point asked about is the very spot the rectangle shrinks to, where a hit would be
    // likeliest.
    EXPECT_FALSE(toggle.ContainsScreenPoint({540, 960}));
    ExpectNear(toggle.screenRect().size, {0, 0});
}

TEST_F(RectTransformTest, APlainObjectBetweenPassesTheCanvasRectangleThrough) {
    GameObject& group = world.CreateObject("group", &canvasObject.transform());
    group.transform().SetLocalPosition({100, 50, 0});
    RectTransform& corner = Element("corner", group.transform(), {0, 0}, {100, 100}, {1, 1});
    corner.SetPivot({1, 1});
    // The canvas rectangle is expressed in the plain object's space, so its corner moves by the
    // object's offset: -540 - 100 = -640 and -960 - 50 = -1010. On screen the child still meets
    // the canvas corner.
    ExpectRect(corner.parentRect(), {-640, -1010}, {1080, 1920});
    ExpectNear(corner.screenRect().max(), {1080, 1920});
}

TEST_F(RectTransformTest, OutsideAnyCanvasTheAnchoredPositionIsTheLocalPosition) {
    GameObject& loose = world.CreateObject("loose");
    GameObject& child = world.CreateObject("child", &loose.transform());
    auto& rect = child.AddComponent<RectTransform>();
    // There is no rectangle above to anchor to, so anchors at (1, 1) add nothing to the position.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({30, 40});
    ExpectNear(rect.localPositionInParent(), {30, 40});
    EXPECT_EQ(rect.canvas(), nullptr);
}

}  // namespace
}  // namespace engine
