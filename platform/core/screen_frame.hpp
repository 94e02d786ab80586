// Where the game's picture sits in a window: the whole window while it is no wider than the widest shape the game
// is framed for, else a frame of that shape, as tall as the window and centred across it, with bars either side.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct ScreenFrame {
    glm::ivec2 window{0};  ///< the window's drawable pixels
    glm::ivec2 origin{0};  ///< the frame's bottom-left corner in them
    glm::ivec2 size{0};    ///< the frame's pixels: the game's screen

    // Whether a window pixel (origin bottom-left) lies in the frame, edges included.
    bool Contains(glm::vec2 windowPixel) const;
    // A window pixel as a pixel of the frame (origin its bottom-left corner); outside the frame it lies outside.
    glm::vec2 ToFrame(glm::vec2 windowPixel) const { return windowPixel - glm::vec2(origin); }
    bool fillsWindow() const { return size == window; }
};

// widestAspect is width over height; 0 or less frames the whole window.
ScreenFrame FitScreenFrame(glm::ivec2 window, float widestAspect);

}  // namespace engine
