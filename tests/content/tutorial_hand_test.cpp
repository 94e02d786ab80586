#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content_world.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

// The first hand's tip, in screen pixels, against where the first build spot falls on the screen: within the
// bob's reach below it, and with the face of the finger over the spot.
void ExpectHandOnFirstSpot(ContentWorld& w, glm::ivec2 screen, const char* when) {
    const LevelManager* level = LevelManager::instance.get();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(level && camera && !level->hand.empty()) << when;
    ASSERT_EQ(camera->pixelSize(), screen) << when;
    const engine::GameObject& hand = *level->hand[0];
    ASSERT_TRUE(hand.activeInHierarchy()) << when;
    const float scale = w.world.FindByName("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();

    const glm::vec2 spot(camera->WorldToScreenPoint(w.loaded.FindLayout(1)->buildSpots.front()));
    const glm::vec2 tip(hand.transform().position());
    EXPECT_NEAR(tip.x, spot.x, 1.0f) << when;
    EXPECT_LE(tip.y, spot.y + 1.0f) << when;
    EXPECT_GE(tip.y, spot.y - 15.0f * scale) << when << ": the tip is more than a bob below the spot";
    const engine::Rect finger =
        hand.transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(finger.Contains(spot - glm::vec2(0, 20 * scale))) << when << ": no finger just below the spot";
}

TEST(TutorialHand, PointsAtTheFirstBuildSpotOnEveryScreen) {
    ContentWorld w;
    struct Case {
        glm::ivec2 screen;
        bool rebuilt;  // the scene made at this size, as a window opened at it does; else resized while playing
    };
    const Case cases[] = {{{540, 960}, true}, {{1080, 1920}, false}, {{1280, 1024}, false}, {{1242, 2688}, true}};
    for (const Case& c : cases) {
        w.world.SetScreenSize(c.screen);
        if (c.rebuilt) {
            w.world.ReloadScene();
            w.backend.Step();
            ASSERT_TRUE(w.Press("StartButton"));
        }
        w.backend.RunFor(0.3f);
        ExpectHandOnFirstSpot(w, c.screen, c.rebuilt ? "made at its size" : "resized");
    }
}

TEST(TutorialHand, HidesOnceTheLevelIsDecided) {
    ContentWorld w;
    w.backend.Step();
    ASSERT_TRUE(w.Press("StartButton"));
    w.backend.RunFor(0.3f);
    LevelManager* level = LevelManager::instance.get();
    ASSERT_TRUE(level->hand[0]->activeSelf());
    level->Fail();
    w.backend.Step();
    EXPECT_FALSE(level->hand[0]->activeSelf());
}

}  // namespace
}  // namespace content
