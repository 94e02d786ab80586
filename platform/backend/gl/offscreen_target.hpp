// An off-screen image to draw into: a multisampled colour and depth framebuffer, resolved into a plain one
// for reading the pixels back.
#pragma once

#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace engine {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes the framebuffers for this size (again only when the size changed) and binds the one to draw into.
    // False, with a log line, when the size is empty or beyond what the GPU allows.
    bool Begin(glm::ivec2 size, int samples);
    // Resolves what was drawn and reads it into rgba, width × height pixels, rows from the top.
    void ReadPixels(std::vector<std::uint8_t>& rgba);
    // Resolves what was drawn and stretches it over the screen's rectangle from origin, size pixels, smoothly.
    void DrawOnScreen(glm::ivec2 origin, glm::ivec2 size);

private:
    void Release();

    glm::ivec2 size_{0};
    int samples_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint renderbuffers_[3] = {0, 0, 0};  // multisampled colour, depth, resolved colour
};

}  // namespace engine
