#include "platform/ui/canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using CanvasTest = UiFixture;

TEST_F(CanvasTest, MatchesTheScreenWidthAtEverySize) {
    const struct {
        glm::ivec2 screen;
        float scale;
        glm::vec2 size;
    } cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},            // the reference itself
        {{540, 960}, 0.5f, {1080, 1920}},              // same shape, half the pixels
        {{1080, 2400}, 1.0f, {1080, 2400}},            // a taller phone: more room at the top and bottom
        {{1536, 2048}, 1536.0f / 1080, {1080, 1440}},  // a tablet: wider, so less height in canvas units
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        world.SetScreenSize(c.screen);
        backend.Step();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        ExpectNear(canvas.size(), c.size, 1e-2f);
        ExpectNear(glm::vec2(canvasObject.transform().position()), glm::vec2(c.screen) * 0.5f);
        ExpectNear(canvas.ScreenToCanvas(glm::vec2(c.screen)), c.size * 0.5f, 1e-2f);
    }
}

TEST_F(CanvasTest, MatchFactorBlendsWidthAndHeightInLogSpace) {
    world.SetScreenSize({1080, 2400});
    const struct {
        float match;
        float scale;
    } cases[] = {{0.0f, 1.0f}, {1.0f, 1.25f}, {0.5f, std::sqrt(1.25f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.match);
        canvas.matchWidthOrHeight = c.match;
        backend.Step();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        ExpectNear(canvas.size() * canvas.scaleFactor(), {1080, 2400}, 1e-2f);
    }
}

TEST_F(CanvasTest, CornerAnchoredElementsFollowTheScreenCornersAndKeepTheirAnchoredPositions) {
    RectTransform& topRight = Element("topRight", canvasObject.transform(), {-20, -30}, {200, 100}, {1, 1});
    topRight.SetPivot({1, 1});
    RectTransform& bottomLeft = Element("bottomLeft", canvasObject.transform(), {20, 30}, {200, 100}, {0, 0});
    bottomLeft.SetPivot({0, 0});
    RectTransform& middle = Element("middle", {0, 100}, {300, 300});

    ExpectRect(topRight.screenRect(), {860, 1790}, {200, 100});
    ExpectRect(bottomLeft.screenRect(), {20, 30}, {200, 100});

    // Half the pixels: the margins shrink with the scale, the corners stay corners.
    world.SetScreenSize({540, 960});
    backend.Step();
    ExpectRect(topRight.screenRect(), {430, 895}, {100, 50});
    ExpectRect(bottomLeft.screenRect(), {10, 15}, {100, 50});
    ExpectNear(middle.screenCentre(), {270, 530});

    // A taller screen at the same width: the canvas grows and the anchored positions stay.
    world.SetScreenSize({1080, 2400});
    backend.Step();
    ExpectNear(topRight.anchoredPosition(), {-20, -30});
    ExpectNear(bottomLeft.anchoredPosition(), {20, 30});
    ExpectRect(topRight.screenRect(), {860, 2270}, {200, 100});
    ExpectNear(middle.screenCentre(), {540, 1300});
    ExpectNear(middle.localPositionInParent(), {0, 100});
}

TEST_F(CanvasTest, AScreenWithNoAreaKeepsTheLastFit) {
    world.SetScreenSize({540, 960});
    backend.Step();
    world.SetScreenSize({0, 0});
    backend.Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    ExpectNear(canvas.size(), {1080, 1920});
}

TEST(CanvasLayout, ElementsBuiltBeforeTheCanvasWakesAreLaidOutForTheRealScreen) {
    World world;
    HeadlessBackend backend(world, HeadlessBackend::kDefaultFrameTime, {1080, 2400});
    RectTransform* corner = nullptr;
    {
        // A scene build: every Awake, the canvas's included, waits until the whole tree is in place.
        World::BuildScope scope(world);
        GameObject& root = world.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& child = world.CreateObject("corner", &root.transform());
        corner = &child.AddComponent<RectTransform>();
        corner->SetAnchors({1, 0}, {1, 0});
        corner->SetPivot({1, 0});
        corner->SetAnchoredPosition({-40, 40});
    }
    ExpectNear(corner->anchoredPosition(), {-40, 40});
    ExpectRect(corner->screenRect(), {940, 40}, {100, 100});
}

}  // namespace
}  // namespace engine
