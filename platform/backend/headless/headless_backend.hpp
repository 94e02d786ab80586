// The backend without a window: steps the world's frame at a fixed frame time and feeds it scripted input.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/input.hpp"
#include "platform/core/world.hpp"

namespace engine {

class HeadlessBackend {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    explicit HeadlessBackend(World& world, float frameTime = kDefaultFrameTime, glm::ivec2 screen = {1080, 1920});

    // One frame of the fixed frame time, or of the given length (a long frame).
    void Step();
    void Step(float deltaTime);
    // Frames of the fixed frame time until at least seconds of game time have passed.
    void RunFor(float seconds);
    // The primary pointer goes down at a screen pixel (origin bottom-left) and comes up a frame later.
    void Tap(glm::vec2 screen);
    void PressKey(Key key);

    World& world() { return world_; }
    float frameTime() const { return frameTime_; }

private:
    World& world_;
    float frameTime_;
};

}  // namespace engine
