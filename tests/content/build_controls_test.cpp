/*
 * Checks that the build controls fit the game's layouts: the manager has enough slots for them,
 * and the build panel fits on the screen wherever it opens. The first test looks at the wired-up
 * objects; the second works out the panel's places from the layouts, the camera and
 * BuildTurret::FanOffset, without opening it by a tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/build_controls.hpp"
#include "content/layouts/layout.hpp"
#include "content_world.hpp"
#include "game/turrets/build_panel.hpp"
#include "game/turrets/build_turret.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

using engine::GameObject;

TEST(BuildControls, TheBuildManagerHasASlotForEveryBuildSpotAndItsPanelsFourChildren) {
    ContentWorld w;
    w.backend.Step();
    const GameObject* manager = w.world.FindByName("BuildManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->transform().position(), glm::vec3(0));
    const BuildTurret* build = manager->GetComponent<BuildTurret>();
    ASSERT_NE(build, nullptr);
    EXPECT_NE(manager->GetComponent<BuildPanel>(), nullptr);
    // One manager serves all the layouts, so it needs as many slots as the layout with the most
    // build spots.
    for (const Layout& layout : w.loaded.layouts) EXPECT_GE(build->turrets.size(), layout.buildSpots.size());
    // The three lists run in parallel, one entry per slot, so they must have the same length.
    EXPECT_EQ(build->area.size(), build->turrets.size());
    EXPECT_EQ(build->rayTarget.size(), build->turrets.size());
    ASSERT_TRUE(build->buildPaneL);
    EXPECT_EQ(build->buildPaneL->transform().childCount(), 4);
    for (const auto& turret : {build->redTurret, build->purpleTurret, build->greenTurret, build->rayObject})
        EXPECT_TRUE(turret);
}

// Opened at any build spot of any layout, on every device the game is pictured on, the panel and its fanned-out
// buttons stay whole on the screen.
TEST(BuildControls, TheFannedOutPanelStaysOnScreenAtEverySpotOnEveryDevice) {
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1242, 2208), glm::ivec2(1242, 2688),
                                    glm::ivec2(2048, 2732)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        ContentWorld w;
        // Set before the first step, so that the camera and the canvas are worked out for this
        // screen; the check of the pixel size below proves that it was taken up.
        w.world.SetScreenSize(screen);
        w.backend.Step();
        const engine::Camera* camera = engine::Camera::main();
        const BuildTurret* build = BuildTurret::instance.get();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(build, nullptr);
        ASSERT_EQ(camera->pixelSize(), screen);
        const engine::Transform& panel = build->buildPaneL->transform();
        const engine::Canvas* canvas = w.world.FindByName("Canvas")->GetComponent<engine::Canvas>();
        // In canvas units, not pixels, so the spots are converted to the same units before they
        // are compared.
        const engine::Rect onScreen = canvas->rect();
        for (const Layout& layout : w.loaded.layouts)
            for (std::size_t s = 0; s < layout.buildSpots.size(); ++s) {
                // From the world to screen pixels by the camera, then from pixels to canvas units.
                const glm::vec2 at = canvas->ScreenToCanvas(glm::vec2(camera->WorldToScreenPoint(layout.buildSpots[s])));
                for (int child = 0; child < panel.childCount(); ++child) {
                    // The offset depends on the spot's x as well as on the child, so a spot near a
                    // side can fan out differently from one in the middle.
                    const glm::vec2 centre = at + BuildTurret::FanOffset(child, at.x);
                    const glm::vec2 half =
                        panel.GetChild(child).gameObject().GetComponent<engine::RectTransform>()->sizeDelta() * 0.5f;
                    // Two opposite corners inside the screen mean the whole upright rectangle is
                    // inside. A child of 200 by 200 centred at x 100 would reach from 0 to 200.
                    EXPECT_TRUE(onScreen.Contains(centre - half) && onScreen.Contains(centre + half))
                        << layout.file << " spot " << s << " child " << child << " at " << centre.x << ", "
                        << centre.y;
                }
            }
    }
}

}  // namespace
}  // namespace content
