// Draws the interface over the finished picture: every quad of the frame's interface in one draw call with
// one program, since shapes are measured in the fragment stage and glyphs all come from one font atlas.
// The GL context must be current whenever the renderer is made, used or destroyed.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <glm/glm.hpp>

#include "platform/backend/gl/shader_program.hpp"
#include "platform/backend/gl/ui_draw_list.hpp"

namespace engine {

class World;

// What the last Draw cost.
struct UiStats {
    int drawCalls = 0;
    int quads = 0;
};

class UiRenderer {
public:
    // Builds the program and uploads the font atlas; check isReady() (false, with the compiler's log).
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool isReady() const { return ready_; }

    // Blends the world's interface, laid out for size pixels, over the bound framebuffer. Leaves blending
    // off and depth testing and culling on, as the scene passes expect.
    void Draw(World& world, glm::ivec2 size);

    const UiStats& stats() const { return stats_; }

private:
    void Upload();

    bool ready_ = false;
    ShaderProgram program_;
    UiDrawList drawList_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, atlas_ = 0;
    std::size_t indexedQuads_ = 0;
    UiStats stats_;
};

}  // namespace engine
