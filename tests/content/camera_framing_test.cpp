#include <gtest/gtest.h>

#include "content/layouts/layout.hpp"
#include "content/layouts/stage.hpp"
#include "content_world.hpp"
#include "device_screens.hpp"
#include "platform/path/spline_path.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

// Everything a player must see stays this far inside the 1080 x 1920 screen, or as far on another width.
constexpr float kMargin = 40;

void ExpectOnScreen(const engine::Camera& camera, glm::vec3 world, const std::string& what, float margin = kMargin) {
    const glm::vec2 size(camera.pixelSize());
    const float inside = margin * size.x / 1080;
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GT(screen.z, camera.nearClipPlane) << what << " is behind the camera";
    EXPECT_GE(screen.x, inside) << what;
    EXPECT_LE(screen.x, size.x - inside) << what;
    EXPECT_GE(screen.y, inside) << what;
    EXPECT_LE(screen.y, size.y - inside) << what;
}

// On every screen shape the whole road, to both its edges, and every build spot are in the picture: a tall phone's
// narrower picture once cut layout 5's last turns at both sides.
TEST(CameraFraming, ShowsEveryRoadAndBuildSpotOfEveryLayoutOnEveryScreen) {
    constexpr float kRoadHalfWidth = kWalkHalfWidth + 1.0f;
    for (const DeviceScreen& screen : DeviceScreens()) {
        SCOPED_TRACE(screen.name);
        ContentWorld w;
        w.world.SetScreenSize(screen.size);
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(camera->pixelSize(), screen.size);
        ASSERT_EQ(w.loaded.layouts.size(), static_cast<std::size_t>(kLayoutCount));
        for (const Layout& layout : w.loaded.layouts) {
            for (std::size_t i = 0; i < layout.pathPoints.size(); ++i)
                ExpectOnScreen(*camera, layout.pathPoints[i], layout.file + " path point " + std::to_string(i));
            // The curve between the points too, where minions walk, and the road's edges either side of it.
            const engine::SplinePath path(layout.pathPoints);
            for (const engine::PathSample& s : path.Sample(1.0f)) {
                ExpectOnScreen(*camera, s.position + glm::vec3(0, kWalkHeight, 0), layout.file + " path");
                for (const float side : {-kRoadHalfWidth, kRoadHalfWidth})
                    ExpectOnScreen(*camera, s.position + s.right * side, layout.file + " road edge", 0);
            }
            for (std::size_t i = 0; i < layout.buildSpots.size(); ++i)
                ExpectOnScreen(*camera, layout.buildSpots[i], layout.file + " build spot " + std::to_string(i));
        }
    }
}

TEST(CameraFraming, ShowsTheWholePlayfieldAndTheQueen) {
    ContentWorld w;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // kPlayfieldMin and kPlayfieldMax are ground coordinates, so their y is the world's z.
    for (float x : {kPlayfieldMin.x, kPlayfieldMax.x})
        for (float z : {kPlayfieldMin.y, kPlayfieldMax.y}) ExpectOnScreen(*camera, {x, 0, z}, "playfield corner");
    ExpectOnScreen(*camera, kQueenPlace + glm::vec3(0, 7, 0), "the queen's crown");
}

// The ground a piece of scenery covers (radius, scene units at scale 1) and how tall it stands.
struct Footprint {
    float radius;
    float height;
};

Footprint FootprintOf(DecorationKind kind) {
    switch (kind) {
        case DecorationKind::Tree:
            return {1.8f, 6.5f};
        case DecorationKind::Rock:
            return {1.0f, 1.0f};
        case DecorationKind::Bush:
            return {1.5f, 1.4f};
    }
    // A kind without a case above gets the widest and tallest footprint, which makes the checks
    // strictest for it.
    return {2.0f, 7.0f};
}

