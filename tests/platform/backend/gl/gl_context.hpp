// A hidden window whose OpenGL ES context the renderer's tests draw with; tests skip when none can be made.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/backend/gl/glfw_window.hpp"
#include "platform/core/world.hpp"

namespace engine::test {

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<GlfwWindow>(world, WindowOptions{{64, 64}, "test", false, false, 0});
        if (!window->isOpen()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made (is there a display?)";
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->isReady());
    }

    // Draws every camera with a target texture; the window's own picture is not looked at.
    void Draw() { renderer->Render(world); }

    World world;
    std::unique_ptr<GlfwWindow> window;
    std::unique_ptr<GlRenderer> renderer;  // declared after the window: released while its context lives
};

}  // namespace engine::test
