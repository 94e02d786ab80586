// What the game's frame loop needs of a window, on the desktop and in the browser alike: take its events into the
// world, tell of requests to close, say whether the player is away, and show the drawn picture.
#pragma once

#include "platform/core/screen_frame.hpp"

namespace engine {

class Window {
public:
    virtual ~Window() = default;

    // Takes the pending events into the world's input queue and updates the screen size; once per frame.
    virtual void PollEvents() = 0;
    // True once for every time the player asked to close; the app asks before it ends.
    virtual bool TakeCloseRequest() = 0;
    // True while the player is away (minimised, unfocused, a hidden page); game time stands still meanwhile.
    virtual bool paused() const = 0;
    virtual void SwapBuffers() = 0;
    // Where the game is drawn in the window's pixels; the world's screen is its size.
    virtual ScreenFrame frame() const = 0;
    // The window's pixels along one of its points of the desktop's measure (a CSS pixel in a page): 2 on most
    // high-density screens.
    virtual float pixelsPerPoint() const { return 1; }
};

}  // namespace engine
