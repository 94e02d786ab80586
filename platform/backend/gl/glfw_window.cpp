/*
 * Opens a GLFW window with an OpenGL ES context and routes its callbacks back to the object
 * through the pointer stored in the window. The callbacks run mainly while PollEvents polls; they
 * hand pointer and keys to the input queue or set flags that the app reads later. The constructor
 * can end early with window_ null, and the public methods then do nothing or return a neutral
 * value. PollEvents reads the frame size after the events, so a resize reaches the world in the
 * same call.
 */
#include "platform/backend/gl/glfw_window.hpp"

#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// GLFW is set up with the first window and stays up for the rest of the program. Keeping the display connection
// open between windows matters: an X server that sees its last client leave may reset, and refuses connections
// meanwhile. The system closes the connection at exit; shutting GLFW down then would only unload the GL driver,
// which leaves its allocations behind for the leak checker.
bool StartGlfw() {
    static bool started = false;
    if (started) return true;
    // GLFW allows this before glfwInit, so a failing start is logged too. On failure started stays
    // false and the next window tries again.
    glfwSetErrorCallback([](int code, const char* description) { Log::Error("GLFW error ", code, ": ", description); });
    started = glfwInit() == GLFW_TRUE;
    return started;
}

GLFWwindow* MakeWindow(const WindowOptions& options, int samples) {
    // Hints persist between calls; the reset keeps those of an earlier window from carrying over
    // into this one.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
#ifdef GLFW_SCALE_TO_MONITOR  // GLFW 3.3; emscripten's port has no such hint
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    return glfwCreateWindow(options.size.x, options.size.y, options.title.c_str(), nullptr, nullptr);
}

}  // namespace

GlfwWindow::GlfwWindow(World& world, WindowOptions options)
    : world_(world), input_(world.input()), widestAspect_(options.widestAspect) {
    if (!StartGlfw()) {
        Log::Error("window: GLFW could not start (no display?)");
        return;
    }
    window_ = MakeWindow(options, options.samples);
    // The second attempt differs only in asking for 0 samples; with samples already at 0 it would
    // repeat the first, hence the test.
    if (!window_ && options.samples > 0) {
        Log::Warn("window: no ", options.samples, "x multisampled OpenGL ES 3.0 context; trying without");
        window_ = MakeWindow(options, 0);
    }
    if (!window_) {
        Log::Error("window: no OpenGL ES 3.0 context could be made");
        return;
    }
    // The callbacks below find this object through the user pointer, so it is set before they are.
    // The swap interval applies to the current context, so the context is made current first.
    glfwSetWindowUserPointer(window_, this);
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(options.vsync ? 1 : 0);

    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        glm::dvec2 cursor{0.0};
        glfwGetCursorPos(w, &cursor.x, &cursor.y);
        From(w).input_.MouseButton(button, action, cursor, From(w).geometry());
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        From(w).input_.CursorMoved({x, y}, From(w).geometry());
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) { From(w).OnKey(key, action); });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) { From(w).focused_ = focused == GLFW_TRUE; });
    glfwSetWindowIconifyCallback(window_,
                                 [](GLFWwindow* w, int iconified) { From(w).iconified_ = iconified == GLFW_TRUE; });
    // GLFW has already set its own close flag when it calls this; clearing it leaves the decision
    // to the app through closeRequested_.
    glfwSetWindowCloseCallback(window_, [](GLFWwindow* w) {
        From(w).closeRequested_ = true;
        glfwSetWindowShouldClose(w, GLFW_FALSE);
    });
    world_.SetScreenSize(frame().size);
}

GlfwWindow::~GlfwWindow() {
    if (!window_) return;
    glfwDestroyWindow(window_);
}

GlfwWindow& GlfwWindow::From(GLFWwindow* window) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }

void GlfwWindow::PollEvents() {
    if (!window_) return;
    glfwPollEvents();
    const glm::ivec2 size = frame().size;
    // A minimised window has no pixels; the world keeps the last real size.
    if (size.x > 0 && size.y > 0) world_.SetScreenSize(size);
}

void GlfwWindow::SwapBuffers() {
    if (window_) glfwSwapBuffers(window_);
}

void GlfwWindow::MakeContextCurrent() {
    if (window_) glfwMakeContextCurrent(window_);
}

glm::ivec2 GlfwWindow::framebufferSize() const {
    glm::ivec2 size{0};
    if (window_) glfwGetFramebufferSize(window_, &size.x, &size.y);
    return size;
}

float GlfwWindow::pixelsPerPoint() const {
    const glm::ivec2 points = windowSize();
    // 1080 pixels over 540 points give 2. The result is 1 when the window has no width or was
    // never made, which avoids a division by zero.
    return points.x > 0 ? static_cast<float>(framebufferSize().x) / static_cast<float>(points.x) : 1.0f;
}

glm::ivec2 GlfwWindow::windowSize() const {
    glm::ivec2 size{0};
    if (window_) glfwGetWindowSize(window_, &size.x, &size.y);
    return size;
}

bool GlfwWindow::fullScreen() const { return window_ && glfwGetWindowMonitor(window_) != nullptr; }

void GlfwWindow::ToggleFullScreen() {
    if (!window_) return;
    if (fullScreen()) {
        glfwSetWindowMonitor(window_, nullptr, windowedPosition_.x, windowedPosition_.y, windowedSize_.x,
                             windowedSize_.y, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) {
        Log::Warn("window: no monitor to go full screen on");
        return;
    }
    // Position and size must be taken before the switch, since afterwards they would describe the
    // full screen; leaving full screen restores them.
    glfwGetWindowPos(window_, &windowedPosition_.x, &windowedPosition_.y);
    windowedSize_ = windowSize();
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

bool GlfwWindow::TakeCloseRequest() { return std::exchange(closeRequested_, false); }

void GlfwWindow::OnKey(int key, int action) {
    // KeyChanged queues the press first, so the world's input receives F11 as well. For an
    // unlisted key or a release it returns an empty optional, which never equals F11.
    if (input_.KeyChanged(key, action) == Key::F11) ToggleFullScreen();
}

}  // namespace engine
