// A picture of the game's frame set in a picture of the whole window, the bars either side in one colour: what a
// window of that size shows.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/screen_frame.hpp"

namespace app {

// framed holds frame.size pixels, RGBA rows from the top; the result frame.window ones, the same way.
std::vector<std::uint8_t> OnBars(const std::vector<std::uint8_t>& framed, const engine::ScreenFrame& frame,
                                 glm::vec4 barColor);

}  // namespace app
