// The real game drawn the way `hueward shot` draws it: a level played headless to a moment of game time, then
// its main camera's picture, at the sim's screen size unless asked otherwise. Tests skip when no OpenGL ES 3.0
// context can be made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shot/level_player.hpp"
#include "app/shot/offscreen_renderer.hpp"
#include "app/timeline.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/platform/backend/gl/test_scene.hpp"

namespace app::test {

class GamePicture : public testing::Test {
protected:
    // Starts the level with a timeline written as a file would hold it; false (and the test skipped) without GL.
    // screen: the pixels the level is played on, as a window of that size would play it.
    bool Begin(int level, const std::string& timeline = "", glm::ivec2 screen = glm::ivec2(kSimScreen)) {
        std::string error;
        auto actions = ParseTimeline(timeline, "timeline", error);
        EXPECT_TRUE(actions) << error;
        // The last level goes first: a new one's managers take their instances only from none.
        renderer.reset();
        player.reset();
        player = std::make_unique<LevelPlayer>(level, 1, actions.value_or(std::vector<TimelineAction>{}), "timeline",
                                               60, screen);
        renderer = std::make_unique<OffscreenRenderer>(player->world());
        return renderer->isReady();
    }

    // Plays on to seconds and draws the main camera into picture.
    void TakeAt(double seconds, glm::ivec2 size = glm::ivec2(kSimScreen)) {
        player->PlayTo(seconds);
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(renderer->Render(*camera, size, picture));
    }

    glm::vec4 At(glm::vec2 screen) const { return engine::test::PixelAt(picture, screen); }
    glm::vec4 Seen(glm::vec3 world) const { return At(glm::vec2(camera->WorldToScreenPoint(world))); }

    std::unique_ptr<LevelPlayer> player;
    std::unique_ptr<OffscreenRenderer> renderer;  // after the player: it goes first, while the world lives
    engine::Camera* camera = nullptr;
    engine::RenderTexture picture;
};

// Pixels of a picture inside a screen rectangle (origin bottom-left), every step pixels, that pass a test.
template <class Test>
int Count(const engine::RenderTexture& picture, const engine::Rect& rect, Test test, int step = 2) {
    int found = 0;
    for (float y = rect.min.y; y < rect.max().y; y += static_cast<float>(step))
        for (float x = rect.min.x; x < rect.max().x; x += static_cast<float>(step))
            if (test(engine::test::PixelAt(picture, {x, y}))) ++found;
    return found;
}

inline constexpr const char* kNoContext = "no OpenGL ES 3.0 context could be made (is there a display?)";

}  // namespace app::test
