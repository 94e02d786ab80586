#include "content/tutorial_hand.hpp"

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

// Makes the scene again at the screen's size, as a window opened at it does, and runs its first frame, where its
// components start: a reload builds the scene at the end of a frame.
void Rebuild(ContentWorld& w) {
    w.world.ReloadScene();
    w.backend.Step();
    w.backend.Step();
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
            Rebuild(w);
            ASSERT_TRUE(w.Press("StartButton"));
        }
        w.backend.RunFor(0.3f);
        ExpectHandOnFirstSpot(w, c.screen, c.rebuilt ? "made at its size" : "resized");
    }
}

// Every finger on the screen (a hand's outlined parts) belongs to a hand that points at something: a hand of the
// level, which follows a target.
void ExpectEveryShownHandPoints(ContentWorld& w, const char* when) {
    for (const auto& object : w.world.objects()) {
        if (object->name != "Outline" || !object->activeInHierarchy()) continue;
        const engine::Transform* hand = object->transform().parent();
        ASSERT_NE(hand, nullptr);
        EXPECT_NE(hand->gameObject().GetComponent<TutorialHand>(), nullptr)
            << when << ": a finger of " << hand->gameObject().name << " that points at nothing";
    }
}

// Once the first spot is tapped, the second hand's tip is on the build panel's red button (its lower right, where the
// finger leans away from the close button), on screens of every shape and pixel density, whether the scene was made
// at the size or the window changed since.
TEST(TutorialHand, PointsAtTheRedButtonAtEveryScreenSizeAndPixelRatio) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        bool rebuilt;
    };
    const Case cases[] = {
        {"phone", {1080, 1920}, false},      {"iPad at pixel ratio 2", {1640, 2360}, true},
        {"iPad", {2048, 2732}, true},        {"412 x 915 Android at pixel ratio 3.5", {1442, 3202}, true},
        {"tall phone", {1242, 2688}, false}, {"landscape window", {768, 1024}, false},
        {"small window", {540, 960}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentWorld w;
        w.world.SetScreenSize(c.screen);
        if (c.rebuilt)
            Rebuild(w);
        else
            w.backend.Step();
        ASSERT_TRUE(w.Press("StartButton"));
        w.backend.RunFor(0.3f);
        ASSERT_TRUE(w.Named("GamePanel").at(0)->activeSelf()) << "the level's interface is up";
        // The spot is tapped while the main panel still fades out.
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_EQ(camera->pixelSize(), c.screen);
        w.backend.Tap(glm::vec2(camera->WorldToScreenPoint(w.loaded.FindLayout(1)->buildSpots.front())));
        w.backend.RunFor(0.4f);
        const LevelManager& level = *LevelManager::instance;
        ASSERT_TRUE(level.hand[1]->activeInHierarchy());
        EXPECT_FALSE(level.hand[0]->activeSelf());
        const engine::GameObject& red = *w.Named("RedButton").at(0);
        const engine::GameObject& close = *w.Named("CloseButton").at(0);
        const engine::Rect button = red.GetComponent<engine::RectTransform>()->screenRect();
        const glm::vec2 tip(level.hand[1]->transform().position());
        EXPECT_LT(glm::distance(tip, button.centre()), button.size.x * 0.5f) << "the tip is off the button";
        EXPECT_GT(tip.x, button.centre().x) << "on its right";
        EXPECT_LT(tip.y, button.centre().y) << "on its lower half";
        // The finger keeps off the close button's middle.
        const engine::Rect finger =
            level.hand[1]->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_FALSE(finger.Contains(close.GetComponent<engine::RectTransform>()->screenCentre()));
        ExpectEveryShownHandPoints(w, c.name);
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

// The level-1 hint's ring on the ground shows with its hand, after the first red turret's third shot, and goes with it
// at the next tap on a build spot: it no longer stays under the turret built on the hinted spot.
TEST(TutorialHand, TheGroundHintGoesWithItsHand) {
    ContentWorld w;
    w.backend.Step();
    ASSERT_TRUE(w.Press("StartButton"));
    w.backend.RunFor(0.3f);
    const engine::Camera& camera = *engine::Camera::main();
    const auto tapSpot = [&](std::size_t spot) {
        w.backend.Tap(glm::vec2(camera.WorldToScreenPoint(w.loaded.FindLayout(1)->buildSpots.at(spot))));
        w.backend.RunFor(0.6f);  // the panel fanned out
    };
    tapSpot(0);
    ASSERT_TRUE(w.Press("RedButton"));
    const LevelManager& level = *LevelManager::instance;
    engine::GameObject& hint = *w.Named("Hint").at(0);
    for (float t = 0; t < 20 && !level.firstBlood; t += w.backend.frameTime()) w.backend.Step();
    ASSERT_TRUE(level.firstBlood) << "the red turret showed the hint";
    w.backend.Step();
    EXPECT_TRUE(hint.activeInHierarchy());
    EXPECT_TRUE(level.hand[2]->activeSelf());
    tapSpot(1);
    EXPECT_FALSE(level.hand[2]->activeSelf());
    EXPECT_FALSE(hint.activeInHierarchy()) << "the ring goes with its hand";
    ASSERT_TRUE(w.Press("RedButton"));
    w.backend.RunFor(1.0f);
    EXPECT_FALSE(hint.activeInHierarchy()) << "and stays away under the turret built there";
}

}  // namespace
}  // namespace content
