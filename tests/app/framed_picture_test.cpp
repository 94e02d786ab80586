#include "app/shot/framed_picture.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

// A 2 x 2 frame in a 4 x 2 window: each row is bar, frame, frame, bar; the frame's rows keep their order.
TEST(FramedPicture, SetsTheFrameBetweenTwoBars) {
    const engine::ScreenFrame frame = engine::FitScreenFrame({4, 2}, 1.0f);
    ASSERT_EQ(frame.origin, glm::ivec2(1, 0));
    const std::vector<std::uint8_t> framed = {1, 2,  3,  4,  5,  6,  7,  8,  // top row
                                              9, 10, 11, 12, 13, 14, 15, 16};
    const std::vector<std::uint8_t> bar = {0, 51, 255, 255};
    const std::vector<std::uint8_t> picture = OnBars(framed, frame, {0, 0.2f, 1, 1});
    std::vector<std::uint8_t> expected;
    for (int row = 0; row < 2; ++row) {
        expected.insert(expected.end(), bar.begin(), bar.end());
        expected.insert(expected.end(), framed.begin() + row * 8, framed.begin() + row * 8 + 8);
        expected.insert(expected.end(), bar.begin(), bar.end());
    }
    EXPECT_EQ(picture, expected);
}

}  // namespace
}  // namespace app
