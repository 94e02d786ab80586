/*
 * Makes a whole window's picture by filling it with the bar colour and then copying the game's
 * frame over it, row by row.
 */
#include "app/shot/framed_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace app {

std::vector<std::uint8_t> OnBars(const std::vector<std::uint8_t>& framed, const engine::ScreenFrame& frame,
                                 glm::vec4 barColor) {
    const auto width = static_cast<std::size_t>(frame.window.x);
    std::vector<std::uint8_t> picture(width * static_cast<std::size_t>(frame.window.y) * 4);
    // Pixels are four bytes, so i % 4 picks the channel. The clamp keeps the result within a byte:
    // 1.2 gives 255, 0.5 gives 128.
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] =
            static_cast<std::uint8_t>(std::lround(std::clamp(barColor[static_cast<int>(i % 4)], 0.0f, 1.0f) * 255));
    const auto row = static_cast<std::size_t>(frame.size.x) * 4;
    if (framed.size() < row * static_cast<std::size_t>(frame.size.y)) return picture;
    // Rows from the top: the frame's top row is this far below the window's.
    const auto top = static_cast<std::size_t>(frame.window.y - frame.origin.y - frame.size.y);
    // The frame's origin counts from the bottom: window height 100, origin.y 10 and frame height
    // 60 put its first row at window row 30.
    for (std::size_t y = 0; y < static_cast<std::size_t>(frame.size.y); ++y)
        std::copy_n(framed.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    picture.begin() + static_cast<std::ptrdiff_t>(
                                          ((top + y) * width + static_cast<std::size_t>(frame.origin.x)) * 4));
    return picture;
}

}  // namespace app