// A piece of scenery's rectangle on the screen: the box round its foot and its top.
engine::Rect ScreenBox(const engine::Camera& camera, const Decoration& d) {
    const Footprint f = FootprintOf(d.kind);
    const float r = f.radius * d.scale;
    // The bounds start inside out, so the first projected point replaces both of them.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec3 corner : {glm::vec3(-r, 0, -r), glm::vec3(r, 0, -r), glm::vec3(-r, 0, r), glm::vec3(r, 0, r),
                                   glm::vec3(0, f.height * d.scale, 0)}) {
        const glm::vec2 p(camera.WorldToScreenPoint(d.position + corner));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The rectangle is built from its low corner and its size, not from two corners.
    return {low, high - low};
}

// Scenery stands clear of every build spot, on the ground and on the screen, and never under the top bar.
TEST(CameraFraming, SceneryKeepsClearOfBuildSpotsAndTheTopBar) {
    constexpr float kPadRadius = 1.5f;
    constexpr float kTopBar = 360;  // screen pixels under the title plate and the top bar
    ContentWorld w;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const Layout& layout : w.loaded.layouts) {
        for (std::size_t i = 0; i < layout.decoration.size(); ++i) {
            const Decoration& d = layout.decoration[i];
            const std::string what = layout.file + " decoration " + std::to_string(i);
            const engine::Rect box = ScreenBox(*camera, d);
            // The top edge of the box must stay below 1920 - 360 = 1560.
            EXPECT_LT(box.max().y, 1920 - kTopBar) << what << " stands under the top bar";
            for (const glm::vec3 spot : layout.buildSpots) {
                const float apart = glm::distance(glm::vec2(spot.x, spot.z), glm::vec2(d.position.x, d.position.z));
                // For a bush at scale 1 the least distance is 1.5 + 1.5 + 0.5 = 3.5 units,
                // measured on the ground without height.
                EXPECT_GE(apart, kPadRadius + FootprintOf(d.kind).radius * d.scale + 0.5f)
                    << what << " stands on the spot at " << spot.x << ", " << spot.z;
                // The pad is tested at its centre and at four points on its rim, since scenery
                // could cover an edge and leave the centre visible.
                for (const glm::vec3 edge : {glm::vec3(0), glm::vec3(kPadRadius, 0, 0), glm::vec3(-kPadRadius, 0, 0),
                                             glm::vec3(0, 0, kPadRadius), glm::vec3(0, 0, -kPadRadius)})
                    EXPECT_FALSE(box.Contains(glm::vec2(camera->WorldToScreenPoint(spot + edge))))
                        << what << " hides the spot at " << spot.x << ", " << spot.z;
            }
        }
    }
}

// On a 3 : 4 tablet the field is as wide on the screen as on a phone, and still whole.
TEST(CameraFraming, ATabletShowsTheFieldAsWideAsAPhoneDoes) {
    ContentWorld w;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The pixel size is read on each call, so the same lambda stays right after SetScreenSize.
    const auto share = [&](glm::vec3 p) {
        return camera->WorldToScreenPoint(p).x / static_cast<float>(camera->pixelSize().x);
    };
    for (const float z : {kPlayfieldMin.y, 20.0f, kPlayfieldMax.y}) {
        const glm::vec3 left{kPlayfieldMin.x, 0, z}, right{kPlayfieldMax.x, 0, z};
        // The phone size is set again on each pass because the pass before left the tablet size
        // behind.
        w.world.SetScreenSize({1080, 1920});
        const float phone = share(right) - share(left);
        w.world.SetScreenSize({2048, 2732});
        EXPECT_NEAR(share(right) - share(left), phone, 0.01f) << "at z " << z;
    }
    // The world still has the tablet size here, so the height limit is 2732 and ExpectOnScreen,
    // with its phone limits, would not fit.
    for (float x : {kPlayfieldMin.x, kPlayfieldMax.x})
        for (float z : {kPlayfieldMin.y, kPlayfieldMax.y}) {
            const glm::vec3 screen = camera->WorldToScreenPoint({x, 0, z});
            EXPECT_GE(screen.y, 0) << x << ", " << z;
            EXPECT_LE(screen.y, 2732) << x << ", " << z;
        }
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
