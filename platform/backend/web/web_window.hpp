// The browser page's window: a WebGL 2 context on the page's canvas, kept at the canvas's CSS size times the
// device's pixel ratio. Touches and mouse clicks feed the one primary pointer (fingers beyond the first are
// ignored, a touch is a press the moment it lands, and a cancelled touch presses no button); the page going
// hidden pauses the game and its sound, and the sound starts at the player's first tap, since browsers hold it
// back until then.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/window.hpp"
#include "platform/core/world.hpp"

namespace engine {

class WebWindow final : public Window {
public:
    // Check isOpen(): false, with a log line, when the browser gives no WebGL 2 context.
    explicit WebWindow(World& world, std::string canvasSelector = "#canvas");
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    bool isOpen() const { return context_ > 0; }

    void PollEvents() override;
    // A page is never closed on request: the browser closes it without asking.
    bool TakeCloseRequest() override { return false; }
    bool paused() const override { return hidden_; }
    // True once after the page was hidden: the frame that follows is taken as one of the time away, so the
    // game resumes where it was instead of leaping the time it stood still.
    bool TakeWasHidden() { return std::exchange(wasHidden_, false); }
    // The browser shows the picture when the frame's callback returns.
    void SwapBuffers() override {}
    // The page keeps the canvas portrait itself, so the game fills it.
    ScreenFrame frame() const override { return FitScreenFrame(size_, 0); }

    // Called by the page's event handlers.
    void PointerDown(glm::vec2 cssPosition);
    void PointerMove(glm::vec2 cssPosition);
    void PointerUp(glm::vec2 cssPosition);
    void PointerCancel();
    void KeyDown(Key key);
    // A gesture that lets the page play sound (a touch's end, a click, a key).
    void Gesture();
    void SetHidden(bool hidden);

    std::optional<long> primaryTouch;  ///< the finger that is the pointer, while one is down
    bool mouseDown = false;

private:
    glm::vec2 ToScreenPixels(glm::vec2 cssPosition) const;
    void UpdateSize();

    World& world_;
    std::string canvas_;
    int context_ = 0;
    glm::ivec2 size_{0};  ///< framebuffer pixels
    double pixelRatio_ = 1;
    bool hidden_ = false;
    bool wasHidden_ = false;
    bool soundAllowed_ = false;
};

}  // namespace engine
