/*
 * Fits the game's picture into a window and tests whether a window pixel falls inside it.
 */
#include "platform/core/screen_frame.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool ScreenFrame::Contains(glm::vec2 windowPixel) const {
    const glm::vec2 p = ToFrame(windowPixel);
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(size.x) && p.y <= static_cast<float>(size.y);
}

ScreenFrame FitScreenFrame(glm::ivec2 window, float widestAspect) {
    if (widestAspect <= 0 || window.x <= 0 || window.y <= 0) return {window, {0, 0}, window};
    // A 1920 by 1080 window with widestAspect 0.75 gives a frame 810 wide, starting at x = 555.
    // The frame is at least one pixel wide.
    const int widest = std::max(1, static_cast<int>(std::lround(static_cast<float>(window.y) * widestAspect)));
    const int width = std::min(window.x, widest);
    return {window, {(window.x - width) / 2, 0}, {width, window.y}};
}

}  // namespace engine
