// Pictures of a world without showing a window: a hidden window lends its OpenGL ES context to a renderer that
// draws cameras into images of any size. The world keeps its own screen size (the window's is never used), and
// the world's off-screen drawing (what the screenshot tool calls) goes through this renderer while it lives.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/backend/gl/glfw_window.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"

namespace app {

class OffscreenRenderer {
public:
    explicit OffscreenRenderer(engine::World& world);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False, with a log line saying why, when there is no display or no usable OpenGL ES 3.0 context.
    bool isReady() const { return renderer_ && renderer_->isReady(); }

    // Draws camera, and the interface laid out for that size, into a width × height picture (rows from the top).
    bool Render(engine::Camera& camera, glm::ivec2 size, engine::RenderTexture& picture);
    // What the last picture cost.
    const engine::RenderStats& stats() const;

private:
    engine::World& world_;
    glm::ivec2 screen_;  // the world's screen size, which the window would otherwise replace
    engine::GlfwWindow window_;
    std::unique_ptr<engine::GlRenderer> renderer_;  // released while the window's context lives
};

}  // namespace app
