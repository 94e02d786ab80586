/*
 * Converts mouse, cursor and key callbacks into queued input events. Cursor positions go from
 * window coordinates to framebuffer pixels with y pointing up, then through the frame's ToFrame,
 * before they are queued. A press decides through pressed_ whether its release is passed on.
 */
#include "platform/backend/gl/glfw_input.hpp"

#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace engine {

void GlfwInput::MouseButton(int button, int action, glm::dvec2 cursor, const WindowGeometry& geometry) {
    if (button != GLFW_MOUSE_BUTTON_1) return;
    const glm::vec2 pixel = ToScreenPixels(cursor, geometry.window, geometry.framebuffer);
    if (action == GLFW_PRESS) {
        pressed_ = geometry.frame.Contains(pixel);
        if (pressed_) input_.QueuePointerDown(geometry.frame.ToFrame(pixel));
    }
    // The exchange clears the flag as it reads it, so one press gives at most one release. The
    // release may lie outside the frame; only the place of the press counts.
    if (action == GLFW_RELEASE && std::exchange(pressed_, false)) input_.QueuePointerUp(geometry.frame.ToFrame(pixel));
}

void GlfwInput::CursorMoved(glm::dvec2 cursor, const WindowGeometry& geometry) {
    input_.QueuePointerMove(geometry.frame.ToFrame(ToScreenPixels(cursor, geometry.window, geometry.framebuffer)));
}

std::optional<Key> GlfwInput::KeyChanged(int glfwKey, int action) {
    if (action != GLFW_PRESS) return std::nullopt;
    const std::optional<Key> key = KeyFromGlfw(glfwKey);
    if (key) input_.QueueKeyDown(*key);
    return key;
}

glm::vec2 ToScreenPixels(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return glm::vec2(0);
    const glm::dvec2 scale = glm::dvec2(framebufferSize) / glm::dvec2(windowSize);
    // With a 540 x 960 window over 1080 x 1920 pixels the scale is 2, so cursor (10, 20) gives
    // (20, 1920 - 40) = (20, 1880).
    return {static_cast<float>(cursor.x * scale.x),
            static_cast<float>(static_cast<double>(framebufferSize.y) - cursor.y * scale.y)};
}

std::optional<Key> KeyFromGlfw(int glfwKey) {
    static constexpr std::pair<int, Key> kKeys[] = {
        {GLFW_KEY_SPACE, Key::Space}, {GLFW_KEY_A, Key::A},         {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_F11, Key::F11},     {GLFW_KEY_ENTER, Key::Enter}, {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_P, Key::P},
    };
    for (const auto& [code, key] : kKeys)
        if (code == glfwKey) return key;
    return std::nullopt;
}

}  // namespace engine
