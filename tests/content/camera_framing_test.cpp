#include <gtest/gtest.h>

#include "content/layouts/stage.hpp"
#include "content_world.hpp"
#include "platform/path/spline_path.hpp"
#include "platform/render/camera.hpp"

namespace content {
namespace {

// Everything a player must see stays this far inside the 1080 x 1920 screen.
constexpr float kMargin = 40;

void ExpectOnScreen(const engine::Camera& camera, glm::vec3 world, const std::string& what) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GT(screen.z, camera.nearClipPlane) << what << " is behind the camera";
    EXPECT_GE(screen.x, kMargin) << what;
    EXPECT_LE(screen.x, 1080 - kMargin) << what;
    EXPECT_GE(screen.y, kMargin) << what;
    EXPECT_LE(screen.y, 1920 - kMargin) << what;
}

TEST(CameraFraming, ShowsEveryPathAndBuildSpotOfEveryLayout) {
    ContentWorld w;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->pixelSize(), glm::ivec2(1080, 1920));
    ASSERT_EQ(w.loaded.layouts.size(), static_cast<std::size_t>(kLayoutCount));
    for (const Layout& layout : w.loaded.layouts) {
        for (std::size_t i = 0; i < layout.pathPoints.size(); ++i)
            ExpectOnScreen(*camera, layout.pathPoints[i], layout.file + " path point " + std::to_string(i));
        // The curve between the points too, where minions walk.
        const engine::SplinePath path(layout.pathPoints);
        for (const engine::PathSample& s : path.Sample(1.0f))
            ExpectOnScreen(*camera, s.position + glm::vec3(0, kWalkHeight, 0), layout.file + " path");
        for (std::size_t i = 0; i < layout.buildSpots.size(); ++i)
            ExpectOnScreen(*camera, layout.buildSpots[i], layout.file + " build spot " + std::to_string(i));
    }
}

TEST(CameraFraming, ShowsTheWholePlayfieldAndTheQueen) {
    ContentWorld w;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (float x : {kPlayfieldMin.x, kPlayfieldMax.x})
        for (float z : {kPlayfieldMin.y, kPlayfieldMax.y}) ExpectOnScreen(*camera, {x, 0, z}, "playfield corner");
    ExpectOnScreen(*camera, kQueenPlace + glm::vec3(0, 7, 0), "the queen's crown");
}

TEST(CameraFraming, FarThingsAppearHigherOnScreen) {
    ContentWorld w;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float queen = camera->WorldToScreenPoint(kQueenPlace).y;
    const float far = camera->WorldToScreenPoint({0, 0, kPlayfieldMax.y}).y;
    EXPECT_LT(queen, 700) << "the queen stands at the bottom of the screen";
    EXPECT_GT(far, 1300) << "the far end of the field is near the top";
}

}  // namespace
}  // namespace content
