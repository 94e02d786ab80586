// The desktop window: GLFW with an OpenGL ES 3.0 context. It feeds the pointer and keys into a world's input,
// keeps the world's screen size at the pixel size of the frame the game is drawn in (the whole framebuffer, or a
// centred frame of the widest shape the game allows on a wider window), and tells the app about focus, minimising
// and requests to close.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/backend/gl/glfw_input.hpp"
#include "platform/core/window.hpp"
#include "platform/core/world.hpp"

struct GLFWwindow;

namespace engine {

struct WindowOptions {
    glm::ivec2 size{540, 960};  ///< screen coordinates; a high-DPI screen gives more framebuffer pixels
    std::string title = "Hueward";
    bool visible = true;
    bool vsync = true;
    int samples = 4;         ///< multisampling of the screen; 0 for none
    float widestAspect = 0;  ///< width over height of the widest frame the game is drawn in; 0: the whole window
};

class GlfwWindow final : public Window {
public:
    // Check isOpen(): false, with a log line saying why, when no window or context could be made.
    explicit GlfwWindow(World& world, WindowOptions options = {});
    ~GlfwWindow() override;
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    bool isOpen() const { return window_ != nullptr; }

    // Takes the window's pending events into the world's input queue and updates the screen size;
    // call once per frame before world.Frame().
    void PollEvents() override;
    void SwapBuffers() override;
    void MakeContextCurrent();

    glm::ivec2 framebufferSize() const;
    glm::ivec2 windowSize() const;
    ScreenFrame frame() const override { return FitScreenFrame(framebufferSize(), widestAspect_); }
    float pixelsPerPoint() const override;

    // True while the window is minimised or has lost the focus; the app stops game time meanwhile.
    bool paused() const override { return iconified_ || !focused_; }
    bool fullScreen() const;
    void ToggleFullScreen();

    // True once for every time the player asked to close the window. The window stays open: the app asks first,
    // and ends its loop itself when the answer is yes.
    bool TakeCloseRequest() override;

private:
    static GlfwWindow& From(GLFWwindow* window);
    WindowGeometry geometry() const { return {windowSize(), framebufferSize(), frame()}; }
    void OnKey(int key, int action);

    World& world_;
    GlfwInput input_;
    GLFWwindow* window_ = nullptr;
    float widestAspect_ = 0;
    bool focused_ = true;
    bool iconified_ = false;
    bool closeRequested_ = false;
    glm::ivec2 windowedPosition_{0};
    glm::ivec2 windowedSize_{0};
};

}  // namespace engine
