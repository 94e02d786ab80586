/*
 * Keeps a framebuffer to draw into and a single-sampled one that receives its resolved colour.
 * Begin makes or reuses both and binds the first; after drawing, DrawOnScreen or ReadPixels
 * resolves the picture and either stretches it over the screen or copies it to memory. Both rely
 * on the size_ of a successful Begin and leave framebuffer 0 bound. While the framebuffers exist,
 * the GL context must be current for every call, the destructor included.
 */
#include "platform/backend/gl/offscreen_target.hpp"

#include <algorithm>
#include <cstring>

#include "platform/core/log.hpp"

namespace engine {

OffscreenTarget::~OffscreenTarget() { Release(); }

// The tests skip the GL calls when nothing was made. The three renderbuffers are made together, so
// the first speaks for all. A zero size_ matches no size that Begin accepts, which forces the next
// Begin to rebuild.
void OffscreenTarget::Release() {
    if (drawFramebuffer_) glDeleteFramebuffers(1, &drawFramebuffer_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (renderbuffers_[0]) glDeleteRenderbuffers(3, renderbuffers_);
    drawFramebuffer_ = resolveFramebuffer_ = 0;
    std::fill(std::begin(renderbuffers_), std::end(renderbuffers_), 0u);
    size_ = glm::ivec2(0);
}

bool OffscreenTarget::Begin(glm::ivec2 size, int samples) {
    GLint maxSize = 0, maxSamples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) {
        Log::Error("renderer: cannot draw into an image of ", size.x, " x ", size.y, " pixels (the GPU allows 1 to ",
                   maxSize, ")");
        return false;
    }
    // Clamped before the comparison: a request for 8 on a GPU that allows 4 is stored as 4, so the
    // next request for 8 reuses the framebuffers instead of rebuilding them.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (size != size_ || samples != samples_) {
        Release();
        glGenFramebuffers(1, &drawFramebuffer_);
        glGenFramebuffers(1, &resolveFramebuffer_);
        glGenRenderbuffers(3, renderbuffers_);

        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);

        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[2]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[2]);
        const GLenum resolveStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);

        if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("renderer: the off-screen framebuffer of ", size.x, " x ", size.y, " is incomplete (status ",
                       drawStatus, ", ", resolveStatus, ")");
            Release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        size_ = size;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, size.x, size.y);
    return true;
}

void OffscreenTarget::DrawOnScreen(glm::ivec2 origin, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // OpenGL ES 3.0 resolves multisampled colour only between equal rectangles, so this copy is
    // 1:1 and the stretching is left to the second blit.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, origin.x, origin.y, origin.x + size.x, origin.y + size.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void OffscreenTarget::ReadPixels(std::vector<std::uint8_t>& rgba) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // glReadPixels cannot read a multisampled framebuffer, so the colour is resolved first.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    const auto row = static_cast<std::size_t>(size_.x) * 4;
    const auto rows = static_cast<std::size_t>(size_.y);
    std::vector<std::uint8_t> bottomUp(row * rows);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(row * rows);
    // GL returns the bottom row first. With 3 rows, output row 0 comes from row 2, row 1 from row
    // 1 and row 2 from row 0.
    for (std::size_t y = 0; y < rows; ++y) std::memcpy(&rgba[y * row], &bottomUp[(rows - 1 - y) * row], row);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
