// Turns GLFW's pointer and key callbacks into the world's input events: the primary mouse button is the
// pointer, and cursor positions become the engine's screen pixels, those of the frame the game is drawn in. A press
// on the bars beside the frame does nothing, nor does its release.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/input.hpp"
#include "platform/core/screen_frame.hpp"

namespace engine {

struct WindowGeometry {
    glm::ivec2 window{0};       ///< screen coordinates
    glm::ivec2 framebuffer{0};  ///< pixels
    ScreenFrame frame;          ///< where the game is drawn in the framebuffer
};

class GlfwInput {
public:
    explicit GlfwInput(InputState& input) : input_(input) {}

    // button and action are GLFW's codes; cursor in window coordinates (origin top-left).
    void MouseButton(int button, int action, glm::dvec2 cursor, const WindowGeometry& geometry);
    void CursorMoved(glm::dvec2 cursor, const WindowGeometry& geometry);
    // Queues a press of a key the game listens to and returns it; repeats and releases are not presses.
    std::optional<Key> KeyChanged(int glfwKey, int action);

private:
    InputState& input_;
    bool pressed_ = false;  ///< the primary button went down in the frame and is not up yet
};

// A cursor position in window coordinates (origin top-left, y down) as the engine's screen pixels
// (framebuffer pixels, origin bottom-left, y up).
glm::vec2 ToScreenPixels(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize);

// The engine key for a GLFW key code, when the game listens to that key.
std::optional<Key> KeyFromGlfw(int glfwKey);

}  // namespace engine
